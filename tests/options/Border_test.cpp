// The border editor: the ten bars and their settings, Ok, Cancel and Defaults, and the preview
// that follows every bar.
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "DialogFixture.h"
#include "controls/FxImage.h"
#include "options/FrmBorder.h"

namespace vp::dialogs {
namespace {

enum { kOk = 0, kCancel = 1, kDefaults = 3 };

class BorderTest : public test::DialogTest {
 protected:
  // Opens the editor on `start`, lets `act` work on it, and returns the settings' ten values after.
  BorderValues Run(const BorderValues& start, const std::function<void(FrmBorder&)>& act) {
    for (int i = 0; i < kBorderValueCount; ++i) BorderBars()[size_t(i)].Set(core::CurrentSettings(), start[size_t(i)]);
    respond = [act](forms::Form& f) { act(static_cast<FrmBorder&>(f)); };
    forms::Modal<FrmBorder> border;
    EXPECT_TRUE(border.Run());
    return BorderValuesOf(core::CurrentSettings());
  }
};

// Values unlike the defaults in every place.
const BorderValues kStart = {3, 4, 0, 20, 5, 6, 1, 2, 7, 0};
const BorderValues kMoved = {11, 12, 2, 30, 13, 14, 0, 1, 9, 25};

void MoveEveryBar(FrmBorder& b) {
  for (int i = 0; i < kBorderValueCount; ++i) b.HScroll(i + 1)->setValue(kMoved[size_t(i)]);
}

TEST_F(BorderTest, OkKeepsTheBarsCancelAndDefaultsThenCancelKeepEverySetting) {
  struct Case {
    const char* name;
    std::function<void(FrmBorder&)> act;
    BorderValues expected;
  };
  const Case cases[] = {
      {"moved, Ok", [](FrmBorder& b) { MoveEveryBar(b); b.SSCommand1(kOk)->click(); }, kMoved},
      {"moved, Cancel", [](FrmBorder& b) { MoveEveryBar(b); b.SSCommand1(kCancel)->click(); }, kStart},
      {"moved, Esc", [](FrmBorder& b) {
         MoveEveryBar(b);
         QTest::keyClick(&b, Qt::Key_Escape);
         EXPECT_TRUE(b.IsUnloading()) << "Esc must cancel the editor";
         if (!b.IsUnloading()) b.SSCommand1(kOk)->click();
       }, kStart},
      {"Defaults, Cancel", [](FrmBorder& b) { b.SSCommand1(kDefaults)->click(); b.SSCommand1(kCancel)->click(); }, kStart},
      {"moved, Defaults, Ok",
       [](FrmBorder& b) { MoveEveryBar(b); b.SSCommand1(kDefaults)->click(); b.SSCommand1(kOk)->click(); },
       BorderValues{8, 15, 1, 12, 8, 15, 2, 8, 1, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(kStart, c.act), c.expected) << c.name;
  EXPECT_EQ(DefaultBorderValues(), (BorderValues{8, 15, 1, 12, 8, 15, 2, 8, 1, 3}));
}

TEST_F(BorderTest, TheBarsOpenOnTheSettingsAndHoldTheirRanges) {
  BorderValues shown{};
  const BorderValues out = Run({-3, 40, 9, 0, 16, -1, -2, 99, 20, -5}, [&](FrmBorder& b) {
    shown = b.BarValues();
    for (int i = 1; i <= kBorderValueCount; ++i) b.HScroll(i)->setValue(-100);
    const BorderValues lowest = b.BarValues();
    EXPECT_EQ(lowest[3], 1) << "the inner width cannot go below 1";
    EXPECT_EQ(lowest[7], 1) << "the outer width cannot go below 1";
    EXPECT_EQ(lowest[9], 0) << "the middle width can be 0";
    for (int i = 1; i <= kBorderValueCount; ++i) b.HScroll(i)->setValue(1000);
    EXPECT_EQ(b.BarValues(), (BorderValues{15, 15, 2, 30, 15, 15, 2, 30, 15, 30}));
    b.SSCommand1(kCancel)->click();
  });
  // Hand-edited values outside a bar's range show at its nearest end and stay stored until Ok.
  EXPECT_EQ(shown, (BorderValues{0, 15, 2, 1, 15, 0, 0, 30, 15, 0}));
  EXPECT_EQ(out, (BorderValues{-3, 40, 9, 0, 16, -1, -2, 99, 20, -5}));
  EXPECT_EQ(Run(kStart, [](FrmBorder& b) { b.SSCommand1(kOk)->click(); }), kStart);
}

TEST_F(BorderTest, ThePreviewFollowsEveryStepOfTheBars) {
  // The outer bevel lights its top and left edges with its first colour; the middle band lies
  // inside it.
  struct Case {
    int bar;
    int value;
    QPoint at;
    QColor colour;
  };
  const Case cases[] = {
      {5, 12, {2, 2}, QColor(255, 0, 0)},    // outer colour 1: light red
      {5, 10, {2, 2}, QColor(0, 255, 0)},    // and then light green
      {9, 14, {12, 150}, QColor(255, 255, 0)},  // middle colour: light yellow, inside the 8-wide bevel
  };
  Run(kStart, [&](FrmBorder& b) {
    WaitFor([&] { return b.FXImage1->isVisible(); }, "the preview shown at activation");
    b.HScroll(7)->setValue(1);   // outer style raised
    b.HScroll(8)->setValue(8);   // outer width 8
    b.HScroll(10)->setValue(10); // middle width 10
    for (const Case& c : cases) {
      b.HScroll(c.bar)->setValue(c.value);
      platform::DoEvents();
      const QImage shot = b.FXImage1->grab().toImage();
      EXPECT_EQ(QColor(shot.pixel(c.at)), c.colour) << "bar " << c.bar << " = " << c.value;
    }
    b.SSCommand1(kCancel)->click();
  });
}

}  // namespace
}  // namespace vp::dialogs
