// Frames of every effect: where they start and end, what changes in between, and that drawing
// frame by frame gives the same pictures as drawing one frame straight away.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "controls/transitions/EffectTable.h"
#include "controls/transitions/Transition.h"
#include "showdata/EffectCatalogue.h"

namespace vp::controls {
namespace {

using transitions::FindEffect;

// Two pictures that differ at every pixel (the blue channel), with structure in both.
QImage Picture(QSize size, bool second) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      // The & 255 keeps each channel in a byte: at x = 40 the first picture's red is 280 & 255 =
      // 24. qRgb sets alpha to 255, so these values are already valid premultiplied pixels.
      row[x] = second ? qRgb((x * 3 + 100) & 255, (y * 11 + 50) & 255, 0xE0)
                      : qRgb((x * 7) & 255, (y * 5) & 255, 0x20);
    }
  }
  return image;
}

QImage Black(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(0xFF000000u);
  return image;
}

int Grain(int effect) { return vp::showdata::EffectAt(effect).Grain(0); }

// One pair of pictures shared by a test's runs. Run makes a fresh run on each call, with the same
// default seed, so frames from separate runs can be compared even where an effect makes random
// choices.
struct Pictures {
  explicit Pictures(QSize size) : from(Picture(size, false)), to(Picture(size, true)) {}
  QImage from, to;
  // What an effect ends on: the new picture, or black for the blank.
  QImage End(int effect) const { return effect == kBlankEffect ? Black(from.size()) : to; }
  std::unique_ptr<TransitionRun> Run(int effect, uint32_t seed = 7) const {
    return CreateTransition(effect, Grain(effect), from, to, seed);
  }
  // The frame at progress t drawn straight away from the old picture.
  QImage FrameAt(int effect, double t, uint32_t seed = 7) const {
    // The frame has to hold the old picture before Render, since a run draws onto what the frame
    // already shows.
    QImage frame = from;
    Run(effect, seed)->Render(t, frame);
    return frame;
  }
};

const QSize kSize(160, 100);

TEST(TransitionTest, EveryEffectStartsOnTheOldPictureAndEndsExactlyOnTheNewOne) {
  const Pictures p(kSize);
  for (int effect = 0; effect <= kLastTransitionEffect; ++effect) {
    auto run = p.Run(effect);
    QImage frame = p.from;
    run->Render(0.0, frame);
    EXPECT_EQ(frame, p.from) << "effect " << effect;
    run->Render(1.0, frame);
    EXPECT_EQ(frame, p.End(effect)) << "effect " << effect;
  }
}

TEST(TransitionTest, EveryEffectsFramesInBetweenDifferFromBothPictures) {
  const Pictures p(kSize);
  for (int effect = 1; effect <= kLastTransitionEffect; ++effect) {
    // The blank ends on black, not on p.to, so the comparison with the new picture would not test
    // it.
    if (effect == kBlankEffect) continue;
    for (double t : {0.25, 0.5, 0.75}) {
      const QImage frame = p.FrameAt(effect, t);
      EXPECT_NE(frame, p.from) << "effect " << effect << " at " << t;
      EXPECT_NE(frame, p.to) << "effect " << effect << " at " << t;
    }
  }
}

// Whether `after` equals `before` everywhere outside `changed`.
bool SameOutside(const QImage& before, const QImage& after, const QRect& changed) {
  // Bytes per pixel of the 32-bit format that Picture creates; the memcmp lengths below depend on
  // it.
  const qsizetype pixel = 4;
  for (int y = 0; y < after.height(); ++y) {
    const uchar* a = before.constScanLine(y);
    const uchar* b = after.constScanLine(y);
    // QRect's bottom() is the last row inside. A default QRect has top 0 and bottom -1, so every
    // row is compared whole: a run that reports no change must have changed nothing.
    if (y < changed.top() || y > changed.bottom()) {
      if (memcmp(a, b, size_t(after.width() * pixel)) != 0) return false;
      continue;
    }
    // right is one past the last changed column. A rectangle from x = 10, 20 wide, gives left 10
    // and right 30, so on a 160-pixel row the first 40 bytes and the last 520 are compared.
    const int left = std::max(changed.left(), 0), right = std::min(changed.right() + 1, after.width());
    if (memcmp(a, b, size_t(left * pixel)) != 0) return false;
    if (memcmp(a + right * pixel, b + right * pixel, size_t((after.width() - right) * pixel)) != 0) return false;
  }
  return true;
}

// Draws a run frame by frame up to `until`, checking that nothing changed outside the
// rectangles the run reported.
QImage DrawFrameByFrame(const Pictures& p, int effect, double until, int frames) {
  auto run = p.Run(effect);
  QImage frame = p.from;
  for (int i = 1; i <= frames; ++i) {
    // A deep copy, so that what Render writes into frame cannot show up in before as well.
    const QImage before = frame.copy();
    // Progress rises in equal steps and ends on until: with 0.6 and 24 frames, the first is 0.025.
    // The same run and frame carry on from step to step.
    const QRect changed = run->Render(until * i / frames, frame);
    EXPECT_TRUE(SameOutside(before, frame, changed))
        << "effect " << effect << " frame " << i << " changed pixels outside the reported rectangle";
  }
  return frame;
}

TEST(TransitionTest, FrameByFrameDrawingReportsItsChangesAndMatchesDrawingAtOnce) {
  const Pictures p(kSize);
  for (int effect = 0; effect <= kLastTransitionEffect; ++effect) {
    EXPECT_EQ(DrawFrameByFrame(p, effect, 0.6, 24), p.FrameAt(effect, 0.6)) << "effect " << effect;
  }
}

TEST(TransitionTest, GoingBackOrAWrongSizedFrameStartsAgainFromTheOldPicture) {
  const Pictures p(kSize);
  for (int effect = 1; effect <= kLastTransitionEffect; ++effect) {
    auto run = p.Run(effect);
    QImage frame = p.from;
    run->Render(0.7, frame);
    // Progress falls while the frame still shows 0.7, so the run has to rebuild what it had
    // already drawn over.
    run->Render(0.3, frame);
    EXPECT_EQ(frame, p.FrameAt(effect, 0.3)) << "effect " << effect;

    // A null image has no pixels at all. Progress goes forward here, from 0.3 to 0.5, so only the
    // frame's size can tell the run to start again.
    QImage wrong;
    run->Render(0.5, wrong);
    EXPECT_EQ(wrong, p.FrameAt(effect, 0.5)) << "effect " << effect;
  }
}

TEST(TransitionTest, DrawingNeverTouchesTheCallersPictures) {
  const Pictures p(kSize);
  // Plain assignment would share the pixels, and a stray write could then change both sides of the
  // final comparison.
  const QImage fromCopy = p.from.copy(), toCopy = p.to.copy();
  for (int effect = 0; effect <= kLastTransitionEffect; ++effect) {
    auto run = p.Run(effect);
    QImage frame = p.from;  // shares its pixels with the caller's picture
    for (double t : {0.2, 0.5, 1.0}) run->Render(t, frame);
  }
  EXPECT_EQ(p.from, fromCopy);
  EXPECT_EQ(p.to, toCopy);
}

TEST(TransitionTest, TinyAndOddSizedAreasRunToTheirEnd) {
  const QSize sizes[] = {QSize(1, 1), QSize(2, 3), QSize(3, 2), QSize(1, 17), QSize(17, 1),
                         QSize(5, 7), QSize(33, 19), QSize(641, 3)};
  for (QSize size : sizes) {
    const Pictures p(size);
    for (int effect = 0; effect <= kLastTransitionEffect; ++effect) {
      auto run = p.Run(effect);
      QImage frame = p.from;
      // One run takes all the steps, so the end must be exact after uneven jumps too. Only the
      // last frame is compared.
      for (double t : {0.0, 0.1, 0.37, 0.5, 0.93, 0.999, 1.0}) run->Render(t, frame);
      EXPECT_EQ(frame, p.End(effect)) << "effect " << effect << " on " << size.width() << "x" << size.height();
    }
  }
}

TEST(TransitionTest, AnEmptyAreaDrawsNothing) {
  const QImage none;
  for (int effect : {0, 1, 37, 51, 82, 98}) {
    auto run = CreateTransition(effect, 8, none, none, 1);
    QImage frame;
    // An empty rectangle is expected even at 1.0, where a run on a real area would finish its
    // picture.
    EXPECT_TRUE(run->Render(0.5, frame).isEmpty());
    EXPECT_TRUE(run->Render(1.0, frame).isEmpty());
  }
}

TEST(TransitionTest, RandomChoicesFollowTheSeedOfTheRun) {
  const Pictures p(kSize);
  for (int effect : {33, 39, 43, 50, 60, 64}) {
    EXPECT_EQ(p.FrameAt(effect, 0.5, 11), p.FrameAt(effect, 0.5, 11)) << "effect " << effect;
    // Halfway through, a seed's choices can show; at the end the frame is just the new picture.
    EXPECT_NE(p.FrameAt(effect, 0.5, 11), p.FrameAt(effect, 0.5, 12)) << "effect " << effect;
  }
}

TEST(TransitionTest, EffectsWithDifferentNamesLookDifferent) {
  const Pictures p(kSize);
  // The key is the raw bytes of three frames, 3 x 64000 at this size, so effects share an entry
  // only when all three match exactly.
  std::map<QByteArray, std::set<int>> effectsByLook;
  for (int effect = 1; effect <= kLastTransitionEffect; ++effect) {
    QByteArray look;
    for (double t : {0.25, 0.5, 0.75}) {
      const QImage frame = p.FrameAt(effect, t);
      look.append(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes());
    }
    effectsByLook[look].insert(effect);
  }
  for (const auto& [look, effects] : effectsByLook) {
    std::set<QByteArray> names;
    for (int effect : effects) names.insert(vp::showdata::EffectAt(effect).name);
    // Effects may look the same if they share one name. The set is ordered, so the message gives
    // the lowest and highest effect numbers of the group.
    EXPECT_EQ(names.size(), 1u) << "effects " << *effects.begin() << " and " << *effects.rbegin()
                                << " look the same";
  }
}

}  // namespace
}  // namespace vp::controls
