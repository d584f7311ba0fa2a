#include "SoundProgram.h"

namespace vp::sound {

namespace {

struct ModeCommand {
  const char* text;
  SoundProgram::Mode mode;
};

constexpr ModeCommand kModeCommands[] = {
    {"CLI1", SoundProgram::Mode::RandomLoop},
    {"CLI2", SoundProgram::Mode::RandomOnce},
    {"CLI3", SoundProgram::Mode::CustomTogether},
    {"CLI4", SoundProgram::Mode::CustomSeparate},
};

constexpr char kSoundOff[] = "Sound Off";

}  // namespace

SoundProgram::SoundProgram(SoundOutput& output) : output_(output) {}

bool SoundProgram::OnCommand(const QString& value) {
  for (const ModeCommand& c : kModeCommands) {
    if (value == QLatin1String(c.text)) {
      mode_ = c.mode;
      return false;
    }
  }
  if (value == QLatin1String("CLP1") || value == QLatin1String("CLP0")) {
    nextLoop_ = value.endsWith('1');
    return false;
  }
  if (value == QLatin1String("END") || value == QLatin1String("end_program")) {
    output_.StopAll();
    return true;
  }
  return false;  // the empty text between repeated values, or a command of a later player
}

void SoundProgram::OnFileName(const QString& value) {
  if (value.isEmpty()) return;
  // Compared without regard to case: a show file edited by hand still silences the sound.
  if (value.compare(QLatin1String(kSoundOff), Qt::CaseInsensitive) == 0) {
    output_.StopAll();
    return;
  }
  const bool loop = nextLoop_.value_or(mode_ == Mode::RandomLoop);
  nextLoop_.reset();
  output_.Play(value, loop, mode_ == Mode::CustomTogether);
}

}  // namespace vp::sound
