// The random show editor driven in-process on the offscreen platform as a person would, with the
// real player for "Test Slide Show": the delay box, the folder lists, previews, the help line,
// OK and Cancel, and the files a test leaves behind in every way it can end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <csignal>
#include <sys/resource.h>

#include "QtPrinters.h"
#include "controls/FxLabel.h"
#include "media/FxSnd.h"
#include "FullDisk.h"
#include "DialogFixture.h"
#include "EscKeys.h"
#include "Sandbox.h"
#include "Waits.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "core/Termination.h"
#include "editors/random/PathList.h"
#include "editors/random/r_andom.h"
#include "forms/HelpWindow.h"
#include "forms/HubFlags.h"
#include "forms/ModalRun.h"
#include "forms/Waits.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "player/Discovery.h"
#include "player/Vmplay52.h"
#include "previews/cpic.h"
#include "showdata/FileError.h"
#include "showdata/RandomShow.h"
#include "showdata/ShowDataState.h"

using namespace vp;
using editors::r_andom;

namespace {

// Upper limit for one wait, not for a whole test; a wait ends as soon as its condition holds.
constexpr double kDeadlineSeconds = 15;

// Finds the running player by its type among the top level windows. A form that has already
// unloaded may still be in that list and is passed over, so null means that no player is running
// at the moment.
player::Vmplay52* PlayerForm() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<player::Vmplay52*>(w); form && !form->Unloaded()) return form;
  return nullptr;
}

// Gives each test an emptied random show and start folders inside the sandbox. The usual order is
// SetShow, Open, the user's actions, a click on SSCommand9 and EditorGone. SetShow has to come
// before Open, because the editor fills its controls from the show file while it opens.
class RandomEditorTest : public test::DialogTest {
 protected:
  // The base class comes first: the lines below already use its sandbox, and Folder() reads the
  // settings.
  void SetUp() override {
    test::DialogTest::SetUp();
    showdata::ResetShowData();
    core::App().TestMode = true;
    QDir().mkpath(Folder());
    core::App().LastRandomPictureFolder = Pictures("start");
    core::App().LastRandomAudioFolder = sandbox->Home();
    // Picture windows are closed at once; what they were opened on is kept.
    respond = [this](forms::Form& f) {
      // A form opened from the editor would otherwise wait for a user and hold up the click that
      // opened it. The path is read before Unload, while the window still has its picture.
      if (auto* window = qobject_cast<previews::cpic*>(&f)) picturesShown << window->PicturePath();
      f.Unload();
    };
  }
  void TearDown() override {
    // The editor goes before TestMode and the base class's set-up are taken back. When a test has
    // closed its editor already, the QPointer is null and the delete does nothing.
    delete editor.data();
    core::App().TestMode = false;
    test::DialogTest::TearDown();
  }
  QStringList Opened() const {
    QStringList out;
    for (const QString& name : opened) out << name;
    return out;
  }

  QString Folder() const { return core::CurrentSettings().ProgramFolder; }
  QString ShowFile() const { return Folder() + "vuemonts.rss"; }
  // Directories are listed as well, so a comparison of before and after also notices a leftover
  // folder. QDir sorts by name, which lets the expected lists be written in a fixed order.
  QStringList ProgramFiles() const { return QDir(Folder()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

  // A folder under HOME with `count` small pictures in it.
  QString Pictures(const QString& name, int count = 0) {
    // The default count of 0 gives an existing but empty folder. Names start at pic0.bmp, and
    // nested names such as "My Pictures/Zoo" work because mkpath creates the parents. A second
    // call with the same name returns the same folder.
    const QString folder = sandbox->Home() + "/" + name;
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
      QImage image(64, 48, QImage::Format_RGB32);
      image.fill(QColor::fromHsv(i * 40 % 360, 200, 200));
      image.save(QString("%1/pic%2.bmp").arg(folder).arg(i), "BMP");
    }
    return folder;
  }

  void Open() {
    forms::Hub().EditorOpen = true;
    // The test holds the editor through a QPointer, which turns null by itself when the form is
    // destroyed; EditorGone and TearDown rely on that.
    editor = new r_andom;
    editor->show();
    ASSERT_TRUE(test::WaitFor("the editor active", kDeadlineSeconds, [&] { return editor->isActiveWindow(); }));
    // The lists go on filling after the window is shown. Waiting here lets tests read counts and
    // select rows straight after Open.
    for (int i = 0; i < r_andom::kPanes; ++i) ASSERT_TRUE(WaitListed(i));
  }
  ::testing::AssertionResult WaitListed(int pane) {
    // Both lists of the pane must have finished. Looking at the file list alone could miss a
    // folder list that is still growing.
    return test::WaitFor("pane " + std::to_string(pane) + " listed", kDeadlineSeconds,
                         [&] { return !editor->File1(pane)->Filling() && !editor->Dir1(pane)->Filling(); });
  }
  ::testing::AssertionResult EditorGone() {
    // Waits for the destruction of the object, not just for the window to disappear, so the next
    // Open does not overlap with an editor that is still closing.
    return test::WaitFor("the editor closed", kDeadlineSeconds, [&] { return editor.isNull(); });
  }
  // Opens `folder` in a pane's folder list as a double click would.
  void Browse(int pane, const QString& folder) {
    ASSERT_TRUE(editor->Dir1(pane)->SetPath(folder)) << folder.toStdString();
    ASSERT_TRUE(WaitListed(pane));
  }
  QStringList ListEntries(int pane) const {
    QStringList out;
    for (int i = 0; i < editor->List1(pane)->count(); ++i) out << editor->List1(pane)->item(i)->text();
    return out;
  }
  // Sets the show in memory and writes it to the file, where 0 means that the save worked. The
  // delay is 9 in each such show; a test that needs another one changes the memory afterwards and
  // saves again.
  void SetShow(const QStringList& pictures, const QStringList& audio = {}) {
    showdata::RandomShowConfig c = showdata::DefaultRandomShow();
    c.PictureFolders = pictures;
    c.AudioFolders = audio;
    c.PictureDelay = 9;
    showdata::CurrentRandomShow() = c;
    ASSERT_EQ(showdata::SaveRandomShow(), 0);
  }

  QPointer<r_andom> editor;
  QStringList picturesShown;
};

// ---- the delay box and its spinner --------------------------------------------------------

TEST_F(RandomEditorTest, TheDelayIsAlwaysFourToNineHundredNinetyNine) {
  // One row of the table: `stored` goes into the show file, `act` plays the user on the open
  // editor, and `shown` is the text the box must end with. An empty `act` tests the limits applied
  // on opening alone.
  struct Case {
    const char* what;
    int stored;                             // the delay in the file
    std::function<void(r_andom&)> act;      // what the user does
    const char* shown;
  };
  // These helpers build the action and return it for the table, so they capture by value: the keys
  // are string literals and outlive the call that made the lambda.
  auto typeOver = [](const char* keys) {
    return [keys](r_andom& e) {
      e.Text1->selectAll();
      QTest::keyClicks(e.Text1, keys);
    };
  };
  auto typeAtEnd = [](const char* keys) {
    return [keys](r_andom& e) {
      // Moves the cursor behind the text without selecting it, so keys are appended: "15" and "0"
      // make "150", while a "7" after "150" is refused as a fourth digit.
      e.Text1->end(false);
      QTest::keyClicks(e.Text1, keys);
    };
  };
  // The focus goes from the box to the next control, where the limits apply.
  auto leave = [](r_andom& e) {
    // Qt delivers focus changes to the active window, so the editor is activated first. Without
    // that the box might never lose the focus and the limits would not be applied.
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    e.Text1->setFocus(Qt::TabFocusReason);
    e.SSCommand8->setFocus(Qt::TabFocusReason);
  };
  auto typeOverAndLeave = [leave](const char* keys) {
    return [keys, leave](r_andom& e) {
      e.Text1->selectAll();
      QTest::keyClicks(e.Text1, keys);
      // The check comes before the focus leaves. A "2" has to stand while typing, although it is
      // below 4; were it raised to 4 at once, "20" could not be typed.
      EXPECT_EQ(e.Text1->text(), keys) << "typing builds the number";
      leave(e);
    };
  };
  auto spin = [](QAbstractSlider::SliderAction action, int times) {
    return [action, times](r_andom& e) {
      // triggerAction takes the same path as a click on an arrow or in the trough, whereas setting
      // the value directly would not say which part was used.
      for (int i = 0; i < times; ++i) e.VScroll1->triggerAction(action);
    };
  };
  // The value of a vertical scroll bar falls towards the top, so the Sub step is the upper arrow,
  // and it raises the delay: from 12, one `up` gives 13 and two `down` give 10.
  const auto up = QAbstractSlider::SliderSingleStepSub, down = QAbstractSlider::SliderSingleStepAdd;
  const Case cases[] = {
      {"a stored delay is shown", 15, {}, "15"},
      {"a stored delay above 999 shows 999", 1500, {}, "999"},
      {"a stored delay below 4 shows 4", 2, {}, "4"},
      {"a negative one too", -30, {}, "4"},
      {"one digit below 4 typed over the box, then left", 15, typeOverAndLeave("2"), "4"},
      {"a number from 10 to 39 typed over the box", 15, typeOver("12"), "12"},
      {"twenty typed over the box, then left", 15, typeOverAndLeave("20"), "20"},
      {"the whole text deleted, then left", 15, [leave](r_andom& e) {
         e.Text1->selectAll();
         QTest::keyClick(e.Text1, Qt::Key_Backspace);
         leave(e);
       }, "4"},
      {"the Delete key edits", 15, [](r_andom& e) {
         // With the cursor in front of "15", Delete removes the 1 and leaves "5", which is within
         // the limits and so shows the key's effect unaltered.
         e.Text1->home(false);
         QTest::keyClick(e.Text1, Qt::Key_Delete);
       }, "5"},
      {"letters are not taken", 15, typeAtEnd("a-b."), "15"},
      {"a digit is added", 15, typeAtEnd("0"), "150"},
      {"no fourth digit", 150, typeAtEnd("7"), "150"},
      {"the upper arrow adds one", 12, spin(up, 1), "13"},
      {"the lower arrow takes one", 12, spin(down, 2), "10"},
      {"the upper arrow at 999 keeps 999", 999, spin(up, 3), "999"},
      {"the lower arrow at 4 keeps 4", 4, spin(down, 3), "4"},
      {"a click in the trough is one step too", 20, spin(QAbstractSlider::SliderPageStepSub, 1), "21"},
  };
  for (const Case& c : cases) {
    SetShow({Pictures("delay")});
    // SetShow has just saved a delay of 9. The second save puts the row's value into the file,
    // which is where the editor takes it from.
    showdata::CurrentRandomShow().PictureDelay = static_cast<std::int16_t>(c.stored);
    ASSERT_EQ(showdata::SaveRandomShow(), 0);
    Open();
    // Calling an empty std::function throws, so rows without an action are skipped here.
    if (c.act) c.act(*editor);
    EXPECT_EQ(editor->Text1->text(), c.shown) << c.what;
    // The spinner gives steps and does not hold the delay. Coming back to the middle after each
    // step leaves it room in both directions, whatever number the box shows.
    EXPECT_EQ(editor->VScroll1->value(), 50) << c.what << ": the spinner rests at 50";
    editor->SSCommand9->click();
    ASSERT_TRUE(EditorGone());
  }
}

TEST_F(RandomEditorTest, TheSpinnerGivesTheFocusBackToTheDelayBox) {
  Open();
  // Another control takes the focus first; otherwise the check could pass merely because the box
  // had it from the start.
  editor->SSCommand3->setFocus();
  editor->VScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_TRUE(editor->Text1->hasFocus());
}

// ---- the folder lists ---------------------------------------------------------------------

TEST_F(RandomEditorTest, AddTakesTheListedFolderAsItIsAndTheRootAsASlash) {
  // Capitals and spaces in both levels of the path would reveal a change of case or a cut at a
  // blank.
  const QString mixed = Pictures("My Pictures/Holiday In ROME", 1);
  const QString other = Pictures("My Pictures/Zoo", 1);
  struct Case {
    const char* what;
    int pane;
    std::function<void()> browse;
    QString added;
  };
  const Case cases[] = {
      {"a folder with a mixed-case name keeps its case", 0, [&] { Browse(0, mixed); }, mixed},
      {"the root is stored as a slash", 0, [&] { Browse(0, "/"); }, "/"},
      {"a folder clicked (not opened) in the folder list", 0,
       [&] {
         Browse(0, sandbox->Home() + "/My Pictures");
         // Selecting a row does not open it: Path() stays at the parent, yet Add must take the
         // selected "Zoo". The row is counted from the end because entries for the parent folders
         // may come before it.
         editor->Dir1(0)->SetListIndex(editor->Dir1(0)->ListCount() - 1);  // "Zoo", the last entry
         ASSERT_TRUE(WaitListed(0));
         EXPECT_EQ(editor->Dir1(0)->Path(), sandbox->Home() + "/My Pictures");
       },
       other},
      {"the sound pane alike", 1, [&] { Browse(1, mixed); }, mixed},
  };
  for (const Case& c : cases) {
    SetShow({Pictures("first")}, {});
    Open();
    c.browse();
    editor->SSCommand5(c.pane)->click();
    const QStringList entries = ListEntries(c.pane);
    ASSERT_FALSE(entries.isEmpty()) << c.what;
    EXPECT_EQ(entries.last(), c.added) << c.what;
    // Add does not look for duplicates. The picture pane starts with one folder and goes to 2 and
    // then 3 entries; the sound pane starts empty and goes to 1 and then 2.
    editor->SSCommand5(c.pane)->click();
    EXPECT_EQ(ListEntries(c.pane).size(), entries.size() + 1) << c.what << ": a folder may be added twice";
    editor->SSCommand9->click();
    ASSERT_TRUE(EditorGone());
  }
}

TEST_F(RandomEditorTest, WithoutPictureFoldersNeitherOkNorTestCanBePressed) {
  struct Case {
    const char* what;
    QStringList pictures, audio;
    int pane;
    std::vector<int> selected;
    // Entries that must remain, in their old order. `enabled` applies to OK (SSCommand8) and Test
    // (SSCommand4) together and depends on the picture list alone, so an empty audio list leaves
    // them usable.
    QStringList left;
    bool enabled;
  };
  const Case cases[] = {
      {"deleting one of two picture folders", {"/a", "/b"}, {}, 0, {0}, {"/b"}, true},
      {"deleting the last picture folder", {"/a"}, {"/s"}, 0, {0}, {}, false},
      {"deleting several at once", {"/a", "/b", "/c"}, {}, 0, {0, 2}, {"/b"}, true},
      {"deleting every audio folder", {"/a"}, {"/s", "/t"}, 1, {0, 1}, {}, true},
      {"nothing selected", {"/a"}, {}, 0, {}, {"/a"}, true},
  };
  for (const Case& c : cases) {
    SetShow(c.pictures, c.audio);
    Open();
    // For "/a", "/b", "/c" with rows 0 and 2 selected, "/b" must remain. Once row 0 is removed,
    // "/c" has moved to row 1, so the row numbers from before the deletion no longer fit.
    for (int i : c.selected) editor->List1(c.pane)->item(i)->setSelected(true);
    editor->SSCommand6(c.pane)->click();
    EXPECT_EQ(ListEntries(c.pane), c.left) << c.what;
    EXPECT_EQ(editor->SSCommand8->isEnabled(), c.enabled) << c.what;
    EXPECT_EQ(editor->SSCommand4->isEnabled(), c.enabled) << c.what;
    // The disabled state must not be final: adding one picture folder brings both buttons back.
    if (!c.enabled) {
      Browse(0, Pictures("again"));
      editor->SSCommand5(0)->click();
      EXPECT_TRUE(editor->SSCommand8->isEnabled() && editor->SSCommand4->isEnabled()) << c.what << ": Add enables them";
    }
    editor->SSCommand9->click();
    ASSERT_TRUE(EditorGone());
  }
}

TEST_F(RandomEditorTest, ADriveThatCannotBeReadFallsBackToThePanesLastFolder) {
  Open();
  // Copied before browsing. The pane is then moved to the root, so that finding it at `last`
  // afterwards proves a real return and not a pane that never moved.
  const QString last = core::App().LastRandomPictureFolder;
  Browse(0, "/");
  // A volume that went away after the list was read.
  controls::DriveListBox* drive = editor->Drive1(0);
  drive->addItem("/media/gone-volume");
  drive->setFocus();
  // End chooses the last entry, the one just added, through the keyboard as a user would. The path
  // does not exist, so the pane cannot list it.
  QTest::keyClick(drive, Qt::Key_End);
  EXPECT_EQ(editor->Dir1(0)->Path(), last);
  // The drive box must fit the folder fallen back to, which lies under the sandbox's home.
  EXPECT_EQ(drive->Drive(), sandbox->Home());
  ASSERT_TRUE(WaitListed(0));
  EXPECT_EQ(editor->File1(0)->Path(), last);
  EXPECT_TRUE(messages.empty()) << "no message";
}

TEST_F(RandomEditorTest, PreviewsShowTheSelectedPictureAndDoNothingWithoutOne) {
  const QString folder = Pictures("preview", 2);
  // Set before Open, because the pane starts in the folder remembered at that time.
  core::App().LastRandomPictureFolder = folder;
  Open();
  editor->SSCommand7(0)->click();
  EXPECT_TRUE(opened.empty()) << "no file selected";
  // The list is sorted by name and counts from 0, so index 1 is pic1.bmp.
  editor->File1(0)->SetListIndex(1);
  editor->SSCommand7(0)->click();
  EXPECT_EQ(Opened(), QStringList({"cpic"}));
  EXPECT_EQ(picturesShown, QStringList({folder + "/pic1.bmp"}));
  opened.clear();
  editor->SSCommand7(1)->click();
  EXPECT_TRUE(opened.empty());
}

TEST_F(RandomEditorTest, TheAudioPreviewPlaysTheSelectedFileAsItsKindAndStopsAtTheEnd) {
  const QString folder = sandbox->Home() + "/Sounds";
  // Two of the three names are sounds; notes.txt must be left out and the capitals in "Surf.WAV"
  // must not matter. The content is a stub: the test looks at the control's file, kind and switch,
  // not at what can be heard.
  for (const char* name : {"Surf.WAV", "tune.mid", "notes.txt"}) sandbox->Write(folder + "/" + name, "RIFF");
  core::App().LastRandomAudioFolder = folder;
  Open();
  ASSERT_EQ(editor->File1(1)->ListCount(), 2);
  const struct {
    int index;
    const char* name;
    int kind;
  } cases[] = {{0, "Surf.WAV", controls::FxSnd::WaveAudio}, {1, "tune.mid", controls::FxSnd::Midi}};
  for (const auto& c : cases) {
    editor->File1(1)->SetListIndex(c.index);
    editor->SSCommand7(1)->click();
    EXPECT_EQ(editor->FXSnd1->fileName(), folder + "/" + c.name);
    EXPECT_EQ(editor->FXSnd1->deviceKind(), c.kind) << c.name;
    EXPECT_FALSE(editor->FXSnd1->loop());
    EXPECT_TRUE(editor->FXSnd1->switch20());
  }
  EXPECT_TRUE(opened.empty()) << "no picture window for a sound";
  // The sound control and the editor outlive this body (TearDown deletes them): the pointer
  // tracks the control by itself and the connection ends with `scope`, so nothing writes into
  // this frame once it is gone.
  const QPointer<controls::FxSnd> sound = editor->FXSnd1;
  // A start value that closing the editor does not produce, so the check below also fails if
  // Unloaded is never signalled.
  QString atClose = "not stopped";
  QObject scope;
  QObject::connect(editor.data(), &forms::Form::Unloaded, &scope,
                   [&] { atClose = sound ? sound->fileName() : QString(); });
  editor->SSCommand9->click();
  EXPECT_EQ(atClose, "") << "Cancel stops the preview";
}

TEST_F(RandomEditorTest, HelpOpensTheHelpAtRandom) {
  Open();
  editor->SSCommand1->click();
  EXPECT_EQ(forms::HelpWindow::Instance().Keyword(), "Random");
  // Instance() hands out one shared window, which would otherwise stay open during later tests.
  forms::HelpWindow::Instance().hide();
}

TEST_F(RandomEditorTest, ABrokenShowFileIsReportedAndTheEditorStillOpens) {
  // One row: the bytes of the file and the picture folders still listed after the error. Folders
  // read before the fault are kept: where 3 are counted and a single one follows, that one is
  // shown.
  struct Case {
    const char* what;
    QByteArray content;
    QStringList pictures;  // what the picture list shows
  };
  const Case cases[] = {
      {"a word where a number belongs", "\"Vuemont Plexa\",0,1,0,fifteen,0,0,1,0\r\n\"/p\"\r\n", {}},
      {"fewer folders than counted", "\"Vuemont Plexa\",0,1,0,8,0,0,3,0\r\n\"/one\"\r\n", {"/one"}},
      {"bytes that are not text", QByteArray("\x00\xff\xfe\x01garbage", 11), {}},
  };
  for (const Case& c : cases) {
    messages.clear();
    // Clears what the row before left in memory, so the listed folders can come from this row's
    // file alone.
    showdata::CurrentRandomShow() = showdata::RandomShowConfig();
    sandbox->Write(ShowFile(), c.content);
    Open();
    EXPECT_EQ(messages.size(), 1u) << c.what << ": the error is shown";
    EXPECT_EQ(ListEntries(0), c.pictures) << c.what;
    EXPECT_EQ(test::Sandbox::Read(ShowFile()), c.content) << c.what << ": nothing is written at opening";
    editor->SSCommand9->click();
    ASSERT_TRUE(EditorGone());
  }
}

TEST_F(RandomEditorTest, SubfolderBoxesTakeEffectInMemoryAtOnce) {
  SetShow({"/a"});
  Open();
  for (int pane : {0, 1}) {
    // The value is checked straight after the click, with no OK in between, so the box itself
    // writes to the show in memory.
    QTest::mouseClick(editor->Check1(pane), Qt::LeftButton);
    const showdata::RandomShowConfig& c = showdata::CurrentRandomShow();
    EXPECT_EQ(pane == 0 ? c.PictureSubfolders : c.AudioSubfolders, 1) << pane;
  }
}

// ---- the help line --------------------------------------------------------------------------

TEST_F(RandomEditorTest, TheHelpLineExplainsWhatTheMouseIsOver) {
  Open();
  struct Case {
    QWidget* control;
    const char* text;
  };
  // The texts are compared character for character, so a change of wording in the editor has to be
  // made here too. The table is built after Open because it holds pointers to this editor's
  // controls.
  const Case cases[] = {
      {editor->SSCommand4, "Click here to test the Random Slide Show using these settings."},
      {editor->SSCommand5(1), "Click here to add the current Audio path to the Random Slide Show."},
      {editor->Dir1(0), "This is the currrent Picture Directroy."},
      {editor->Label3, "This is where you adjust the delay (in seconds) how long each picture will be displayed."},
      {editor->FXLabel1(2), "This is the section where you add/delete Audio directory paths to the Random Slide Show."},
      {editor->Label1, "Click here to search all Picture path sub directories during the Random Slide Show."},
  };
  for (const Case& c : cases) {
    // The events are sent straight to the control, which makes this test independent of where the
    // pointer really is. Leaving is tested by a move over the bare window, which sets the line
    // back to a single blank.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(c.control, &enter);
    EXPECT_EQ(editor->Label4->text(), c.text);
    EXPECT_EQ(c.control->accessibleDescription(), c.text);
    QTest::mouseMove(editor.data(), QPoint(300, 2));
    QMouseEvent move(QEvent::MouseMove, QPointF(300, 2), editor->mapToGlobal(QPointF(300, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor.data(), &move);
    EXPECT_EQ(editor->Label4->text(), " ") << "the bare window";
  }
}

// ---- OK and Cancel ----------------------------------------------------------------------------

TEST_F(RandomEditorTest, OkStoresTheDialogAndCancelNothing) {
  const QString added = Pictures("Added Here", 1);
  struct Case {
    const char* what;
    bool ok;
    bool saveFails;
  };
  const QString sounds = Pictures("Sounds Browsed");
  const Case cases[] = {{"Ok", true, false}, {"Cancel", false, false}, {"Ok whose save fails", true, true}};
  for (const Case& c : cases) {
    messages.clear();
    // The pass before has left the browsed folders in these two values; without the reset, the
    // later checks would succeed even if nothing were remembered.
    core::App().LastRandomPictureFolder = Pictures("start");
    core::App().LastRandomAudioFolder = sandbox->Home();
    SetShow({"/first"}, {"/sounds"});
    // Taken after SetShow and before the editor opens. Cancel and a failed save must both leave
    // exactly these bytes.
    const QByteArray before = test::Sandbox::Read(ShowFile());
    Open();
    Browse(0, added);
    Browse(1, sounds);
    editor->SSCommand5(0)->click();
    editor->Text1->setText("33");
    editor->SSCheck1->setChecked(true);
    editor->SSCheck2->setChecked(false);
    {
      // The disk counts as full for this one click. The block ends before the checks, so that the
      // next pass can write its show again.
      std::unique_ptr<test::FullDisk> full(c.saveFails ? new test::FullDisk : nullptr);
      (c.ok ? editor->SSCommand8 : editor->SSCommand9)->click();
    }
    EXPECT_TRUE(EditorGone()) << c.what;
    EXPECT_FALSE(forms::Hub().EditorOpen) << c.what;
    // Both browsed folders are remembered, whichever way the editor closed.
    EXPECT_EQ(core::App().LastRandomPictureFolder, added) << c.what;
    EXPECT_EQ(core::App().LastRandomAudioFolder, sounds) << c.what;
    // A failed save still closes the editor, with one message, and keeps the old file; Cancel does
    // the same without a message.
    if (!c.ok || c.saveFails) {
      EXPECT_EQ(test::Sandbox::Read(ShowFile()), before) << c.what;
      EXPECT_EQ(messages.size(), c.saveFails ? 1u : 0u) << c.what;
      continue;
    }
    // Reads the show back from the file, since the values in memory alone would not prove that OK
    // saved them.
    showdata::LoadRandomShow();
    const showdata::RandomShowConfig& s = showdata::CurrentRandomShow();
    EXPECT_EQ(s.PictureFolders, QStringList({"/first", added})) << c.what;
    EXPECT_EQ(s.AudioFolders, QStringList({"/sounds"})) << c.what;
    EXPECT_EQ(s.PictureDelay, 33);
    EXPECT_EQ(s.LoopAudio, 1);
    EXPECT_EQ(s.ShowFileNames, 0);
  }
}

TEST_F(RandomEditorTest, TheOptionButtonsOpenTheirDialogs) {
  Open();
  const std::pair<QPushButton*, const char*> cases[] = {{editor->SSCommand3, "frmEffects"},
                                                        {editor->SSCommand2, "frmoptions"}};
  for (const auto& [button, dialog] : cases) {
    // Emptied for each button, so that the list holds just the dialog opened by this click.
    opened.clear();
    button->click();
    EXPECT_EQ(Opened(), QStringList({dialog}));
    EXPECT_TRUE(editor) << "the editor stays open";
  }
}

// ---- Test Slide Show ----------------------------------------------------------------------------

// What happened during one press of "Test Slide Show".
struct TestRun {
  // Stays false when no visible player turned up, as is expected with no pictures or after a
  // failed save.
  bool playerSeen = false;
  QByteArray playedFile;   // "vuemonts.rss" while the player ran
  QStringList shown;       // pictures the player put on the screen
};

// The clock of the player's waits and display times, ten times as fast as the real one.
class FastClock : public platform::Clock {
 public:
  FastClock() { elapsed_.start(); }
  // One real second advances the clock by ten: after 2000 ms it stands at 36000 + 20 = 36020. The
  // remainder keeps the result below 86400, the number of seconds in a day.
  double SecondsSinceMidnight() const override { return std::fmod(36000 + elapsed_.elapsed() / 100.0, 86400.0); }

 private:
  QElapsedTimer elapsed_;
};

class RandomTestRunTest : public RandomEditorTest {
 protected:
  void SetUp() override {
    RandomEditorTest::SetUp();
    platform::SetClock(&clock);
  }
  void TearDown() override {
    // The installed clock is a member of this fixture, so it is taken out before the fixture is
    // destroyed.
    platform::SetClock(nullptr);
    RandomEditorTest::TearDown();
  }
  FastClock clock;

  // When the probe presses the key that ends the run: after the first picture has been reported,
  // or as soon as the player is visible.
  enum class End { AfterAPicture, AtOnce };

  // The click does not return until the test run is over, so the user is played by a timer that
  // fires in the event loop running meanwhile. Each tick looks for the player, notes what is
  // needed once and then presses Space. What was seen comes back as the result.
  TestRun PressTest(End end) {
    TestRun run;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
      player::Vmplay52* form = PlayerForm();
      // The player listens for keys once it is on the screen.
      if (!form || !form->isVisible()) return;
      if (!run.playerSeen) {
        // Guards the one-time steps. Without it, each tick would connect again and one picture
        // would be recorded several times.
        run.playerSeen = true;
        // Read while the player is up, since the tested show is in this file just for the duration
        // of the run.
        run.playedFile = test::Sandbox::Read(ShowFile());
        QObject::connect(form, &player::Vmplay52::SlideOnDisplay, form,
                         [&run](int, const QString& path) { run.shown << path; });
      }
      if (end == End::AtOnce || !run.shown.isEmpty()) QTest::keyClick(form, Qt::Key_Space);
    });
    probe.start(20);
    // Bounds the whole press, because a player that never ended would keep the click from
    // returning.
    const test::Within within("Test Slide Show returned", 90);
    editor->SSCommand4->click();
    return run;
  }
};

TEST_F(RandomTestRunTest, TheAcceptedFileIsBackByteForByteHoweverTheTestEnds) {
  const QString withPictures = Pictures("with pictures", 2);
  const QString without = Pictures("no pictures here");
  struct Case {
    const char* what;
    const char* storedName;  // the accepted file's name; empty: none
    QString tested;          // the picture folder tested
    End end;
    bool saveFails;
    bool plays;
  };
  const Case cases[] = {
      {"a show that plays", "vuemonts.rss", withPictures, End::AfterAPicture, false, true},
      {"no accepted file", "", withPictures, End::AfterAPicture, false, true},
      {"ended at once", "vuemonts.rss", withPictures, End::AtOnce, false, true},
      {"ended at once, no file", "", withPictures, End::AtOnce, false, true},
      {"the accepted file in capitals", "VUEMONTS.RSS", withPictures, End::AfterAPicture, false, true},
      {"no pictures in the folder", "vuemonts.rss", without, End::AtOnce, false, false},
      {"no pictures, no file", "", without, End::AtOnce, false, false},
      {"a folder that is gone", "vuemonts.rss", sandbox->Home() + "/gone", End::AtOnce, false, false},
      {"the save fails", "vuemonts.rss", withPictures, End::AtOnce, true, false},
      {"the save fails, no file", "", withPictures, End::AtOnce, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    // The row before may have left a file, possibly spelled in capitals; two spellings side by
    // side would spoil the comparison.
    for (const QString& name : ProgramFiles()) QFile::remove(Folder() + name);
    // Delay 7 and another folder set this file apart from the tested show, which has delay 5, so
    // the two cannot be mistaken for each other.
    const QByteArray accepted = "\"Vuemont Plexa\",0,1,0,7,0,0,1,0\r\n\"/accepted/folder\"\r\n";
    if (*c.storedName) sandbox->Write(Folder() + c.storedName, accepted);
    const QStringList before = ProgramFiles();
    Open();
    // The list is filled directly, not through Add, so a folder that does not exist can be tested
    // too.
    editor->List1(0)->clear();
    editor->List1(0)->addItem(c.tested);
    editor->Text1->setText("5");
    TestRun run;
    {
      std::unique_ptr<test::FullDisk> full(c.saveFails ? new test::FullDisk : nullptr);
      run = PressTest(c.end);
    }
    EXPECT_EQ(run.playerSeen, c.plays);
    // Names are compared as spelled, so "VUEMONTS.RSS" has to come back in capitals, and where
    // there was no file none may remain.
    EXPECT_EQ(ProgramFiles(), before) << "files after: " << ProgramFiles().join(", ").toStdString();
    if (*c.storedName) {
      EXPECT_EQ(test::Sandbox::Read(Folder() + c.storedName), accepted);
    }
    if (c.plays) {
      EXPECT_TRUE(run.playedFile.contains(("\"" + c.tested + "\"").toUtf8())) << "the player read the tested show";
      EXPECT_TRUE(run.playedFile.startsWith("\"Vuemont Plexa\",0,1,0,5,")) << run.playedFile.toStdString();
      if (c.end == End::AfterAPicture) {
        // One picture is enough to end the run: a delay of 5 seconds lasts half a real second on
        // the fast clock, while the probe looks every 20 ms.
        ASSERT_EQ(run.shown.size(), 1);
        EXPECT_TRUE(run.shown[0].startsWith(withPictures + "/pic"));
      }
    }
    if (!c.plays && !c.saveFails) {
      EXPECT_EQ(MessageTexts(), QStringList({player::NoPicturesMessage({c.tested})}));
    }
    if (c.saveFails) {
      EXPECT_EQ(messages.size(), 1u);
    }
    EXPECT_TRUE(editor->isEnabled()) << "the editor is usable again";
    // Restoring the file does not undo the edit. List and delay keep the tested values, even when
    // nothing was played.
    EXPECT_EQ(ListEntries(0), QStringList({c.tested})) << "the tested values stay in memory";
    EXPECT_EQ(showdata::CurrentRandomShow().PictureDelay, 5);
    editor->SSCommand9->click();
    ASSERT_TRUE(EditorGone());
  }
}

TEST_F(RandomTestRunTest, ATerminationSignalDuringATestStillPutsTheShowBack) {
  // In this style the child process starts the test program anew and runs this test from its
  // beginning, instead of going on from a copy of a process that may have several threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SetShow({Pictures("signalled", 2)});
        const QByteArray accepted = test::Sandbox::Read(ShowFile());
        Open();
        editor->List1(0)->clear();
        editor->List1(0)->addItem(Pictures("tested", 2));
        core::SetProcessExitHook([&](int code) {
          // The parent sees no more of the child than its exit code and its stderr, so the
          // folder's state at the end is printed and matched by the pattern below.
          std::fprintf(stderr, "ended %d with [%s] %s\n", code, qPrintable(ProgramFiles().join(' ')),
                       test::Sandbox::Read(ShowFile()) == accepted ? "as accepted" : "changed");
        });
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [] {
          // Asks for the end while the player is visible, the time when the tested show stands in
          // place of the accepted one.
          if (player::Vmplay52* form = PlayerForm(); form && form->isVisible()) core::RequestTermination();
        });
        probe.start(20);
        editor->SSCommand4->click();
        std::fprintf(stderr, "the test returned\n");
      },
      ::testing::ExitedWithCode(0), "ended 0 with \\[vuemonts.rss\\] as accepted");
}

TEST_F(RandomTestRunTest, ASetAsideShowThatCannotGoBackBlocksTheTest) {
  SetShow({Pictures("blocked", 1)});
  const QByteArray accepted = test::Sandbox::Read(ShowFile());
  // A directory with something in it cannot be put back as a show file. It occupies the name
  // needed for setting the accepted show aside, so the run must stop with one error, leaving file
  // and directory untouched.
  QDir().mkpath(Folder() + "zxz.rss/inside");  // not a file a test could have left
  Open();
  const TestRun run = PressTest(End::AtOnce);
  EXPECT_FALSE(run.playerSeen);
  EXPECT_EQ(MessageTexts(), QStringList({showdata::ErrorText(showdata::ErrPathFileAccess)}));
  EXPECT_EQ(test::Sandbox::Read(ShowFile()), accepted);
  EXPECT_TRUE(QFileInfo(Folder() + "zxz.rss/inside").isDir());
}

TEST_F(RandomTestRunTest, AShowLeftAsideByAnUnfinishedTestIsBackWhenTheEditorOpens) {
  SetShow({"/tested/by/a/test/that/never/finished"});
  const QByteArray accepted = "\"Vuemont Plexa\",0,1,0,21,0,0,1,0\r\n\"/the/accepted/one\"\r\n";
  // The state after an interrupted run: vuemonts.rss holds the tested show and the accepted one
  // lies aside, here in capitals. Opening must put it back before the controls are filled, hence
  // the delay of 21 in the box.
  sandbox->Write(Folder() + "ZXZ.RSS", accepted);
  Open();
  EXPECT_EQ(ListEntries(0), QStringList({"/the/accepted/one"}));
  EXPECT_EQ(editor->Text1->text(), "21");
  EXPECT_EQ(ProgramFiles(), QStringList({"vuemonts.rss"}));
  EXPECT_EQ(test::Sandbox::Read(ShowFile()), accepted);
}

}  // namespace

TEST_F(RandomEditorTest, EscNeitherClosesTheEditorNorDropsTheChanges) {
  Open();
  // A change that has not been accepted; it would be lost if Esc, sent with the focus on different
  // controls, acted like Cancel.
  editor->SSCheck1->setChecked(true);
  test::ExpectEscKeepsEditorOpen(editor, {{"the window", editor.data()},
                                          {"Cancel", editor->SSCommand9},
                                          {"the delay box", editor->Text1},
                                          {"a folder list", editor->List1(0)}});
  EXPECT_TRUE(editor->SSCheck1->isChecked());
}

TEST_F(RandomEditorTest, TheHelpLineStaysWhileTheMouseMovesOverAControl) {
  Open();
  const std::pair<QWidget*, const char*> cases[] = {
      {editor->Check1(0), "Click here to search all Picture path sub directories during the Random Slide Show."},
      {editor->Check1(1), "Click here to search all Audio path sub directories during the Random Slide Show."},
      {editor->SSCheck1, "Click here to toggle Audio file looping on or off."},
      {editor->SSCheck2, "Click here to toggle the [Show filenames of each picture] option off or on."},
      {editor->SSCommand3, "Click here to choose effects for RANDOM VUEMONT and RANDOM EFFECT used by CUSTOM vuemont."},
      {editor->Text1, "Click here to enter a number (in seconds) for how long each picture will be displayed."},
  };
  for (const auto& [control, text] : cases) {
    // In, and on within the control, as a hand on the mouse does.
    QTest::mouseMove(control, QPoint(2, control->height() / 2));
    QTest::mouseMove(control, control->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(editor->Label4->text(), text) << text;
    QTest::mouseMove(editor.data(), QPoint(300, 2));
    QApplication::processEvents();
    EXPECT_EQ(editor->Label4->text(), " ") << "the bare window after " << text;
  }
}

TEST_F(RandomEditorTest, AFolderTooLongForItsListIsShortenedInTheMiddleWithItsLastFolderWhole) {
  Open();
  // An outer folder also begins with "Holiday", so the ending "/Holiday" can match just the last
  // folder in full.
  const QString folder = Pictures("Pictures/Holiday in the mountains/Holiday");
  Browse(0, folder);
  editor->SSCommand5(0)->click();
  QListWidget* list = editor->List1(0);
  ASSERT_GE(list->count(), 1);
  const int last = list->count() - 1;
  EXPECT_EQ(list->item(last)->text(), folder) << "the entry keeps the whole path";
  auto* paths = qobject_cast<dialogs::PathListDelegate*>(list->itemDelegate());
  ASSERT_NE(paths, nullptr);
  // The delegate shortens what is drawn, while the item keeps the full path, the text that Add and
  // the show file work with.
  const QString shown = paths->Shown(list->model()->index(last, 0));
  EXPECT_TRUE(shown.endsWith("/Holiday")) << shown.toStdString();
  EXPECT_NE(shown, folder);
  // Both widths are in pixels, measured with the list's own font, so the limit follows the list's
  // actual size and not a fixed number of characters.
  EXPECT_LE(list->fontMetrics().horizontalAdvance(shown), list->viewport()->width());
}
