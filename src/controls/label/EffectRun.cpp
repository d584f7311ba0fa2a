/*
 * Drives a timed effect from a frame timer and an elapsed clock. Start resets both, and each Tick
 * requests a repaint until Progress reaches 1. The last Tick stops the run, paints once more and
 * emits finished().
 */
#include "EffectRun.h"

#include <QWidget>
#include <algorithm>

namespace vp::controls::label {

namespace {
constexpr int kFrameMs = 16;  // about the display's refresh
}

EffectRun::EffectRun(QWidget* control) : control_(control) {
  frames_.setTimerType(Qt::PreciseTimer);
  frames_.setInterval(kFrameMs);
  connect(&frames_, &QTimer::timeout, this, &EffectRun::Tick);
}

void EffectRun::Start(double seconds) {
  seconds_ = std::max(0.0, seconds);
  running_ = true;
  clock_.start();
  frames_.start(seconds_ > 0 ? kFrameMs : 0);
  control_->update();
}

void EffectRun::Stop() {
  running_ = false;
  frames_.stop();
}

double EffectRun::Progress() const {
  if (!running_ || seconds_ <= 0) return 1;
  return std::min(1.0, clock_.elapsed() / (seconds_ * 1000));
}

void EffectRun::Tick() {
  if (!running_) return;
  if (Progress() < 1) {
    control_->update();
    return;
  }
  // Stopping first makes Progress() return 1 during the final paint, and lets a finished() handler
  // call Start again without it being undone here.
  Stop();
  if (control_->isVisible()) control_->repaint();
  emit finished();
}

}  // namespace vp::controls::label
