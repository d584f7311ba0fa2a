/*
 * Builds windows of the main program in a typical state and turns them into pictures. PrepareScene
 * comes first: it creates the folders and sample pictures and points the settings at them. A
 * catalogue entry's maker then fills the state its window reads (settings, slide list, random
 * show, files on disk) and constructs the window, which RenderWindow shows, lets settle and grabs.
 * That state is shared by the whole process and is not restored afterwards, so a maker sets what
 * its window depends on before constructing it.
 */
#include "WindowCatalogue.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include "controls/FxImage.h"
#include "controls/FxLabel.h"
#include "controls/FxShape.h"
#include "controls/browse/FileListBox.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "editors/custom/Add_files.h"
#include "editors/custom/cload.h"
#include "editors/custom/csave.h"
#include "title/FrmAbout.h"
#include "options/FrmBorder.h"
#include "editors/custom/frmremove.h"
#include "editors/custom/Swap.h"
#include "editors/custom/cus_add2.h"
#include "editors/custom/delays.h"
#include "editors/custom/desc.h"
#include "editors/custom/desc_2.h"
#include "options/dspeed.h"
#include "editors/custom/effects.h"
#include "options/frmEffects.h"
#include "options/frmoptions.h"
#include "title/infoshow.h"
#include "editors/custom/insert.h"
#include "title/loading.h"
#include "editors/custom/wav.h"
#include "editors/custom/create_sequence.h"
#include "editors/custom/GridCell.h"
#include "editors/random/r_andom.h"
#include "forms/DataFiles.h"
#include "forms/HelpWindow.h"
#include "platform/Events.h"
#include "player/PasswordFrame.h"
#include "previews/cpic.h"
#include "saver/Password.h"
#include "showdata/CustomShowFile.h"
#include "showdata/RandomShow.h"
#include "showdata/SlideList.h"
#include "title/FrmTitle.h"

namespace vp::sheet {
namespace {

// Searches the whole widget tree below the window, not just direct children. Hidden controls are
// skipped, so an effect on one of them cannot hold up RenderWindow.
bool AnyEffectRunning(QWidget* window) {
  for (auto* label : window->findChildren<controls::FxLabel*>())
    if (label->isVisible() && label->effectRunning()) return true;
  for (auto* shape : window->findChildren<controls::FxShape*>())
    if (shape->isVisible() && shape->effectRunning()) return true;
  return false;
}

// When the help file is not found, the window is still returned, with no topic opened.
QWidget* HelpSheet(const SheetScene&) {
  auto* help = &forms::HelpWindow::Instance();
  const QString path = forms::FindProgramFile(forms::kHelpFileName);
  if (!path.isEmpty()) help->Open(path, QStringLiteral("Contents"));
  return help;
}

QWidget* PictureSheet(const SheetScene& scene) { return new previews::cpic(nullptr, scene.PictureFolder + "Lake.jpg"); }

QWidget* EffectSelectionSheet(const SheetScene&) { return new dialogs::frmEffects(); }

QWidget* EffectChooserSheet(const SheetScene& scene) {
  return new dialogs::effects(nullptr, {scene.PictureFolder + "Hills.bmp", 5, 10});
}

// `show` refers to the shared configuration, so assigning the defaults wipes whatever was there
// before the sample values go in. Everything is set and saved before the editor is constructed.
QWidget* RandomEditorSheet(const SheetScene& scene) {
  showdata::RandomShowConfig& show = showdata::CurrentRandomShow();
  show = showdata::DefaultRandomShow();
  // chopped(1) drops the closing slash that scene folders carry: "/tmp/x/pictures/" becomes
  // "/tmp/x/pictures".
  show.PictureFolders = QStringList{scene.PictureFolder.chopped(1), QDir::homePath() + "/Pictures/Holiday 2021"};
  show.AudioFolders = QStringList{QDir::homePath() + "/Music"};
  show.PictureDelay = 12;
  show.PictureSubfolders = 1;
  showdata::SaveRandomShow();
  core::App().LastRandomPictureFolder = scene.PictureFolder;
  core::App().LastRandomAudioFolder = QDir::homePath();
  return new editors::r_andom();
}

// Replaces an existing file. The folder must already exist, as QFile does not create it, and a
// file that cannot be opened is silently skipped.
void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(content);
}

QWidget* TitleSheet(const SheetScene& scene) {
  for (const char* name : {"Holiday 2024.css", "Garden.css", "Family.css"})
    WriteFile(scene.ProgramFolder + QLatin1String(name), "\"Vuemont Plexa\",,,,,,,0\r\n");
  WriteFile(scene.ProgramFolder + "data.sld", "\"Slide shows by the Vuemont Plexa club\"\r\n");
  core::Settings& s = core::CurrentSettings();
  s.RandomFlag = 0;
  s.ActiveShowName = QStringLiteral("GARDEN.CSS");
  s.InfoBox = 1;  // the information box has a sheet of its own
  return new title::FrmTitle;
}

// For windows that need nothing from the scene beyond what PrepareScene set up; the window type
// needs a default constructor.
template <typename Window>
QWidget* Make(const SheetScene&) {
  return new Window;
}

// Two custom shows in the program folder; "Holiday.css" is the active one.
void WriteShows(const SheetScene& scene) {
  core::Settings& settings = core::CurrentSettings();
  showdata::SlideList& list = showdata::CurrentSlideList();
  const char* pictures[] = {"Lake.jpg", "Hills.bmp", "Dunes.gif"};
  const char* captions[] = {"Morning on the lake", "Hills after the rain", "Dunes at dusk"};
  list.Clear();
  // Slides count from 1, and the list grows before each slide is touched. The reference is taken
  // after the growth, so growing cannot leave it pointing at moved storage. For n = 5 the slide
  // gets Hills.bmp, delay 10, effect 15 and a looping sound.
  for (int n = 1; n <= 12; ++n) {
    showdata::GrowSlideList();
    showdata::Slide& s = list[n];
    s.PicturePath = scene.PictureFolder + QLatin1String(pictures[(n - 1) % 3]);
    s.Description = QLatin1String(captions[(n - 1) % 3]);
    s.Delay = static_cast<std::int16_t>(5 + n);
    // Slide 4 gets 114 instead of 12; the others run 3, 6, 9, 15 and so on up to 36.
    s.Effect = static_cast<std::int16_t>(n == 4 ? 114 : n * 3);
    s.Speed = 10;
    // True for slides 1, 5 and 9; the rest stay silent.
    s.AudioPath = n % 4 == 1 ? QStringLiteral("/home/me/sounds/Waves.wav") : QString();
    s.AudioLoop = n % 4 == 1 ? 1 : 0;
  }
  // Both files get the same slides. The order matters: the last name saved stays in the settings
  // as the active show.
  for (const char* name : {"Garden.css", "Holiday.css"}) {
    settings.ActiveShowName = QLatin1String(name);
    showdata::SaveCustomShow();
  }
  // Leaves no slides in memory, so a window made next does not start with these.
  list.Clear();
}

QWidget* EditorSheet(const SheetScene& scene) {
  WriteShows(scene);
  auto* editor = new editors::create_sequence;
  // The caller deletes the window, so closing it must not delete it first.
  editor->setAttribute(Qt::WA_DeleteOnClose, false);
  editor->EnsureLoaded();
  // Label index 15: two rows of seven are passed over, then 1 into the next. The click comes after
  // EnsureLoaded so that it lands on a loaded editor.
  QTest::mouseClick(editor->Label1(7 * 2 + 1), Qt::LeftButton);  // the third row current
  return editor;
}

// A show-file dialog with its list filled.
template <typename Dialog>
QWidget* ShowFileDialogSheet(const SheetScene& scene) {
  WriteShows(scene);
  auto* dialog = new Dialog;
  dialog->EnsureLoaded();
  // Waits for the file list to finish filling, for five seconds at most; after that the dialog is
  // returned as it stands.
  platform::WaitUntil([dialog] { return !dialog->File1->Filling(); }, 5.0);
  return dialog;
}

// A show of a few slides in memory, with the scene's pictures, for the per-slide dialogs.
void FillShow(const SheetScene& scene) {
  // Unlike WriteShows, this saves no show and leaves the slides in the list, where the per-slide
  // dialogs find them.
  showdata::SlideList& list = showdata::CurrentSlideList();
  list.Clear();
  const char* names[] = {"Lake.jpg", "Hills.bmp", "Dunes.gif", "Lake.jpg"};
  const char* captions[] = {"Morning on the lake", "Rolling hills", "Dunes at noon", ""};
  for (int n = 1; n <= 4; ++n) {
    showdata::GrowSlideList();
    list[n].PicturePath = scene.PictureFolder + QLatin1String(names[n - 1]);
    list[n].Description = QLatin1String(captions[n - 1]);
    // Gives delays of 15, 20, 25 and 30.
    list[n].Delay = static_cast<std::int16_t>(10 + 5 * n);
  }
  list[2].AudioPath = scene.PictureFolder + "surf.wav";
  core::App().LastPictureFolder = scene.PictureFolder;
  core::App().LastAudioFolder = scene.PictureFolder;
  // The length is passed because the literal holds zero bytes; without it QByteArray would stop
  // after the fifth byte.
  WriteFile(scene.PictureFolder + "surf.wav", QByteArray("RIFF\x24\0\0\0WAVE", 12));
  WriteFile(scene.PictureFolder + "theme.mid", "MThd");
}

// The arguments are copied into the returned maker, since it outlives this call. The show is
// filled when the maker runs, not when the catalogue is built, so each such window starts from
// fresh slides. ForSlide<dialogs::insert>(2, 10) ends in `new dialogs::insert(nullptr, 2, 10)`.
template <typename Window, typename... Args>
CatalogueEntry::Maker ForSlide(Args... args) {
  return [args...](const SheetScene& scene) -> QWidget* {
    FillShow(scene);
    return new Window(nullptr, args...);
  };
}

// The player's password prompt as it stands on the black player form.
QWidget* PasswordPromptSheet(const SheetScene&) {
  auto* host = new QWidget;
  host->setObjectName(QStringLiteral("PasswordPrompt"));
  host->setWindowTitle(QStringLiteral("Slide Show Screen Saver"));
  // Selecting by object name keeps the black background off the prompt's own controls.
  host->setStyleSheet(QStringLiteral("QWidget#PasswordPrompt { background: black; }"));
  auto* frame = new player::PasswordFrame(host);
  frame->LayOut();
  // The frame is laid out first because its size is read here. The extra 40 pixels leave a margin
  // of 20 on each side, matching the move below.
  host->resize(frame->width() + 40, frame->height() + 40);
  frame->move(20, 20);
  frame->show();
  return host;
}

QWidget* DescriptionsSheet(const SheetScene& scene) {
  FillShow(scene);
  return new dialogs::desc(nullptr, dialogs::AddedRange{2, 4});
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. No window is made until an entry's maker is called. Names must be unique, as each one
// becomes a picture's file name.
const std::vector<CatalogueEntry>& WindowCatalogue() {
  // Each window adds its line here as it lands.
  static const std::vector<CatalogueEntry> entries = {
      {QStringLiteral("loading"), Make<dialogs::loading>},
      {QStringLiteral("FrmTitle"), TitleSheet},
      {QStringLiteral("infoshow"), Make<dialogs::infoshow>},
      {QStringLiteral("FrmAbout"), Make<dialogs::FrmAbout>},
      {QStringLiteral("frmoptions"), Make<dialogs::frmoptions>},
      {QStringLiteral("dspeed"), Make<dialogs::dspeed>},
      {QStringLiteral("FrmBorder"), Make<dialogs::FrmBorder>},
      {QStringLiteral("HelpWindow"), HelpSheet},
      {QStringLiteral("create_sequence"), EditorSheet},
      {QStringLiteral("cload"), ShowFileDialogSheet<dialogs::cload>},
      {QStringLiteral("csave"), ShowFileDialogSheet<dialogs::csave>},
      {QStringLiteral("frmremove"), ShowFileDialogSheet<dialogs::frmremove>},
      {QStringLiteral("Add_files"), ForSlide<dialogs::Add_files>(2)},
      {QStringLiteral("insert"), ForSlide<dialogs::insert>(2, 10)},
      {QStringLiteral("cus_add2"), ForSlide<dialogs::cus_add2>(2)},
      {QStringLiteral("desc"), DescriptionsSheet},
      {QStringLiteral("desc_2"), ForSlide<dialogs::desc_2>(1)},
      {QStringLiteral("delays"), ForSlide<dialogs::delays>(2)},
      {QStringLiteral("wav"), ForSlide<dialogs::wav>(2)},
      {QStringLiteral("Swap"), ForSlide<dialogs::Swap>(2)},
      {QStringLiteral("r_andom"), RandomEditorSheet},
      {QStringLiteral("cpic"), PictureSheet},
      {QStringLiteral("frmEffects"), EffectSelectionSheet},
      {QStringLiteral("effects"), EffectChooserSheet},
      {QStringLiteral("Password"), Make<saver::Password>},
      {QStringLiteral("PasswordPrompt"), PasswordPromptSheet},
  };
  return entries;
}

SheetScene PrepareScene(const QString& root) {
  SheetScene scene;
  // The closing slash is part of the contract: makers append bare file names to these folders.
  scene.ProgramFolder = QDir(root).filePath(QStringLiteral("program")) + QLatin1Char('/');
  scene.PictureFolder = QDir(root).filePath(QStringLiteral("pictures")) + QLatin1Char('/');
  QDir().mkpath(scene.ProgramFolder);
  QDir().mkpath(scene.PictureFolder);
  // A gradient with red rising from 0 to 254 left to right, green from 90 to 156 top to bottom,
  // and blue fixed at 160.
  QImage picture(320, 200, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 255 / 320, 90 + y / 3, 160));
  for (const char* name : {"Lake.jpg", "Hills.bmp", "Dunes.gif"})
    picture.save(scene.PictureFolder + QLatin1String(name));
  core::CurrentSettings().ProgramFolder = scene.ProgramFolder;
  return scene;
}

// The window stays shown and is not deleted here; that is left to the caller.
QImage RenderWindow(QWidget* window, double seconds) {
  window->show();
  // Lets the events caused by showing the window run first; otherwise the check below could find
  // no effect running merely because none had started.
  platform::DoEvents();
  // An effect still running when the time is up does not fail the render; the window is grabbed as
  // it then looks.
  platform::WaitUntil([window] { return !AnyEffectRunning(window); }, seconds);
  platform::DoEvents();
  return window->grab().toImage();
}

}  // namespace vp::sheet
