/*
 * Runs the main window: it picks the show type and the current custom show, opens the editors,
 * deletes and runs shows, and leads to help, options and about. The choices live in the shared
 * settings (RandomFlag, ActiveShowName), and the buttons are set from them again after each action
 * that may change them. Load fills the list and Activate reveals the picture, whose Notify brings
 * in the labels. Many steps run pending events, so handlers can be entered while another is still
 * under way.
 */
#include "FrmTitle.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "TitleLinks.h"
#include "controls/FxLabel.h"
#include "controls/FxShape.h"
#include "core/Settings.h"
#include "core/Termination.h"
#include "FrmAbout.h"
#include "options/frmoptions.h"
#include "infoshow.h"
#include "loading.h"
#include "forms/Controls.h"
#include "forms/DataFiles.h"
#include "forms/HelpWindow.h"
#include "forms/HubFlags.h"
#include "forms/HubPicture.h"
#include "forms/ModalRun.h"
#include "forms/Style.h"
#include "forms/TextFiles.h"
#include "forms/Waits.h"
#include "platform/Cursor.h"
#include "platform/Events.h"
#include "platform/FileList.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"
#include "platform/ScreenSaverSwitch.h"
#include "player/RunPlayer.h"

namespace vp::title {
namespace {

enum HelpButton { kHelpFile = 0, kOptions = 1, kAbout = 2, kExit = 5 };
// Stored in ActiveShowName when no custom show is chosen; kNewEdit is stored there instead while a
// new show is being edited.
const QString kEmpty = QStringLiteral("EMPTY");
const QString kNewEdit = QStringLiteral("NEW EDIT");

core::Settings& S() { return core::CurrentSettings(); }

// Looks at the name only, not at the disk: a show whose file has gone still counts.
bool HasShow() { return S().ActiveShowName.compare(kEmpty, Qt::CaseInsensitive) != 0; }

// A show name from the settings names a file in the program folder, never a path elsewhere.
bool IsPlainFileName(const QString& name) {
  // The two dot names hold no slash but would still name a directory, so they are refused by name.
  return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
         name != QLatin1String("..");
}

}  // namespace

// Takes the first field of a comma-separated line. The line "Hi, all",3 with its quotes gives Hi,
// all, while the same text unquoted gives Hi. A quote that is never closed takes the rest of the
// line.
QString FirstField(const QString& line) {
  const QString text = line.trimmed();
  if (text.startsWith(QLatin1Char('"'))) {
    const int close = text.indexOf(QLatin1Char('"'), 1);
    // With the closing quote at index 8, the field is the 7 characters from index 1 to 7.
    return close < 0 ? text.mid(1) : text.mid(1, close - 1);
  }
  return text.section(QLatin1Char(','), 0, 0).trimmed();
}

QString ReadTitleNote(const QString& programFolder) {
  const QString path = platform::FindFileNoCase(programFolder, kNoteFileName);
  const forms::TextLines text = forms::ReadTextLines(path, kLargestNoteFile);
  // A note file that yields no lines gives an empty note, which FXShape5_Notify does not show.
  if (text.Lines.isEmpty()) return {};
  return FirstField(text.Lines.front());
}

FrmTitle::FrmTitle(QWidget* parent) : Form(parent, QStringLiteral("FrmTitle"), forms::FormKind::MainWindow) {
  setWindowTitle(QStringLiteral("Vuemont PLEXA 5.2"));
  SetOuterSize(549, 362);
  const QFont font = forms::FormFont();
  const QString arial = QStringLiteral("Arial");

  FXShape5 = new controls::FxShape(this);
  FXShape5->setObjectName(QStringLiteral("FXShape5"));
  FXShape5->Move(0, 0, width(), height());
  FXShape5->setShapeEffect(1);
  FXShape5->setEffectParam1(0);
  FXShape5->setPicture(forms::HubPicture());
  // Stays hidden until Activate; its Notify then brings in the labels above it.
  FXShape5->hide();

  const std::pair<int, const char*> top[] = {{kHelpFile, "Help"}, {kOptions, "Options"}, {kAbout, "About"}};
  for (const auto& [index, text] : top)
    Help.Add(index, forms::AddButton(this, QString(), text, {8 + index * 84, 8, 80, 26}, font));
  Help.Add(kExit, forms::AddButton(this, QString(), "Exit", {width() - 88, 8, 80, 26}, font));
  Help.OnClick(this, [this](int index) { Help_Click(index); });

  FXLabel4 = forms::AddEffectLabel(this, "FXLabel4", "Vuemont", {96, 38, 300, 78},
                                   forms::Font(QStringLiteral("Times New Roman"), 48, true, true),
                                   {QColor(255, 215, 64), 22, 0, 2});
  FXLabel5 = forms::AddEffectLabel(this, "FXLabel5", "PLEXA!", {392, 66, 140, 44}, forms::Font(arial, 24, true),
                                   {QColor(255, 64, 64), 2, 0, 2});
  FXLabel3 = forms::AddEffectLabel(this, "FXLabel3", "Slide shows and screen saver for Linux", {150, 120, 243, 20},
                                   forms::Font(arial, 9, true), {QColor(220, 230, 255), 9, 0, 2});

  SSFrame1 = forms::AddFrame(this, "SSFrame1", "Slide Show Type", {150, 144, 243, 54}, font);
  Option1 = forms::AddOption(SSFrame1, "Option1", "Random", {24, 22, 90, 22}, font);
  Option2 = forms::AddOption(SSFrame1, "Option2", "Custom", {136, 22, 90, 22}, font);
  SSFrame2 = forms::AddFrame(this, "SSFrame2", "Current Custom Slide Show", {150, 206, 243, 58}, font);
  Combo1 = new QComboBox(SSFrame2);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setGeometry(12, 24, 219, 24);
  Combo1->setFont(font);
  Combo1->setAccessibleName(QStringLiteral("Current Custom Slide Show"));
  for (QGroupBox* frame : {SSFrame1, SSFrame2}) frame->setAutoFillBackground(true);  // legible over the picture

  SSCommand4 = forms::AddButton(this, "SSCommand4", "Edit Slide Show", {8, 148, 134, 44}, font);
  SSCommand3 = forms::AddButton(this, "SSCommand3", "Run Slide Show", {8, 214, 134, 44}, font);
  SSCommand2 = forms::AddButton(this, "SSCommand2", "Edit New Slide Show", {401, 148, 134, 44}, font);
  SSCommand1 = forms::AddButton(this, "SSCommand1", "Delete Slide Show", {401, 214, 134, 44}, font);

  sitetext = forms::AddEffectLabel(this, "sitetext", QString(), {8, 300, 420, 26}, forms::Font(arial, 10, true),
                                   {QColor(255, 255, 255), 15, 0, 2});
  sitetext->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  // A click (also on the chosen one) and a choice made otherwise (the keyboard, a screen
  // reader's toggle) both run the option's action.
  for (auto [option, action] : {std::pair{Option1, &FrmTitle::Option1_Click}, std::pair{Option2, &FrmTitle::Option2_Click}}) {
    connect(option, &QRadioButton::clicked, this, action);
    // toggled also fires for the option being switched off, hence the test. A click that changes
    // the choice runs the action twice, so the actions must give the same result when repeated.
    connect(option, &QRadioButton::toggled, this, [this, run = action](bool on) {
      if (on) (this->*run)();
    });
  }
  // activated comes only from the user's choice, not from code that sets the index, so
  // FillShowList calls Combo1_Click itself.
  connect(Combo1, &QComboBox::activated, this, &FrmTitle::Combo1_Click);
  connect(SSCommand4, &QPushButton::clicked, this, &FrmTitle::EditShow);
  connect(SSCommand2, &QPushButton::clicked, this, &FrmTitle::EditNewShow);
  connect(SSCommand1, &QPushButton::clicked, this, &FrmTitle::DeleteShow);
  connect(SSCommand3, &QPushButton::clicked, this, &FrmTitle::RunShow);
  connect(FXShape5, &controls::FxShape::Notify, this, &FrmTitle::FXShape5_Notify);
  connect(FXLabel4, &controls::FxLabel::Notify, this, &FrmTitle::FXLabel4_Notify);
  connect(FXLabel5, &controls::FxLabel::Notify, this, &FrmTitle::FXLabel5_Notify);
}

FrmTitle::~FrmTitle() {
  // ExitSteps sets exitStep_ to -1 once it has removed the step, so it is not removed a second
  // time here.
  if (exitStep_ >= 0) core::RemoveBeforeExitStep(exitStep_);
}

void FrmTitle::Load() {
  infoPending_ = true;
  // Ended by a signal, the program keeps the user's choices as Exit would.
  exitStep_ = core::AddBeforeExitStep([] {
    // Custom without a show is saved as Random, the same rule that RefreshShowType applies on the
    // normal way out.
    if (S().RandomFlag != 1 && !HasShow()) S().RandomFlag = 1;
    core::SaveSettings();
  });
  // The list must come first: selecting the active show runs Combo1_Click, which enables the new
  // and delete buttons even for a random show. RefreshShowType then sets them by the show type.
  FillShowList();
  RefreshShowType();
  TitleNote = ReadTitleNote(S().ProgramFolder);
}

void FrmTitle::Activate() {
  dialogs::UnloadSplash();
  platform::WaitSeconds(0);
  if (IsUnloading()) return;  // Exit was pressed while the events ran
  // The screen saver stays off while the program is in use; ExitSteps switches it on again.
  platform::SetSaverActive(false);
  FXShape5->setVisible(true);
  platform::ShowMouseCursor();
  if (FXLabel4->labelEffect() == 0) ShowInfoBoxOnce();  // its reveal ended while the title was covered
}

void FrmTitle::FXShape5_Notify() {
  // A note of a single character counts as none.
  if (TitleNote.size() > 1) {
    // A long note is cut with an ellipsis rather than run off the window.
    sitetext->setCaption(QFontMetrics(sitetext->font()).elidedText(TitleNote, Qt::ElideRight, sitetext->width() - 8));
    // The caption may be cut, so screen readers get the whole note.
    sitetext->setAccessibleName(TitleNote);
    sitetext->setVisible(true);
    sitetext->BringToFront();
    platform::DoEvents();
  }
  for (controls::FxLabel* label : {FXLabel3, FXLabel4, FXLabel5}) {
    label->setVisible(true);
    label->BringToFront();
    platform::DoEvents();
  }
}

void FrmTitle::FXLabel4_Notify() {
  // Effect 0 also serves as the mark that the title's reveal is over: Activate and BackFromEditor
  // test for it before they offer the info box.
  FXLabel4->setLabelEffect(0);
  ShowInfoBoxOnce();
}

void FrmTitle::ShowInfoBoxOnce() {
  if (!infoPending_ || S().InfoBox != 0) return;
  // Not over an editor or a show: a modal box there would hold the show up. The next
  // activation of the title screen shows it instead.
  if (!isVisible() || forms::Hub().EditorOpen || player::RunFlags().PlayerRunning) return;
  // Cleared only after the checks above, so a blocked attempt is made again later, but before the
  // box runs, since an activation during its event loop would otherwise open a second one. A
  // missing info file also uses up the one attempt.
  infoPending_ = false;
  if (forms::FindProgramFile(dialogs::kInfoFileName).isEmpty()) return;  // nothing to tell
  forms::Modal<dialogs::infoshow> info(this);
  info.Run();
}

void FrmTitle::FXLabel5_Notify() { FXLabel5->setLabelEffect(0); }

// Run, edit and delete need a chosen show; a new one can be started without, so with "EMPTY" only
// that button is enabled.
void FrmTitle::SetShowButtons(bool hasShow) {
  SSCommand3->setEnabled(hasShow);
  SSCommand4->setEnabled(hasShow);
  SSCommand1->setEnabled(hasShow);
  SSCommand2->setEnabled(true);
}

void FrmTitle::Option1_Click() {
  S().RandomFlag = 1;
  SSCommand3->setEnabled(true);
  SSCommand4->setEnabled(true);
  // There is one random show, which can be run and edited but neither created nor deleted from
  // here.
  SSCommand2->setEnabled(false);
  SSCommand1->setEnabled(false);
}

void FrmTitle::Option2_Click() {
  S().RandomFlag = 0;
  SetShowButtons(HasShow());
}

void FrmTitle::Combo1_Click() {
  // With nothing selected the index is -1 and the name in the settings is kept.
  if (Combo1->currentIndex() >= 0) S().ActiveShowName = Combo1->currentText();
  SetShowButtons(HasShow());
}

void FrmTitle::RefreshShowType() {
  // From here on Custom implies a chosen show, which is why both branches can end with run and
  // edit enabled.
  if (S().RandomFlag != 1 && !HasShow()) S().RandomFlag = 1;
  if (S().RandomFlag == 1) {
    Option1->setChecked(true);
    // Called directly because setChecked emits toggled only on a change; with the option already
    // checked, nothing would run.
    Option1_Click();
    SSCommand2->setEnabled(false);
    SSCommand1->setEnabled(false);
    platform::DoEvents();
  } else {
    Option2->setChecked(true);
    Option2_Click();
    SSCommand2->setEnabled(true);
    SSCommand1->setEnabled(true);
  }
  SSCommand3->setEnabled(true);
  SSCommand4->setEnabled(true);
  platform::DoEvents();
}

void FrmTitle::FillShowList() {
  // Without this, clearing and refilling would send change signals for selections the user never
  // made.
  const QSignalBlocker quiet(Combo1);
  Combo1->clear();
  const QString folder = S().ProgramFolder;
  // The folder is captured by value, so the worker does not read the shared settings from another
  // thread.
  const QStringList names = forms::OffThread([folder] { return platform::ListFiles(folder, QStringLiteral("*.css")); });
  Combo1->addItems(names);
  // A combo box selects its first entry when filled from empty; without this reset, a name that
  // matches no file would appear to be that first show.
  Combo1->setCurrentIndex(-1);
  for (int i = 0; i < names.size(); ++i) {
    if (names[i].compare(S().ActiveShowName, Qt::CaseInsensitive) == 0) {
      Combo1->setCurrentIndex(i);
      // Takes over the spelling found on disk: a stored "TRIP.CSS" becomes "Trip.css" if the file
      // is named so. The first match wins.
      Combo1_Click();
      break;
    }
  }
}

// Returns false at once, after a message, when no editor is linked in; otherwise returns true only
// when the wait for the editor is over.
bool FrmTitle::OpenEditorAndWait(bool random) {
  const auto& open = random ? Links().OpenRandomEditor : Links().OpenCustomEditor;
  if (!open) {
    platform::MessageBox({QStringLiteral("The %1 editor is not part of this build of Vuemont Plexa.")
                              .arg(random ? QStringLiteral("random show") : QStringLiteral("custom show")),
                          platform::kStandardTitle, platform::MsgIcon::Exclamation},
                         this);
    return false;
  }
  // The title steps aside while the editor is open and comes back when it has closed
  // (BackFromEditor): the editors know nothing of it.
  forms::Hub().EditorOpen = true;
  open();
  // The flag is raised before open(), so an editor that closes within that call can lower it
  // again, and the title then need not hide.
  if (forms::Hub().EditorOpen) hide();
  forms::WaitWhileEditorOpen();
  return true;
}

void FrmTitle::EditShow() {
  const bool random = S().RandomFlag == 1;
  OpenEditorAndWait(random);
  // Editing a custom show can change the files in the folder, so the list is read again; the
  // random show is not chosen from it.
  if (!random) {
    platform::DoEvents();
    FillShowList();
    platform::DoEvents();
  }
  BackFromEditor();
}

void FrmTitle::BackFromEditor() {
  // The window must be visible again before ShowInfoBoxOnce below, which does nothing for a hidden
  // title.
  show();
  activateWindow();
  RefreshShowType();
  if (FXLabel4->labelEffect() == 0) ShowInfoBoxOnce();  // its reveal ended under the editor
}

void FrmTitle::EditNewShow() {
  forms::SetBusyPointer();
  platform::DoEvents();
  platform::WaitSeconds(0);
  forms::Hub().SavedShowName = S().ActiveShowName;
  // The marker replaces the current name while the editor opens, and the real name waits in
  // SavedShowName. If no editor opens, the name and the pointer are put back here.
  S().ActiveShowName = kNewEdit;
  if (!OpenEditorAndWait(false)) {
    S().ActiveShowName = forms::Hub().SavedShowName;
    forms::SetNormalPointer();
  }
  platform::DoEvents();
  FillShowList();
  platform::DoEvents();
  BackFromEditor();
}

void FrmTitle::DeleteShow() {
  const int answer = platform::MessageBox(
      {QStringLiteral("Are you sure?"), QStringLiteral("Delete Vuemont"), platform::MsgIcon::Critical,
       platform::MsgButtons::YesNo, 2},
      this);
  if (answer == platform::MsgYes) {
    // A failure to delete (the file already gone, a read-only folder) is not reported.
    if (IsPlainFileName(S().ActiveShowName))
      platform::RemoveFile(platform::FindFileNoCase(S().ProgramFolder, S().ActiveShowName));
    // Done even if the file could not be removed. FillShowList then finds no match and selects
    // nothing, and RefreshShowType, seeing "EMPTY", switches the type to Random.
    S().ActiveShowName = kEmpty;
    forms::Hub().SavedShowName = kEmpty;
  }
  platform::DoEvents();
  FillShowList();
  platform::DoEvents();
  RefreshShowType();
  platform::DoEvents();
}

void FrmTitle::RunShow() {
  platform::DoEvents();
  // Saved before the show starts, so the stored settings match the choices on screen while it
  // runs.
  core::SaveSettings();
  platform::WaitSeconds(0);
  if (Links().RunShow) Links().RunShow();
  activateWindow();  // back from the full screen: Activate switches the saver off again
}

void FrmTitle::Help_Click(int index) {
  QPushButton* pressed = Help(index);
  // The actions below run events or modal boxes, during which a second press of the same button
  // would start the action again inside the first.
  pressed->setEnabled(false);
  platform::DoEvents();
  switch (index) {
    case kHelpFile:
      forms::ShowHelp(QStringLiteral("Contents"), this);
      break;
    case kOptions: {
      forms::Modal<dialogs::frmoptions> options(this);
      options.Run();
      break;
    }
    case kAbout: {
      forms::Modal<dialogs::FrmAbout> about(this);
      about.Run();
      break;
    }
    case kExit:
      ExitSteps();
      break;
  }
  pressed->setEnabled(true);
  platform::DoEvents();
}

void FrmTitle::ExitSteps() {
  // The signal-time step is dropped first, because the lines below do its work themselves.
  core::RemoveBeforeExitStep(exitStep_);
  exitStep_ = -1;
  // Must precede SaveSettings: it may turn Custom without a show into Random, and that is the
  // value to be stored.
  RefreshShowType();
  FXLabel4->setEnabled(false);
  core::SaveSettings();
  platform::SetSaverActive(true);
  platform::DoEvents();
  Unload();
}

}  // namespace vp::title
