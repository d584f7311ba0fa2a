/*
 * Gives a slide, or every slide, a sound file, the "Sound Off" marker or no sound, and plays a
 * file as soon as it is clicked. The buttons all pass through Command, which hands the three
 * storing choices to SetSound or Ok; these stop the playing sound, write through Store and close.
 * Store also marks the changed columns in Changes. Playable guards both the click and Ok, so a
 * file that fails it is neither played nor stored.
 */
#include "wav.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPointer>

#include "options/DialogLabels.h"
#include "SlideEdits.h"
#include "controls/FxLabel.h"
#include "media/FxSnd.h"
#include "controls/browse/FileListBox.h"
#include "core/AppState.h"
#include "forms/Controls.h"
#include "forms/HelpWindow.h"
#include "forms/Style.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"

namespace vp::dialogs {
namespace {

// Stored in AudioPath in place of a file path, which keeps "switch the sound off here" apart from
// the empty path, which stands for no sound at all.
const QString kSoundOff = QStringLiteral("Sound Off");

}  // namespace

wav::wav(QWidget* parent, int slide) : Form(parent, QStringLiteral("wav")), slide_(slide) {
  setWindowTitle(QStringLiteral("Select Audio File"));
  SetOuterSize(440, 250);
  const QFont font = forms::FormFont();
  FXLabel1 = AddFxLabel(this, QStringLiteral("FXLabel1"), QString(), {4, 2, 426, 20}, font);
  browser_ = new FolderBrowser(this, {{4, 24, 160, 22}, {4, 48, 160, 140}, {168, 24, 160, 164}, true}, kSoundPattern);
  Drive1 = browser_->Drive1;
  Dir1 = browser_->Dir1;
  File1 = browser_->File1;
  Check2 = forms::AddCheck(this, QStringLiteral("Check2"), QStringLiteral("Loop  sound"), {334, 28, 98, 20}, font);
  Check1 = forms::AddCheck(this, QStringLiteral("Check1"), QStringLiteral("Copy to all"), {334, 52, 98, 20}, font);
  const QString captions[] = {QStringLiteral("&Sound Off"), QStringLiteral("&Clear Sound"), QStringLiteral("&Cancel"),
                              QStringLiteral("&Ok"), QStringLiteral("&Help")};
  for (int i = 0; i < 5; ++i)
    SSCommand1.Add(i, forms::AddButton(this, {}, captions[i], {334, 80 + 28 * i, 96, 26}, font));
  SetCancelButton(SSCommand1(2));
  SSCommand1.OnClick(this, [this](int index) { Command(index); });
  FXSnd1 = new controls::FxSnd(this);
  FXSnd1->setObjectName(QStringLiteral("FXSnd1"));
  connect(File1, &controls::FileListBox::Click, this, &wav::FileClicked);
}

wav::~wav() = default;

void wav::Load() {
  browser_->Open(core::App().LastAudioFolder);
  const showdata::SlideList& list = showdata::CurrentSlideList();
  // The browser is already open at the last folder by now; a slide number outside the list only
  // leaves the label and the loop box unfilled.
  if (!IsSlide(list, slide_)) return;
  ShowPath(FXLabel1, list[slide_].AudioPath);
  Check2->setChecked(list[slide_].AudioLoop != 0);
}

void wav::Stop() {
  FXSnd1->setFileName(QString());
  FXSnd1->Command(controls::FxSnd::StopCommand);
}

bool wav::Playable(const QString& path) {
  // On failure the message tells a file that exists but is of the wrong kind from one that is no
  // longer there.
  if (controls::FxSnd::IsSoundFile(path)) return true;
  const QString name = QFileInfo(path).fileName();
  const QString text = QFileInfo(path).isFile()
                           ? QStringLiteral("%1 is not a sound that can be played (WAV or MIDI).").arg(name)
                           : QStringLiteral("Sound file not found.\n%1").arg(path);
  platform::MessageBox(text, QStringLiteral("Audio (.wav, .mid)"), platform::MsgIcon::Exclamation);
  return false;
}

void wav::FileClicked() {
  const QString name = File1->FileName();
  // Names of fewer than four characters, an empty one included, are ignored, and a sound already
  // playing goes on.
  if (name.size() < 4) return;
  Stop();
  const QString path = browser_->FullPath(name);
  if (!Playable(path)) return;
  // The last three characters choose the device: "song.Wav" gives "WAV" and the wave device, while
  // any other name that passed Playable goes to MIDI.
  FXSnd1->setDeviceKind(path.right(3).toUpper() == QLatin1String("WAV") ? controls::FxSnd::WaveAudio
                                                                         : controls::FxSnd::Midi);
  FXSnd1->setSwitch20(true);
  FXSnd1->setLoop(false);
  if (Check2->isChecked()) FXSnd1->setLoop(true);
  // The file name goes in last, because no play command follows it: device and loop must be set by
  // then.
  FXSnd1->setFileName(path);
}

void wav::Command(int index) {
  QPointer<wav> self(this);
  QPushButton* button = SSCommand1(index);
  // The button stays grey while events run, so a second click cannot start the same command again.
  // A path that keeps the dialog open must enable it again, as Help and a refused Ok do.
  button->setEnabled(false);
  platform::DoEvents();
  // Events run by DoEvents may destroy the dialog; the QPointer is null then and no member may be
  // touched.
  if (!self) return;
  switch (index) {
    case 0: SetSound(kSoundOff); break;
    case 1: SetSound(QString()); break;
    case 2:
      core::App().LastAudioFolder = browser_->Folder();
      Stop();
      Unload();
      break;
    case 3: Ok(); break;
    default:
      forms::ShowHelp(QStringLiteral("Audio"), this);
      button->setEnabled(true);
      break;
  }
}

void wav::Store(const QString& audio, int loop) {
  showdata::SlideList& list = showdata::CurrentSlideList();
  auto give = [&](showdata::Slide& s) {
    s.AudioPath = audio;
    s.AudioLoop = static_cast<std::int16_t>(loop);
  };
  // Slides are numbered from 1, so the loop runs up to and including SlideCount.
  if (Check1->isChecked())
    for (int n = 1; n <= list.SlideCount; ++n) give(list[n]);
  else if (IsSlide(list, slide_))
    give(list[slide_]);
  Changes.Mark(SlideColumn::Audio).Mark(SlideColumn::Loop);
}

void wav::SetSound(const QString& audio) {
  Stop();
  // Loop is stored as 0 here whatever the box says, since there is no file to repeat.
  Store(audio, 0);
  Unload();
}

void wav::Ok() {
  Stop();
  core::App().LastAudioFolder = browser_->Folder();
  const QString name = File1->FileName();
  // Without a usable name the dialog just closes, and the slide keeps its sound and loop setting.
  if (name.size() > 3) {
    const QString path = browser_->FullPath(name);
    if (!Playable(path)) {
      // The user may choose another file; one that has gone leaves the list.
      if (!QFileInfo(path).isFile()) File1->Refresh();
      SSCommand1(3)->setEnabled(true);
      return;
    }
    Store(path, Check2->isChecked() ? 1 : 0);
  }
  Unload();
}

}  // namespace vp::dialogs
