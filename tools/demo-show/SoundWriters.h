#pragma once
#include <QByteArray>

namespace vp::demo {

// A short chime as a 16-bit mono PCM WAV file at 22050 Hz.
QByteArray WriteChimeWav();
// A short tune as a standard MIDI file (format 0, one track).
QByteArray WriteTuneMidi();

}  // namespace vp::demo
