#pragma once
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <memory>

namespace vp::controls {

// One run of a transition effect between two pictures of the same size.
// `from` and `to` are Format_ARGB32_Premultiplied images of the control's whole area (picture
// and border); anything random in the effect is chosen once, from `seed`, when the run is made.
class TransitionRun {
 public:
  virtual ~TransitionRun() = default;
  // Draws the frame at progress t (0 = the old picture, 1 = exactly the new one) into `frame`,
  // which holds the frame this run drew last (or `from` before the first call). Returns the
  // pixels that changed (a few rectangles, or the one around them), so that only those need
  // repainting.
  virtual QRegion Render(double t, QImage& frame) = 0;
};

// Effect numbers are rows of the effect catalogue: 0 draws at once, 1 to 113 the effects,
// 51 clears to the black background. `grain` is the step size of the effect. On a screen of a
// higher pixel density the pictures are in its own pixels and `pixelRatio` says how many of
// them make one pixel of the window: the run takes the steps it takes at the window's size.
std::unique_ptr<TransitionRun> CreateTransition(int effect, int grain, const QImage& from,
                                                const QImage& to, uint32_t seed, double pixelRatio = 1.0);

// How long a run of `effect` lasts on an area of `area` pixels at `speed` (0 fastest, up to 255)
// and `grain`. The one place where the timing is calibrated.
double TransitionSeconds(int effect, int speed, int grain, QSize area);

// How many steps a run takes on `area` with `grain`: every frame shows a whole number of steps.
int TransitionSteps(int grain, QSize area);

// The highest effect number that draws; 114 ("Random Effect") is the caller's to replace.
inline constexpr int kLastTransitionEffect = 113;
// The effect that clears the area to black.
inline constexpr int kBlankEffect = 51;

}  // namespace vp::controls
