// What the sound program does with the values of the player's two items.
#include <QStringList>
#include <gtest/gtest.h>

#include "sound/SoundProgram.h"

using vp::sound::SoundOutput;
using vp::sound::SoundProgram;

namespace {

// Stands in for the sound device and writes down each call as text, so that one list comparison
// checks the calls, their flags and their order. Play reports success every time; a failing device
// is not covered here.
struct Recorder : SoundOutput {
  QStringList calls;
  bool Play(const QString& path, bool loop, bool mix) override {
    // Flags that are off leave no trace: looping and mixing give "play /a.wav loop mix", neither
    // gives "play /a.wav".
    calls << QString("play %1%2%3").arg(path, loop ? " loop" : "", mix ? " mix" : "");
    return true;
  }
  void StopAll() override { calls << "stop"; }
};

enum Item { Cmd, File };
struct Value {
  Item item;
  const char* text;
};

// A custom slide with audio as the player sends it: each value after the empty text.
std::vector<Value> Slide(const char* loop, const char* path) {
  // An empty file name arrives between the loop flag and the path. The expected " loop" therefore
  // also shows that an empty name does not use up the flag.
  return {{Cmd, ""}, {Cmd, loop}, {File, ""}, {File, path}};
}

// Lets a case put a mode command ahead of whole slides and still feed the program one flat
// sequence.
std::vector<Value> Join(std::initializer_list<std::vector<Value>> parts) {
  std::vector<Value> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace

TEST(SoundProgram, PlaysAsTheShowModeSays) {
  // Under CLI1 files loop and under CLI2 they play once, with no CLP value sent. CLI3 and CLI4
  // take looping from CLP1 or CLP0, and of the four CLI3 alone mixes. Case matters for commands,
  // as "end" does nothing where "END" ends, but "Sound Off" and "SOUND OFF" both stop the sound.
  const struct {
    const char* name;
    std::vector<Value> values;
    QStringList calls;
    bool ends;
  } cases[] = {
      {"random show, looping", {{Cmd, "CLI1"}, {File, ""}, {File, "/a.wav"}, {File, ""}, {File, "/b.mid"}},
       {"play /a.wav loop", "play /b.mid loop"}, false},
      {"random show, once", {{Cmd, "CLI2"}, {File, "/a.wav"}, {File, ""}, {File, "/a.wav"}},
       {"play /a.wav", "play /a.wav"}, false},
      {"custom show, together",
       Join({{{Cmd, "CLI3"}}, Slide("CLP1", "/a.wav"), Slide("CLP0", "/b.wav")}),
       {"play /a.wav loop mix", "play /b.wav mix"}, false},
      {"custom show, separate",
       Join({{{Cmd, "CLI4"}}, Slide("CLP1", "/a.wav"), Slide("CLP1", "/a.wav")}),
       {"play /a.wav loop", "play /a.wav loop"}, false},
      {"a loop flag holds for the next file only",
       {{Cmd, "CLI4"}, {Cmd, "CLP1"}, {File, "/a.wav"}, {File, ""}, {File, "/b.wav"}},
       {"play /a.wav loop", "play /b.wav"}, false},
      {"Sound Off stops the sound",
       Join({{{Cmd, "CLI3"}}, Slide("CLP1", "/a.wav"), Slide("CLP0", "Sound Off"), {{File, ""}, {File, "SOUND OFF"}}}),
       {"play /a.wav loop mix", "stop", "stop"}, false},
      {"empty values and unknown commands do nothing", {{Cmd, ""}, {File, ""}, {Cmd, "CLX9"}, {Cmd, "end"}}, {}, false},
      {"before any mode: once, alone", {{File, "/a.wav"}}, {"play /a.wav"}, false},
      {"END stops and ends", Join({{{Cmd, "CLI1"}, {File, "/a.wav"}, {Cmd, "END"}}}), {"play /a.wav loop", "stop"}, true},
      {"end_program stops and ends", {{Cmd, "CLI2"}, {Cmd, "end_program"}}, {"stop"}, true},
  };
  for (const auto& c : cases) {
    // Mode and loop flag carry over between values, so every case needs a new program; the case
    // without a mode depends on it. The recorder is declared first and so outlives the program
    // that was given it.
    Recorder out;
    SoundProgram program(out);
    bool ended = false;
    for (const Value& v : c.values) {
      // Values listed after an ending command would be a mistake in the table, so the test stops
      // there instead of feeding them in.
      ASSERT_FALSE(ended) << c.name << ": a value after the end";
      // Only a command can end the program, so a file name leaves the flag as it was.
      if (v.item == Cmd)
        ended = program.OnCommand(v.text);
      else
        program.OnFileName(v.text);
    }
    EXPECT_EQ(out.calls, c.calls) << c.name;
    // Catches a program that stops the sound but does not report its end, which the call list
    // alone would miss.
    EXPECT_EQ(ended, c.ends) << c.name;
  }
}
