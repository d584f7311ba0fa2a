#include <QFontInfo>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "Fixtures.h"
#include "Waits.h"
#include "controls/FxLabel.h"
#include "controls/label/Fonts.h"
#include "controls/label/LabelEffects.h"
#include "platform/Events.h"

using vp::controls::FxLabel;
using vp::test::WaitFor;
using vp::test::image::MeanChannelDifference;

namespace {

constexpr double kDeadline = 30;
constexpr int kEffects = vp::controls::label::kLabelEffectCount;

// The two ways the system's labels look when their effects play: the player's caption and the
// screen-saver preview's word.
struct Look {
  const char* name;
  const char* caption;
  const char* font;
  int points;
  QSize size;
  int lastEffect;  // the numbers this label plays
};
const Look kCaption{"caption", " /home/ann/pictures/harbour at dusk.jpg ", "Times New Roman", 12, {330, 26}, kEffects};
const Look kPreview{"preview", "Vuemont", "Arial", 18, {152, 112}, 36};

void Dress(FxLabel& label, const Look& look, int effect) {
  label.setFont(vp::controls::ControlFont(look.font, look.points, true));
  label.setCaption(look.caption);
  label.setTextColor(Qt::white);
  label.setBackColor(QColor(0, 0, 64));
  label.Move(0, 0, look.size.width(), look.size.height());
  label.setLabelEffect(effect);
}

// Pixels in which two frames differ.
int Difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int count = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 24) ++count;
    }
  return count;
}

// A label on a shown window, counting its Notify events.
struct Shown {
  QWidget window;
  FxLabel* label = new FxLabel(&window);
  int notified = 0;
  Shown() {
    window.resize(400, 200);
    QObject::connect(label, &FxLabel::Notify, [this] { ++notified; });
    label->setVisible(false);
    window.show();
  }
};

}  // namespace

TEST(FxLabel, EveryEffectEndsWithThePlainTextAndOneNotify) {
  QWidget window;
  window.resize(kCaption.size.width(), kCaption.size.height() * (kEffects + 1));
  FxLabel plain(&window);
  Dress(plain, kCaption, 0);
  std::vector<FxLabel*> labels;
  std::vector<int> notified(kEffects + 1, 0);
  for (int effect = 1; effect <= kEffects; ++effect) {
    auto* label = new FxLabel(&window);
    Dress(*label, kCaption, effect);
    label->setEffectParam1(0);  // the quickest pace: about a second
    label->setEffectEnabled(true);
    label->setVisible(false);
    QObject::connect(label, &FxLabel::Notify, [&, effect] { ++notified[effect]; });
    labels.push_back(label);
  }
  window.show();
  for (FxLabel* label : labels) label->setVisible(true);  // all start together
  for (FxLabel* label : labels) EXPECT_TRUE(label->effectRunning());

  ASSERT_TRUE(WaitFor("every label's Notify", kDeadline, [&] {
    return std::all_of(notified.begin() + 1, notified.end(), [](int n) { return n > 0; });
  }));
  const QImage reference = plain.grab().toImage();
  for (int effect = 1; effect <= kEffects; ++effect) {
    FxLabel* label = labels[effect - 1];
    EXPECT_FALSE(label->effectRunning()) << "effect " << effect;  // so no second Notify can follow
    EXPECT_EQ(notified[effect], 1) << "effect " << effect;
    EXPECT_EQ(Difference(label->grab().toImage(), reference), 0) << "effect " << effect;
  }
}

TEST(FxLabel, EffectsLookDifferentFromEachOtherWhileTheyRun) {
  for (const Look& look : {kCaption, kPreview}) {
    FxLabel label;
    Dress(label, look, 0);
    const QImage plain = label.RenderFrame(1);
    const int minimum = look.size.width() * look.size.height() / 200;  // a clear share of the area
    for (const double t : {0.3, 0.6}) {
      std::vector<QImage> frames(look.lastEffect + 1);
      for (int effect = 1; effect <= look.lastEffect; ++effect) {
        label.setLabelEffect(effect);
        frames[effect] = label.RenderFrame(t);
        EXPECT_GT(Difference(frames[effect], plain), minimum) << look.name << " effect " << effect << " at " << t;
      }
      for (int a = 1; a <= look.lastEffect; ++a)
        for (int b = a + 1; b <= look.lastEffect; ++b)
          EXPECT_GT(Difference(frames[a], frames[b]), minimum) << look.name << " effects " << a << " and " << b << " at " << t;
    }
  }
}

TEST(FxLabel, CaptionLooksDifferOverTheirWholeRun) {
  // The player draws one of 24 looks at random for each caption: no two may look alike from
  // start to end. Frames are compared all along the run, each look with its own grain.
  const int looks[][2] = {{5, 2},  {6, 2},  {7, 2},  {9, 2},  {10, 2}, {13, 2}, {14, 2}, {15, 2},
                          {16, 2}, {17, 2}, {18, 2}, {19, 2}, {20, 2}, {21, 2}, {26, 2}, {27, 2},
                          {28, 2}, {29, 2}, {33, 2}, {39, 4}, {41, 2}, {42, 2}, {47, 2}, {49, 2}};
  constexpr int kFrames = 19;
  FxLabel label;
  Dress(label, kCaption, 0);
  std::vector<std::vector<QImage>> frames;
  for (const auto& look : looks) {
    label.setLabelEffect(look[0]);
    label.setEffectParam2(look[1]);
    frames.emplace_back();
    for (int i = 1; i <= kFrames; ++i) frames.back().push_back(label.RenderFrame(double(i) / (kFrames + 1)));
  }
  for (size_t a = 0; a < frames.size(); ++a)
    for (size_t b = a + 1; b < frames.size(); ++b) {
      double mean = 0;
      for (int i = 0; i < kFrames; ++i) mean += MeanChannelDifference(frames[a][i], frames[b][i]) / kFrames;
      EXPECT_GT(mean, 1.0) << "effects " << looks[a][0] << " and " << looks[b][0];
    }
}

TEST(FxLabel, HidingStopsTheEffectWithoutNotify) {
  Shown hidden, witness;
  for (Shown* s : {&hidden, &witness}) {
    s->label->setLabelEffect(13);
    s->label->setEffectParam1(0);
    s->label->setEffectEnabled(true);
    s->label->setCaption("Harbour");
  }
  hidden.label->setVisible(true);
  ASSERT_TRUE(hidden.label->effectRunning());
  hidden.label->setVisible(false);
  EXPECT_FALSE(hidden.label->effectRunning());
  // An effect started later has had its whole time: the hidden one would have ended before.
  witness.label->setVisible(true);
  ASSERT_TRUE(WaitFor("the witness label's Notify", kDeadline, [&] { return witness.notified == 1; }));
  EXPECT_EQ(hidden.notified, 0);

  hidden.label->setVisible(true);  // shown again with the effect still on: it plays anew
  ASSERT_TRUE(WaitFor("the Notify of the label shown again", kDeadline, [&] { return hidden.notified == 1; }));
}

TEST(FxLabel, RefreshAndTheEnableSwitchAsTheCallersUseThem) {
  Shown s;
  s.label->setCaption("Vuemont");
  s.label->setLabelEffect(9);
  s.label->setEffectParam1(0);

  // The player: switch on, show, switch off at once; the effect plays on and notifies once.
  s.label->setEffectEnabled(true);
  s.label->setVisible(true);
  s.label->setEffectEnabled(false);
  EXPECT_TRUE(s.label->effectRunning());
  ASSERT_TRUE(WaitFor("the Notify of the effect switched on and off", kDeadline, [&] { return s.notified == 1; }));

  // Without the switch, Refresh only redraws.
  s.label->Refresh();
  EXPECT_FALSE(s.label->effectRunning());

  // The preview: switch on and Refresh; a Refresh during the run starts it again, one Notify.
  s.label->setEffectEnabled(true);
  s.label->Refresh();
  s.label->Refresh();
  ASSERT_TRUE(WaitFor("one Notify after two Refreshes", kDeadline, [&] { return s.notified == 2; }));
  EXPECT_FALSE(s.label->effectRunning());

  // Effect 0: nothing to play, Notify after the call has returned.
  s.label->setLabelEffect(0);
  s.label->Refresh();
  EXPECT_EQ(s.notified, 2);
  ASSERT_TRUE(WaitFor("the Notify of effect 0", kDeadline, [&] { return s.notified == 3; }));
}

TEST(FxLabel, EffectRunsWhileTheEventLoopGoesOn) {
  Shown s;
  s.label->setCaption("Vuemont Plexa");
  s.label->setLabelEffect(1);
  s.label->setEffectParam1(0);
  s.label->setEffectEnabled(true);
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(50);
  s.label->setVisible(true);  // returns at once
  EXPECT_EQ(ticks, 0);
  QImage early = s.label->grab().toImage();
  ASSERT_TRUE(WaitFor("the end of the effect", kDeadline, [&] { return s.notified == 1; }));
  EXPECT_GT(ticks, 2);  // other work went on during the effect
  EXPECT_GT(Difference(early, s.label->grab().toImage()), 0);
}

TEST(FxLabel, CaptionEffectsOfThePlayerTakeOneToThreeSeconds) {
  // Effect, Param1 of the player's caption table.
  const int rows[][2] = {{5, 10},  {6, 10},  {7, 10},  {9, 15},  {10, 10}, {13, 10}, {14, 20}, {15, 20},
                         {16, 20}, {17, 20}, {18, 15}, {19, 20}, {20, 5},  {21, 2},  {26, 10}, {27, 10},
                         {28, 10}, {29, 10}, {33, 10}, {39, 0},  {41, 20}, {42, 15}, {47, 8},  {49, 10}};
  for (const auto& row : rows) {
    const double seconds = vp::controls::label::EffectSeconds(row[0], row[1]);
    EXPECT_GE(seconds, 1.0) << row[0];
    EXPECT_LE(seconds, 3.0) << row[0];
  }
  EXPECT_EQ(vp::controls::label::EffectSeconds(0, 20), 0.0);
}

TEST(FxLabel, OldFontNamesFindTheirLiberationFonts) {
  const struct {
    const char* old;
    const char* now;
  } fonts[] = {{"Arial", "Liberation Sans"},
               {"MS Sans Serif", "Liberation Sans"},
               {"Times New Roman", "Liberation Serif"},
               {"Courier New", "Liberation Mono"}};
  for (const auto& f : fonts) {
    FxLabel label;
    label.setFont(vp::controls::ControlFont(f.old, 12, true));
    EXPECT_EQ(QFontInfo(label.font()).family(), f.now) << f.old;
  }
}

TEST(FxLabel, AutoSizeFitsTheCaption) {
  FxLabel label;
  label.setFont(vp::controls::ControlFont("Arial", 12, true));
  label.Move(10, 20, 50, 10);
  label.setAutoSize(true);
  label.setCaption(" a rather long caption of a picture ");
  EXPECT_EQ(label.pos(), QPoint(10, 20));
  EXPECT_EQ(label.size(), label.textSize());
  EXPECT_GT(label.width(), 200);
  const int wide = label.width();
  label.setCaption("x");
  EXPECT_LT(label.width(), wide);
}

TEST(FxLabel, LineWiderThanTheLabelIsCutCleanlyAtItsEdge) {
  // However the line is aligned, it starts at the left margin with every character at its own
  // place, as in a label wide enough for it, and ends where the label does.
  const QString caption = " /home/ann/pictures/a rather long folder name/harbour at dusk.jpg ";
  const QSize narrow(140, 26);
  const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter,
                                      Qt::AlignRight | Qt::AlignVCenter, Qt::AlignHCenter | Qt::AlignBottom};
  for (const Qt::Alignment alignment : alignments) {
    SCOPED_TRACE(int(alignment));
    FxLabel cut, whole;
    for (FxLabel* label : {&cut, &whole}) {
      Dress(*label, kCaption, 0);
      label->setCaption(caption);
    }
    cut.setAlignment(alignment);
    whole.setAlignment(Qt::AlignLeft | (alignment & Qt::AlignVertical_Mask));
    cut.Move(0, 0, narrow.width(), narrow.height());
    whole.Move(0, 0, whole.textSize().width() + 20, narrow.height());
    ASSERT_GT(whole.width(), 2 * narrow.width());
    EXPECT_EQ(Difference(cut.RenderFrame(1), whole.RenderFrame(1).copy(QRect(QPoint(0, 0), narrow))), 0);
  }
}
