/*
 * Edits the random slide show in one window: its picture and sound folders, looping, file names
 * and picture delay. Load reads the stored show into the controls, and CollectIntoShow copies them
 * back to the show in memory just before a save or a test, except for the subdirectory switches,
 * which go to memory on each click. Index 0 stands for pictures and 1 for sounds in the panes, the
 * control arrays and the remembered folders. The window deletes itself on closing, so a method
 * that runs events checks a QPointer before it touches a member again.
 */
#include "r_andom.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include "RandomTestRun.h"
#include "controls/FxLabel.h"
#include "controls/FxShape.h"
#include "media/FxSnd.h"
#include "controls/browse/Drives.h"
#include "showdata/PicturePatterns.h"
#include "core/AppState.h"
#include "options/DelayBox.h"
#include "forms/FolderBrowser.h"
#include "PathList.h"
#include "options/frmEffects.h"
#include "options/frmoptions.h"
#include "forms/Controls.h"
#include "forms/HelpWindow.h"
#include "forms/HubFlags.h"
#include "forms/ModalRun.h"
#include "forms/Style.h"
#include "forms/Waits.h"
#include "platform/Cursor.h"
#include "platform/Events.h"
#include "platform/NativePath.h"
#include "previews/cpic.h"
#include "showdata/RandomShow.h"
#include "showdata/TempFiles.h"

namespace vp::editors {
namespace {


// What differs between the two panes.
struct PaneLook {
  const char* title;
  const char* pattern;  // nullptr: the picture patterns
  const char* previewText;
  const char* name;  // for the lists' accessible names
};
constexpr PaneLook kPaneLooks[r_andom::kPanes] = {
    {"Select PICTURE paths for random slide show", nullptr, "Preview Picture",
     "Picture"},
    {"Select SOUND paths for random slide show", "*.wav;*.mid", "Preview Audio", "Audio"},
};

// Pane i's rows start here; the two panes are alike below it.
int PaneTop(int i) { return 28 + 140 * i; }

QFont ListFont() { return forms::Font("MS Sans Serif", 8.25); }

// A section title: shown at once, or (the picture section's) playing in when the editor comes up.
controls::FxLabel* AddTitle(QWidget* parent, const QString& caption, const QRect& px, int effect = 0) {
  controls::FxLabel* label = forms::AddEffectLabel(parent, QString(), caption, px, forms::Font("Arial", 9.75, true),
                                                   {QColor(0, 0, 128), effect, 0, 2});
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Only a title without an effect is shown here. The picture title is made with effect 3 and is
  // turned visible in Activate instead.
  if (effect == 0) label->show();
  return label;
}

// Returns a reference into the application state, so the same call serves to read the folder in
// Load and to overwrite it in RememberFolders.
QString& LastFolderOf(int pane) {
  core::AppState& app = core::App();
  return pane == 0 ? app.LastRandomPictureFolder : app.LastRandomAudioFolder;
}

// The configuration keeps its switches as 16-bit numbers, 1 for on and 0 for off; Load tests them
// against 1.
std::int16_t Flag(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

QStringList Entries(const QListWidget* list) {
  QStringList out;
  // The item text is the full path even where the list paints a shortened one, so the result can
  // be stored as it is.
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

}  // namespace

r_andom::r_andom() : Form(nullptr, QStringLiteral("r_andom"), forms::FormKind::MainWindow) {
  // Closing the window destroys the object, so it must be created with new and not deleted by its
  // opener.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Random Slide Show Editor"));
  SetOuterSize(618, 355);
  // Without tracking, move events over the bare window would come only while a mouse button is
  // held, and mouseMoveEvent could not blank the help line.
  setMouseTracking(true);
  FXSnd1 = new controls::FxSnd(this);
  FXSnd1->setObjectName(QStringLiteral("FXSnd1"));
  CreateTopRow();
  for (int i = 0; i < kPanes; ++i) CreatePane(i);
  CreateOptionsColumn();

  FXShape1 = new controls::FxShape(this);
  FXShape1->setObjectName(QStringLiteral("FXShape1"));
  FXShape2 = new controls::FxShape(this);
  FXShape2->setObjectName(QStringLiteral("FXShape2"));
  for (controls::FxShape* line : {FXShape1, FXShape2}) {
    line->setShapeStyle(controls::FxShape::Line);
    line->setLineColor(QColor(128, 128, 128));
  }
  // PaneTop(1) is 28 + 140 = 168, which puts the line at y = 165. The first pane's lowest controls
  // end at 28 + 136 = 164, so the line falls in the gap between the panes.
  FXShape1->setGeometry(4, PaneTop(1) - 3, 474, 1);
  FXShape2->setGeometry(480, 28, 1, 278);

  Label4 = forms::AddLabel(this, QStringLiteral("Label4"), QStringLiteral(" "), {4, 310, 604, 18}, ListFont());
  Label4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // Must come after all the controls are made, because the table takes their pointers and a filter
  // is installed on each of them.
  SetHelpLines();
}

r_andom::~r_andom() = default;

void r_andom::CreateTopRow() {
  const QFont font = forms::FormFont();
  SSCommand1 = forms::AddButton(this, QStringLiteral("SSCommand1"), QStringLiteral("Help"), {4, 3, 70, 22}, font);
  SSCommand2 = forms::AddButton(this, QStringLiteral("SSCommand2"), QStringLiteral("Global Options"), {186, 3, 110, 22}, font);
  SSCommand4 = forms::AddButton(this, QStringLiteral("SSCommand4"), QStringLiteral("Test Slide Show"), {358, 3, 120, 22}, font);
  connect(SSCommand1, &QPushButton::clicked, this, [this] {
    StopPreviewSound();
    forms::ShowHelp(QStringLiteral("Random"), this);
  });
  connect(SSCommand2, &QPushButton::clicked, this, &r_andom::GlobalOptions);
  connect(SSCommand4, &QPushButton::clicked, this, &r_andom::TestShow);
}

void r_andom::CreatePane(int i) {
  const PaneLook& look = kPaneLooks[i];
  const int top = PaneTop(i);
  const QFont font = forms::FormFont();
  const QString kind = QLatin1String(look.name);

  FXLabel1.Add(i, AddTitle(this, QLatin1String(look.title), {4, top, 470, 16}, i == 0 ? 3 : 0));

  // The browser creates the drive, folder and file lists; the arrays below only give the same
  // widgets an index, so that the lambdas can reach them by pane. A pane without a pattern of its
  // own falls back on the picture filter.
  browsers_[size_t(i)] = new dialogs::FolderBrowser(
      this, {{4, top + 18, 140, 22}, {4, top + 42, 140, 94}, {148, top + 18, 120, 94}},
      look.pattern ? QString::fromLatin1(look.pattern) : showdata::PictureFilter());
  auto* drive = Drive1.Add(i, browsers_[size_t(i)]->Drive1);
  auto* dir = Dir1.Add(i, browsers_[size_t(i)]->Dir1);
  File1.Add(i, browsers_[size_t(i)]->File1);
  auto* files = File1(i);
  auto* preview = SSCommand7.Add(i, forms::AddButton(this, QString(), QLatin1String(look.previewText),
                                                     {148, top + 114, 120, 22}, font));
  auto* list = List1.Add(i, new QListWidget(this));
  list->setGeometry(272, top + 18, 128, 118);
  // Several folders can be selected together, which DeleteFolders relies on to remove them in one
  // go.
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The pointer need not be kept: the delegate installs itself on the list and is freed with it.
  new dialogs::PathListDelegate(list);
  auto* add = SSCommand5.Add(i, forms::AddButton(this, QString(), QStringLiteral("Add"), {404, top + 18, 74, 24}, font));
  auto* remove =
      SSCommand6.Add(i, forms::AddButton(this, QString(), QStringLiteral("Delete"), {404, top + 46, 74, 24}, font));
  auto* include = Check1.Add(i, forms::AddCheck(this, QString(), QStringLiteral("Include"), {404, top + 80, 74, 18},
                                                ListFont()));
  QLabel* sub = forms::AddLabel(this, i == 0 ? QStringLiteral("Label1") : QStringLiteral("Label2"),
                                QStringLiteral("subdirectories"), {406, top + 98, 74, 16}, ListFont());
  (i == 0 ? Label1 : Label2) = sub;

  for (QWidget* w : std::initializer_list<QWidget*>{drive, dir, files, list}) w->setFont(ListFont());
  drive->setAccessibleName(kind + " drive");
  dir->setAccessibleName(kind + " directory");
  files->setAccessibleName(kind + " files");
  list->setAccessibleName(kind + " paths");

  // The browser lists the folder's files; the drive list follows the folder too.
  connect(dir, &controls::DirListBox::Change, this, [this, i] { Drive1(i)->SetDrive(Dir1(i)->Path()); });
  connect(preview, &QPushButton::clicked, this, [this, i] { Preview(i); });
  connect(add, &QPushButton::clicked, this, [this, i] { AddFolder(i); });
  connect(remove, &QPushButton::clicked, this, [this, i] { DeleteFolders(i); });
  // The clicked signal, unlike toggled, is not sent by setChecked, so Load can fill the box
  // without writing back to the configuration. The switch goes straight into the show in memory,
  // which is why CollectIntoShow does not copy it.
  connect(include, &QCheckBox::clicked, this, [this, i] {
    showdata::RandomShowConfig& c = showdata::CurrentRandomShow();
    (i == 0 ? c.PictureSubfolders : c.AudioSubfolders) = Flag(Check1(i));
  });
}

void r_andom::CreateOptionsColumn() {
  const QFont font = forms::FormFont();
  // Index 2 follows the two pane titles at 0 and 1, and SetHelpLines looks the title up under that
  // number.
  FXLabel1.Add(2, AddTitle(this, QStringLiteral("Options"), {486, 28, 122, 16}));
  SSCheck1 = forms::AddCheck(this, QStringLiteral("SSCheck1"), QStringLiteral("Loop Audio Files"), {488, 50, 120, 18}, font);
  SSCheck2 = forms::AddCheck(this, QStringLiteral("SSCheck2"), QStringLiteral("Show Filenames"), {488, 72, 120, 18}, font);
  SSCommand3 = forms::AddButton(this, QStringLiteral("SSCommand3"), QStringLiteral("Choose Effects"), {494, 98, 108, 44}, font);
  connect(SSCommand3, &QPushButton::clicked, this, &r_andom::ChooseEffects);

  FXLabel11 = AddTitle(this, QStringLiteral("Picture delay"), {486, 152, 122, 16});
  FXLabel11->setObjectName(QStringLiteral("FXLabel11"));
  FXLabel11->setAlignment(Qt::AlignCenter);
  // The delay box makes the text field and the scroll bar and keeps them in step through SetValue
  // and Value; Text1 and VScroll1 are just further names for its two controls.
  delay_ = new dialogs::DelayBox(this, {514, 172, 52, 34}, {568, 172, 17, 34});
  Text1 = delay_->Text1;
  VScroll1 = delay_->VScroll1;
  // A valid starting value until Load puts in the stored delay.
  delay_->SetValue(dialogs::DelayBox::kMinDelay);
  Text1->setAccessibleName(QStringLiteral("Picture delay"));
  Text1->setFont(forms::Font("Arial", 13.5, true));
  Text1->installEventFilter(this);
  VScroll1->setAccessibleName(QStringLiteral("Picture delay up or down"));
  Label3 = forms::AddLabel(this, QStringLiteral("Label3"), QStringLiteral("(Seconds)"), {486, 208, 122, 15}, ListFont());
  Label3->setAlignment(Qt::AlignCenter);

  SSCommand8 = forms::AddButton(this, QStringLiteral("SSCommand8"), QStringLiteral("&Ok"), {494, 236, 108, 28}, font);
  SSCommand9 = forms::AddButton(this, QStringLiteral("SSCommand9"), QStringLiteral("&Cancel"), {494, 270, 108, 28}, font);
  // No Esc button: the editor closes through its own buttons only.
  connect(SSCommand8, &QPushButton::clicked, this, &r_andom::Accept);
  connect(SSCommand9, &QPushButton::clicked, this, &r_andom::Cancel);
}

void r_andom::SetHelpLines() {
  const QString pictureSection =
      QStringLiteral("This is the section where you add/delete Picture directory paths to the Random Slide Show.");
  const QString audioSection =
      QStringLiteral("This is the section where you add/delete Audio directory paths to the Random Slide Show.");
  const QString delay =
      QStringLiteral("This is where you adjust the delay (in seconds) how long each picture will be displayed.");
  const QString pictureSub = QStringLiteral("Click here to search all Picture path sub directories during the Random Slide Show.");
  const QString audioSub = QStringLiteral("Click here to search all Audio path sub directories during the Random Slide Show.");
  helpLines_ = {
      {SSCommand1, QStringLiteral("Click here to view the Random Slide Show Help File.")},
      {SSCommand2, QStringLiteral("Click here to edit the Global Options.")},
      {SSCommand3, QStringLiteral("Click here to choose effects for RANDOM VUEMONT and RANDOM EFFECT used by CUSTOM vuemont.")},
      {SSCommand4, QStringLiteral("Click here to test the Random Slide Show using these settings.")},
      {SSCommand8, QStringLiteral("Click here to accept these Random Slide Show settings and exit.")},
      {SSCommand9, QStringLiteral("Click here to Cancel these settings and exit.")},
      {SSCheck1, QStringLiteral("Click here to toggle Audio file looping on or off.")},
      {SSCheck2, QStringLiteral("Click here to toggle the [Show filenames of each picture] option off or on.")},
      {SSCommand5(0), QStringLiteral("Click here to add the current Picture path to the Random Slide Show.")},
      {SSCommand5(1), QStringLiteral("Click here to add the current Audio path to the Random Slide Show.")},
      {SSCommand6(0), QStringLiteral("Click here to remove the highlighted Picture path from the Random Slide Show.")},
      {SSCommand6(1), QStringLiteral("Click here to remove the highlighted Audio path from the Random Slide Show.")},
      {SSCommand7(0), QStringLiteral("Click here to view the highlighted Picture file.")},
      {SSCommand7(1), QStringLiteral("Click here to play the highlighted Audio file.")},
      {FXLabel1(0), pictureSection},
      {FXLabel1(1), audioSection},
      // The label array gives the picture text for its first member only.
      {FXLabel1(2), audioSection},
      {FXLabel11, delay},
      {Label3, delay},
      {Text1, QStringLiteral("Click here to enter a number (in seconds) for how long each picture will be displayed.")},
      {Check1(0), pictureSub},
      {Label1, pictureSub},
      {Check1(1), audioSub},
      {Label2, audioSub},
      {List1(0), QStringLiteral("This shows the the currrent Picture path(s) selected.")},
      {List1(1), QStringLiteral("This shows the current Audio path(s) selected.")},
      {Dir1(0), QStringLiteral("This is the currrent Picture Directroy.")},
      {Dir1(1), QStringLiteral("This is the current Audio Directory.")},
      {File1(0), QStringLiteral("This shows the current Picture Filename(s).")},
      {File1(1), QStringLiteral("This shows the current Audio Filename(s).")},
  };
  // One table serves two uses: the filter lets the editor see the mouse arrive over the control,
  // and the same sentence becomes its description for assistive tools.
  for (const auto& [control, text] : helpLines_) {
    control->installEventFilter(this);
    control->setAccessibleDescription(text);
  }
}

bool r_andom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
    // A watched object that is not in the table leaves the line as it is. The event is only looked
    // at here; whether it is swallowed is up to the base class.
    for (const auto& [control, text] : helpLines_)
      if (control == watched) Label4->setText(text);
  }
  return Form::eventFilter(watched, event);
}

void r_andom::mouseMoveEvent(QMouseEvent* event) {
  // Only the bare window blanks the line: a move that a control passes on (a check box does)
  // leaves the control's own text.
  if (!childAt(event->position().toPoint())) Label4->setText(QStringLiteral(" "));
  Form::mouseMoveEvent(event);
}

void r_andom::Load() {
  // A show a test set aside and could not put back is the accepted one: it goes back first.
  showdata::RestoreRandomShowBackup();
  showdata::LoadRandomShow();
  // A reference, not a copy: the values read further down are those in memory at that moment,
  // after the events run in between.
  const showdata::RandomShowConfig& c = showdata::CurrentRandomShow();
  QPointer<r_andom> self(this);
  // A drive that is not ready sends a pane back, without a word, to the folder it opened in.
  for (int i = 0; i < kPanes; ++i) browsers_[size_t(i)]->Open(LastFolderOf(i));
  // Pointers to the two lists, in pane order, let one loop fill both panes.
  const QStringList* folders[kPanes] = {&c.PictureFolders, &c.AudioFolders};
  for (int i = 0; i < kPanes; ++i) {
    List1(i)->clear();
    for (const QString& folder : *folders[i]) {
      List1(i)->addItem(folder);
      // Events run after each entry, and one of them may close the editor. Load then leaves at
      // once, before it reaches for controls that are gone.
      platform::DoEvents();
      if (!self) return;
    }
  }
  const showdata::RandomShowConfig& now = c;
  Check1(0)->setChecked(now.PictureSubfolders == 1);
  Check1(1)->setChecked(now.AudioSubfolders == 1);
  SSCheck1->setChecked(now.LoopAudio == 1);
  SSCheck2->setChecked(now.ShowFileNames == 1);
  delay_->SetValue(now.PictureDelay);
  // The lists were filled directly and not through AddFolder, so the buttons have to be brought
  // into line here.
  EnableAcceptAndTest();
}

void r_andom::Activate() {
  update();
  forms::SetNormalPointer();
  QPointer<r_andom> self(this);
  // Lets the repaint asked for by update() happen first, so the title's effect starts on a window
  // that is already drawn.
  platform::DoEvents();
  if (!self) return;
  FXLabel1(0)->setVisible(true);
  platform::DoEvents();
  if (!self) return;
  platform::ShowMouseCursor();
}

void r_andom::AddFolder(int i) {
  QString folder = File1(i)->Path();
  // "/home/ann/" is stored as "/home/ann", while the root "/" is left whole because it is only one
  // character long. There is no test for duplicates: adding a folder twice gives two entries.
  if (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  List1(i)->addItem(folder);
  EnableAcceptAndTest();
}

void r_andom::DeleteFolders(int i) {
  QListWidget* list = List1(i);
  // Runs from the bottom up because taking a row moves the later ones up. With rows 1 and 2
  // selected, a forward loop would take row 1, find the old row 2 at position 1 and step past it.
  // An item taken from the list belongs to the caller, hence the delete.
  for (int j = list->count() - 1; j >= 0; --j)
    if (list->item(j)->isSelected()) delete list->takeItem(j);
  EnableAcceptAndTest();
}

void r_andom::EnableAcceptAndTest() {
  // Only picture folders count: a show may do without sound, but with no picture folder there is
  // nothing to accept or test.
  const bool any = List1(0)->count() > 0;
  SSCommand8->setEnabled(any);
  SSCommand4->setEnabled(any);
}

void r_andom::Preview(int i) {
  const QString name = File1(i)->FileName();
  if (name.isEmpty()) return;
  const QString path = platform::JoinPath(File1(i)->Path(), name);
  // A sound plays inside the editor, which stays usable; a picture gets a modal window, and Run
  // comes back once that is closed.
  if (i == 1) {
    PreviewAudio(path);
    return;
  }
  forms::Modal<previews::cpic> window(this, path);
  window.Run();
}

void r_andom::PreviewAudio(const QString& path) {
  QPointer<r_andom> self(this);
  // The previous sound is stopped before the device kind changes, and pending events get a chance
  // to run in between.
  StopPreviewSound();
  platform::DoEvents();
  if (!self) return;
  FXSnd1->setSwitch20(true);
  FXSnd1->setDeviceKind(path.right(3).toUpper() == QLatin1String("WAV") ? controls::FxSnd::WaveAudio
                                                                       : controls::FxSnd::Midi);
  platform::DoEvents();
  if (!self) return;
  // The preview does not loop, whatever the "Loop Audio Files" box says. As in the audio dialog,
  // the file name is set last because no play command follows.
  FXSnd1->setLoop(false);
  FXSnd1->setFileName(path);
  platform::DoEvents();
}

void r_andom::StopPreviewSound() {
  // Harmless when nothing is playing, so callers need not ask first. The empty name drops the file
  // before the stop command is sent.
  FXSnd1->setFileName(QString());
  FXSnd1->Command(controls::FxSnd::StopAllCommand);
}

void r_andom::RememberFolders() {
  // Takes the folder each browser is showing, not the entries of the path lists. Accept and Cancel
  // both call this, so the browsers open there next time even after a cancel.
  for (int i = 0; i < kPanes; ++i) LastFolderOf(i) = File1(i)->Path();
}

void r_andom::CollectIntoShow() {
  showdata::RandomShowConfig& c = showdata::CurrentRandomShow();
  // Narrowed to the 16-bit type of the configuration field.
  c.PictureDelay = static_cast<std::int16_t>(delay_->Value());
  c.LoopAudio = Flag(SSCheck1);
  c.ShowFileNames = Flag(SSCheck2);
  // Both folder lists are replaced as a whole, so deleted entries vanish and the order on screen
  // is the order stored.
  c.PictureFolders = Entries(List1(0));
  c.AudioFolders = Entries(List1(1));
}

void r_andom::Accept() {
  StopPreviewSound();
  RememberFolders();
  // Has to come before the save, which takes no arguments and writes the show held in memory.
  CollectIntoShow();
  // A failed save has shown its message; the editor closes all the same.
  showdata::SaveRandomShow();
  Close();
}

void r_andom::Cancel() {
  // Nothing is collected or saved on this path, so the stored show keeps its last accepted
  // settings, and Load reads it again when an editor next opens.
  StopPreviewSound();
  RememberFolders();
  Close();
}

void r_andom::Close() {
  // Cleared while the object still exists; Unload then takes the window away, so it stays the last
  // step.
  forms::Hub().EditorOpen = false;
  Unload();
}

void r_andom::TestShow() {
  // Refuses a second test that starts while the first is still inside TestRandomShow.
  if (testing_) return;
  StopPreviewSound();
  // The test saves and plays the show in memory, so what is on screen has to be copied there
  // first, accepted or not.
  CollectIntoShow();
  QPointer<r_andom> self(this);
  // Nothing of the editor may act while its test plays (it would pull the files from under it).
  testing_ = true;
  // Disabling the window also disables its child controls, so no button or list can be used until
  // the test returns.
  setEnabled(false);
  TestRandomShow();
  // The editor may have been destroyed while the show was playing; then there is no flag to reset
  // and no window to bring back.
  if (!self) return;
  testing_ = false;
  setEnabled(true);
  // The player may have covered the editor or taken the focus, so it is shown and activated again.
  show();
  activateWindow();
}

void r_andom::GlobalOptions() {
  StopPreviewSound();
  forms::Modal<dialogs::frmoptions> options(this);
  if (!options.Run()) return;
  platform::WaitSeconds(0);
}

void r_andom::ChooseEffects() {
  StopPreviewSound();
  forms::Modal<dialogs::frmEffects> dialog(this);
  // Nothing is read back after the run, so the dialog itself has to store what was chosen.
  dialog.Run();
}

r_andom* OpenRandomEditor() {
  // Ownerless on purpose of the close attribute set in the constructor: a caller that keeps the
  // returned pointer must expect it to end with the window, for example by holding it in a
  // QPointer.
  auto* editor = new r_andom;
  editor->show();
  return editor;
}

}  // namespace vp::editors
