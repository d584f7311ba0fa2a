#pragma once
#include <QString>
#include <QStringList>

#include "Discovery.h"
#include "ShowSource.h"

namespace vp::player {

// The show the player plays, as its parts need it: the random show (pictures and sounds found
// in its folders) or the active custom show (the slide list).
class PlayerShow : public ShowSource {
 public:
  // Reads the show named by the settings: the random-show file and its folders, or the active
  // custom show. False when the custom show could not be loaded (its message has been shown);
  // such a show counts as holding no pictures. A random show without pictures says so and
  // ends the program or, with `NoPictures::Return`, holds no pictures.
  bool Load(NoPictures whenNone = NoPictures::EndProgram);
  // The load has already told the user that the show holds no pictures.
  bool ToldNoPictures() const { return toldNoPictures_; }

  bool IsRandomShow() const override { return random_; }
  int PictureCount() const override;
  QString PicturePath(int index) const override;
  int DisplayTime(int index) const override;

  // The custom slide's own values (empty / 0 for a random show).
  QString Description(int index) const;
  int Effect(int index) const;
  int Speed(int index) const;
  QString AudioPath(int index) const;
  int AudioLoop(int index) const;

  // The random show's sounds and its loop switch.
  const QStringList& AudioList() const { return audio_; }
  int LoopAudio() const;

 private:
  bool random_ = true;
  bool loaded_ = false;
  bool toldNoPictures_ = false;
  PathList pictures_;  // the random show's, taken from the discovery for this run
  QStringList audio_;
};

}  // namespace vp::player
