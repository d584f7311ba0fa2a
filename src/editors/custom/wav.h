#pragma once
#include <QPushButton>

#include "forms/FolderBrowser.h"
#include "SlideChanges.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"

class QCheckBox;

namespace vp::controls {
class FxLabel;
class FxSnd;
}  // namespace vp::controls

namespace vp::dialogs {

// The sound files the audio dialog offers.
inline const QString kSoundPattern = QStringLiteral("*.wav;*.mid");

// "Select Audio File": the sound of the current slide (or, with "Copy to all", of every slide):
// a WAV or MIDI file, played as soon as it is clicked, with or without looping; "Sound Off",
// which switches the show's sound off at that slide; or none.
class wav : public forms::Form {
  Q_OBJECT

 public:
  // Works on slide `slide` of the show in memory.
  wav(QWidget* parent, int slide);
  ~wav() override;

  controls::DriveListBox* Drive1;
  controls::DirListBox* Dir1;
  controls::FileListBox* File1;
  controls::FxLabel* FXLabel1;  // the slide's present sound
  QCheckBox* Check2;            // "Loop  sound"
  QCheckBox* Check1;            // "Copy to all"
  // 0 Sound Off, 1 Clear Sound, 2 Cancel, 3 Ok, 4 Help
  forms::ControlArray<QPushButton> SSCommand1{QStringLiteral("SSCommand1")};
  controls::FxSnd* FXSnd1;

  SlideChanges Changes;

 protected:
  void Load() override;

 private:
  void Command(int index);
  void FileClicked();
  void Stop();
  // The chosen sound, `loop`, to the current slide or every slide.
  void Store(const QString& audio, int loop);
  void SetSound(const QString& audio);
  void Ok();
  bool Playable(const QString& path);

  int slide_;
  FolderBrowser* browser_;
};

}  // namespace vp::dialogs
