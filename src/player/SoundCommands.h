#pragma once
#include <QString>
#include <QStringList>

namespace vp::player {

// The two items the sound program links to; setting one tells every linked client.
class SoundItems {
 public:
  virtual ~SoundItems() = default;
  virtual void SetCommand(const QString& value) = 0;
  virtual void SetFileName(const QString& value) = 0;
};

// The start command: "CLI1"/"CLI2" for a random show with or without looping sound,
// "CLI3"/"CLI4" for a custom show with the slides' sounds together or separate.
QString StartCommand(bool randomShow, int loopAudio, int audioMix);

// A custom slide's sound: nothing for a slide without one; otherwise the loop command and the
// file, each preceded by the empty text so that a repeated value is still a change.
void SendCustomSlideSound(SoundItems& items, const QString& audioPath, int audioLoop);

// A random show's next sound, in a fresh random order per pass; nothing for an empty list.
void SendRandomSlideSound(SoundItems& items, const QStringList& audioList);

// Advances the random show's sound order; returns the 1-based index.
int NextAudioIndex(int audioCount);

// Starts the sound program beside our own executable, telling it where to link; a failure to
// start it is ignored (the show runs silent). When no link can be made (`offReason`), the
// program is not started, and the player says on its error output and in the trace log that
// the sound is off and why.
void StartSoundProgram(const QStringList& arguments, const QString& offReason);

}  // namespace vp::player
