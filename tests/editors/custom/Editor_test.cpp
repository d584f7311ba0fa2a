/*
 * Drives the custom slide show editor from outside: a test opens it on a made show, presses
 * buttons, clicks cells or sends keys, then compares the slide data, the view state and the
 * painted widgets. Those three must agree after a command, since the shown slide is the first
 * visible one plus the highlighted row. Presses that open a dialog need a responder installed
 * beforehand, because it works the dialog from inside the press. Tests that loop over cases delete
 * the editor themselves before opening the next, and clear the recorded messages where they count
 * them.
 */
#include <QAccessible>
#include <QFile>

#include "EditorFixture.h"
#include "EscKeys.h"

#include <QListWidget>
#include <QCheckBox>
#include <QScrollBar>
#include <algorithm>

#include "editors/custom/effects.h"
#include "options/frmEffects.h"
#include "forms/HelpWindow.h"
#include "editors/custom/GridText.h"
#include "forms/ModalRun.h"
#include "forms/Waits.h"
#include "Waits.h"
#include "editors/custom/ButtonState.h"
#include "editors/custom/cload.h"
#include "editors/custom/csave.h"
#include "editors/custom/frmremove.h"
#include "controls/browse/FileListBox.h"
#include "editors/custom/ShowNameBox.h"
#include "editors/custom/HelpTexts.h"
#include "media/FxSnd.h"

using namespace vp;
using vp::test::EditorTest;

namespace {

// Text colours by button state: grey while disabled, dark blue when enabled, with magenta for
// button 16 and dark red for button 23.
const QColor kDarkBlue(0, 0, 128), kGrey(128, 128, 128), kMagenta(128, 0, 128), kDarkRed(128, 0, 0);
// Buttons that need at least one slide. With the list below, the indices 0 to 24 appear exactly
// once, so a new button has to join one of the two lists to be tested.
const std::vector<int> kSlideButtons = {2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 19, 20, 21, 22};
const std::vector<int> kAlwaysButtons = {0, 1, 5, 12, 18, 23, 24};

}  // namespace

// The grid has ten rows, so the bar wakes at the eleventh slide and its maximum is the slide count
// less 9: 11 slides give 2, and 25 give 16, where the last page shows slides 16 to 25.
TEST_F(EditorTest, ButtonsAndScrollBarFollowTheSlideCount) {
  struct Case {
    int count;
    bool slideButtons;
    bool scroll;
    int scrollMax;
  };
  const Case cases[] = {{0, false, false, 1}, {10, true, false, 1}, {11, true, true, 2}, {25, true, true, 16}};
  for (const Case& c : cases) {
    // Opening overwrites the fixture's pointer and the teardown deletes only the last editor, so
    // the earlier one goes here. In the first round the pointer is null, and deleting null does
    // nothing.
    delete editor.data();
    if (c.count == 0)
      Open(QStringLiteral("NEW EDIT"));
    else
      OpenShow(c.count);
    for (int i : kSlideButtons) {
      EXPECT_EQ(Button(i)->isEnabled(), c.slideButtons) << "button " << i << " at " << c.count;
      // Grey is tested first: button 16 shows its magenta only while it is enabled.
      const QColor expected = !c.slideButtons ? kGrey : i == 16 ? kMagenta : kDarkBlue;
      EXPECT_EQ(dialogs::ButtonTextColour(Button(i)), expected) << "button " << i << " at " << c.count;
    }
    for (int i : kAlwaysButtons) EXPECT_TRUE(Button(i)->isEnabled()) << "button " << i << " at " << c.count;
    EXPECT_EQ(dialogs::ButtonTextColour(Button(23)), kDarkRed);
    EXPECT_EQ(editor->VScroll1->isEnabled(), c.scroll) << c.count;
    // The range matters only while the bar can be moved, so it is compared only for the shows of
    // 11 and 25 slides.
    if (c.scroll) {
      EXPECT_EQ(editor->VScroll1->minimum(), 1);
      EXPECT_EQ(editor->VScroll1->maximum(), c.scrollMax);
      EXPECT_EQ(editor->VScroll1->pageStep(), 10);
    }
  }
}

// Distinguishes a cell's CellText, the text the grid gave it, from its text, which is what fits on
// the screen and may be cut further.
TEST_F(EditorTest, OpeningAShowSelectsItsFirstSlideAndFillsTheGrid) {
  OpenShow(12);
  EXPECT_EQ(View().AddState, 2);
  EXPECT_EQ(View().CurrentSlide, 1);
  EXPECT_EQ(SelectedRows(), std::vector<int>{0});
  EXPECT_EQ(editor->FXLabel1->caption(), QStringLiteral("Pictures in slide show = 12"));
  EXPECT_EQ(editor->FXLabel2->accessibleName(), QStringLiteral("File=SHOW.CSS"));
  // Labels 70 to 79 follow the 70 grid cells (10 rows of 7) and number the rows, with a blank
  // before the number.
  EXPECT_EQ(editor->Label1(70)->CellText(), QStringLiteral(" 1"));
  EXPECT_EQ(editor->Label1(79)->CellText(), QStringLiteral(" 10"));
  const showdata::Slide first = MadeSlide(1);
  // A path of 20 characters or more is cut to two dots and its last 18 characters, 20 in all: one
  // of 25 characters loses its first 7. Shorter paths stay as they are.
  EXPECT_EQ(Cell(0, 0)->CellText(), first.PicturePath.size() >= 20 ? ".." + first.PicturePath.right(18) : first.PicturePath);
  EXPECT_EQ(Cell(0, 1)->CellText(), first.Description);
  EXPECT_EQ(Cell(0, 2)->CellText(), " " + QString::number(first.Delay));
  EXPECT_EQ(Cell(0, 6)->CellText(), QStringLiteral("Yes"));
  // A cut text is read out whole.
  Slides()[1].Description = QStringLiteral("A description much wider than its cell");
  // The slide was changed directly in memory, so the column has to be refreshed before its cell
  // can be read.
  editor->RefreshColumn(editors::GridColumn::Description);
  // The description has 38 characters and the cell keeps the first 30, which end in the blank
  // after "than". The painted text is shorter still and ends in an ellipsis.
  EXPECT_EQ(Cell(0, 1)->CellText(), Slides()[1].Description.left(30));
  EXPECT_TRUE(Cell(0, 1)->text().endsWith(QChar(0x2026))) << Cell(0, 1)->text().toStdString();
  EXPECT_LE(Cell(0, 1)->fontMetrics().horizontalAdvance(Cell(0, 1)->text()), Cell(0, 1)->contentsRect().width());
  // A screen reader must get the 30 characters of CellText, not the painted text with its
  // ellipsis; as a name taken from the painted label would lose words without any visible sign, it
  // is checked separately.
  QAccessibleInterface* cut = QAccessible::queryAccessibleInterface(Cell(0, 1));
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->text(QAccessible::Name), Slides()[1].Description.left(30));
  EXPECT_EQ(cut->role(), QAccessible::StaticText);
  // A cell that was not cut goes through the same accessible name.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Cell(0, 2))->text(QAccessible::Name), Cell(0, 2)->CellText());
}

// Three ways to end up with no slides: a new show, a file that breaks off, and a file that is not
// there. Only the last two give a message, and they keep their name as the active one, while a new
// show becomes "EMPTY".
TEST_F(EditorTest, ANewOrBrokenShowOpensEmpty) {
  struct Case {
    const char* active;
    QByteArray file;
    const char* activeAfter;
    int messages;
  };
  // The broken file's first line ends in 12 but a single slide row follows, so reading fails after
  // one good row.
  const Case cases[] = {
      {"NEW EDIT", {}, "EMPTY", 0},
      {"Broken.css", "\"Vuemont Plexa\",,,,,,,12\r\n\"/p/a.jpg\",\"a\",10,1,10,\"\",0\r\n", "Broken.css", 1},
      {"Gone.css", {}, "Gone.css", 1},
  };
  for (const Case& c : cases) {
    delete editor.data();
    messages.clear();
    // Cases without bytes write no file, which is how "Gone.css" comes to be missing when the
    // editor opens.
    if (!c.file.isEmpty()) box.Write(Folder() + c.active, c.file);
    Open(QString::fromLatin1(c.active));
    EXPECT_EQ(ActiveName(), QString::fromLatin1(c.activeAfter));
    EXPECT_EQ(int(messages.size()), c.messages) << c.active;
    // The one row that could be read must not survive as a show of one slide, or the slide buttons
    // would come on for it.
    EXPECT_EQ(Slides().SlideCount, 0) << c.active << ": what a broken file left is not a show";
    EXPECT_EQ(View().CurrentSlide, 0);
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_FALSE(Button(22)->isEnabled());
    EXPECT_EQ(editor->FXLabel1->caption(), QStringLiteral("Pictures in presentation=0"));
  }
}

// A click on row r means slide FirstVisible + r. With the view at its start, row 2 is slide 3.
TEST_F(EditorTest, ClicksSelectRowsAndClicksOnEmptyRowsAreIgnored) {
  OpenShow(4);
  ClickCell(2, 3);
  EXPECT_EQ(View().CurrentSlide, 3);
  EXPECT_EQ(View().HighlightedRow, 2);
  EXPECT_EQ(SelectedRows(), std::vector<int>{2});
  // Row 6 would be slide 7 of a show of 4, so both the current slide and the highlight have to
  // stay where they were.
  ClickCell(6, 0);
  EXPECT_EQ(View().CurrentSlide, 3) << "a row without a slide is not selected";
  EXPECT_EQ(SelectedRows(), std::vector<int>{2});
  // Label 73 is the number beside row 3, outside the 70 cells, and takes clicks just like the row
  // itself.
  QTest::mouseClick(editor->Label1(70 + 3), Qt::LeftButton);
  EXPECT_EQ(View().CurrentSlide, 4) << "a slide number selects its row";
  EXPECT_EQ(SelectedRows(), std::vector<int>{3});
}

// The highlight belongs to the row and not to the slide: with row 3 highlighted, moving the first
// visible slide from 1 to 5 takes the current slide from 4 to 8.
TEST_F(EditorTest, ScrollingKeepsTheHighlightedRowAndMovesTheCurrentSlide) {
  OpenShow(20);
  ClickCell(3, 0);
  ScrollTo(5);
  EXPECT_EQ(View().FirstVisible, 5);
  EXPECT_EQ(View().CurrentSlide, 8);
  EXPECT_EQ(SelectedRows(), std::vector<int>{3}) << "no row is repainted";
  EXPECT_EQ(editor->Label1(70)->CellText(), QStringLiteral(" 5"));
  EXPECT_EQ(Cell(3, 1)->CellText(), QStringLiteral("Slide 8"));
  EXPECT_EQ(QApplication::focusWidget(), Button(23)) << "the focus goes to Cancel";
}

// After a delete the highlight keeps its place on the screen if a slide is still there. Otherwise
// the view scrolls back, or, when it is already at the start, the highlight moves up.
TEST_F(EditorTest, DeletingASlideShiftsOrClearsAndMovesTheView) {
  struct Case {
    int count, first, row;          // show size, scroll position, highlighted row
    int countAfter, firstAfter, rowAfter, currentAfter;
    std::vector<int> paintedAfter;
  };
  // Where slides remain, currentAfter is firstAfter + rowAfter. For 20 slides seen from 11 with
  // row 9 highlighted, slide 20 goes; 11 + 9 would now pass the end, so the view starts at 10 and
  // the current slide is 10 + 9 = 19.
  const Case cases[] = {
      {5, 1, 4, 4, 1, 3, 4, {3}},          // the last of 5: the highlight moves up
      {20, 11, 9, 19, 10, 9, 19, {9}},     // the last of 20: the view scrolls back one
      {6, 1, 2, 5, 1, 2, 3, {2}},          // slide 3 of 6: the rest move up
      {1, 1, 0, 0, 1, 0, 0, {}},           // the only slide: empty again
  };
  for (const Case& c : cases) {
    delete editor.data();
    OpenShow(c.count);
    if (c.first > 1) ScrollTo(c.first);
    // The click comes after the scroll because the same row stands for another slide once the view
    // has moved.
    ClickCell(c.row, 0);
    const int deleted = View().CurrentSlide;
    Press(13);
    EXPECT_EQ(Slides().SlideCount, c.countAfter) << "delete slide " << deleted << " of " << c.count;
    EXPECT_EQ(View().FirstVisible, c.firstAfter) << c.count;
    EXPECT_EQ(editor->VScroll1->value(), std::max(1, int(View().FirstVisible)));
    EXPECT_EQ(View().HighlightedRow, c.rowAfter) << c.count;
    EXPECT_EQ(View().CurrentSlide, c.currentAfter) << c.count;
    EXPECT_EQ(SelectedRows(), c.paintedAfter) << c.count;
    // Each slide from the deleted position on must now hold what was made for its successor: with
    // slide 3 of 6 gone, slides 3, 4 and 5 are compared with the made slides 4, 5 and 6. When the
    // last slide was deleted the loop has nothing to compare.
    for (int n = deleted; n <= Slides().SlideCount; ++n) {
      const showdata::Slide expected = MadeSlide(n + 1);
      const showdata::Slide& s = Slides()[n];
      EXPECT_EQ(s.PicturePath, expected.PicturePath);
      EXPECT_EQ(s.Description, expected.Description);
      EXPECT_EQ(s.Delay, expected.Delay);
      EXPECT_EQ(s.Effect, expected.Effect);
      EXPECT_EQ(s.Speed, expected.Speed);
      EXPECT_EQ(s.AudioPath, expected.AudioPath);
      EXPECT_EQ(s.AudioLoop, expected.AudioLoop);
    }
    // Deleting the only slide has to leave the state of an empty editor: AddState goes from 2 to
    // 0, PreviousRow takes its marker value and the delete button switches itself off.
    if (c.countAfter == 0) {
      EXPECT_EQ(View().AddState, 0);
      EXPECT_EQ(View().PreviousRow, editors::EditorView::kNoRowAfterReset);
      EXPECT_FALSE(Button(13)->isEnabled());
      EXPECT_EQ(Cell(0, 0)->CellText(), QString());
    }
  }
}

TEST_F(EditorTest, LoopButtonAndDoubleClickOnTheLoopCellToggle) {
  OpenShow(3);
  struct Case {
    std::int16_t before, after;
  };
  // The 5 shows that the toggle asks whether the value is zero: any other value turns to 0.
  // Computing 1 - value would give -4 here.
  const Case cases[] = {{1, 0}, {0, 1}, {5, 0}};
  for (const Case& c : cases) {
    Slides()[1].AudioLoop = c.before;
    Press(11);
    EXPECT_EQ(Slides()[1].AudioLoop, c.after);
    EXPECT_EQ(Cell(0, 6)->CellText(), c.after == 1 ? QStringLiteral("Yes") : QStringLiteral("No"));
  }
  // Kept so that a toggle landing on a neighbouring slide is noticed.
  const std::int16_t first = Slides()[1].AudioLoop, third = Slides()[3].AudioLoop;
  // The check after the double-click expects 1, so slide 2 must start switched off.
  ASSERT_EQ(Slides()[2].AudioLoop, 0);
  DoubleClickCell(1, 6);
  EXPECT_EQ(View().CurrentSlide, 2);
  EXPECT_EQ(Slides()[2].AudioLoop, 1) << "double-click on the loop column runs Lp for that slide";
  EXPECT_EQ(Slides()[1].AudioLoop, first) << "slide 1 is untouched";
  // Row 5 has no slide in a show of 3. If the command ran all the same, it would toggle slide 2,
  // which is still the current one.
  DoubleClickCell(5, 6);
  EXPECT_EQ(View().CurrentSlide, 2);
  EXPECT_EQ(Slides()[2].AudioLoop, 1) << "a double-click on an empty row runs nothing";
  EXPECT_EQ(Slides()[3].AudioLoop, third);
}

// The chooser is worked as a user would: pick an effect in the list, set the speed, tick or leave
// the copy box, confirm.
TEST_F(EditorTest, TheEffectChooserSetsTheCurrentSlideOrEverySlideAndTheSelectionOpensFromItsButton) {
  OpenShow(3);
  struct Case {
    bool copyToAll;
    std::vector<int> changed;  // slides that take the choice
  };
  const Case cases[] = {{false, {1}}, {true, {1, 2, 3}}};
  for (const Case& c : cases) {
    // Every slide gets values that differ from the choice (3 and 7 against 12 and 40), so an
    // untouched slide can be told from a changed one. The second round would otherwise start from
    // the first round's result.
    for (int i = 1; i <= 3; ++i) Slides()[i].Effect = 3, Slides()[i].Speed = 7;
    // Installed before the press, since the press returns only once the dialog has closed. An
    // ASSERT that fails in here leaves this lambda, not the whole test.
    forms::SetModalResponder([&](forms::Form& f) {
      auto& chooser = static_cast<dialogs::effects&>(f);
      // The first preview has to be over before the click; otherwise the next wait could end on
      // that preview instead of the chosen effect's.
      ASSERT_TRUE(test::WaitFor("the chooser's first preview", 20, [&] {
        return chooser.isActiveWindow() && !forms::BusyPointerShown() && !forms::Hub().DrawingBusy;
      }));
      // An effect's number is not its row in the list, so effect 12 is looked up.
      QListWidgetItem* item = chooser.List1->item(dialogs::PositionOfEffect(12));
      // The click goes to a point of the viewport, so the item has to be scrolled into view before
      // its rectangle is taken.
      chooser.List1->scrollToItem(item);
      QTest::mouseClick(chooser.List1->viewport(), Qt::LeftButton, {}, chooser.List1->visualItemRect(item).center());
      ASSERT_TRUE(test::WaitFor("the chosen effect's preview", 20, [] { return !forms::Hub().DrawingBusy; }));
      chooser.HScroll1->setValue(40);
      chooser.Check1->setChecked(c.copyToAll);
      chooser.SSCommand1(2)->click();
    });
    Press(9);
    for (int i = 1; i <= 3; ++i) {
      const bool changed = std::count(c.changed.begin(), c.changed.end(), i) != 0;
      EXPECT_EQ(Slides()[i].Effect, changed ? 12 : 3) << "slide " << i << (c.copyToAll ? " copy to all" : "");
      EXPECT_EQ(Slides()[i].Speed, changed ? 40 : 7) << "slide " << i;
    }
    EXPECT_EQ(Cell(0, 4)->CellText(), editors::SignedNumber(40)) << "the speed column shows the choice";
  }
  QString opened;
  forms::SetModalResponder([&](forms::Form& f) {
    opened = f.objectName();
    static_cast<dialogs::frmEffects&>(f).SSCommand4->click();
  });
  Press(24);
  EXPECT_EQ(opened, "frmEffects");
  // The responder holds a reference to the local string above and must not outlive this test.
  forms::SetModalResponder({});
}

// The settings and border buttons open their dialogs over the editor, each button held down
// while its dialog is open; the help button opens the help at the custom editor's topic.
TEST_F(EditorTest, TheSettingsBorderAndHelpButtonsOpenWhatTheySay) {
  OpenShow(3);
  const struct {
    int button;
    const char* dialog;  // empty: no dialog, the help window
  } cases[] = {{0, "frmoptions"}, {1, "FrmBorder"}, {5, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    QString opened;
    bool overTheEditor = false, buttonHeld = false;
    // The state is recorded while the dialog is up, because the button is enabled again by the
    // time the click below returns.
    forms::SetModalResponder([&](forms::Form& f) {
      opened = f.objectName();
      // The editor may be the parent of the form itself or of the window that holds the form;
      // either one counts.
      overTheEditor = f.parentWidget() == editor.data() || f.window()->parentWidget() == editor.data();
      buttonHeld = !Button(c.button)->isEnabled();
      f.Unload();
    });
    // The help window is one shared instance. Hidden first, it can only be visible later because
    // this press opened it.
    forms::HelpWindow::Instance().hide();
    // A real click, unlike the fixture's Press, goes through the button and is ignored while the
    // button is disabled.
    Button(c.button)->click();
    forms::SetModalResponder({});
    EXPECT_EQ(opened, QString::fromLatin1(c.dialog));
    if (*c.dialog) {
      EXPECT_TRUE(overTheEditor) << "the dialog belongs to the editor";
      EXPECT_TRUE(buttonHeld) << "the button cannot be pressed again while its dialog is open";
    } else {
      EXPECT_TRUE(forms::HelpWindow::Instance().isVisible());
      EXPECT_EQ(forms::HelpWindow::Instance().Keyword(), "Custom");
      forms::HelpWindow::Instance().hide();
    }
    EXPECT_TRUE(Button(c.button)->isEnabled()) << "the button is back once its dialog closed";
    EXPECT_TRUE(editor->isVisible());
  }
}

// Runs the same reset with both answers, and after No the slides, the name, the scroll position
// and the buttons must be as before.
TEST_F(EditorTest, ResetAsksAndEmptiesTheShowOnYesOnly) {
  for (int answer : {platform::MsgNo, platform::MsgYes}) {
    delete editor.data();
    OpenShow(15);
    // Away from the start, so that a reset view differs from an untouched one: row 0 stays
    // highlighted, which makes slide 4 the current one until a Yes sets it to 0.
    ScrollTo(4);
    messages.clear();
    answers = {answer};
    Press(17);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Reset slide show and lose all information?"));
    EXPECT_EQ(messages[0].title, QStringLiteral("Reset slide show"));
    EXPECT_EQ(messages[0].icon, platform::MsgIcon::Critical);
    EXPECT_EQ(messages[0].defaultButton, 2);
    const bool yes = answer == platform::MsgYes;
    EXPECT_EQ(Slides().SlideCount, yes ? 0 : 15);
    EXPECT_EQ(ActiveName(), yes ? QStringLiteral("EMPTY") : QStringLiteral("Show.css"));
    EXPECT_EQ(View().CurrentSlide, yes ? 0 : 4);
    EXPECT_EQ(View().FirstVisible, yes ? 1 : 4);
    EXPECT_EQ(Button(22)->isEnabled(), !yes);
    if (yes) {
      EXPECT_EQ(forms::Hub().SavedShowName, QStringLiteral("EMPTY"));
      EXPECT_EQ(editor->FXLabel2->accessibleName(), QStringLiteral("File="));
      EXPECT_TRUE(SelectedRows().empty());
      EXPECT_EQ(editor->Label1(70)->CellText(), QString());
    }
  }
}

// The No round comes first and must open no dialog; the Yes round then loads over the same show,
// still scrolled to 6 with row 4 highlighted.
TEST_F(EditorTest, LoadAsksFirstWhenAShowIsInMemoryAndShowsTheLoadedShowFromItsStart) {
  WriteShow(QStringLiteral("Other.css"), 14);
  OpenShow(20);
  ScrollTo(6);
  ClickCell(4, 0);
  for (int answer : {platform::MsgNo, platform::MsgYes}) {
    messages.clear();
    answers = {answer};
    // The counter shares its name with the dialogs namespace. Inside the lambda dialogs::cload
    // still finds the namespace, because the lookup of a name before :: passes over variables.
    int dialogs = 0;
    forms::SetModalResponder([&dialogs](forms::Form& f) {
      ++dialogs;
      auto& load = static_cast<dialogs::cload&>(f);
      // Typed without an extension; the active name checked below is "Other.css".
      load.Text1->setText(QStringLiteral("Other"));
      load.SSCommand1->click();
    });
    Press(18);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("You already have a slide show in memory.\nAre you sure you want to "
                                               "load a new Vuemont and lose all current data?"));
    EXPECT_EQ(messages[0].title, QStringLiteral("Load slide show"));
    EXPECT_EQ(messages[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(dialogs, answer == platform::MsgYes ? 1 : 0);
  }
  EXPECT_EQ(Slides().SlideCount, 14);
  EXPECT_EQ(ActiveName(), QStringLiteral("Other.css"));
  EXPECT_EQ(editor->FXLabel2->accessibleName(), QStringLiteral("File=OTHER.CSS"));
  // The old position cannot be kept: the view stood at 6 and a show of 14 slides scrolls only to
  // 14 - 9 = 5.
  EXPECT_EQ(View().CurrentSlide, 1);
  EXPECT_EQ(View().FirstVisible, 1);
  EXPECT_EQ(editor->VScroll1->value(), 1);
  EXPECT_EQ(editor->VScroll1->maximum(), 5);
  EXPECT_EQ(SelectedRows(), std::vector<int>{0});
  EXPECT_EQ(Cell(0, 1)->CellText(), QStringLiteral("Slide 1"));

  delete editor.data();
  messages.clear();
  // With no slides in memory there is nothing to lose, so the load dialog comes up at once. Its
  // second button cancels it.
  Open(QStringLiteral("NEW EDIT"));
  int dialogs = 0;
  forms::SetModalResponder([&dialogs](forms::Form& f) {
    ++dialogs;
    static_cast<dialogs::cload&>(f).SSCommand2->click();
  });
  Press(18);
  EXPECT_TRUE(messages.empty()) << "an empty show is not asked about";
  EXPECT_EQ(dialogs, 1);
}

TEST_F(EditorTest, SaveAndExitSavesUnderTheNameOrAsksForOneAndStaysOpenOnFailure) {
  // A show with a name: saved in place, and the editor closes.
  OpenShow(3);
  Slides()[2].Description = QStringLiteral("changed");
  Press(20);
  EXPECT_FALSE(forms::Hub().EditorOpen);
  // A closed editor may already be deleted, which empties the pointer, or may still be on its way
  // out. Testing the pointer first avoids a call through null.
  EXPECT_TRUE(!editor || editor->IsUnloading());
  // The slides in memory are dropped and read back from disk, so the changed description can only
  // come from the saved file.
  Slides().Clear();
  ActiveName() = QStringLiteral("Show.css");
  ASSERT_EQ(showdata::LoadCustomShow(), 0);
  EXPECT_EQ(Slides()[2].Description, QStringLiteral("changed"));

  // No name yet: the save dialog; a cancel keeps the editor open, a name closes it.
  delete editor.data();
  Open(QStringLiteral("NEW EDIT"));
  // The slides are put straight into memory, so the editor has to be told to bring its buttons
  // into line with them.
  MakeShow(2);
  editor->UpdateButtonStates();
  // Cancelling the name dialog has to stop the exit as well, or the unsaved slides would be lost
  // with the editor.
  forms::SetModalResponder([](forms::Form& f) { static_cast<dialogs::csave&>(f).SSCommand2->click(); });
  Press(20);
  EXPECT_TRUE(forms::Hub().EditorOpen);
  EXPECT_FALSE(editor->IsUnloading());
  forms::SetModalResponder([](forms::Form& f) {
    auto& save = static_cast<dialogs::csave&>(f);
    save.Text1->setText(QStringLiteral("Fresh"));
    save.SSCommand1->click();
  });
  Press(20);
  EXPECT_FALSE(forms::Hub().EditorOpen);
  EXPECT_TRUE(ProgramFiles().contains("Fresh.css"));
}

TEST_F(EditorTest, ASaveIntoAnUnwritableProgramFolderKeepsTheEditorOpenAndTheOldFileWhole) {
  OpenShow(3);
  const QByteArray before = box.Read(Folder() + "Show.css");
  // Remembered before the setting changes, so that the old file can still be found and compared
  // byte for byte.
  const QString writable = Folder();
  core::CurrentSettings().ProgramFolder = UnwritableFolder();
  messages.clear();
  Press(20);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith("Error Saving data ")) << messages[0].text.toStdString();
  EXPECT_TRUE(forms::Hub().EditorOpen);
  EXPECT_FALSE(editor->IsUnloading());
  EXPECT_EQ(box.Read(writable + "Show.css"), before);
  // The slides stay in memory, so the user can still save them after the message.
  EXPECT_EQ(Slides().SlideCount, 3);
}

// Cancel puts back the name the title screen had before: the show handed over, or for "NEW EDIT"
// the saved name. Whatever became active in between does not count, but a show that was deleted
// falls back to "EMPTY".
TEST_F(EditorTest, CancelLeavesTheTitlesChoiceAsItWasBeforeTheEditorOpened) {
  WriteShow(QStringLiteral("MyShow1.css"), 2);
  WriteShow(QStringLiteral("Second.css"), 3);
  // Deletes a show file the way a user does, through button 21 and its dialog, with the
  // confirmation answered beforehand.
  auto deleteFile = [](EditorTest& t, const char* file) {
    t.answers = {platform::MsgYes};
    forms::SetModalResponder([file](forms::Form& f) {
      auto& remove = static_cast<dialogs::frmremove&>(f);
      // The list fills while events run, so searching it too early could miss the file and leave
      // nothing selected.
      ASSERT_TRUE(test::WaitFor("the show files listed", 10, [&] { return !remove.File1->Filling(); }));
      for (int i = 0; i < remove.File1->ListCount(); ++i)
        if (remove.File1->List(i) == QLatin1String(file)) remove.File1->SetListIndex(i);
      remove.SSCommand1(0)->click();
    });
    t.Press(21);
    // Cleared so that a dialog opened later in the case is not treated as the delete dialog.
    forms::SetModalResponder(nullptr);
  };
  struct Case {
    const char* what;
    const char* active;  // what the title screen hands over
    const char* saved;   // the fallback name left from earlier in the run
    // What the user does between opening the editor and pressing Cancel.
    std::function<void(EditorTest&)> meanwhile;
    const char* activeAfter;
  };
  const Case cases[] = {
      {"edit, nothing kept from before", "MyShow1.css", "EMPTY", [](EditorTest&) {}, "MyShow1.css"},
      {"edit after an earlier test of another show", "Second.css", "MyShow1.css", [](EditorTest&) {}, "Second.css"},
      {"edit, test run", "Second.css", "EMPTY", [](EditorTest& t) { t.Press(22); }, "Second.css"},
      {"new show, nothing done", "NEW EDIT", "MyShow1.css", [](EditorTest&) {}, "MyShow1.css"},
      {"new show, test run", "NEW EDIT", "MyShow1.css",
       [](EditorTest& t) { t.MakeShow(2), t.editor->UpdateButtonStates(), t.Press(22); }, "MyShow1.css"},
      {"new show, reset", "NEW EDIT", "MyShow1.css", [](EditorTest& t) { t.answers = {platform::MsgYes}, t.Press(17); },
       "MyShow1.css"},
      {"edit, another show loaded", "MyShow1.css", "EMPTY",
       [](EditorTest& t) {
         // The show being edited has slides, so loading another one asks first and needs a Yes.
         // "Second.css" is then active until Cancel brings "MyShow1.css" back.
         t.answers = {platform::MsgYes};
         forms::SetModalResponder([](forms::Form& f) {
           auto& load = static_cast<dialogs::cload&>(f);
           load.Text1->setText(QStringLiteral("Second"));
           load.SSCommand1->click();
         });
         t.Press(18);
         forms::SetModalResponder(nullptr);
       },
       "MyShow1.css"},
      // A show deleted meanwhile is no choice to go back to: as after a delete on the title screen.
      {"edit, the chosen show deleted", "MyShow1.css", "EMPTY", [&](EditorTest& t) { deleteFile(t, "MyShow1.css"); },
       "EMPTY"},
      {"edit, another show deleted", "MyShow1.css", "EMPTY", [&](EditorTest& t) { deleteFile(t, "Second.css"); },
       "MyShow1.css"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Written anew for each case, because the delete cases remove one of the two files.
    WriteShow(QStringLiteral("MyShow1.css"), 2);
    WriteShow(QStringLiteral("Second.css"), 3);
    delete editor.data();
    Open(QString::fromLatin1(c.active), QString::fromLatin1(c.saved));
    c.meanwhile(*this);
    Press(23);
    EXPECT_EQ(ActiveName(), QString::fromLatin1(c.activeAfter));
    EXPECT_FALSE(forms::Hub().EditorOpen);
    EXPECT_TRUE(!editor || editor->IsUnloading());
  }
}

TEST_F(EditorTest, TheHelpLineExplainsWhatTheMouseIsOver) {
  OpenShow(3);
  // Written out here, not taken from the editor's own table: a text changed there shows.
  const char* const buttonTexts[24] = {
      "Click here to change slide show settings",
      "Click here to create a custom border that will be displayed around each picture",
      "Click here to view the current picture",
      "Click here to play the current audio file",
      "Click here to print a slide show data sheet",
      "Click here to view vuemont's help file",
      "Click here to select a new picture",
      "Click here to edit the picture's description",
      "Click here to edit the picture's delay",
      "Click here to edit the picture's video effect and speed",
      "Click here to select an audio file to be played when the picture is displayed",
      "Click here to switch between audio looping on or off",
      "Click here to add pictures to slide show",
      "Click here to delete the current highlighted picture",
      "Click here to insert a new picture before the current row",
      "Click here to swap the current picture's position with another",
      "Click here to preview the current picture in full screen",
      "Click here to reset the current slide show and start over",
      "Click here to load a previously saved slide show",
      "Click here to save the current slide show",
      "Click here to save the current slide show and exit",
      "Click here to delete a previously saved slide show",
      "Click here to test the current slide show in full screen",
      "Click here to exit back to the title screen",
  };
  const char* const cellTexts[7] = {
      "This is the picture's file path",
      "This is the picture's description that will be displayed during the slide show",
      "This is how long in seconds the picture will be displayed",
      "This is the picture's video effect that will be used when the picture is displayed",
      "This is the speed of the picture's video effect",
      "This is the audio file path that will be played when the picture is shown",
      "This shows you if the audio file will loop or only play once when it is played",
  };
  struct Case {
    std::string what;
    QWidget* over;
    QString text;
  };
  std::vector<Case> cases;
  for (int i = 0; i < 24; ++i) cases.push_back({"button " + std::to_string(i), Button(i), buttonTexts[i]});
  for (int column = 0; column < 7; ++column)
    cases.push_back({"cell of column " + std::to_string(column), Cell(1, column), cellTexts[column]});
  // Row 9 is empty in a show of 3 slides, yet its cells are still explained: the help goes by
  // column alone.
  cases.push_back({"loop cell of another row", Cell(9, 6), cellTexts[6]});
  // The order matters here. The scroll bar and the Pos label leave the line as it is, so they must
  // come straight after the file label, whose text they are expected to keep.
  const std::vector<Case> others = {
      {"button 24", Button(24),
       "Click here to choose effects for RANDOM VUEMONT and RANDOM EFFECT used by CUSTOM vuemont."},
      {"row number", editor->Label1(72), "This shows the picture's sequence when it will be displayed during the slide show"},
      {"count label", editor->FXLabel1, "This shows how many pictures are currently in the slide show"},
      {"file label", editor->FXLabel2, "This shows the filename for the current slide show"},
      {"scroll bar", editor->VScroll1, "This shows the filename for the current slide show"},  // unchanged
      {"Pos", editor->FXLabel3, "This shows the filename for the current slide show"},         // unchanged
      {"bare form", editor, " "},
  };
  cases.insert(cases.end(), others.begin(), others.end());
  for (const Case& c : cases) {
    // The middle of the form could lie on a child widget, so a fixed point on bare ground is used
    // for the form itself.
    const QPoint at = c.over == editor ? QPoint(123, 310) : c.over->rect().center();  // between two buttons
    QTest::mouseMove(c.over, at);
    // Lets the mouse move reach the widgets before the line is read.
    QApplication::processEvents();
    EXPECT_EQ(editor->Label2->text(), c.text) << c.what;
  }
  // A disabled button has no help of its own; enabled again, it has.
  for (const bool enabled : {false, true}) {
    editor->SSCommand1(17)->setEnabled(enabled);
    // The pointer visits button 18 first, so that going to the bare form is a real move even if it
    // already rested there. The form then blanks the line, and a disabled button 17 has to leave
    // it blank.
    QTest::mouseMove(Button(18), Button(18)->rect().center());
    QTest::mouseMove(editor, QPoint(123, 310));
    QTest::mouseMove(Button(17), Button(17)->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(editor->Label2->text(), enabled ? QString(buttonTexts[17]) : QString(" ")) << enabled;
  }
}

// The kind of sound follows the extension in upper or lower case. "Sound Off" in either spelling,
// an empty path and a name without one of the two extensions count as no sound.
TEST_F(EditorTest, PlayingAudioStartsTheSlidesSoundOrSaysThereIsNone) {
  OpenShow(3);
  struct Case {
    QString audio;
    bool plays;
    int kind;
  };
  const Case cases[] = {
      {QStringLiteral("/sounds/Surf.wav"), true, controls::FxSnd::WaveAudio},
      {QStringLiteral("/sounds/Tune.Mid"), true, controls::FxSnd::Midi},
      {QStringLiteral("Sound Off"), false, 0},
      {QStringLiteral("sound off"), false, 0},
      {QString(), false, 0},
      {QStringLiteral("a.w"), false, 0},
  };
  for (const Case& c : cases) {
    messages.clear();
    Slides()[1].AudioPath = c.audio;
    Press(3);
    if (c.plays) {
      EXPECT_TRUE(messages.empty()) << c.audio.toStdString();
      EXPECT_EQ(editor->FXSnd1->fileName(), c.audio) << "the path plays as stored";
      EXPECT_EQ(editor->FXSnd1->deviceKind(), c.kind);
      // Slide 1 is made with its loop on, as the "Yes" in the grid shows, but the button still
      // plays the sound once.
      EXPECT_FALSE(editor->FXSnd1->loop());
    } else {
      ASSERT_EQ(messages.size(), 1u) << c.audio.toStdString();
      EXPECT_EQ(messages[0].text, QStringLiteral("No Audio File!"));
      EXPECT_EQ(messages[0].title, QStringLiteral("Audio (.wav, .mid)"));
      // The first silent case runs right after "Tune.Mid", so an empty name shows that the press
      // dropped the earlier sound before looking at the new path.
      EXPECT_EQ(editor->FXSnd1->fileName(), QString()) << "every click stops the sound first";
    }
  }
}

TEST_F(EditorTest, EscNeitherClosesTheEditorNorLosesTheShow) {
  OpenShow(3);
  // Key presses depend on the focus, which a window has only once it is active.
  ASSERT_TRUE(test::WaitFor("the editor active", 10, [&] { return editor->isActiveWindow(); }));
  test::ExpectEscKeepsEditorOpen(editor, {{"the window", editor.data()},
                                          {"Cancel", Button(23)},
                                          {"a grid cell", Cell(1, 1)},
                                          {"the scroll bar", editor->VScroll1}});
  EXPECT_EQ(Slides().SlideCount, 3);
}

TEST_F(EditorTest, TheKeyboardMovesTheCurrentSlideThroughTheGridAndEnterOpensTheColumnsCommand) {
  OpenShow(25);
  ASSERT_TRUE(test::WaitFor("the editor active", 10, [&] { return editor->isActiveWindow(); }));
  Cell(0, 1)->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), Cell(0, 1)) << "a grid cell takes the focus";
  struct Step {
    Qt::Key key;
    int slide, first, row, column;  // afterwards: current slide, first shown, highlighted row, focused column
  };
  // In each step the row is the slide less the first one shown. Page Down moves both by 10 up to
  // their limits: from slide 11 it goes to 21, but the view stops at 25 - 9 = 16, which gives row
  // 5; once more, and slide 31 is held at 25, in row 9. At the ends of the grid an arrow key
  // changes nothing.
  const Step steps[] = {
      {Qt::Key_Down, 2, 1, 1, 1},      {Qt::Key_Up, 1, 1, 0, 1},        {Qt::Key_Up, 1, 1, 0, 1},
      {Qt::Key_PageDown, 11, 11, 0, 1}, {Qt::Key_PageDown, 21, 16, 5, 1}, {Qt::Key_PageDown, 25, 16, 9, 1},
      {Qt::Key_Down, 25, 16, 9, 1},    {Qt::Key_PageUp, 15, 6, 9, 1},    {Qt::Key_Home, 1, 1, 0, 1},
      {Qt::Key_End, 25, 16, 9, 1},     {Qt::Key_Up, 24, 16, 8, 1},       {Qt::Key_Right, 24, 16, 8, 2},
      {Qt::Key_Left, 24, 16, 8, 1},    {Qt::Key_Left, 24, 16, 8, 0},     {Qt::Key_Left, 24, 16, 8, 0},
  };
  for (const Step& s : steps) {
    // Keys go to whichever cell has the focus, so a step that loses the focus also breaks the
    // steps after it.
    QTest::keyClick(QApplication::focusWidget(), s.key);
    // The step number is the distance from the start of the array, which works only because s
    // refers to the array's own element.
    SCOPED_TRACE(::testing::Message() << "step " << (&s - steps));
    EXPECT_EQ(View().CurrentSlide, s.slide);
    EXPECT_EQ(View().FirstVisible, s.first);
    EXPECT_EQ(editor->VScroll1->value(), s.first);
    EXPECT_EQ(View().HighlightedRow, s.row);
    EXPECT_EQ(SelectedRows(), std::vector<int>{s.row});
    EXPECT_EQ(QApplication::focusWidget(), Cell(s.row, s.column)) << "the focus follows the current slide";
  }
  EXPECT_EQ(Cell(8, 1)->CellText(), QStringLiteral("Slide 24"));

  // Enter runs the command of the focused column, as a double click does.
  struct Command {
    int column;
    const char* dialog;
  };
  // The walk above ended on row 8 with the view at 16, so these commands must all run for slide
  // 24.
  for (const Command& c : {Command{1, "desc_2"}, Command{2, "delays"}, Command{5, "wav"}}) {
    QString opened;
    int slide = 0;
    forms::SetModalResponder([&](forms::Form& f) {
      opened = f.objectName();
      slide = View().CurrentSlide;
      f.Unload();
    });
    Cell(8, c.column)->setFocus();
    QTest::keyClick(Cell(8, c.column), Qt::Key_Return);
    forms::SetModalResponder(nullptr);
    EXPECT_EQ(opened, QString::fromLatin1(c.dialog)) << c.column;
    EXPECT_EQ(slide, 24) << c.column;
  }
  const int loop = Slides()[24].AudioLoop;
  Cell(8, 6)->setFocus();
  // The keypad's Enter is a different key code from Return, which was used above; both have to
  // work.
  QTest::keyClick(Cell(8, 6), Qt::Key_Enter);
  EXPECT_NE(Slides()[24].AudioLoop, loop) << "Enter on the loop column toggles it";

  // Tab leaves the grid for its scroll bar, whose keys scroll the grid and keep the focus there.
  QTest::keyClick(Cell(8, 6), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), editor->VScroll1);
  QTest::keyClick(editor->VScroll1, Qt::Key_Up);
  // One step up moves the view from 16 to 15 while row 8 stays highlighted, so the current slide
  // becomes 15 + 8 = 23.
  EXPECT_EQ(View().FirstVisible, 15);
  EXPECT_EQ(View().CurrentSlide, 23);
  EXPECT_EQ(QApplication::focusWidget(), editor->VScroll1);
  QTest::keyClick(editor->VScroll1, Qt::Key_Tab, Qt::ShiftModifier);
  // The grid takes the focus back in column 6, where Tab left it, on the row of the current slide.
  EXPECT_EQ(QApplication::focusWidget(), Cell(8, 6)) << "back into the grid on the current slide";
}

TEST_F(EditorTest, LongNamesAndPathsAreShortenedInTheMiddleAndKeepTheirEnds) {
  WriteShow(QStringLiteral("THAILANDGRAN.css"), 1);
  Open(QStringLiteral("THAILANDGRAN.css"));
  const QString caption = editor->FXLabel2->caption();
  // The caption may be broken over several lines. Joined again it has to be complete, and below
  // each line by itself has to fit the label's width.
  EXPECT_EQ(QString(caption).remove(QLatin1Char('\n')), QStringLiteral("File=THAILANDGRAN.CSS")) << "a 12-letter name whole";
  const QFontMetrics labelFont(editor->FXLabel2->font());
  for (const QString& line : caption.split(QLatin1Char('\n')))
    EXPECT_LE(labelFont.horizontalAdvance(line), editor->FXLabel2->width()) << line.toStdString();

  // Path cells: the file name and its extension stay whole, the middle goes.
  Slides()[1].PicturePath = QStringLiteral("/home/ann/Pictures/Holiday/Beach/pal8.bmp");
  Slides()[1].AudioPath = QStringLiteral("/home/ann/Music/Sounds of the sea/waves.wav");
  // The paths were set directly in memory, so the cells show them only after a refresh.
  editor->RefreshGrid();
  for (int column : {0, 5}) {
    editors::GridCell* cell = Cell(0, column);
    const QString shown = cell->text();
    // The slash belongs to the expected ending, which proves that the file name was not cut at its
    // front.
    const QString file = column == 0 ? QStringLiteral("/pal8.bmp") : QStringLiteral("/waves.wav");
    EXPECT_TRUE(shown.endsWith(file)) << shown.toStdString();
    EXPECT_LE(cell->fontMetrics().horizontalAdvance(shown), cell->contentsRect().width()) << shown.toStdString();
    EXPECT_EQ(cell->toolTip(), cell->CellText()) << "the whole text beside the shortened one";
  }
}
