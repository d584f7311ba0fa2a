/*
 * Drives the dialogs that load, save and delete custom shows the way a user would, with keys,
 * clicks and double clicks. RunDialog installs a responder that waits for the file list and then
 * plays the user's part while the dialog runs modally. Afterwards the tests look at the active and
 * saved show names, the slides in memory, the files on disk and the messages the fixture
 * collected. Loading and saving share a name box and a file list, so several tests run the same
 * steps on both dialogs.
 */
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ShowFixture.h"
#include "Waits.h"
#include "editors/custom/ButtonState.h"
#include "editors/custom/cload.h"
#include "editors/custom/csave.h"
#include "editors/custom/frmremove.h"
#include "controls/browse/FileListBox.h"
#include "editors/custom/ShowNameBox.h"

using namespace vp;
using vp::test::ShowTest;

namespace {

const QColor kDarkBlue(0, 0, 128), kGrey(128, 128, 128);

// Types `text` key by key, as a keyboard would (any character, not only ASCII).
void Type(QWidget* w, const QString& text) {
  // Qt's key codes for letters and digits equal the upper-case ASCII codes, hence toUpper(). The
  // event's text still carries the character as typed, so "a" arrives as Key_A with the text "a".
  // Characters beyond ASCII have no such code and are recognisable by their text alone.
  for (QChar c : text) {
    const Qt::Key key = c == '\b'   ? Qt::Key_Backspace
                        : c == '\r' ? Qt::Key_Return
                        : c.unicode() < 128 ? Qt::Key(c.toUpper().unicode())
                                            : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
  }
}

// Waits for a dialog's file list to be filled.
void WaitListed(controls::FileListBox* list) {
  // A failed ASSERT leaves just this helper, not the test that called it.
  ASSERT_TRUE(test::WaitFor("the file list to be filled", 10, [list] { return !list->Filling(); }));
}

// Finds the row by its exact name, case included, and clicks the middle of it. The click goes to
// the viewport because that is the widget in which an item view receives the mouse.
void ClickFile(controls::FileListBox* list, const QString& name) {
  int found = -1;
  for (int i = 0; i < list->ListCount(); ++i)
    if (list->List(i) == name) found = i;
  ASSERT_GE(found, 0) << name.toStdString() << " is not listed";
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(found, 0)).center());
}

// A person's double click on a row: a click, then the second press that makes it double.
void DoubleClickRow(controls::FileListBox* list, int row) {
  const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Runs a dialog modally; `act` plays the user once the run has begun.
template <typename Dialog>
void RunDialog(forms::Modal<Dialog>& dialog, std::function<void(Dialog&)> act) {
  // The responder waits for the listing first, so `act` can rely on the rows being there. Callers
  // spell out the Dialog type because a lambda can't be matched to the std::function parameter by
  // deduction.
  forms::SetModalResponder([act](forms::Form& f) {
    auto& d = static_cast<Dialog&>(f);
    WaitListed(d.File1);
    act(d);
  });
  ASSERT_TRUE(dialog.Run());
  // Removes the responder, so a later modal form in the same test isn't cast to this Dialog type.
  forms::SetModalResponder(nullptr);
}

}  // namespace

class NameBoxTest : public ShowTest {};

TEST_F(NameBoxTest, OnlyLettersDigitsAndBackspaceGetIn) {
  struct Case {
    const char* typed;
    const char* expected;
  };
  // In the last row two backspaces take away "c" and "b" before "d" is typed, which leaves "ad".
  // The fourth row is an accented letter on either side of a "t", written as UTF-8; just the plain
  // letter gets in.
  const Case cases[] = {
      {"show 1.x", "show1x"}, {"Holiday\r", "Holiday"}, {"a/../b", "ab"},
      {"\xc3\xa9t\xc3\xa9", "t"}, {"AZaz09", "AZaz09"}, {"abc\b\bd", "ad"},
  };
  for (const Case& c : cases) {
    // A new dialog for each row, so the box starts out empty.
    dialogs::csave dialog;
    dialog.EnsureLoaded();
    dialog.show();
    Type(dialog.Text1, QString::fromUtf8(c.typed));
    EXPECT_EQ(dialog.Text1->text(), QString::fromLatin1(c.expected)) << "typed " << c.typed;
  }
}

TEST_F(NameBoxTest, NothingElseComesInByPasteOrEnterAndEscStillCancels) {
  forms::Modal<dialogs::csave> dialog;
  RunDialog<dialogs::csave>(dialog, [](dialogs::csave& d) {
    d.Text1->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("../../etc/x"));
    QTest::keyClick(d.Text1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.Text1->text(), QString()) << "a paste key must not bring other characters in";
    // insert() reaches the box without any key event, so this tests the box itself and not the
    // handling of keys. The text is refused as a whole: even the "a" and "b" of "a/b" stay out.
    d.Text1->insert(QStringLiteral("a/b"));
    EXPECT_EQ(d.Text1->text(), QString()) << "the box refuses what a paste would add";
    // Puts a valid name in the box first, so that Ok could be pressed when Enter arrives.
    QTest::keyClicks(d.Text1, QStringLiteral("ab"));
    QTest::keyClick(d.Text1, Qt::Key_Return);
    EXPECT_FALSE(d.IsUnloading()) << "Enter is discarded, it presses nothing";
    QTest::keyClick(d.Text1, Qt::Key_Escape);
  });
  EXPECT_TRUE(forms::Hub().SaveAborted) << "Esc presses Cancel";
  EXPECT_FALSE(dialog->Saved());
}

TEST_F(NameBoxTest, OkIsGreyUntilTheBoxHoldsANameAndAListClickFillsIt) {
  WriteShow(QStringLiteral("HOLIDAY.CSS"), 2);
  // Both dialogs are used through their common base, which holds the box, the list and the Ok
  // button. They are just shown, not run modally, so the checks can stand in the test body.
  for (bool loadDialog : {true, false}) {
    std::unique_ptr<dialogs::ShowNameDialog> dialog;
    if (loadDialog)
      dialog = std::make_unique<dialogs::cload>();
    else
      dialog = std::make_unique<dialogs::csave>();
    dialog->show();
    WaitListed(dialog->File1);
    EXPECT_EQ(dialog->Label1->accessibleName(), Folder() + "*.css");
    EXPECT_FALSE(dialog->SSCommand1->isEnabled());
    EXPECT_EQ(dialogs::ButtonTextColour(dialog->SSCommand1), kGrey);
    // The file's extension is in capitals while the label's pattern is "*.css", so this also shows
    // that the listing ignores case.
    ClickFile(dialog->File1, QStringLiteral("HOLIDAY.CSS"));
    EXPECT_EQ(dialog->Text1->text(), QStringLiteral("HOLIDAY"));
    EXPECT_TRUE(dialog->SSCommand1->isEnabled());
    EXPECT_EQ(dialogs::ButtonTextColour(dialog->SSCommand1), kDarkBlue);
    // Ok follows the text both ways: emptying the box by code turns it off again.
    dialog->Text1->clear();
    EXPECT_FALSE(dialog->SSCommand1->isEnabled());
  }
}

class LoadDialogTest : public ShowTest {};

TEST_F(LoadDialogTest, AListedNameLoadsWhateverItsCaseAndBecomesTheSavedName) {
  WriteShow(QStringLiteral("HOLIDAY.CSS"), 3);
  forms::Modal<dialogs::cload> dialog;
  RunDialog<dialogs::cload>(dialog, [](dialogs::cload& d) {
    ClickFile(d.File1, QStringLiteral("HOLIDAY.CSS"));
    d.SSCommand1->click();
  });
  EXPECT_TRUE(dialog->Loaded());
  // The name is built from the box text "HOLIDAY" plus a lower-case ".css", not copied from the
  // disk. The load must therefore find HOLIDAY.CSS even where file names are case-sensitive.
  EXPECT_EQ(ActiveName(), QStringLiteral("HOLIDAY.css"));
  EXPECT_EQ(forms::Hub().SavedShowName, QStringLiteral("HOLIDAY.css"));
  ASSERT_EQ(Slides().SlideCount, 3);
  EXPECT_EQ(Slides()[3].Description, QStringLiteral("Slide 3"));
  EXPECT_TRUE(messages.empty());
}

TEST_F(LoadDialogTest, AOneCharacterNameCannotBeLoadedHere) {
  // The file does exist, so it is the length of the name that stops the load and not a missing
  // file. Saving has no such limit, as the save test shows with "x".
  WriteShow(QStringLiteral("a.css"), 2);
  forms::Modal<dialogs::cload> dialog;
  RunDialog<dialogs::cload>(dialog, [](dialogs::cload& d) {
    QTest::keyClicks(d.Text1, QStringLiteral("a"));
    d.SSCommand1->click();
    EXPECT_FALSE(d.IsUnloading()) << "OK with one character does nothing";
    d.SSCommand2->click();
  });
  EXPECT_FALSE(dialog->Loaded());
  EXPECT_EQ(Slides().SlideCount, 0);
  EXPECT_EQ(ActiveName(), QStringLiteral("EMPTY"));
}

TEST_F(LoadDialogTest, AFailedLoadKeepsTheShowAndTheNameItHadAndStaysOpen) {
  struct Case {
    const char* file;
    QByteArray content;  // empty: no file at all
    const char* message;
  };
  // The first file's header ends in 5 but one record follows, so reading runs out of input. In the
  // second the delay is 70000, beyond the 32767 a signed 16-bit field can hold, and that is
  // reported before the shortage of records.
  const Case cases[] = {
      {"Broken.css", "\"Vuemont Plexa\",,,,,,,5\r\n\"/p/a.jpg\",\"a\",10,1,10,\"\",0\r\n",
       "The custom Vuemont file Broken.css is corrupt!   Input past end of file"},
      {"Huge.css", "\"Vuemont Plexa\",,,,,,,5\r\n\"/p/a.jpg\",\"a\",70000,1,10,\"\",0\r\n",
       "The custom Vuemont file Huge.css is corrupt!   Overflow"},
      {"Missing.css", {}, "File not found"},
  };
  for (const Case& c : cases) {
    messages.clear();
    if (!c.content.isEmpty()) box.Write(Folder() + c.file, c.content);
    // Gives memory a show of four known slides and a name of its own, so a half-finished load
    // would show up as a changed count, path or name.
    MakeShow(4);
    ActiveName() = QStringLiteral("Mine.css");
    forms::Modal<dialogs::cload> dialog;
    bool stayedOpen = false;
    RunDialog<dialogs::cload>(dialog, [&](dialogs::cload& d) {
      // chopped(4) takes off ".css", since the box holds the name without its extension.
      d.Text1->setText(QString::fromLatin1(c.file).chopped(4));
      d.SSCommand1->click();
      // Has to be read before Cancel is clicked, because Cancel closes the dialog as well.
      stayedOpen = !d.IsUnloading();
      d.SSCommand2->click();
    });
    EXPECT_TRUE(stayedOpen) << c.file;
    EXPECT_EQ(Texts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(ActiveName(), QStringLiteral("Mine.css")) << c.file;
    ASSERT_EQ(Slides().SlideCount, 4) << c.file;
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Slides()[n].PicturePath, MadeSlide(n).PicturePath) << c.file;
  }
}

class SaveDialogTest : public ShowTest {};

TEST_F(SaveDialogTest, SavesUnderTheTypedNameAndReplacesAFileOfThatNameWhateverItsCase) {
  // The old file holds one slide and the new show three, so the count read back tells which
  // content is on disk.
  WriteShow(QStringLiteral("HOLIDAY.CSS"), 1);
  MakeShow(3);
  forms::Modal<dialogs::csave> dialog;
  RunDialog<dialogs::csave>(dialog, [](dialogs::csave& d) {
    QTest::keyClicks(d.Text1, QStringLiteral("holiday"));
    d.SSCommand1->click();
  });
  EXPECT_TRUE(dialog->Saved());
  EXPECT_FALSE(forms::Hub().SaveAborted);
  EXPECT_EQ(ActiveName(), QStringLiteral("holiday.css"));
  EXPECT_EQ(forms::Hub().SavedShowName, QStringLiteral("holiday.css"));
  EXPECT_EQ(ProgramFiles(), QStringList{"HOLIDAY.CSS"}) << "the file keeps its name on disk";
  // Memory is emptied first, so the three slides counted below can come from nowhere but the file.
  // LoadCustomShow() goes by the active name "holiday.css" and has to find HOLIDAY.CSS.
  Slides().Clear();
  ASSERT_EQ(showdata::LoadCustomShow(), 0);
  EXPECT_EQ(Slides().SlideCount, 3);

  MakeShow(1);
  forms::Modal<dialogs::csave> single;
  RunDialog<dialogs::csave>(single, [](dialogs::csave& d) {
    QTest::keyClicks(d.Text1, QStringLiteral("x"));
    d.SSCommand1->click();
  });
  EXPECT_TRUE(single->Saved()) << "a one-character name saves";
  EXPECT_TRUE(ProgramFiles().contains("x.css"));
}

TEST_F(SaveDialogTest, CancelOrAFailedSaveSetsSaveAbortedAndCloses) {
  MakeShow(2);
  forms::Modal<dialogs::csave> cancelled;
  RunDialog<dialogs::csave>(cancelled, [](dialogs::csave& d) {
    // A name is typed before Cancel, so the unchanged active name and the empty folder show that
    // the typed text was dropped.
    QTest::keyClicks(d.Text1, QStringLiteral("Kept"));
    d.SSCommand2->click();
  });
  EXPECT_TRUE(forms::Hub().SaveAborted);
  EXPECT_EQ(ActiveName(), QStringLiteral("EMPTY"));
  EXPECT_TRUE(ProgramFiles().isEmpty());

  // The cancelled run left the flag set. Without this reset the check after the failing save would
  // pass even if that save never touched it.
  forms::Hub().SaveAborted = false;
  core::CurrentSettings().ProgramFolder = UnwritableFolder();
  forms::Modal<dialogs::csave> failing;
  RunDialog<dialogs::csave>(failing, [](dialogs::csave& d) {
    QTest::keyClicks(d.Text1, QStringLiteral("Nowhere"));
    d.SSCommand1->click();
  });
  EXPECT_TRUE(forms::Hub().SaveAborted);
  EXPECT_FALSE(failing->Saved());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith("Error Saving data ")) << messages[0].text.toStdString();
  // Both names change after a successful save; here the saved name must still be the one from the
  // start.
  EXPECT_EQ(forms::Hub().SavedShowName, QStringLiteral("EMPTY"));
}

TEST_F(SaveDialogTest, AMissingProgramFolderLeavesTheListEmptyWithoutAMessage) {
  // SetUp creates just the program folder itself, so this subfolder doesn't exist.
  core::CurrentSettings().ProgramFolder = Folder() + "missing/";
  dialogs::csave dialog;
  dialog.show();
  WaitListed(dialog.File1);
  EXPECT_EQ(dialog.File1->ListCount(), 0);
  EXPECT_TRUE(messages.empty());
}

class RemoveDialogTest : public ShowTest {};

TEST_F(RemoveDialogTest, DeletesOnlyAfterYesAndForgetsTheActiveShowItDeleted) {
  struct Case {
    const char* active;
    int answer;
    bool deleted;
    const char* activeAfter;
  };
  // The active name is compared without regard to case: deleting HOLIDAY.CSS while "holiday.css"
  // is active resets both names to "EMPTY". Another show's name survives the deletion, and after
  // No both file and name stay.
  const Case cases[] = {
      {"holiday.css", platform::MsgYes, true, "EMPTY"},
      {"Other.css", platform::MsgYes, true, "Other.css"},
      {"holiday.css", platform::MsgNo, false, "holiday.css"},
  };
  for (const Case& c : cases) {
    messages.clear();
    // Written anew each round, as the rounds answered with Yes delete it. WriteShow() leaves
    // memory empty, so the show in memory has to be made after it.
    WriteShow(QStringLiteral("HOLIDAY.CSS"), 2);
    MakeShow(2);
    ActiveName() = QString::fromLatin1(c.active);
    forms::Hub().SavedShowName = QString::fromLatin1(c.active);
    // Queues a single answer, which the fixture's message responder takes when the dialog asks.
    answers = {c.answer};
    forms::Modal<dialogs::frmremove> dialog;
    RunDialog<dialogs::frmremove>(dialog, [](dialogs::frmremove& d) {
      EXPECT_FALSE(d.SSCommand1(0)->isEnabled()) << "nothing to delete before a file is chosen";
      ClickFile(d.File1, QStringLiteral("HOLIDAY.CSS"));
      EXPECT_TRUE(d.SSCommand1(0)->isEnabled());
      d.SSCommand1(0)->click();
    });
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Are you sure?"));
    EXPECT_EQ(messages[0].title, QStringLiteral("Delete Vuemont"));
    EXPECT_EQ(messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(messages[0].defaultButton, 2) << "No is the default";
    EXPECT_EQ(ProgramFiles().contains("HOLIDAY.CSS"), !c.deleted) << c.active;
    EXPECT_EQ(ActiveName(), QString::fromLatin1(c.activeAfter)) << c.active;
    EXPECT_EQ(forms::Hub().SavedShowName, QString::fromLatin1(c.activeAfter)) << c.active;
    EXPECT_EQ(Slides().SlideCount, 2) << "the show in memory stays";
  }
}

// The keyboard and the double click in both show-name dialogs.
TEST_F(NameBoxTest, TypingGoesToTheNameBoxKeysInTheListFillItAndADoubleClickIsOk) {
  WriteShow(QStringLiteral("Alpha.css"), 2);
  WriteShow(QStringLiteral("Beta.css"), 3);
  struct Case {
    const char* what;
    bool loadDialog;
  };
  for (const Case& c : {Case{"load", true}, Case{"save", false}}) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<dialogs::ShowNameDialog> dialog;
    if (c.loadDialog)
      dialog = std::make_unique<dialogs::cload>();
    else
      dialog = std::make_unique<dialogs::csave>();
    dialog->show();
    // Qt reports a focus widget just while one of the application's windows is active, so the
    // focus check has to wait for this.
    ASSERT_TRUE(test::WaitFor("the dialog active", 10, [&] { return dialog->isActiveWindow(); }));
    WaitListed(dialog->File1);
    EXPECT_EQ(QApplication::focusWidget(), dialog->Text1) << "the focus starts in the name box";
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Typed"));
    EXPECT_EQ(dialog->Text1->text(), QStringLiteral("Typed"));

    dialog->File1->setFocus();
    QTest::keyClick(dialog->File1, Qt::Key_Down);
    // Compares with the list's own current file, so the test doesn't fix which row the first Down
    // lands on. chopped(4) removes ".css".
    EXPECT_EQ(dialog->Text1->text(), dialog->File1->FileName().chopped(4)) << "the first key selects a file";
    // With two files, End reaches Beta and Up then goes back to Alpha, whatever row was selected
    // before.
    QTest::keyClick(dialog->File1, Qt::Key_End);
    EXPECT_EQ(dialog->Text1->text(), QStringLiteral("Beta"));
    QTest::keyClick(dialog->File1, Qt::Key_Up);
    EXPECT_EQ(dialog->Text1->text(), QStringLiteral("Alpha"));
  }
  // A double click on a file is Ok with that file.
  MakeShow(4);
  forms::Modal<dialogs::cload> load;
  RunDialog<dialogs::cload>(load, [](dialogs::cload& d) { DoubleClickRow(d.File1, 1); });
  EXPECT_TRUE(load->Loaded());
  EXPECT_EQ(ActiveName(), QStringLiteral("Beta.css"));
  EXPECT_EQ(Slides().SlideCount, 3);

  forms::Modal<dialogs::csave> save;
  // Memory now holds Beta's three slides. Row 0 is Alpha, which had two, so reading three back
  // proves that it was overwritten.
  RunDialog<dialogs::csave>(save, [](dialogs::csave& d) { DoubleClickRow(d.File1, 0); });
  EXPECT_TRUE(save->Saved());
  EXPECT_EQ(ActiveName(), QStringLiteral("Alpha.css"));
  Slides().Clear();
  ASSERT_EQ(showdata::LoadCustomShow(), 0);
  EXPECT_EQ(Slides().SlideCount, 3) << "the show saved over Alpha";
}
