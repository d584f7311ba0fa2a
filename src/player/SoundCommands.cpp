/*
 * Turns the show's settings and slide sounds into texts set on the two sound items, and starts the
 * sound program that links to them. Random shows draw their files from a list through the player
 * state's audio order, while custom slides bring their own file and loop flag.
 */
#include "SoundCommands.h"

#include <cstdio>

#include "PlayerState.h"
#include "core/Trace.h"
#include "platform/Events.h"
#include "platform/Process.h"

namespace vp::player {

QString StartCommand(bool randomShow, int loopAudio, int audioMix) {
  // A random show ignores audioMix and a custom show ignores loopAudio.
  if (randomShow) return loopAudio != 0 ? QStringLiteral("CLI1") : QStringLiteral("CLI2");
  return audioMix != 0 ? QStringLiteral("CLI3") : QStringLiteral("CLI4");
}

void SendCustomSlideSound(SoundItems& items, const QString& audioPath, int audioLoop) {
  if (audioPath.isEmpty()) return;
  items.SetCommand(QString());
  // The loop command goes out before the file name, with events processed in between.
  items.SetCommand(audioLoop != 0 ? QStringLiteral("CLP1") : QStringLiteral("CLP0"));
  platform::DoEvents();
  items.SetFileName(QString());
  items.SetFileName(audioPath);
  platform::DoEvents();
}

int NextAudioIndex(int audioCount) {
  PlayerState& p = Player();
  const int index = p.Audio.Next(audioCount, true);
  core::Trace("sound index = " + core::NumberText(long(index)));
  return index;
}

void SendRandomSlideSound(SoundItems& items, const QStringList& audioList) {
  if (audioList.isEmpty()) return;
  const int index = NextAudioIndex(int(audioList.size()));
  items.SetFileName(QString());
  // The index counts from 1: with three sounds, index 3 reads entry 2.
  items.SetFileName(audioList.at(index - 1));
  platform::DoEvents();
}

void StartSoundProgram(const QStringList& arguments, const QString& offReason) {
  if (offReason.isEmpty()) {
    platform::StartBesideSelf(QStringLiteral("Vmsound"), arguments);
    return;
  }
  const QString said = QStringLiteral("Sound is off: ") + offReason;
  std::fprintf(stderr, "VmPlexa: %s\n", said.toLocal8Bit().constData());
  core::Trace(said);
}

}  // namespace vp::player
