#pragma once
#include <QString>
#include <optional>

namespace vp::sound {

// Where the sound program's sounds go: the SDL player in the program, a recorder in tests.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // Plays a file once or looping; with `mix` the sounds that play go on. False: nothing plays.
  virtual bool Play(const QString& path, bool loop, bool mix) = 0;
  virtual void StopAll() = 0;
};

// What the player's two items mean: the command item sets the show's sound mode and ends the
// program, the file-name item hands over the next sound.
class SoundProgram {
 public:
  enum class Mode { None, RandomLoop, RandomOnce, CustomTogether, CustomSeparate };

  explicit SoundProgram(SoundOutput& output);

  // A new value of the command item; true when the program is to end.
  bool OnCommand(const QString& value);
  // A new value of the file-name item.
  void OnFileName(const QString& value);

  Mode mode() const { return mode_; }

 private:
  SoundOutput& output_;
  Mode mode_ = Mode::None;
  std::optional<bool> nextLoop_;  // set by "CLP1"/"CLP0" for the next file only
};

}  // namespace vp::sound
