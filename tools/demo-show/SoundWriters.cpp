/*
 * Renders one note table in two ways, as sampled audio and as timed key events, and wraps each
 * result in its file format. Both writers build the body first in a buffer of its own, because the
 * headers in front carry its length. Times are in beats until each writer scales them to samples
 * or ticks.
 */
#include "SoundWriters.h"

#include <cmath>
#include <vector>

#include "ByteWriter.h"

namespace vp::demo {
namespace {

struct Note {
  int key;       // MIDI key number
  double start;  // beats
  double length;
};

// A little melody both sounds play.
const std::vector<Note> kMelody = {{72, 0, 1}, {76, 1, 1}, {79, 2, 1}, {84, 3, 2}, {79, 5, 1},
                                   {76, 6, 1}, {77, 7, 1}, {74, 8, 1}, {72, 9, 3}};

double Frequency(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// Seven bits per byte, highest group first, with the top bit set on all but the last: 200 becomes
// 0x81 0x48. Zero still yields one byte.
void VariableLength(ByteWriter& w, uint32_t v) {
  uint8_t bytes[5];
  int n = 0;
  do {
    bytes[n++] = uint8_t(v & 0x7F);
    v >>= 7;
  } while (v);
  while (n--) w.U8(uint8_t(bytes[n] | (n ? 0x80 : 0)));
}

}  // namespace

QByteArray WriteChimeWav() {
  constexpr int rate = 22050;
  constexpr double beat = 0.28;  // seconds
  // Relies on the last table entry being the one that ends last: (9 + 3) * 0.28 + 0.8 gives 4.16
  // seconds.
  const double seconds = (kMelody.back().start + kMelody.back().length) * beat + 0.8;
  std::vector<double> mix(size_t(seconds * rate), 0.0);
  for (const Note& n : kMelody) {
    const size_t from = size_t(n.start * beat * rate);
    const double f = Frequency(n.key);
    for (size_t i = 0; from + i < mix.size() && i < size_t(rate * 1.2); ++i) {
      const double t = double(i) / rate;
      // A bell: a few partials that die away.
      const double env = std::exp(-3.5 * t) * std::min(1.0, t * 400);
      mix[from + i] += env * (0.6 * std::sin(2 * M_PI * f * t) + 0.25 * std::sin(2 * M_PI * 2.76 * f * t) +
                              0.12 * std::sin(2 * M_PI * 5.4 * f * t));
    }
  }
  ByteWriter data;
  for (double v : mix) data.I16(int16_t(std::lround(std::clamp(v * 0.45, -1.0, 1.0) * 32000)));

  ByteWriter w;
  w.Raw("RIFF");
  // 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk and 8 for the
  // start of the data chunk.
  w.U32(uint32_t(36 + data.Size()));
  w.Raw("WAVEfmt ");
  w.U32(16);
  w.U16(1);  // PCM
  w.U16(1);  // mono
  w.U32(rate);
  w.U32(rate * 2);
  w.U16(2);
  w.U16(16);
  w.Raw("data");
  w.U32(uint32_t(data.Size()));
  w.Raw(data.Take());
  return w.Take();
}

QByteArray WriteTuneMidi() {
  constexpr int ticksPerBeat = 96;
  struct Event {
    uint32_t tick;
    uint8_t status, key, velocity;
  };
  std::vector<Event> events;
  for (const Note& n : kMelody) {
    events.push_back({uint32_t(n.start * ticksPerBeat), 0x90, uint8_t(n.key), 90});
    // Released 4 ticks early: the first note ends at 92, before the next starts at 96.
    events.push_back({uint32_t((n.start + n.length) * ticksPerBeat) - 4, 0x80, uint8_t(n.key), 0});
    events.push_back({uint32_t(n.start * ticksPerBeat), 0x90, uint8_t(n.key - 12), 60});
    events.push_back({uint32_t((n.start + n.length) * ticksPerBeat) - 4, 0x80, uint8_t(n.key - 12), 0});
  }
  // The deltas below are unsigned, so events must be in time order; a step back would wrap to a
  // huge wait.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.tick < b.tick; });

  ByteWriter track;
  VariableLength(track, 0);
  track.Raw(QByteArray("\xFF\x51\x03\x07\xA1\x20", 6));  // 500000 us per beat
  VariableLength(track, 0);
  track.Raw(QByteArray("\xC0\x0B", 2));  // vibraphone
  uint32_t last = 0;
  for (const Event& e : events) {
    VariableLength(track, e.tick - last);
    last = e.tick;
    track.U8(e.status);
    track.U8(e.key);
    track.U8(e.velocity);
  }
  VariableLength(track, ticksPerBeat);
  // The length is passed because the zero byte would otherwise end the string early.
  track.Raw(QByteArray("\xFF\x2F\x00", 3));

  ByteWriter w;
  w.Raw("MThd");
  w.U32BE(6);
  w.U16BE(0);  // one track
  w.U16BE(1);
  w.U16BE(ticksPerBeat);
  w.Raw("MTrk");
  w.U32BE(uint32_t(track.Size()));
  w.Raw(track.Take());
  return w.Take();
}

}  // namespace vp::demo
