#pragma once
#include <QByteArray>
#include <cstdint>

namespace vp::controls {

// How long a Standard MIDI File lasts in ticks: the latest end of a track, its last event's
// time. Zero for a file that lasts no time (no track, or only events at its start) and for one
// that is not read whole by the rules of the format (a chunk cut short, running status with no
// channel message before it, as after a meta or system-exclusive event, a value past its
// bounds): a synthesizer may read less of such a file, even nothing, so it is never taken to
// last.
uint64_t MidiTicks(const QByteArray& file);

}  // namespace vp::controls
