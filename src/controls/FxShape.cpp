/*
 * Shows a line or a picture that appears with an effect. Making a hidden shape visible starts the
 * EffectRun in Impl; paintEvent hands its progress to Paint, and its finished signal goes out as
 * Notify. RenderFrame uses the same Paint with a progress chosen by the caller.
 */
#include "FxShape.h"

#include <QPainter>

#include "label/Backdrop.h"
#include "label/EffectRun.h"
#include "label/Fonts.h"
#include "label/LabelEffects.h"

namespace vp::controls {

namespace {

constexpr QSize kDefaultPictureSize(640, 480);

}  // namespace

struct FxShape::Impl {
  explicit Impl(QWidget* self) : run(self) {}
  int style = Background;
  int effect = 1, p1 = 5, p2 = 2;
  QColor line = QColor(128, 128, 128);
  QImage picture;
  mutable QImage backdrop;  // drawn for the current size on first use
  label::EffectRun run;
};

FxShape::FxShape(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>(this)) {
  InstallFontSubstitutes();
  connect(&d->run, &label::EffectRun::finished, this, &FxShape::Notify);
}

FxShape::~FxShape() = default;

void FxShape::setShapeStyle(int style) { d->style = style; update(); }
int FxShape::shapeStyle() const { return d->style; }
void FxShape::setShapeEffect(int effect) { d->effect = effect; }
int FxShape::shapeEffect() const { return d->effect; }
void FxShape::setEffectParam1(int value) { d->p1 = value; }
void FxShape::setEffectParam2(int value) { d->p2 = value; }
void FxShape::setLineColor(const QColor& color) { d->line = color; update(); }
void FxShape::setPicture(const QImage& picture) { d->picture = picture; update(); }

QImage FxShape::Picture() const {
  // A shape without a size yet still gives a picture, at 640 x 480.
  const QSize size = this->size().isEmpty() ? kDefaultPictureSize : this->size();
  if (d->style == Line) {
    QImage line(size, QImage::Format_RGB32);
    line.fill(d->line);
    return line;
  }
  if (!d->picture.isNull()) return d->picture;
  // The size is the cache's only key: a resize makes the backdrop stale, and the null image it
  // starts as matches no size asked for here.
  if (d->backdrop.size() != size) d->backdrop = label::GenerateBackdrop(size);
  return d->backdrop;
}

void FxShape::Move(int left, int top, int width, int height) { setGeometry(left, top, width, height); }
void FxShape::BringToFront() { raise(); }
void FxShape::Refresh() { update(); }

void FxShape::setVisible(bool visible) {
  // Read before QWidget::setVisible changes it, so that showing an already shown shape does not
  // restart its effect.
  const bool wasHidden = isHidden();
  if (!visible) d->run.Stop();
  QWidget::setVisible(visible);
  if (visible && wasHidden) {
    // A line takes effect 0 whatever effect is set, since Paint draws it the same at any progress.
    const int effect = d->style == Line ? 0 : d->effect;
    d->run.Start(label::EffectSeconds(effect, d->p1));
  }
}

bool FxShape::effectRunning() const { return d->run.Running(); }

void FxShape::Paint(QPainter& painter, double t) const {
  if (d->style == Line) {
    // An etched rule: the line colour with a light edge below it.
    painter.fillRect(rect(), d->line);
    // At height 5 the light part starts at row 2 and covers three rows; a line one pixel high
    // keeps its plain colour.
    if (height() >= 2) painter.fillRect(0, height() / 2, width(), height() - height() / 2, d->line.lighter(190));
    return;
  }
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  painter.fillRect(rect(), Qt::black);
  const QImage picture = Picture();
  label::EffectCanvas canvas;
  canvas.area = rect();
  canvas.content = rect();
  // The picture is captured by reference, so it has to outlive the PaintPictureEffect call below.
  canvas.drawContent = [&](QPainter& p) { p.drawImage(rect(), picture); };
  label::PaintPictureEffect(painter, canvas, d->effect, d->p2, t, 0x5A17E5u);
}

QImage FxShape::RenderFrame(double t) const {
  // At least one pixel, because a painter cannot open on a null image.
  QImage frame(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::transparent);
  QPainter painter(&frame);
  Paint(painter, t);
  return frame;
}

void FxShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter, d->run.Progress());
}

}  // namespace vp::controls
