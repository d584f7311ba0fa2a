#include "RevealRun.h"

#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <numeric>

#include "PixelOps.h"
#include "RevealPlanner.h"

namespace vp::controls::transitions {

Canvas MakeCanvas(const EffectLook& look, QSize area, uint32_t seed) {
  Canvas c;
  c.width = area.width();
  c.height = area.height();
  const bool vertical = look.heading.dy != 0;
  const bool backward = vertical ? look.heading.dy < 0 : look.heading.dx < 0;
  const int along = vertical ? c.height : c.width;
  const int across = vertical ? c.width : c.height;
  // a runs along the heading, b across it; either may count from the far side.
  int ax = vertical ? 0 : 1, ay = vertical ? 1 : 0;
  int bx = vertical ? 1 : 0, by = vertical ? 0 : 1;
  c.a0 = backward ? along - 1 : 0;
  c.ax = backward ? -ax : ax;
  c.ay = backward ? -ay : ay;
  c.b0 = look.mirror ? across - 1 : 0;
  c.bx = look.mirror ? -bx : bx;
  c.by = look.mirror ? -by : by;
  c.tiles = std::max<int>(look.tiles, 1);
  c.space.width = float(along) / float(c.tiles);
  c.space.height = float(across) / float(c.tiles);
  c.space.shortSide = std::max(1, std::min(c.width, c.height));
  c.space.seed = seed;
  c.reverse = look.reverse;
  if (look.passBands > 0) c.passBand = std::max(1, int(std::lround(float(c.space.shortSide) / look.passBands)));
  c.passMirror = look.passMirror;
  return c;
}

void ForEachBand(int count, const std::function<void(int)>& work) {
  std::vector<int> bands(static_cast<size_t>(count));
  std::iota(bands.begin(), bands.end(), 0);
  QtConcurrent::blockingMap(bands, [&](int band) { work(band); });
}

namespace {

// How many runs of equal steps begin at each step (entry s + 1 counts those of step s), along
// rows and down columns. One pass in memory order.
struct RunCounts {
  std::vector<uint32_t> rows, columns;
};

RunCounts RunsOfEachStep(const std::vector<uint16_t>& stepMap, int width, int height, int steps) {
  RunCounts c{std::vector<uint32_t>(size_t(steps) + 2, 0), std::vector<uint32_t>(size_t(steps) + 2, 0)};
  for (int y = 0; y < height; ++y) {
    const uint16_t* row = stepMap.data() + size_t(y) * size_t(width);
    for (int x = 0; x < width; ++x) {
      // Most pixels start no run: a counter is touched only where one starts.
      if (x == 0 || row[x - 1] != row[x]) ++c.rows[size_t(row[x]) + 1];
      if (y == 0 || row[x - width] != row[x]) ++c.columns[size_t(row[x]) + 1];
    }
  }
  return c;
}

size_t Total(const std::vector<uint32_t>& counts) { return std::accumulate(counts.begin(), counts.end(), size_t(0)); }

// A run's start found in a column: its row, its length and its step.
struct RunStart {
  uint16_t y, length, step;
};

// Calls visit(x, y, length, step) for every run of equal steps along rows (or down columns) of
// the step map, column by column and within a column from the top: the order a step's spans
// keep in the plan, so that each run lands in its place at once. The map is read a stripe of
// columns at a time, row by row, so that it is read in memory order rather than down columns.
template <class Visit>
void ForEachRunByColumn(const std::vector<uint16_t>& stepMap, int width, int height, bool columns,
                        const Visit& visit) {
  constexpr int kStripe = 256;
  std::vector<std::vector<RunStart>> found(kStripe);
  for (int x0 = 0; x0 < width; x0 += kStripe) {
    const int x1 = std::min(width, x0 + kStripe);
    for (auto& f : found) f.clear();
    for (int y = 0; y < height; ++y) {
      const uint16_t* row = stepMap.data() + size_t(y) * size_t(width);
      for (int x = x0; x < x1; ++x) {
        const uint16_t step = row[x];
        if (columns) {
          if (y > 0 && row[x - width] == step) continue;
          std::vector<RunStart>& column = found[size_t(x - x0)];
          if (!column.empty()) column.back().length = uint16_t(y - column.back().y);
          column.push_back({uint16_t(y), uint16_t(height - y), step});
        } else if (x == 0 || row[x - 1] != step) {
          int end = x + 1;
          while (end < width && row[end] == step) ++end;
          found[size_t(x - x0)].push_back({uint16_t(y), uint16_t(end - x), step});
        }
      }
    }
    for (int x = x0; x < x1; ++x)
      for (const RunStart& r : found[size_t(x - x0)]) visit(x, int(r.y), int(r.length), r.step);
  }
}

}  // namespace

RevealPlan PlanFromSteps(const std::vector<uint16_t>& stepMap, int width, int height, int steps) {
  RevealPlan plan;
  RunCounts counts = RunsOfEachStep(stepMap, width, height, steps);
  plan.columns = Total(counts.columns) < Total(counts.rows);
  std::vector<uint32_t> first = std::move(plan.columns ? counts.columns : counts.rows);
  // By step, and within a step column by column: a strip that runs down many rows is then one
  // stream of evenly spaced addresses, which the processor fetches ahead, instead of many
  // interleaved ones. Each run is put in its place as it is found: the plan is the only copy of
  // them (a plan of single pixels is about as large as a frame).
  for (size_t i = 1; i < first.size(); ++i) first[i] += first[i - 1];
  plan.spans.resize(first.back());
  std::vector<uint32_t> next(first.begin(), first.end() - 1);
  ForEachRunByColumn(stepMap, width, height, plan.columns, [&](int x, int y, int length, uint16_t step) {
    plan.spans[next[step]++] = {uint16_t(y), uint16_t(x), uint16_t(length)};
  });
  plan.firstOfStep = std::move(first);
  plan.firstOfStep.push_back(plan.firstOfStep.back());
  plan.boundsOfStep.resize(size_t(steps) + 1);
  for (int st = 0; st <= steps; ++st) {
    int left = INT32_MAX, right = -1, top = INT32_MAX, bottom = -1;
    for (uint32_t i = plan.firstOfStep[size_t(st)]; i < plan.firstOfStep[size_t(st) + 1]; ++i) {
      const RevealSpan& s = plan.spans[i];
      const int last = s.length - 1;
      left = std::min<int>(left, s.x);
      right = std::max<int>(right, s.x + (plan.columns ? 0 : last));
      top = std::min<int>(top, s.y);
      bottom = std::max<int>(bottom, s.y + (plan.columns ? last : 0));
    }
    if (right >= 0) plan.boundsOfStep[size_t(st)] = QRect(QPoint(left, top), QPoint(right, bottom));
  }
  return plan;
}

RevealRun::RevealRun(const QImage& from, const QImage& to, int steps, RevealPlan plan)
    : StepRun(from, to, steps), plan_(std::move(plan)) {}

QRegion RevealRun::Advance(int done, int target, QImage& frame) {
  const uint32_t first = plan_.firstOfStep[size_t(done) + 1];
  const uint32_t end = plan_.firstOfStep[size_t(target) + 1];
  uint8_t* out = frame.bits();
  const uint8_t* in = To().constBits();
  const qsizetype outLine = frame.bytesPerLine(), inLine = To().bytesPerLine();
  auto outAt = [&](const RevealSpan& s) { return reinterpret_cast<uint32_t*>(out + s.y * outLine) + s.x; };
  auto inAt = [&](const RevealSpan& s) { return reinterpret_cast<const uint32_t*>(in + s.y * inLine) + s.x; };
  // Spans lie all over the frame: fetch some ahead so that their cache misses overlap.
  constexpr uint32_t kAhead = 16;
  for (uint32_t i = first; i < end; ++i) {
    if (i + kAhead < end) {
      __builtin_prefetch(inAt(plan_.spans[i + kAhead]));
      __builtin_prefetch(outAt(plan_.spans[i + kAhead]), 1);
    }
    const RevealSpan& s = plan_.spans[i];
    uint32_t* to = outAt(s);
    const uint32_t* from = inAt(s);
    if (plan_.columns) {
      const qsizetype outStep = outLine / 4, inStep = inLine / 4;
      for (int k = 0; k < s.length; ++k) to[k * outStep] = from[k * inStep];
    } else if (s.length <= 8) {
      for (int k = 0; k < s.length; ++k) to[k] = from[k];
    } else {
      CopyPixels(to, from, s.length);
    }
  }
  return Changed(done, target);
}

QRegion RevealRun::Changed(int done, int target) const {
  // Steps of a few spans (lines spread over the frame) are their spans, so that a repaint
  // covers only them; steps of many are the rectangle around them.
  constexpr uint32_t kFewSpans = 32;
  constexpr uint32_t kMostRectangles = 256;
  QRect around;
  for (int s = done + 1; s <= target; ++s) around |= plan_.boundsOfStep[size_t(s)];
  const uint32_t first = plan_.firstOfStep[size_t(done) + 1], end = plan_.firstOfStep[size_t(target) + 1];
  if (end - first > kMostRectangles) return around;
  QRegion changed;
  for (int s = done + 1; s <= target; ++s) {
    const uint32_t a = plan_.firstOfStep[size_t(s)], b = plan_.firstOfStep[size_t(s) + 1];
    if (b - a > kFewSpans) return around;
    for (uint32_t i = a; i < b; ++i) {
      const RevealSpan& span = plan_.spans[i];
      changed += plan_.columns ? QRect(span.x, span.y, 1, span.length) : QRect(span.x, span.y, span.length, 1);
    }
  }
  return changed;
}

}  // namespace vp::controls::transitions
