// The show arithmetic of adding pictures, the delay box, and the dialogs that edit one field of
// the current slide: delay, place (swap) and description.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "SlideFixture.h"
#include "controls/FxLabel.h"
#include "editors/custom/ButtonState.h"
#include "options/DelayBox.h"
#include "editors/custom/SlideEdits.h"
#include "editors/custom/Swap.h"
#include "editors/custom/delays.h"
#include "editors/custom/desc.h"
#include "editors/custom/desc_2.h"
#include "previews/AutoPreviews.h"

namespace vp::dialogs {
namespace {

using test::SameSlide;
using Slides = test::SlideDialogTest;

// ---- adding slides -------------------------------------------------------------------------

struct AddCase {
  // Label shown by SCOPED_TRACE when a row fails.
  const char* what;
  int count;        // slides before
  int before;       // 0 appends
  int added;        // new pictures
  AddedRange range; // the new slides
  std::vector<int> order;  // afterwards: old slide numbers, 0 for a new one
};

TEST_F(Slides, PicturesAreAppendedOrInsertedWithEveryOldSlideKeepingItsFields) {
  // `order` lists the show afterwards. With two pictures before slide 4 of 6, slides 1 to 3 stay,
  // places 4 and 5 are new, and the old 4, 5 and 6 move to places 6, 7 and 8. The returned range
  // names the new places, here {4, 5}.
  const AddCase cases[] = {
      {"3 onto 5", 5, 0, 3, {6, 8}, {1, 2, 3, 4, 5, 0, 0, 0}},
      {"2 before slide 4 of 6", 6, 4, 2, {4, 5}, {1, 2, 3, 0, 0, 4, 5, 6}},
      {"1 before the first", 2, 1, 1, {1, 1}, {0, 1, 2}},
      {"1 before the last", 3, 3, 1, {3, 3}, {1, 2, 0, 3}},
      {"2 into an empty show", 0, 0, 2, {1, 2}, {0, 0}},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.what);
    MakeShow(c.count);
    QStringList paths;
    for (int i = 0; i < c.added; ++i) paths << QStringLiteral("/new/picture%1.jpg").arg(i);
    // The last two arguments are the delay and the speed given to each new slide. Unusual values
    // are used, so a field filled from elsewhere would be noticed.
    const AddedRange range = AddPictureSlides(showdata::CurrentSlideList(), paths, c.before, 17, 3);
    EXPECT_EQ(range.First, c.range.First);
    EXPECT_EQ(range.Last, c.range.Last);
    ASSERT_EQ(showdata::CurrentSlideList().SlideCount, int(c.order.size()));
    // Index of the next new picture. It moves on just at places marked 0, so the paths must turn
    // up in the order in which they were passed.
    int fresh = 0;
    for (int n = 1; n <= int(c.order.size()); ++n) {
      const showdata::Slide& s = SlideAt(n);
      // An old slide is compared in full with the one made under its former number, which catches
      // fields left behind by the shift.
      if (c.order[n - 1] != 0) {
        EXPECT_TRUE(SameSlide(s, Numbered(c.order[n - 1]))) << "slide " << n << " should be old slide " << c.order[n - 1];
        continue;
      }
      EXPECT_EQ(s.PicturePath, paths[fresh++]) << "new slides keep the order of the files";
      EXPECT_EQ(s.Description, "");
      EXPECT_EQ(s.Delay, 17);
      EXPECT_EQ(s.Effect, 0);
      EXPECT_EQ(s.Speed, 3);
      EXPECT_EQ(s.AudioPath, "");
      EXPECT_EQ(s.AudioLoop, 0);
    }
  }
}

TEST_F(Slides, AShowNeverGrowsBeyondSixteenBitSlideNumbers) {
  // Leaves room for two slides. Three pictures are offered, so the first two go in and the third
  // is dropped.
  MakeShow(showdata::SlideList::MaxSlides - 2);
  const AddedRange range = AddPictureSlides(showdata::CurrentSlideList(), {"/a.jpg", "/b.jpg", "/c.jpg"}, 0, 10, 0);
  EXPECT_EQ(range.Count(), 2);
  EXPECT_EQ(showdata::CurrentSlideList().SlideCount, showdata::SlideList::MaxSlides);
  // With the show full, an insertion before slide 1 returns an empty range. It must not have
  // shifted anything either, which the next line checks on slide 1.
  EXPECT_FALSE(AddPictureSlides(showdata::CurrentSlideList(), {"/d.jpg"}, 1, 10, 0).Any());
  EXPECT_EQ(SlideAt(1).PicturePath, Numbered(1).PicturePath);
}

// ---- the delay box ---------------------------------------------------------------------------

class DelayBoxTest : public Slides {
 protected:
  // Puts a delay box in a window of its own, without any dialog around it.
  void SetUp() override {
    Slides::SetUp();
    window = std::make_unique<QWidget>();
    box = new DelayBox(window.get(), {0, 0, 40, 24}, {40, 0, 16, 24});
    window->show();
    window->activateWindow();
    // The limits are applied when the focus leaves the box, and focus moves need an active window,
    // so the tests can't go on without one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << "the test window did not become active";
  }
  std::unique_ptr<QWidget> window;
  DelayBox* box;
};

TEST_F(DelayBoxTest, TypingBuildsTheNumberAndTheLimitsOfFourTo999ApplyWhenTheBoxIsLeft) {
  // Builds an action that replaces the whole content key by key. The returned lambda keeps just
  // the pointer to the keys, which is fine for string literals.
  const auto typeOver = [](const char* keys) {
    return [keys](QLineEdit* t) {
      t->selectAll();
      QTest::keyClicks(t, keys);
    };
  };
  // Three readings per case: the text while typing, the text after leaving, and the value. Typing
  // "2" shows "2" until the focus goes and "4" afterwards, yet Value() gives 4 from the start, so
  // a dialog that reads it early still gets a delay within the limits. SetValue() limits at once:
  // 5000 shows as "999" with the focus still in the box.
  struct Case {
    const char* what;
    int start;
    std::function<void(QLineEdit*)> act;
    QString typed;  // the box while the user is in it
    QString left;   // once the focus has gone to the next control
    int value;      // what the dialog reads, at any time
  } cases[] = {
      {"12 typed over the whole content", 15, typeOver("12"), "12", "12", 12},
      {"20 typed over the whole content", 15, typeOver("20"), "20", "20", 20},
      {"39 typed over the whole content", 15, typeOver("39"), "39", "39", 39},
      {"the digit 2 typed over the whole content", 15, typeOver("2"), "2", "4", 4},
      {"the whole content deleted", 15, [](QLineEdit* t) { t->selectAll(); QTest::keyClick(t, Qt::Key_Backspace); },
       "", "4", 4},
      {"the Delete key before the first digit", 15, [](QLineEdit* t) { t->home(false); QTest::keyClick(t, Qt::Key_Delete); },
       "5", "5", 5},
      {"the whole content deleted with Delete", 15, [](QLineEdit* t) { t->selectAll(); QTest::keyClick(t, Qt::Key_Delete); },
       "", "4", 4},
      {"letters typed", 15, [](QLineEdit* t) { t->end(false); QTest::keyClicks(t, "a-x "); }, "15", "15", 15},
      {"a digit typed after the number", 15, [](QLineEdit* t) { t->end(false); QTest::keyClicks(t, "0"); }, "150", "150", 150},
      {"no fourth digit", 150, [](QLineEdit* t) { t->end(false); QTest::keyClicks(t, "7"); }, "150", "150", 150},
      {"letters pasted in", 15, [](QLineEdit* t) { t->end(false); t->insert("z9"); }, "15", "15", 15},
      {"a stored delay above the limit", 15, [this](QLineEdit*) { box->SetValue(5000); }, "999", "999", 999},
      {"a stored delay below it", 15, [this](QLineEdit*) { box->SetValue(1); }, "4", "4", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    box->SetValue(c.start);
    // The focus has to be in the box first, or moving it away further down would not count as
    // leaving.
    box->Text1->setFocus();
    c.act(box->Text1);
    EXPECT_EQ(box->Text1->text(), c.typed);
    EXPECT_EQ(box->Value(), c.value);
    // Leaving the box is what writes the limited number back, so the typed text had to be checked
    // before this line.
    box->VScroll1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(box->Text1->text(), c.left);
  }
}

// Clicks on the spinner's arrows are imitated with slider actions on the scroll bar.
TEST_F(DelayBoxTest, TheSpinnerAddsOrTakesASecondWithinTheLimitsAndReturnsToRest) {
  struct Case {
    int start;
    QAbstractSlider::SliderAction arrow;
    QString result;
  } cases[] = {
      {15, QAbstractSlider::SliderSingleStepSub, "16"},  // the up arrow of a vertical bar
      {15, QAbstractSlider::SliderSingleStepAdd, "14"},
      {999, QAbstractSlider::SliderSingleStepSub, "999"},
      {4, QAbstractSlider::SliderSingleStepAdd, "4"},
      {15, QAbstractSlider::SliderPageStepSub, "16"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    box->SetValue(c.start);
    // Takes the focus away from the box, so the last check shows that the spinner hands it back.
    box->VScroll1->setFocus();
    box->VScroll1->triggerAction(c.arrow);
    EXPECT_EQ(box->Text1->text(), c.result);
    // The bar carries no number of its own. It goes back to its resting value after a step, which
    // leaves it room to move either way next time.
    EXPECT_EQ(box->VScroll1->value(), DelayBox::kSpinnerRest);
    EXPECT_TRUE(box->Text1->hasFocus()) << "the focus goes back to the box";
  }
}

// ---- delays ----------------------------------------------------------------------------------

TEST_F(Slides, TheDelayDialogSetsTheCurrentSlideOrEverySlide) {
  // The same steps with and without the "copy to all" box ticked.
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "copy to all" : "current slide");
    MakeShow(4);
    QString shownDelay, shownPath;
    // The locals are captured by reference; this works because the dialog runs, and the responder
    // is called, inside Run() below.
    respond = [&](forms::Form& f) {
      auto& d = static_cast<delays&>(f);
      shownDelay = d.Text1->text();
      shownPath = d.Label1->accessibleName();
      d.Text1->setText("30");
      d.Check1->setChecked(all);
      d.SSCommand1(0)->click();
    };
    // Opens on slide 2, whose stored delay of 12 should be in the box at the start.
    forms::Modal<delays> dialog(nullptr, 2);
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(shownDelay, "12");
    EXPECT_EQ(shownPath, Numbered(2).PicturePath);
    // The condition reads as (all || n == 2): slide 2 gets 30 in both rounds, the others just when
    // copying to all.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(SlideAt(n).Delay, all || n == 2 ? 30 : Numbered(n).Delay) << n;
    // The dialog reports which columns it changed; a new delay must not mark the description as
    // changed.
    EXPECT_TRUE(dialog->Changes.Has(SlideColumn::Delay));
    EXPECT_FALSE(dialog->Changes.Has(SlideColumn::Description));
  }
}

// ---- Swap ------------------------------------------------------------------------------------

class SwapTest : public Slides {
 protected:
  // Opens the swap dialog on `current`, chooses list row `row` (-1: none) and presses `button`.
  Swap* Run(int current, int row, int button) {
    // Copies the arguments because the function is kept in the fixture's `respond`, which outlives
    // this call.
    respond = [=, this](forms::Form& f) {
      auto& s = static_cast<Swap&>(f);
      // State and colour are read before a row is chosen and again after the click, so a test can
      // compare the two.
      swapEnabledAtFirst = s.SSCommand1(0)->isEnabled();
      swapColourAtFirst = ButtonTextColour(s.SSCommand1(0));
      for (int i = 0; i < s.List1->count(); ++i) items << s.List1->item(i)->text();
      current_ = s.Label2->accessibleName();
      if (row >= 0) {
        // A real click in the list, so the button has to react to the user's choice as it would in
        // use. List row 0 is slide 1.
        QTest::mouseClick(s.List1->viewport(), Qt::LeftButton, {}, s.List1->visualItemRect(s.List1->item(row)).center());
        swapEnabledAfterClick = s.SSCommand1(0)->isEnabled();
        swapColourAfterClick = ButtonTextColour(s.SSCommand1(0));
      }
      s.SSCommand1(button)->click();
    };
    // Kept in the fixture, so the returned pointer stays valid until the next Run() replaces the
    // dialog or the test ends.
    dialog = std::make_unique<forms::Modal<Swap>>(nullptr, current);
    EXPECT_TRUE(dialog->Run());
    return dialog->get();
  }
  std::unique_ptr<forms::Modal<Swap>> dialog;
  // Run() adds to this list without clearing it, so a test that counts the entries may call Run()
  // just once.
  QStringList items;
  QString current_;
  // Each starts as the opposite of what the swap test expects, so a responder that was never
  // called can't pass for success.
  bool swapEnabledAtFirst = true, swapEnabledAfterClick = false;
  QColor swapColourAtFirst, swapColourAfterClick;
};

TEST_F(SwapTest, TheCurrentSlideAndTheChosenOneExchangeAllSevenFields) {
  MakeShow(6);
  // Current slide 2, list row 4, which is slide 5, and button 0, which swaps.
  Swap* s = Run(2, 4, 0);
  EXPECT_FALSE(swapEnabledAtFirst);
  EXPECT_EQ(swapColourAtFirst, kGreyText);
  EXPECT_TRUE(swapEnabledAfterClick);
  EXPECT_EQ(swapColourAfterClick, kDarkBlueText);
  EXPECT_TRUE(SameSlide(SlideAt(2), Numbered(5)));
  EXPECT_TRUE(SameSlide(SlideAt(5), Numbered(2)));
  for (int n : {1, 3, 4, 6}) EXPECT_TRUE(SameSlide(SlideAt(n), Numbered(n))) << n;
  EXPECT_EQ(s->SwappedWith, 5);
  EXPECT_TRUE(s->Changes.Grid);
  ASSERT_EQ(items.size(), 6);
  // An entry is the slide's number with its leading blank, the picture path and the description.
  EXPECT_EQ(items[2], " 3 /pictures/slide3.jpg Slide 3");
  EXPECT_EQ(current_, " 2 /pictures/slide2.jpg");
}

TEST_F(SwapTest, ChoosingTheCurrentSlideNothingOrCancelChangesNothing) {
  struct Case {
    const char* what;
    // Button 0 swaps and button 1 cancels. In the first row the current slide is 3 and list row 2
    // is slide 3 as well, so pressing swap there must leave the show alone and report no change.
    int row, button;
  } cases[] = {{"the current slide itself", 2, 0}, {"nothing chosen", -1, 1}, {"cancel", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeShow(4);
    Swap* s = Run(3, c.row, c.button);
    if (c.row < 0) {
      EXPECT_FALSE(swapEnabledAtFirst) << "nothing to swap with before a slide is chosen";
    }
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(SameSlide(SlideAt(n), Numbered(n))) << n;
    EXPECT_FALSE(s->Changes.Any());
  }
}

// ---- desc and desc_2 -------------------------------------------------------------------------

class DescriptionTest : public Slides {
 protected:
  void SetUp() override {
    Slides::SetUp();
    // This memory is global and would otherwise carry over from one test to the next.
    previews::AutoPreviews() = previews::AutoPreviewMemory();
  }
};

TEST_F(DescriptionTest, NewSlidesAreDescribedOneAfterTheOther) {
  MakeShow(8);
  struct Seen {
    QString counter, path, step;
  };
  std::vector<Seen> seen;
  respond = [&](forms::Form& f) {
    auto& d = static_cast<desc&>(f);
    // Each Enter stores the text and moves on to the next slide, so counter, path and button text
    // are noted before typing.
    for (const char* text : {"Sunset", "Harbour", "Lighthouse"}) {
      seen.push_back({d.Label1->text(), d.FXLabel2->accessibleName(), d.SSCommand1(1)->text()});
      d.Text1->setText(text);
      QTest::keyClick(d.Text1, Qt::Key_Return);  // Enter acts as the step button
    }
  };
  // Slides 6 to 8 of 8 are the new ones. The counter runs within that range, so slide 6 reads as 1
  // of 3.
  forms::Modal<desc> dialog(nullptr, AddedRange{6, 8});
  ASSERT_TRUE(dialog.Run());
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].counter, "Editing  1 /  3");
  EXPECT_EQ(seen[0].path, Numbered(6).PicturePath);
  EXPECT_EQ(seen[0].step, "&Next");
  EXPECT_EQ(seen[2].counter, "Editing  3 /  3");
  EXPECT_EQ(seen[2].path, Numbered(8).PicturePath);
  // On the last slide of the range the step button changes from "&Next" to "Ok", and pressing it
  // closes the dialog.
  EXPECT_EQ(seen[2].step, "Ok");
  EXPECT_TRUE(dialog->IsUnloading()) << "the last step closes the dialog";
  EXPECT_EQ(SlideAt(6).Description, "Sunset");
  EXPECT_EQ(SlideAt(7).Description, "Harbour");
  EXPECT_EQ(SlideAt(8).Description, "Lighthouse");
  // The neighbour just before the range must keep its text.
  EXPECT_EQ(SlideAt(5).Description, Numbered(5).Description);
  EXPECT_TRUE(dialog->Changes.Has(SlideColumn::Description));
}

TEST_F(DescriptionTest, ASingleNewSlideReadsOkFromTheStart) {
  MakeShow(3);
  QString step, counter;
  respond = [&](forms::Form& f) {
    auto& d = static_cast<desc&>(f);
    step = d.SSCommand1(1)->text();
    counter = d.Label1->text();
    // Button 2 is Cancel; the labels have been read by then, so nothing needs to be stored.
    d.SSCommand1(2)->click();
  };
  forms::Modal<desc> dialog(nullptr, AddedRange{3, 3});
  ASSERT_TRUE(dialog.Run());
  EXPECT_EQ(step, "Ok");
  EXPECT_EQ(counter, "Editing  1 /  1");
}

TEST_F(DescriptionTest, CancelKeepsWhatWasStoredAndCopyToAllCoversTheWholeShow) {
  struct Case {
    const char* what;
    int lastButton;
    std::vector<QString> expected;  // slides 1..5
  } cases[] = {
      {"cancel after one step", 2, {"Slide 1", "Slide 2", "Slide 3", "first new", "Slide 5"}},
      {"copy to all", 3, {"for all", "for all", "for all", "for all", "for all"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeShow(5);
    respond = [&](forms::Form& f) {
      auto& d = static_cast<desc&>(f);
      d.Text1->setText("first new");
      d.SSCommand1(1)->click();
      d.Text1->setText("for all");
      d.SSCommand1(c.lastButton)->click();
    };
    forms::Modal<desc> dialog(nullptr, AddedRange{4, 5});
    ASSERT_TRUE(dialog.Run());
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(SlideAt(n).Description, c.expected[n - 1]) << n;
    // Holds after Cancel as well, since one description was stored before it; the grid has
    // something to redraw.
    EXPECT_TRUE(dialog->Changes.Has(SlideColumn::Description));
  }
}

TEST_F(DescriptionTest, TheCurrentDescriptionIsEditedKeptOrCopiedToAll) {
  struct Case {
    const char* what;
    std::function<void(desc_2&)> act;
    std::vector<QString> expected;  // slides 1..3
  } cases[] = {
      {"ok", [](desc_2& d) { d.SSCommand1(1)->click(); }, {"Slide 1", "Edited", "Slide 3"}},
      {"enter", [](desc_2& d) { QTest::keyClick(d.Text1, Qt::Key_Enter); }, {"Slide 1", "Edited", "Slide 3"}},
      {"cancel", [](desc_2& d) { d.SSCommand1(2)->click(); }, {"Slide 1", "Slide 2", "Slide 3"}},
      // Esc throws nothing typed away: over a text it does nothing, the dialog stays for Ok.
      {"esc over the text, then ok",
       [](desc_2& d) {
         // Sent to the box and then to the dialog itself, because Esc must not close it from
         // either place while there is text.
         QTest::keyClick(d.Text1, Qt::Key_Escape);
         QTest::keyClick(&d, Qt::Key_Escape);
         EXPECT_FALSE(d.IsUnloading());
         d.SSCommand1(1)->click();
       },
       {"Slide 1", "Edited", "Slide 3"}},
      {"esc on an empty box cancels",
       [](desc_2& d) {
         d.Text1->clear();
         QTest::keyClick(d.Text1, Qt::Key_Escape);
       },
       {"Slide 1", "Slide 2", "Slide 3"}},
      {"copy to all", [](desc_2& d) { d.SSCommand1(3)->click(); }, {"Edited", "Edited", "Edited"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeShow(3);
    QString before;
    respond = [&](forms::Form& f) {
      auto& d = static_cast<desc_2&>(f);
      // Read before the box is overwritten, to show that the dialog opened with the stored text of
      // slide 2.
      before = d.Text1->text();
      d.Text1->setText("Edited");
      c.act(d);
    };
    forms::Modal<desc_2> dialog(nullptr, 2);
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(before, "Slide 2");
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(SlideAt(n).Description, c.expected[n - 1]) << n;
  }
}

TEST_F(DescriptionTest, EscOverATypedDescriptionOfANewSlideKeepsItAndOnAnEmptyBoxCancels) {
  MakeShow(4);
  bool openAfterEsc = false;
  respond = [&](forms::Form& f) {
    auto& d = static_cast<desc&>(f);
    d.Text1->setText("typed");
    QTest::keyClick(d.Text1, Qt::Key_Escape);
    // Noted here because the second Esc closes the dialog; after Run() the difference could no
    // longer be seen.
    openAfterEsc = !d.IsUnloading() && d.Text1->text() == "typed";
    QTest::keyClick(d.Text1, Qt::Key_Return);  // stored; the next slide's box is empty
    QTest::keyClick(d.Text1, Qt::Key_Escape);
  };
  forms::Modal<desc> dialog(nullptr, AddedRange{3, 4});
  ASSERT_TRUE(dialog.Run());
  EXPECT_TRUE(openAfterEsc);
  EXPECT_TRUE(dialog->IsUnloading()) << "Esc on the empty box is Cancel";
  EXPECT_EQ(SlideAt(3).Description, "typed");
  // Slide 4 had a stored description although its box came up empty, so Cancel must leave that
  // text and not store the empty one.
  EXPECT_EQ(SlideAt(4).Description, Numbered(4).Description);
}

}  // namespace
}  // namespace vp::dialogs
