// The effect selection and the effect chooser, driven on the offscreen platform as a person
// would: their grids and lists, the previews they run and what they leave on disk.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "QtPrinters.h"
#include "DialogFixture.h"
#include "Sandbox.h"
#include "Waits.h"
#include "controls/FxImage.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "editors/custom/effects.h"
#include "options/frmEffects.h"
#include "forms/Controls.h"
#include "forms/HubFlags.h"
#include "forms/Waits.h"
#include "platform/MessageBox.h"
#include "platform/ScreenMetrics.h"
#include "showdata/EffectCatalogue.h"
#include "showdata/EffectSelection.h"
#include "showdata/Random.h"

using namespace vp;
using dialogs::effects;
using dialogs::frmEffects;

namespace {

// The upper limit for a wait on a dialog opening or going away. The Preview test allows a longer
// 20 seconds of its own, because there a whole transition has to play.
constexpr double kDeadlineSeconds = 10;

// A fresh program folder and settings file for each test; messages answered and kept.
class EffectDialogTest : public test::DialogTest {
 protected:
  // The base set-up runs first because Folder() takes its path from the current settings, which
  // must be this test's own before a folder is made from them.
  void SetUp() override {
    test::DialogTest::SetUp();
    QDir().mkpath(Folder());
  }
  // The empty function takes away any random source a test put in, so that a lambda holding
  // references to that test's locals can't be called after they are gone.
  void TearDown() override {
    showdata::SetRandomSource({});
    test::DialogTest::TearDown();
  }
  QString Folder() const { return core::CurrentSettings().ProgramFolder; }
  // The name is appended without a separator, so ProgramFolder has to end in one.
  QString SelectionFile() const { return Folder() + "vmplay52.eff"; }

  // A selection file with every effect on except those given.
  void WriteSelectionWithout(std::initializer_list<int> off) {
    QByteArray data;
    // Effect i goes on line i as space, digit, space, CR, LF. Leaving out effect 2, for example,
    // starts the file with " 1 \r\n 0 \r\n 1 \r\n".
    for (int i = 1; i <= showdata::EffectCount; ++i) data += std::find(off.begin(), off.end(), i) != off.end() ? " 0 \r\n" : " 1 \r\n";
    sandbox->Write(SelectionFile(), data);
  }
  // Line i of the selection file, as a number.
  std::vector<int> SelectionOnDisk() const {
    // The filler at index 0 lets values[i] stand for effect i, so a complete file of 113 lines
    // gives a vector of 114, the size the tests below ask for.
    std::vector<int> values{0};
    // Splitting at the line feed leaves a CR on each line and an empty piece after the last one.
    // Trimming removes the first and the blank check drops the second, which would otherwise count
    // as one more effect.
    for (const QByteArray& line : test::Sandbox::Read(SelectionFile()).split('\n'))
      if (!line.trimmed().isEmpty()) values.push_back(line.trimmed().toInt());
    return values;
  }
  // QImage::save doesn't create missing folders, so the path is first written through the sandbox
  // and then overwritten with the image. The format is given outright, so the file is a BMP
  // whatever its name ends in.
  QString Picture(const QString& name, QSize size = {320, 200}) {
    const QString path = sandbox->Home() + "/pictures/" + name;
    sandbox->Write(path, {});
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path, "BMP");
    return path;
  }
  // Shows the dialog and waits until it can be driven. It has to be the active window for key
  // presses to reach it, and the pointer and hub flags must be clear so that a click doesn't land
  // in a drawing still under way. Signal spies are made after this call so that drawings done
  // while opening aren't counted.
  template <typename Dialog>
  ::testing::AssertionResult WaitReady(Dialog& dialog) {
    dialog.show();
    return test::WaitFor(dialog.objectName().toStdString() + " opened and drew", kDeadlineSeconds, [&] {
      return dialog.isActiveWindow() && !forms::BusyPointerShown() && !forms::Hub().DrawingBusy;
    });
  }
};

// Black text is the second sign that an effect is on, beside the tick. The tests check both, since
// the colour has to follow the box through loading, clicks and De-Select All.
bool TextIsBlack(const QCheckBox* box) { return box->palette().color(QPalette::WindowText) == QColor(Qt::black); }

// ---- frmEffects --------------------------------------------------------------------------

TEST_F(EffectDialogTest, SelectionGridHoldsTheEffectsColumnByColumnWithTheirFlags) {
  // One effect inside the first column, the first of the fifth column and the last of all, so a
  // slip in the numbering at either end of the grid shows up.
  WriteSelectionWithout({2, 97, 113});
  QPointer<frmEffects> dialog = new frmEffects;
  ASSERT_TRUE(WaitReady(*dialog));
  // Five columns of 24 make 120 boxes, but there are 113 effects: boxes 114 to 120 exist and stay
  // hidden.
  for (int i = 1; i <= 120; ++i) {
    QCheckBox* box = dialog->Checkbox(i);
    ASSERT_TRUE(box) << i;
    // Numbers run down each column before moving right. Box 24 gives column 1, row 24; box 97
    // gives 96 / 24 + 1 = column 5 and 96 % 24 + 1 = row 1.
    const int c = (i - 1) / 24 + 1, r = (i - 1) % 24 + 1;
    // Box 97 belongs at 100 + 1700 x 4 = 6900 twips across and 10 down. The size of 1 by 1 plays
    // no part, since just the top left corner is compared.
    EXPECT_EQ(box->pos(), forms::Twips(100 + 1700 * (c - 1), 10 + 242 * (r - 1), 1, 1).topLeft()) << i;
    EXPECT_EQ(box->isVisible(), i <= 113) << i;
  }
  EXPECT_FALSE(dialog->Checkbox(0)->isVisible());
  EXPECT_EQ(dialog->Checkbox(51)->text(), " not available");
  EXPECT_FALSE(dialog->Checkbox(51)->isEnabled());
  EXPECT_EQ(dialog->Checkbox(97)->text(), "Grow Blind RL") << "the fifth column starts at 97";
  EXPECT_EQ(dialog->Checkbox(87)->text(), "Vert.  Stretch");
  // The file written above has effect 51 on, yet its box must come up clear: the blank effect is
  // off whatever the file says.
  for (int i : {2, 97, 113, 51}) {
    EXPECT_FALSE(dialog->Checkbox(i)->isChecked()) << i;
    EXPECT_FALSE(TextIsBlack(dialog->Checkbox(i))) << i;
  }
  for (int i : {1, 3, 96}) {
    EXPECT_TRUE(dialog->Checkbox(i)->isChecked()) << i;
    EXPECT_TRUE(TextIsBlack(dialog->Checkbox(i))) << i;
  }
  // No delete follows, because the dialog deletes itself after it closes; the Ok and Cancel test
  // below waits for exactly that.
  dialog->SSCommand4->click();
}

TEST_F(EffectDialogTest, ASelectionFileThatCannotBeReadEnablesEveryEffectButTheBlankOne) {
  struct Case {
    const char* what;
    QByteArray content;
    std::vector<int> clear;  // boxes shown clear (51 always is)
  };
  QByteArray values;
  // All 113 lines are there, so this file is accepted as it stands and just the boxes with 2 and
  // -1 come up clear.
  for (int i = 1; i <= 113; ++i) values += i == 7 ? " 2 \r\n" : i == 8 ? "-1\r\n" : " 1 \r\n";
  // In the first three cases the file is dropped as a whole. The short one shows it best: its two
  // zeros must not clear boxes 1 and 2.
  const Case cases[] = {
      {"junk", "this is not a selection file\n\x01\x02", {}},
      {"too short", " 0 \r\n 0 \r\n", {}},
      {"empty", "", {}},
      {"values other than 0 and 1 are not enabled", values, {7, 8}},
  };
  for (const Case& c : cases) {
    sandbox->Write(SelectionFile(), c.content);
    QPointer<frmEffects> dialog = new frmEffects;
    ASSERT_TRUE(WaitReady(*dialog)) << c.what;
    for (int i = 1; i <= 113; ++i) {
      const bool clear = i == 51 || std::find(c.clear.begin(), c.clear.end(), i) != c.clear.end();
      EXPECT_EQ(dialog->Checkbox(i)->isChecked(), !clear) << c.what << ": box " << i;
    }
    // The fallback is silent: a bad selection file brings up no message.
    EXPECT_TRUE(messages.empty()) << c.what;
    dialog->SSCommand4->click();
  }
}

TEST_F(EffectDialogTest, TickingABoxPreviewsItsEffectAtTheChosenRandomSpeed) {
  // The effects used below start off, so the first click on each box ticks it and the second
  // clears it.
  WriteSelectionWithout({24, 94, 1});
  struct Case {
    // A pointer to member, because the table is built before any dialog exists; it is applied to
    // each case's own dialog in the loop.
    QRadioButton* frmEffects::*option;
    int effect;
    int speed;
  };
  // The preview's speed is the effect's own speed times 21, 11 or 1 for Slow, Normal and Fast,
  // with a ceiling of 255. Effect 94 at Slow would come to 18 x 21 = 378 and is held at 255.
  const Case cases[] = {
      {&frmEffects::Option1, 24, 21},    // "Zoom Out1" at "Slow": 1 x 21
      {&frmEffects::Option1, 94, 255},   // "Grow Blind TB" at "Slow": 18 x 21, limited
      {&frmEffects::Option3, 94, 18},    // at "Fast": x 1
      {&frmEffects::Option2, 1, 110},    // "Left To Right" at "Normal": 10 x 11
  };
  for (const Case& c : cases) {
    QPointer<frmEffects> dialog = new frmEffects;
    ASSERT_TRUE(WaitReady(*dialog));
    QSignalSpy previews(dialog->FXImage1, &controls::FxImage::Notify);
    // The speed is chosen before the box is ticked, since the tick is what starts the preview and
    // it must already find the new speed.
    QTest::mouseClick(dialog->*c.option, Qt::LeftButton);
    QTest::mouseClick(dialog->Checkbox(c.effect), Qt::LeftButton);
    // A count of one straight after the clicks also shows that choosing a speed runs no preview of
    // its own.
    EXPECT_EQ(previews.count(), 1) << c.effect;
    EXPECT_EQ(dialog->FXImage1->transitionEffect(), c.effect);
    EXPECT_EQ(dialog->FXImage1->effectSpeed(), c.speed) << c.effect;
    EXPECT_EQ(dialog->FXImage1->effectGrain(), showdata::EffectAt(c.effect).Grain(0));
    EXPECT_TRUE(TextIsBlack(dialog->Checkbox(c.effect)));
    QTest::mouseClick(dialog->Checkbox(c.effect), Qt::LeftButton);
    EXPECT_EQ(previews.count(), 1) << "clearing a box previews nothing";
    EXPECT_FALSE(TextIsBlack(dialog->Checkbox(c.effect)));
    // Leaving by Cancel keeps the selection file as it was. The file is written once before the
    // loop and effect 94 is used twice, so a saved tick would turn the next case's first click
    // into a clear.
    dialog->SSCommand4->click();
  }
}

TEST_F(EffectDialogTest, SelectAllTicksEveryBoxWithoutPreviewsAndOkNeverEnablesTheBlankEffect) {
  WriteSelectionWithout({5, 6, 7, 51});
  QPointer<frmEffects> dialog = new frmEffects;
  ASSERT_TRUE(WaitReady(*dialog));
  QSignalSpy previews(dialog->FXImage1, &controls::FxImage::Notify);
  dialog->SSCommand1->click();
  EXPECT_EQ(previews.count(), 0) << "Select All ran previews";
  // Box 51 is ticked on screen too, although it can't be clicked. The blank effect is held back
  // later, when Ok writes the file.
  for (int i = 1; i <= 113; ++i) EXPECT_TRUE(dialog->Checkbox(i)->isChecked()) << i;
  EXPECT_TRUE(dialog->FXImage1->drawing());
  dialog->SSCommand3->click();
  const std::vector<int> disk = SelectionOnDisk();
  ASSERT_EQ(disk.size(), 114u);
  for (int i = 1; i <= 113; ++i) EXPECT_EQ(disk[i], i == 51 ? 0 : 1) << i;
  // The raw bytes are compared because SelectionOnDisk trims its lines and so can't tell whether
  // the spacing and line ends are right.
  EXPECT_TRUE(test::Sandbox::Read(SelectionFile()).startsWith(" 1 \r\n"));
}

TEST_F(EffectDialogTest, OkWritesTheBoxesAndTheSpeedCancelWritesNothing) {
  struct Case {
    const char* what;
    bool fileBefore;
    QPushButton* frmEffects::*button;
    QRadioButton* frmEffects::*option;
    int adjusterAfter;  // as read back from the settings file
  };
  // The stored speed is 1 for Fast, 2 for Normal and 3 for Slow. Each case starts from 1, so a
  // Cancel that saved the newly chosen speed would be seen.
  const Case cases[] = {
      {"Ok with Slow", true, &frmEffects::SSCommand3, &frmEffects::Option1, 3},
      {"Ok with Normal, no file before", false, &frmEffects::SSCommand3, &frmEffects::Option2, 2},
      {"Cancel keeps the file", true, &frmEffects::SSCommand4, &frmEffects::Option1, 1},
      {"Cancel leaves no file", false, &frmEffects::SSCommand4, &frmEffects::Option2, 1},
  };
  for (const Case& c : cases) {
    QFile::remove(SelectionFile());
    core::CurrentSettings().Random_Speed_Adjuster = 1;
    // The starting value goes to disk as well, because the Cancel cases read it back from the
    // settings file.
    core::SaveSettings();
    if (c.fileBefore) WriteSelectionWithout({10});
    const QByteArray before = test::Sandbox::Read(SelectionFile());
    QPointer<frmEffects> dialog = new frmEffects;
    ASSERT_TRUE(WaitReady(*dialog));
    EXPECT_TRUE(dialog->Option3->isChecked()) << "the stored speed is Fast";
    QTest::mouseClick(dialog->Checkbox(12), Qt::LeftButton);  // clear
    // With a file, effect 10 starts off and this click ticks it; with no file every available
    // effect starts on and the click clears it. The Ok cases thus save a 1 once and a 0 once.
    QTest::mouseClick(dialog->Checkbox(10), Qt::LeftButton);  // tick or clear
    QTest::mouseClick(dialog->*c.option, Qt::LeftButton);
    // Taken before the button is clicked, because the dialog and its boxes are gone by the time
    // the file is checked.
    const bool tenTicked = dialog->Checkbox(10)->isChecked();
    (dialog->*c.button)->click();
    EXPECT_TRUE(test::WaitFor("the dialog gone", kDeadlineSeconds, [&] { return dialog.isNull(); })) << c.what;
    // 0 is a value no case expects, so a match after loading must have come from the settings file
    // and not from what was left in memory.
    core::CurrentSettings().Random_Speed_Adjuster = 0;
    core::LoadSettings();
    EXPECT_EQ(core::CurrentSettings().Random_Speed_Adjuster, c.adjusterAfter) << c.what;
    if (c.button == &frmEffects::SSCommand4) {
      EXPECT_EQ(QFile::exists(SelectionFile()), c.fileBefore) << c.what;
      EXPECT_EQ(test::Sandbox::Read(SelectionFile()), before) << c.what;
    } else {
      const std::vector<int> disk = SelectionOnDisk();
      ASSERT_EQ(disk.size(), 114u) << c.what;
      EXPECT_EQ(disk[12], 0) << c.what;
      EXPECT_EQ(disk[10], tenTicked ? 1 : 0) << c.what;
      EXPECT_EQ(disk[11], 1) << c.what;
    }
  }
}

TEST_F(EffectDialogTest, DeSelectAllClearsEveryBox) {
  QPointer<frmEffects> dialog = new frmEffects;
  ASSERT_TRUE(WaitReady(*dialog));
  dialog->SSCommand2->click();
  for (int i = 1; i <= 113; ++i) {
    EXPECT_FALSE(dialog->Checkbox(i)->isChecked()) << i;
    EXPECT_FALSE(TextIsBlack(dialog->Checkbox(i))) << i;
  }
  dialog->SSCommand3->click();
  // The filler at index 0 is 0 as well, so the whole vector can be checked in one go.
  for (int v : SelectionOnDisk()) EXPECT_EQ(v, 0);
}

// ---- effects -------------------------------------------------------------------------------

TEST(EffectChooserList, PositionsMapToEffects) {
  // Row 0 is Random Effect, stored as 114. Every other row holds the effect one below its own
  // number, so effect 0 is at row 1 and the last, 113, at row 114.
  const std::pair<int, int> positions[] = {{0, 114}, {1, 0}, {2, 1}, {52, 51}, {114, 113}};
  for (const auto& [position, effect] : positions) {
    EXPECT_EQ(dialogs::EffectOfPosition(position), effect) << position;
    EXPECT_EQ(dialogs::PositionOfEffect(effect), position) << effect;
  }
  for (int bad : {-1, 115, 999}) EXPECT_EQ(dialogs::PositionOfEffect(bad), -1) << bad;
}

TEST(EffectChooserList, AnyEffectIsNeverTheBlankOne) {
  // The first draw lands on 51, the next on the first effect.
  std::vector<double> draws{50.5 / 113, 0.0};
  std::size_t next = 0;
  // The index stops at the last draw, so further calls repeat 0.0 instead of running off the end,
  // while next still counts them. Ending at 2 proves that there was exactly one redraw.
  showdata::SetRandomSource([&] { return draws[std::min(next++, draws.size() - 1)]; });
  EXPECT_EQ(dialogs::PickAnyEffect(), 1);
  EXPECT_EQ(next, 2u);
  // The source holds references to draws and next, so it is removed before they go out of scope;
  // this test has no fixture to do so. The loop below then runs on the default source.
  showdata::SetRandomSource({});
  for (int i = 0; i < 500; ++i) {
    const int r = dialogs::PickAnyEffect();
    EXPECT_TRUE(r >= 1 && r <= 113 && r != 51) << r;
  }
}

// Holds one chooser at a time. Unlike the selection dialog, it is deleted by the test, so its
// results can still be read after Ok or Cancel has closed it.
class ChooserTest : public EffectDialogTest {
 protected:
  void Open(int effect, int speed) {
    chooser = new effects(nullptr, {Picture("slide.bmp"), effect, speed});
    ASSERT_TRUE(WaitReady(*chooser));
  }
  void TearDown() override {
    // Tests that open several choosers delete each one themselves. The QPointer is null by then,
    // and deleting null does nothing.
    delete chooser.data();
    EffectDialogTest::TearDown();
  }
  // Takes a row of the list, not an effect number. The row is scrolled into view first, because
  // the click goes to viewport coordinates and a row outside the view couldn't be hit.
  void ClickPosition(int position) {
    QListWidgetItem* item = chooser->List1->item(position);
    chooser->List1->scrollToItem(item);
    QTest::mouseClick(chooser->List1->viewport(), Qt::LeftButton, {}, chooser->List1->visualItemRect(item).center());
  }
  int Shown() const { return chooser->Label5->text().toInt(); }

  // A QPointer turns null when the chooser is deleted, which is how the Esc test can tell that it
  // is still there.
  QPointer<effects> chooser;
};

TEST_F(ChooserTest, TheListHoldsRandomEffectThenEveryEffectByNumber) {
  Open(7, 44);
  // Random Effect plus effects 0 to 113 makes 115 rows.
  ASSERT_EQ(chooser->List1->count(), 115);
  EXPECT_EQ(chooser->List1->item(0)->text(), "Random Effect");
  for (int effect = 0; effect <= 113; ++effect)
    EXPECT_EQ(chooser->List1->item(effect + 1)->text(), showdata::EffectAt(effect).Name()) << effect;
  EXPECT_EQ(chooser->List1->currentRow(), 8) << "the slide's own effect is chosen";
  EXPECT_EQ(chooser->HScroll1->value(), 44);
  EXPECT_EQ(Shown(), 44);
  EXPECT_EQ(chooser->FXImage1->transitionEffect(), 7);
  EXPECT_EQ(chooser->Label1->toolTip(), sandbox->Home() + "/pictures/slide.bmp");
}

TEST_F(ChooserTest, AnotherEffectStartsFromItsOwnSpeedTheSameOneKeepsTheUsers) {
  struct Step {
    int position;     // clicked; -1: the speed bar is moved to `speed` instead
    int speed;        // shown afterwards (and, after a click, the preview's)
    int transition;   // the preview's effect afterwards
  };
  struct Case {
    const char* what;
    int effect, speed;
    std::vector<Step> steps;
  };
  // Rows are one above the effect number, so row 95 is effect 94, whose default speed is 18. In
  // the last case effect 5 comes back at its default of 10 and not at the slide's 7, because
  // Random Effect was chosen in between. The -1 values there skip checks on an effect drawn at
  // random.
  const Case cases[] = {
      {"the slide's own effect again keeps its speed", 5, 7, {{6, 7, 5}}},
      {"a new effect takes its default speed", 5, 7, {{95, 18, 94}}},
      {"the user's speed stays for the same effect", 5, 7, {{95, 18, 94}, {-1, 3, 94}, {95, 3, 94}}},
      {"and goes for the next", 5, 7, {{95, 18, 94}, {-1, 3, 94}, {26, 1, 25}}},
      {"after Random Effect the slide's effect is a new choice", 5, 7, {{0, -1, -1}, {6, 10, 5}}},
  };
  for (const Case& c : cases) {
    Open(c.effect, c.speed);
    for (const Step& s : c.steps) {
      if (s.position < 0) {
        chooser->HScroll1->setValue(s.speed);
      } else {
        ClickPosition(s.position);
        // Checked with no wait after the click: the preview runs to its end inside the click, and
        // the list must be usable again when it returns.
        EXPECT_FALSE(forms::Hub().DrawingBusy) << c.what;
        EXPECT_TRUE(chooser->List1->isEnabled()) << c.what;
      }
      if (s.speed >= 0) {
        EXPECT_EQ(Shown(), s.speed) << c.what << " after position " << s.position;
      }
      // After a move of the bar alone the preview's speed isn't compared, since nothing has been
      // played at the new speed yet.
      if (s.speed >= 0 && s.position >= 0) {
        EXPECT_EQ(chooser->FXImage1->effectSpeed(), s.speed) << c.what;
      }
      if (s.transition >= 0) {
        EXPECT_EQ(chooser->FXImage1->transitionEffect(), s.transition) << c.what;
      }
    }
    delete chooser.data();
  }
}

TEST_F(ChooserTest, ASlideWithRandomEffectOpensOnRandomEffectAndPreviewsARealOne) {
  Open(114, 3);
  EXPECT_EQ(chooser->List1->currentRow(), 0);
  const int shown = chooser->FXImage1->transitionEffect();
  EXPECT_TRUE(shown >= 1 && shown <= 113 && shown != 51) << shown;
  // The bar shows the default speed of the effect that was drawn, not the 3 that came with the
  // slide.
  EXPECT_EQ(chooser->HScroll1->value(), showdata::EffectAt(shown).DefaultSpeed(0));
}

// Preview plays the chosen effect again on the picture, at the speed the bar shows now; for
// Random Effect it plays a real effect drawn afresh.
TEST_F(ChooserTest, PreviewPlaysTheChosenEffectAgainAtTheSpeedShown) {
  struct Case {
    const char* what;
    int effect, speed;
    int barSpeed;    // the bar moved to this before Preview
    int transition;  // the preview's effect; -1: any real one
  } cases[] = {
      {"the slide's own effect", 5, 7, 3, 5},
      {"at the speed as it came", 12, 40, 40, 12},
      {"random effect", 114, 3, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.effect, c.speed);
    if (c.barSpeed >= 0) chooser->HScroll1->setValue(c.barSpeed);
    QSignalSpy drawn(chooser->FXImage1, &controls::FxImage::Notify);
    // The buttons are numbered: 0 is Preview, 1 Cancel and 2 Ok.
    chooser->SSCommand1(0)->click();
    ASSERT_TRUE(test::WaitFor("the preview drawn", 20, [&] { return drawn.count() > 0 && !forms::Hub().DrawingBusy; }));
    EXPECT_TRUE(chooser->List1->isEnabled());
    const int shown = chooser->FXImage1->transitionEffect();
    if (c.transition >= 0) {
      EXPECT_EQ(shown, c.transition);
      EXPECT_EQ(chooser->FXImage1->effectSpeed(), c.barSpeed);
      EXPECT_EQ(Shown(), c.barSpeed);
    } else {
      EXPECT_TRUE(shown >= 1 && shown <= 113 && shown != 51) << shown;
      EXPECT_EQ(chooser->List1->currentRow(), 0) << "Random Effect stays the choice";
    }
    delete chooser.data();
  }
}

TEST_F(ChooserTest, OkReturnsTheChoiceAndCancelNothing) {
  struct Case {
    const char* what;
    int position;  // clicked before the button; -1 none
    bool copyToAll;
    int button;  // 2 Ok, 1 Cancel
    bool accepted;
    int effect;
  };
  const Case cases[] = {
      {"Ok on a chosen effect", 13, false, 2, true, 12},
      {"Ok on Random Effect stores 114", 0, true, 2, true, 114},
      {"Ok on the slide's own effect", -1, false, 2, true, 40},
      {"Cancel", 13, true, 1, false, 0},
  };
  for (const Case& c : cases) {
    Open(40, 2);
    if (c.position >= 0) ClickPosition(c.position);
    chooser->Check1->setChecked(c.copyToAll);
    // Read before the button is clicked, so that ChosenSpeed is compared with what the user saw at
    // that moment.
    const int speed = Shown();
    chooser->SSCommand1(c.button)->click();
    EXPECT_EQ(chooser->Accepted, c.accepted) << c.what;
    if (c.accepted) {
      EXPECT_EQ(chooser->ChosenEffect, c.effect) << c.what;
      EXPECT_EQ(chooser->ChosenSpeed, speed) << c.what;
      EXPECT_EQ(chooser->CopyToAll, c.copyToAll) << c.what;
    }
    delete chooser.data();
  }
}

TEST_F(ChooserTest, EscCutsTheRunningPreviewShortAndNothingElse) {
  Open(40, 2);
  // A slow transition: Esc pressed while it draws ends the drawing, the chooser stays.
  int presses = 0;
  // The Preview click further down doesn't return until the drawing is over, so Esc has to come
  // from a timer that fires while the transition runs. The presses counter keeps it to a single
  // key press.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (presses == 0 && chooser->FXImage1->transitionRunning()) {
      ++presses;
      QTest::keyClick(chooser->List1, Qt::Key_Escape);
    }
  });
  watch.start(5);
  // A higher number means a slower transition; 200 leaves the 5 millisecond timer time to catch it
  // running.
  chooser->HScroll1->setValue(200);
  chooser->SSCommand1(0)->click();
  watch.stop();
  ASSERT_TRUE(chooser);
  EXPECT_FALSE(chooser->IsUnloading());
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(chooser->FXImage1->transitionCutShort());
  EXPECT_FALSE(forms::Hub().DrawingBusy);
  // With no preview running, Esc must do nothing at all, whether it reaches the form, the list or
  // the Cancel button.
  for (QWidget* focused : std::initializer_list<QWidget*>{chooser.data(), chooser->List1, chooser->SSCommand1(1)}) {
    QTest::keyClick(focused, Qt::Key_Escape);
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(chooser->IsUnloading());
  }
  chooser->SSCommand1(2)->click();
  EXPECT_TRUE(chooser->Accepted) << "the choice is still there to take";
}

TEST_F(ChooserTest, APictureThatCannotBeLoadedLeavesTheChooserUsable) {
  // Built directly because Open() creates a real picture first, and here the file must be missing.
  chooser = new effects(nullptr, {sandbox->Home() + "/gone.jpg", 3, 10});
  ASSERT_TRUE(WaitReady(*chooser));
  EXPECT_EQ(MessageTexts(), QStringList({"Picture file not found.\n" + sandbox->Home() + "/gone.jpg"}));
  ClickPosition(20);
  EXPECT_FALSE(forms::Hub().DrawingBusy);
  EXPECT_TRUE(chooser->List1->isEnabled());
  // Row 20 is effect 19. The choice and its default speed must be taken over even though there is
  // no picture to preview them on.
  EXPECT_EQ(Shown(), showdata::EffectAt(19).DefaultSpeed(0));
  chooser->SSCommand1(2)->click();
  EXPECT_EQ(chooser->ChosenEffect, 19);
}

}  // namespace
