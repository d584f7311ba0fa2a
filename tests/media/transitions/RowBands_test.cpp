// Large frames drawn in bands over helper threads: every row exactly once, however many
// helpers, frames and callers, and the same pictures as drawing on one thread or writing
// through the caches.
#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "media/transitions/PixelOps.h"
#include "media/transitions/RowBands.h"
#include "media/transitions/Transition.h"
#include "showdata/EffectCatalogue.h"

namespace vp::controls::transitions {
namespace {

// How often each row of [0, rows) was drawn, and whether every band was a run of whole rows.
struct RowCounts {
  explicit RowCounts(int rows) : counts(size_t(rows)) {}
  PaintRows Painter() {
    return [this](int first, int end) {
      if (first >= end) wellFormed = false;
      for (int y = first; y < end; ++y) {
        if (y < 0 || y >= int(counts.size())) {
          wellFormed = false;
          continue;
        }
        ++counts[size_t(y)];
      }
    };
  }
  // The first row not drawn exactly once within [first, end), or -1.
  int Stray(int first, int end) const {
    for (int y = 0; y < int(counts.size()); ++y) {
      if (counts[size_t(y)] != (y >= first && y < end ? 1 : 0)) return y;
    }
    return -1;
  }
  std::vector<std::atomic<int>> counts;
  std::atomic<bool> wellFormed{true};
};

TEST(RowBandsTest, BandsCoverEveryRowOnceWhateverTheHelpersAndBands) {
  struct Case {
    int first, end, bands;
  };
  const Case cases[] = {{0, 1, 1}, {0, 1, 16}, {0, 3, 16}, {5, 6, 4}, {0, 2160, 16}, {7, 1000, 12},
                        {100, 117, 16}, {0, 16, 16}, {3, 3, 8}};
  for (int helpers : {0, 1, 3}) {
    RowBandWorkers workers(helpers);
    for (const Case& c : cases) {
      RowCounts rows(c.end + 4);
      workers.Run(c.first, c.end, c.bands, rows.Painter());
      EXPECT_EQ(rows.Stray(c.first, c.end), -1)
          << helpers << " helpers, rows [" << c.first << ", " << c.end << ") in " << c.bands << " bands";
      EXPECT_TRUE(rows.wellFormed) << helpers << " helpers, rows [" << c.first << ", " << c.end << ")";
    }
  }
}

TEST(RowBandsTest, FramesInQuickSuccessionAndTwoCallersAtOnceEachGetEveryRow) {
  RowBandWorkers workers(3);
  auto frames = [&workers](int count, int rows, std::atomic<int>& wrong) {
    for (int i = 0; i < count; ++i) {
      RowCounts drawn(rows);
      workers.Run(0, rows, 16, drawn.Painter());
      if (drawn.Stray(0, rows) != -1 || !drawn.wellFormed) ++wrong;
    }
  };
  std::atomic<int> wrong{0};
  frames(2000, 64, wrong);
  EXPECT_EQ(wrong, 0) << "frames drawn one after another";

  std::atomic<int> wrongHere{0}, wrongThere{0};
  std::thread other([&] { frames(500, 97, wrongThere); });
  frames(500, 64, wrongHere);
  other.join();
  EXPECT_EQ(wrongHere, 0) << "the first of two callers";
  EXPECT_EQ(wrongThere, 0) << "the second of two callers";
}

// Two pictures that differ at every pixel.
QImage Picture(QSize size, bool second) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      row[x] = second ? qRgb((x * 3 + 100) & 255, (y * 11 + 50) & 255, 0xE0) : qRgb((x * 7) & 255, (y * 5) & 255, 0x20);
    }
  }
  return image;
}

// The frames of a run at a few moments, each drawn on from the one before.
std::vector<QImage> Frames(int effect, const QImage& from, const QImage& to) {
  auto run = CreateTransition(effect, vp::showdata::EffectAt(effect).Grain(0), from, to, 5);
  std::vector<QImage> frames;
  QImage frame = from;
  for (double t : {0.05, 0.3, 0.31, 0.62, 0.9, 1.0}) {
    run->Render(t, frame);
    frames.push_back(frame.copy());
  }
  return frames;
}

// Every effect's frames on `size` drawn after `first` and again after `second` (`how`) are
// the same pictures.
void ExpectTheSameFrames(QSize size, const std::function<void()>& first, const std::function<void()>& second,
                         const char* how) {
  const QImage from = Picture(size, false), to = Picture(size, true);
  std::vector<std::vector<QImage>> before;
  first();
  for (int effect = 0; effect <= kLastTransitionEffect; ++effect) before.push_back(Frames(effect, from, to));
  second();
  for (int effect = 0; effect <= kLastTransitionEffect; ++effect) {
    const auto after = Frames(effect, from, to);
    for (size_t i = 0; i < after.size(); ++i) {
      EXPECT_EQ(after[i], before[size_t(effect)][i]) << how << ": effect " << effect << ", frame " << i;
    }
  }
}

TEST(RowBandsTest, FramesLargeEnoughToShareAreTheSameAsDrawnOnOneThread) {
  // Large enough to be shared; an odd height leaves bands of unequal sizes.
  ExpectTheSameFrames(
      QSize(700, 411), [] { StartRowBandHelpers(0); }, [] { StartRowBandHelpers(3); }, "shared");
  StartRowBandHelpers();
}

TEST(RowBandsTest, FramesWrittenPastTheCachesAreTheSameAsFramesWrittenThroughThem) {
  // An odd width puts rows and pieces of rows at every alignment.
  StartRowBandHelpers(3);
  ExpectTheSameFrames(
      QSize(701, 411), [] { SetLeastPixelsWrittenPastCaches(qint64(1) << 40); },
      [] { SetLeastPixelsWrittenPastCaches(1); }, "past the caches");
  SetLeastPixelsWrittenPastCaches(-1);
  StartRowBandHelpers();
}

}  // namespace
}  // namespace vp::controls::transitions
