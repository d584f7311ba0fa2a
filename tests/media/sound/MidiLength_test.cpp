// Whether a MIDI file lasts any time, read by the rules of the format: a file that lasts no
// time, or that a synthesizer may read only in part, is never looped.
#include <gtest/gtest.h>

#include "SoundFixtures.h"
#include "media/sound/MidiLength.h"

using vp::controls::MidiTicks;

namespace {

// A file of format 1 with one track of each of the given event bytes (hex).
QByteArray Midi(std::initializer_list<const char*> tracksHex, int tracksDeclared = -1) {
  QByteArray file = QByteArray::fromHex("4d546864" "00000006" "0001");
  // Left at -1, the header declares as many tracks as are given; the case that passes 2 with one
  // track gets a header that promises a chunk the file lacks.
  const int count = tracksDeclared < 0 ? int(tracksHex.size()) : tracksDeclared;
  file += char(count >> 8);
  file += char(count & 0xFF);
  // 0x60 is 96 ticks a quarter note, so a delta time of 60 in the event bytes lasts one quarter.
  file += QByteArray::fromHex("0060");
  for (const char* hex : tracksHex) {
    const QByteArray track = QByteArray::fromHex(hex);
    file += "MTrk";
    // The length, high byte first, counts the decoded bytes, so the chunk stays well formed even
    // where its events are not: 00ff2f00 gives 00 00 00 04.
    for (int shift = 24; shift >= 0; shift -= 8) file += char((track.size() >> shift) & 0xFF);
    file += track;
  }
  return file;
}

// A track lasts the sum of its delta times, and the file as long as its longest track. A delta
// time holds seven bits a byte, the high bit saying that more follow: 8340 is 3 * 128 + 64 = 448,
// which beats the 96 of the track beside it. A broken event gives 0 for the whole file, even after
// a good first track, while a missing end event or a chunk of another kind does not.
TEST(MidiLength, TicksOfThePiecesLongestTrackAndNoneForWhatMayNotBeReadWhole) {
  const struct {
    const char* what;
    QByteArray file;
    uint64_t ticks;
  } cases[] = {
      {"an empty song", Midi({"00ff2f00"}), 0},
      {"meta events only, at the start", Midi({"00ff030474756e65" "00ff510307a120" "00ff2f00"}), 0},
      {"a note on and off at once", Midi({"00903c40" "00803c00" "00ff2f00"}), 0},
      {"no track at all", Midi({}), 0},
      {"a note of 96 ticks", Midi({"00903c40" "60803c00" "00ff2f00"}), 96},
      {"a rest before the end", Midi({"00c013" "8100ff2f00"}), 128},
      {"running status after a channel message", Midi({"00903c40" "603e40" "60803c00" "00ff2f00"}), 192},
      {"the longest of two tracks", Midi({"60ff2f00", "8340ff2f00"}), 448},
      {"a track without its end event", Midi({"00903c40" "60803c00"}), 96},
      {"a chunk of another kind among the tracks", Midi({"60ff2f00"}) + "XFIH" + QByteArray(4, '\0'), 96},
      {"running status after a meta event", Midi({"00ff510307a120" "003c40" "83603c00" "00ff2f00"}), 0},
      {"running status after a system-exclusive event", Midi({"00f003431200f7" "603c40" "00ff2f00"}), 0},
      {"running status with no message before it", Midi({"603c40" "00ff2f00"}), 0},
      {"a later track broken", Midi({"8340ff2f00", "00ff510307"}), 0},
      {"a meta event longer than its track", Midi({"6090 3c40" "00ff01ff7f"}), 0},
      {"a delta time of five bytes", Midi({"ffffffff7f903c40" "00ff2f00"}), 0},
      {"more tracks declared than the file holds", Midi({"60ff2f00"}, 2), 0},
      {"a real-time message in a track", Midi({"00903c40" "60f8" "00ff2f00"}), 0},
      {"not a MIDI file", QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16), 0},
      {"a header cut short", QByteArray::fromHex("4d5468640000"), 0},
      {"the synthesized single note of two seconds", vp::test::SingleNoteMidi(0, 60, 2), 1920},
  };
  for (const auto& c : cases) EXPECT_EQ(MidiTicks(c.file), c.ticks) << c.what;
}

}  // namespace
