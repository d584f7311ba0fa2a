// Placeholder label: plain text, Notify shortly after an effect would start.
#include "FxLabel.h"

#include <QPainter>
#include <QTimer>

namespace vp::controls {

struct FxLabel::Impl {
  QString caption;
  QColor text = Qt::white;
  QColor back;
  QImage background;
  int effect = 0, p1 = 0, p2 = 0;
  bool enabled = false;
  bool running = false;
};

FxLabel::FxLabel(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>()) {}
FxLabel::~FxLabel() = default;

void FxLabel::setCaption(const QString& text) { d->caption = text; update(); }
QString FxLabel::caption() const { return d->caption; }
void FxLabel::setTextColor(const QColor& color) { d->text = color; update(); }
void FxLabel::setBackgroundPicture(const QImage& picture) { d->background = picture; update(); }
void FxLabel::setBackColor(const QColor& color) { d->back = color; update(); }
void FxLabel::setLabelEffect(int effect) { d->effect = effect; }
int FxLabel::labelEffect() const { return d->effect; }
void FxLabel::setEffectParam1(int value) { d->p1 = value; }
void FxLabel::setEffectParam2(int value) { d->p2 = value; }
void FxLabel::setEffectEnabled(bool on) { d->enabled = on; }
bool FxLabel::effectEnabled() const { return d->enabled; }
bool FxLabel::effectRunning() const { return d->running; }
void FxLabel::Move(int left, int top, int width, int height) { setGeometry(left, top, width, height); }
void FxLabel::BringToFront() { raise(); }

void FxLabel::Refresh() {
  update();
  if (!d->enabled || d->running) return;
  d->running = true;
  QTimer::singleShot(d->effect == 0 ? 0 : 300, this, [this] {
    if (!d->running) return;
    d->running = false;
    emit Notify();
  });
}

void FxLabel::setVisible(bool visible) {
  const bool wasVisible = isVisible();
  QWidget::setVisible(visible);
  if (!visible) d->running = false;
  if (visible && !wasVisible) Refresh();
}

}  // namespace vp::controls
