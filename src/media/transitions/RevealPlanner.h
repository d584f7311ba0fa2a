#pragma once
// Turns a reveal shape into a plan: evaluates the shape once per pixel, in the shape's own
// coordinates, and sorts the resulting spans by step. Shapes are small function objects
// `float operator()(float a, float b) const` giving the moment (0 to 1) a pixel turns new.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "RevealRun.h"

namespace vp::controls::transitions {

// How the frame's pixels map onto a shape: the heading and mirror as an integer map, then
// tiles, two passes and reversal.
struct Canvas {
  int width = 0, height = 0;       // the frame
  int a0 = 0, ax = 1, ay = 0;      // a = a0 + ax * x + ay * y
  int b0 = 0, bx = 0, by = 1;      // b = b0 + bx * x + by * y
  ShapeSpace space;                // one tile, as the shape sees it
  int tiles = 1;
  bool reverse = false;
  int passBand = 0;                // band thickness of a two-pass effect, 0 for one pass
  bool passMirror = false;
};

Canvas MakeCanvas(const EffectLook& look, QSize area, uint32_t seed);

// The plan of a map of the step of every pixel (`width` a row).
RevealPlan PlanFromSteps(const std::vector<uint16_t>& stepMap, int width, int height, int steps);

// Runs work(0) to work(count - 1), spread over the processor's cores; returns when all are done.
void ForEachBand(int count, const std::function<void(int)>& work);

// The step of every pixel of rows [first, end), into `steps` (one a pixel, row by row).
template <class Shape>
void StepRows(const Shape& shape, const Canvas& c, int stepCount, int first, int end, uint16_t* steps) {
  const float tileW = c.space.width, tileH = c.space.height;
  for (int y = first; y < end; ++y) {
    uint16_t* row = steps + size_t(y) * size_t(c.width);
    for (int x = 0; x < c.width; ++x) {
      const int a = c.a0 + c.ax * x + c.ay * y;
      const int b = c.b0 + c.bx * x + c.by * y;
      float fa = a + 0.5f, fb = b + 0.5f;
      const bool secondPass = c.passBand > 0 && (b / c.passBand) % 2 == 1;
      if (c.tiles > 1) {
        fa -= std::floor(fa / tileW) * tileW;
        fb -= std::floor(fb / tileH) * tileH;
      }
      if (secondPass && c.passMirror) fa = tileW - fa;
      float t = shape(fa, fb);
      t = t > 0 ? std::min(t, 1.0f) : 0.0f;  // a NaN becomes 0 as well
      if (c.reverse) t = 1.0f - t;
      if (c.passBand > 0) t = secondPass ? 0.5f + 0.5f * t : 0.5f * t;
      row[x] = uint16_t(1 + std::min(stepCount - 1, int(t * float(stepCount))));
    }
  }
}

// Evaluates the shape for every pixel (bands of rows on as many cores as there are; the result
// is the same however many) and makes the plan.
template <class Shape>
RevealPlan Plan(const Shape& shape, const Canvas& c, int steps) {
  std::vector<uint16_t> stepMap(size_t(c.width) * size_t(c.height));
  const int bands = std::clamp(c.height / 64, 1, 16);
  ForEachBand(bands, [&](int band) {
    StepRows(shape, c, steps, c.height * band / bands, c.height * (band + 1) / bands, stepMap.data());
  });
  return PlanFromSteps(stepMap, c.width, c.height, steps);
}

}  // namespace vp::controls::transitions
