// The title screen: the show type and its buttons, the list of shows, delete, the note, the
// editors and the show run it waits for, the information box and the exit steps.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <optional>

#include "DialogFixture.h"
#include "controls/FxLabel.h"
#include "title/infoshow.h"
#include "forms/HubFlags.h"
#include "platform/ScreenSaverSwitch.h"
#include "ShowOrder.h"
#include "controls/FxShape.h"
#include "title/FrmTitle.h"
#include "title/TitleLinks.h"
#include "player/RunPlayer.h"
#include "showdata/ShowDataState.h"

namespace vp::title {
namespace {

// Each test sets the settings it needs, calls Open() and then works the buttons directly. Only one
// title screen is tracked at a time, so a test that opens several deletes each before the next.
class TitleTest : public test::DialogTest {
 protected:
  // The show data, run flags, links and settings are shared by the process, so they are reset or
  // saved before a title screen exists to read them.
  void SetUp() override {
    DialogTest::SetUp();
    showdata::ResetShowData();
    player::ResetRunFlags();
    saved = Links();
    core::CurrentSettings().InfoBox = 1;  // the information box has tests of its own below
    folder = core::CurrentSettings().ProgramFolder;
    QDir().mkpath(folder);
  }
  // The links and hub flags go back first, then the title is deleted if the test has not done so;
  // a null QPointer makes that a harmless step.
  void TearDown() override {
    Links() = saved;
    forms::Hub() = forms::HubFlags();
    delete title;
    DialogTest::TearDown();
  }
  void WriteFile(const QString& name, const QByteArray& content = "\"Vuemont Plexa\",,,,,,,0\r\n") {
    QFile f(folder + name);
    // Replaces an existing file. A failed ASSERT only leaves this helper, not the test that called
    // it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  // Opens the title screen and waits for its first activation to have switched the saver off.
  FrmTitle& Open() {
    title = new FrmTitle;
    title->show();
    title->activateWindow();
    // The saver going off is the sign that activation has been handled. It says so only if the
    // saver was on before; if it is already off, the wait ends at once.
    EXPECT_TRUE(test::WaitFor("the title screen's first activation", 10, [] { return !platform::SaverActive(); }));
    return *title;
  }
  // Enabled state of Run, Edit, Edit New and Delete.
  std::vector<bool> Buttons() const {
    // The order is that of the names above, not of the button numbers: 3, 4, 2, 1.
    return {title->SSCommand3->isEnabled(), title->SSCommand4->isEnabled(), title->SSCommand2->isEnabled(),
            title->SSCommand1->isEnabled()};
  }

  TitleLinks saved;
  QString folder;
  QPointer<FrmTitle> title;
};

TEST_F(TitleTest, TheShowTypeAndItsButtonsFollowTheFlagAndTheActiveShow) {
  struct Case {
    int randomFlag;
    QString active;
    bool randomChosen;
    int flagAfter;
    std::vector<bool> buttons;  // Run, Edit, Edit New, Delete
  };
  // Random is chosen for flag 1, and also when the active show is "EMPTY" in either case, which
  // turns the stored flag from 0 into 1. A flag that is neither counts as custom: 7 with a show
  // selects Option2 and is written back as 0.
  const Case cases[] = {
      {1, "EMPTY", true, 1, {true, true, false, false}},
      {1, "GARDEN.CSS", true, 1, {true, true, false, false}},
      {0, "EMPTY", true, 1, {true, true, false, false}},
      {0, "empty", true, 1, {true, true, false, false}},
      {0, "GARDEN.CSS", false, 0, {true, true, true, true}},
      // A show whose file is gone still counts as a show: only "EMPTY" disables.
      {0, "GONE.CSS", false, 0, {true, true, true, true}},
      {7, "GARDEN.CSS", false, 0, {true, true, true, true}},
  };
  WriteFile("Garden.css");
  for (const Case& c : cases) {
    core::CurrentSettings().RandomFlag = int16_t(c.randomFlag);
    core::CurrentSettings().ActiveShowName = c.active;
    FrmTitle& t = Open();
    EXPECT_EQ(t.Option1->isChecked(), c.randomChosen) << c.randomFlag << " " << c.active.toStdString();
    EXPECT_EQ(t.Option2->isChecked(), !c.randomChosen) << c.randomFlag << " " << c.active.toStdString();
    EXPECT_EQ(core::CurrentSettings().RandomFlag, c.flagAfter) << c.active.toStdString();
    EXPECT_EQ(Buttons(), c.buttons) << c.randomFlag << " " << c.active.toStdString();
    // The next round needs a new title screen, as the flag and the show name are set before it is
    // built.
    delete title;
  }
}

TEST_F(TitleTest, TheListShowsEveryShowAndSelectsTheActiveOneWithoutRegardToCase) {
  // Notes.txt is there to prove that files without the show ending are left out of the list.
  for (const char* name : {"Holiday.CSS", "garden.css", "Notes.txt"}) WriteFile(name);
  struct Case {
    QString active;
    QString selected;  // empty: none
  };
  for (const Case& c : {Case{"HOLIDAY.css", "Holiday.CSS"}, Case{"GARDEN.CSS", "garden.css"}, Case{"OTHER.CSS", ""}}) {
    core::CurrentSettings().RandomFlag = 0;
    core::CurrentSettings().ActiveShowName = c.active;
    FrmTitle& t = Open();
    QStringList items;
    for (int i = 0; i < t.Combo1->count(); ++i) items << t.Combo1->itemText(i);
    // Sorted here so that the check does not depend on the order in which the list is filled.
    items.sort(Qt::CaseInsensitive);
    EXPECT_EQ(items, (QStringList{"garden.css", "Holiday.CSS"}));
    // With no selection the index is -1, which is turned into an empty string to match the case
    // without a selected show.
    EXPECT_EQ(t.Combo1->currentIndex() >= 0 ? t.Combo1->currentText() : QString(), c.selected) << c.active.toStdString();
    delete title;
  }
}

TEST_F(TitleTest, ChoosingAShowWhileRandomIsChosenEnablesEditNewAndDeleteAndKeepsRandom) {
  WriteFile("Garden.css");
  core::CurrentSettings().RandomFlag = 1;
  FrmTitle& t = Open();
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false}));
  t.Combo1->setCurrentIndex(0);
  // Setting the index from code does not emit activated(), which Qt keeps for a user's choice, so
  // the test emits it itself.
  emit t.Combo1->activated(0);
  EXPECT_EQ(core::CurrentSettings().ActiveShowName, "Garden.css");
  EXPECT_TRUE(t.Option1->isChecked());
  EXPECT_EQ(core::CurrentSettings().RandomFlag, 1);
  // Edit New and Delete are now enabled although Random is still chosen. Clicking Custom and then
  // Random again switches them off, so the buttons depend on the last action and not on the flag
  // alone.
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, true}));
  // And Custom then Random again.
  t.Option2->click();
  EXPECT_EQ(core::CurrentSettings().RandomFlag, 0);
  t.Option1->click();
  EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(TitleTest, DeleteAsksAndOnYesRemovesTheFileAndFallsBackToRandom) {
  struct Case {
    int answer;
    bool fileLeft;
    QString activeAfter;
    int flagAfter;
  };
  // "No" comes first and must leave everything as it was; "Yes" then starts from a freshly written
  // file. Even after "No" the active name reads "Garden.css", although "garden.css" was set,
  // because it takes the spelling of the file.
  for (const Case& c : {Case{platform::MsgNo, true, "Garden.css", 0}, Case{platform::MsgYes, false, "EMPTY", 1}}) {
    WriteFile("Garden.css");
    core::CurrentSettings().RandomFlag = 0;
    core::CurrentSettings().ActiveShowName = "garden.css";
    forms::Hub().SavedShowName = "OLD.CSS";
    FrmTitle& t = Open();
    // Drops what may have been noted while the title opened, so the count below covers the delete
    // question alone.
    messages.clear();
    answer = c.answer;
    t.SSCommand1->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Are you sure?");
    EXPECT_EQ(messages[0].title, "Delete Vuemont");
    EXPECT_EQ(messages[0].buttons, platform::MsgButtons::YesNo);
    // The second of the two buttons is No, so a hasty Enter deletes nothing.
    EXPECT_EQ(messages[0].defaultButton, 2);
    EXPECT_EQ(messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(QFile::exists(folder + "Garden.css"), c.fileLeft);
    EXPECT_EQ(core::CurrentSettings().ActiveShowName, c.activeAfter);
    EXPECT_EQ(core::CurrentSettings().RandomFlag, c.flagAfter);
    EXPECT_EQ(t.Combo1->count(), c.fileLeft ? 1 : 0);
    // The remembered name is cleared along with the file, or it would still name a show that no
    // longer exists.
    EXPECT_EQ(forms::Hub().SavedShowName, c.answer == platform::MsgYes ? "EMPTY" : "OLD.CSS");
    delete title;
  }
}

TEST_F(TitleTest, DeleteNeverReachesOutsideTheProgramFolder) {
  const QString outside = sandbox->Write("elsewhere/keep.css", "keep");
  core::CurrentSettings().RandomFlag = 0;
  // The name climbs out of the program folder. The file outside must survive a "Yes", yet the
  // choice still falls back to "EMPTY".
  core::CurrentSettings().ActiveShowName = "../../elsewhere/keep.css";
  FrmTitle& t = Open();
  answer = platform::MsgYes;
  t.SSCommand1->click();
  EXPECT_TRUE(QFile::exists(outside));
  EXPECT_EQ(core::CurrentSettings().ActiveShowName, "EMPTY");
}

TEST_F(TitleTest, TheNoteIsTheFirstFieldOfDataSldShownOnlyWhenLongerThanOneCharacter) {
  // An opening quote, 200000 letters and a closing quote. Reading stops at kLargestNoteFile bytes,
  // the first of which is the quote, so the note is one character shorter than the limit and its
  // closing quote is never reached.
  QByteArray huge = "\"";
  huge += QByteArray(200000, 'x');
  huge += "\"\r\n";
  struct Case {
    const char* name;
    std::optional<QByteArray> content;  // nullopt: no file
    QString note;
    bool shown;
  };
  // A one-character note is still read, and only its label stays hidden. Unquoted text ends at the
  // comma and loses its outer spaces; a comma inside quotes belongs to the note. The binary case
  // gives its length because of the zero bytes in it: control bytes are dropped and 0xff is kept.
  const Case cases[] = {
      {"missing", std::nullopt, "", false},
      {"empty", QByteArray(), "", false},
      {"one character", "x\r\n", "x", false},
      {"quoted with a comma", "\"Club slides, 2024\",42\r\nsecond line\r\n", "Club slides, 2024", true},
      {"plain up to the comma", "  Club slides , more\r\n", "Club slides", true},
      {"binary", QByteArray("\x00\x01\x02GIF89a\xff\x00,rest", 15), QString::fromLatin1("GIF89a\xff"), true},
      {"huge: read up to its limit", huge, QString(int(kLargestNoteFile) - 1, 'x'), true},
  };
  for (const Case& c : cases) {
    QFile::remove(folder + "data.sld");
    if (c.content) WriteFile("DATA.SLD", *c.content);
    EXPECT_EQ(ReadTitleNote(folder), c.note) << c.name;
    FrmTitle& t = Open();
    // FXLabel5 is the last to be revealed, after the note. Once it is visible, a hidden note is
    // one that was left out and not one still to come.
    WaitFor([&] { return t.FXLabel5->isVisible(); }, "the reveal of the title labels");
    EXPECT_EQ(t.sitetext->isVisible(), c.shown) << c.name;
    if (c.shown) {
      // Measures the caption as drawn, which matters most for the huge note: whatever its length,
      // the text must not run past the label.
      EXPECT_LE(QFontMetrics(t.sitetext->font()).horizontalAdvance(t.sitetext->caption()), t.sitetext->width()) << c.name;
    }
    delete title;
  }
}

TEST_F(TitleTest, TheRevealRunsInOrderAndSwitchesTheTitleEffectsOff) {
  WriteFile("DATA.SLD", "\"Club slides\"\r\n");
  // Open() is not used here because it shows the window at once, and the watch has to be installed
  // before the first show event.
  title = new FrmTitle;
  FrmTitle& t = *title;
  // The background shape plays first; the note and the labels come in order once it has ended.
  const std::vector<QWidget*> watched = {t.FXShape5, t.sitetext, t.FXLabel3, t.FXLabel4, t.FXLabel5};
  test::ShowOrder order(watched);
  QStringList early;
  order.onShown = [&](QWidget* shown) {
    // The background shape itself is left out, as its own effect may well be running when it
    // appears.
    if (shown != t.FXShape5 && t.FXShape5->effectRunning()) early << shown->objectName();
  };
  t.show();
  t.activateWindow();
  // Waits for the effects to be switched off, not just for the labels to be visible, since a label
  // is on screen while its effect still plays.
  WaitFor([&] { return t.FXLabel4->labelEffect() == 0 && t.FXLabel5->labelEffect() == 0; },
          "the end of the title labels' reveal");
  for (controls::FxLabel* label : {t.sitetext, t.FXLabel3, t.FXLabel4, t.FXLabel5}) EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(order.log, QStringList({"shown FXShape5", "shown sitetext", "shown FXLabel3", "shown FXLabel4",
                                    "shown FXLabel5"}));
  EXPECT_TRUE(early.isEmpty()) << "shown before the background had played: " << early.join(", ").toStdString();
}

TEST_F(TitleTest, RunSavesTheChoiceFirstAndWaitsForTheShow) {
  WriteFile("Garden.css");
  core::CurrentSettings().RandomFlag = 0;
  core::CurrentSettings().ActiveShowName = "GARDEN.CSS";
  QString storedAtRun, flagAtRun;
  int runs = 0;
  // Stands in for the player and reads the stored settings at the moment the run starts, which
  // shows that they were saved before the call and not after it.
  Links().RunShow = [&] {
    ++runs;
    storedAtRun = Stored("ActiveCSS");
    flagAtRun = Stored("RandomFlag");
  };
  FrmTitle& t = Open();
  // The title opened as Custom, so the stored " 1" below can only come from this click.
  t.Option1->click();
  t.SSCommand3->click();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(flagAtRun, " 1") << "the player must read the kind chosen now";
  EXPECT_EQ(storedAtRun, "Garden.css") << "the list entry names the show as its file does";
  // A second run proves that the button works again after the first one has returned.
  t.SSCommand3->click();
  EXPECT_EQ(runs, 2);
}

TEST_F(TitleTest, TheEditorsAreOpenedAndWaitedForAndTheListIsRefilledAfterTheCustomOne) {
  std::vector<QString> openedEditors;
  QString activeWhileOpen, savedWhileOpen;
  const auto editor = [&](const char* name, std::function<void()> work) {
    return [&, name, work] {
      openedEditors.push_back(name);
      activeWhileOpen = core::CurrentSettings().ActiveShowName;
      savedWhileOpen = forms::Hub().SavedShowName;
      // The editor lives on after the opener returns; it closes a moment later.
      QTimer::singleShot(50, [work] {
        // The work must be done before EditorOpen is cleared: that flag ends the title's wait, and
        // the list is refilled from the folder right after it.
        work();
        forms::Hub().EditorOpen = false;
      });
    };
  };
  SetEditorOpeners(editor("random", [] {}), editor("custom", [this] {
                     WriteFile("New Show.css");
                     core::CurrentSettings().ActiveShowName = "New Show.css";
                   }));
  core::CurrentSettings().RandomFlag = 1;
  FrmTitle& t = Open();
  t.SSCommand4->click();
  EXPECT_EQ(openedEditors, std::vector<QString>{"random"});
  EXPECT_FALSE(forms::Hub().EditorOpen);
  EXPECT_EQ(t.Combo1->count(), 0) << "the list is not refilled after the random editor";

  core::CurrentSettings().ActiveShowName = "EMPTY";
  // With Random chosen and no show the button is disabled, and a disabled button ignores click().
  t.SSCommand2->setEnabled(true);
  t.SSCommand2->click();
  EXPECT_EQ(openedEditors.back(), "custom");
  // While a new show is being made the active name is "NEW EDIT", and the former one, here
  // "EMPTY", is kept in the hub.
  EXPECT_EQ(activeWhileOpen, "NEW EDIT");
  EXPECT_EQ(savedWhileOpen, "EMPTY");
  ASSERT_EQ(t.Combo1->count(), 1);
  EXPECT_EQ(t.Combo1->currentText(), "New Show.css");
  EXPECT_TRUE(t.isVisible());

  // The flag is set behind the screen's back, so RefreshShowType() must bring the buttons in line.
  // Edit then opens the custom editor on the existing show, without the "NEW EDIT" name.
  core::CurrentSettings().RandomFlag = 0;
  t.RefreshShowType();
  t.SSCommand4->click();
  EXPECT_EQ(openedEditors.back(), "custom");
  EXPECT_EQ(activeWhileOpen, "New Show.css");
}

TEST_F(TitleTest, WithoutAnEditorInTheBuildTheUserIsToldAndNothingIsLeftChanged) {
  SetEditorOpeners({}, {});
  core::CurrentSettings().ActiveShowName = "GARDEN.CSS";
  FrmTitle& t = Open();
  messages.clear();
  t.SSCommand2->setEnabled(true);
  t.SSCommand2->click();
  ASSERT_EQ(messages.size(), 1u);
  // Edit New puts "NEW EDIT" in place of the active name while an editor is open, so this checks
  // that no such name is left behind when none could be opened.
  EXPECT_EQ(core::CurrentSettings().ActiveShowName, "GARDEN.CSS");
  EXPECT_FALSE(forms::Hub().EditorOpen);
}

TEST_F(TitleTest, TheTopButtonsOpenTheirWindowsAndComeBackEnabled) {
  // Each window closes as soon as it is answered, so the clicks below return and the windows are
  // noted in the order they were opened.
  respond = [](forms::Form& f) { f.Unload(); };
  FrmTitle& t = Open();
  t.Help(1)->click();
  t.Help(2)->click();
  EXPECT_EQ(opened, (std::vector<QString>{"frmoptions", "FrmAbout"}));
  for (int i : {0, 1, 2, 5}) EXPECT_TRUE(t.Help(i)->isEnabled()) << i;
  for (auto [i, text] : std::vector<std::pair<int, QString>>{{0, "Help"}, {1, "Options"}, {2, "About"}, {5, "Exit"}})
    EXPECT_EQ(t.Help(i)->text(), text);
}

TEST_F(TitleTest, TheInformationBoxComesOnceARunAfterTheTitleAndOnlyWhileTheUserWantsIt) {
  // The setting works the other way round from its name: 0 lets the box come, 1 keeps it away.
  for (int infoBox : {0, 1}) {
    core::CurrentSettings().InfoBox = int16_t(infoBox);
    opened.clear();
    respond = [](forms::Form& f) { f.Unload(); };
    FrmTitle& t = Open();
    WaitFor([&] { return t.FXLabel4->labelEffect() == 0; }, "the title's reveal");
    // The box is due only after the reveal, so pending events get a turn before its absence or
    // presence is judged.
    platform::DoEvents();
    EXPECT_EQ(opened, infoBox == 0 ? std::vector<QString>{"infoshow"} : std::vector<QString>{}) << infoBox;
    // Later activations and repaints never bring it again.
    t.FXLabel4->Refresh();
    t.activateWindow();
    platform::DoEvents();
    EXPECT_EQ(opened.size(), infoBox == 0 ? 1u : 0u);
    // Only the round that showed the box is checked: once it has come, it must no longer be
    // pending.
    EXPECT_FALSE(t.InfoBoxPending() && infoBox == 0);
    delete title;
  }
}

TEST_F(TitleTest, TheInformationBoxWaitsWhileAnEditorCoversTheTitle) {
  core::CurrentSettings().InfoBox = 0;
  core::CurrentSettings().RandomFlag = 1;
  opened.clear();
  respond = [](forms::Form& f) { f.Unload(); };
  bool revealedUnderEditor = false;
  // Set only after Open() has returned. The opener reads it no earlier than the click on Edit, so
  // it is never null there.
  FrmTitle* shown = nullptr;
  // The editor stays open until the title's reveal has ended behind it.
  SetEditorOpeners(
      [&] {
        // The editor's end is tied to the title's reveal and not to a fixed delay, so the box
        // falls due while the editor is still open.
        QTimer* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
          if (shown->FXLabel4->labelEffect() != 0) return;
          // Must be noted before EditorOpen is cleared, because the title may bring the box up as
          // soon as that flag drops. The timer is deleted later, since this code runs inside its
          // own signal.
          revealedUnderEditor = opened.empty();
          forms::Hub().EditorOpen = false;
          poll->deleteLater();
        });
        poll->start(20);
      },
      {});
  FrmTitle& t = Open();
  shown = &t;
  t.SSCommand4->click();  // returns once the editor has closed
  EXPECT_TRUE(revealedUnderEditor) << "a modal box over an editor would hold up its test run";
  EXPECT_EQ(opened, std::vector<QString>{"infoshow"}) << "the box comes once the title is back";
  // The opener refers to local variables of this test, so it must not stay installed once they are
  // gone.
  SetEditorOpeners({}, {});
  delete title;
}

TEST_F(TitleTest, ExitStoresTheChoicesSwitchesTheSaverBackOnAndUnloads) {
  StoreSettings({{"Other", "kept"}});
  core::CurrentSettings().RandomFlag = 0;
  core::CurrentSettings().ActiveShowName = "EMPTY";
  core::CurrentSettings().InfoBox = 1;
  FrmTitle& t = Open();
  EXPECT_FALSE(platform::SaverActive()) << "the saver stays off while the title screen is open";
  // Opening the title with "EMPTY" has already turned the flag to 1, so it is set to 0 again for
  // the exit step to correct.
  core::CurrentSettings().RandomFlag = 0;  // a custom choice without a show is stored as random
  t.Help(5)->click();
  EXPECT_TRUE(platform::SaverActive());
  EXPECT_TRUE(t.IsUnloading());
  EXPECT_EQ(Stored("RandomFlag"), " 1");
  EXPECT_EQ(Stored("ActiveCSS"), "EMPTY");
  // The two choices are written into the existing settings file; an entry they do not concern must
  // survive.
  EXPECT_EQ(Stored("Other"), "kept");
}

TEST_F(TitleTest, AMissingProgramFolderGivesAnEmptyListAndNoFailure) {
  // SetUp made the folder, so it is taken away again before the title looks for its shows.
  QDir(folder).removeRecursively();
  core::CurrentSettings().RandomFlag = 0;
  core::CurrentSettings().ActiveShowName = "GARDEN.CSS";
  FrmTitle& t = Open();
  EXPECT_EQ(t.Combo1->count(), 0);
  // The missing file does not turn the choice into Random: a name other than "EMPTY" still counts
  // as a custom show.
  EXPECT_TRUE(t.Option2->isChecked());
  EXPECT_TRUE(t.TitleNote.isEmpty());
}

}  // namespace
}  // namespace vp::title
