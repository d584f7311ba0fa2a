// Placeholder until the effect families land: every effect cuts over at the end.
#include "Transition.h"

namespace vp::controls {
namespace {

class CutRun : public TransitionRun {
 public:
  CutRun(const QImage& to) : to_(to) {}
  QRect Render(double t, QImage& frame) override {
    if (t < 1.0 || done_) return {};
    frame = to_;
    done_ = true;
    return frame.rect();
  }

 private:
  QImage to_;
  bool done_ = false;
};

}  // namespace

std::unique_ptr<TransitionRun> CreateTransition(int, int, const QImage&, const QImage& to, uint32_t) {
  return std::make_unique<CutRun>(to);
}

double TransitionSeconds(int effect, int, int, QSize) { return effect == 0 ? 0.0 : 0.5; }

}  // namespace vp::controls
