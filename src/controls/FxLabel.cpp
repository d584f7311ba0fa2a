/*
 * Draws a text label and animates it with numbered effects. Setters that touch the text style lay
 * the text out again, while colour and background setters only ask for a repaint. Painting goes
 * through one routine, which fills the background and passes the layout, colour and progress to
 * the effect painter, both for the screen and for frames rendered to an image. Starting a run
 * copies the effect number and second parameter, so changes made meanwhile cannot alter it
 * halfway.
 */
#include "FxLabel.h"

#include <QEvent>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>

#include "label/EffectRun.h"
#include "label/Fonts.h"
#include "label/LabelEffects.h"
#include "label/LabelText.h"

namespace vp::controls {

struct FxLabel::Impl {
  explicit Impl(QWidget* self) : run(self) {}
  label::TextStyle style;
  mutable label::LabelText text;  // laid out again when the size has changed
  QColor color = Qt::white;
  QColor back;
  QImage background;
  bool autoSize = false;
  int effect = 0, p1 = 10, p2 = 2;
  bool enabled = false;
  // What the running effect was started with: later changes wait for the next run.
  int runEffect = 0, runStep = 2;
  label::EffectRun run;
};

FxLabel::FxLabel(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>(this)) {
  InstallFontSubstitutes();
  // Without tracking, Qt reports moves only while a button is held down.
  setMouseTracking(true);
  d->style.font = font();
  connect(&d->run, &label::EffectRun::finished, this, &FxLabel::Notify);
}

FxLabel::~FxLabel() = default;

void FxLabel::setCaption(const QString& text) {
  d->style.caption = text;
  Relayout();
}

QString FxLabel::caption() const { return d->style.caption; }
void FxLabel::setTextColor(const QColor& color) { d->color = color; update(); }
void FxLabel::setTextOutline(const QColor& color) {
  d->style.outline = color;
  Relayout();
}
void FxLabel::setBackgroundPicture(const QImage& picture) { d->background = picture; update(); }
void FxLabel::setBackColor(const QColor& color) { d->back = color; update(); }

void FxLabel::setAlignment(Qt::Alignment alignment) {
  d->style.alignment = alignment;
  Relayout();
}

void FxLabel::setWordWrap(bool on) {
  d->style.wordWrap = on;
  Relayout();
}

void FxLabel::setAutoSize(bool on) {
  d->autoSize = on;
  Relayout();
}

QSize FxLabel::textSize() const { return label::LabelText::NaturalSize(d->style, size()); }
// Measures a fresh layout instead of the kept one, which may be for an older size, and rounds
// outwards to whole pixels.
QRect FxLabel::textBounds() const { return label::LabelText(d->style, size()).bounds().toAlignedRect(); }

void FxLabel::setLabelEffect(int effect) { d->effect = effect; }
int FxLabel::labelEffect() const { return d->effect; }
void FxLabel::setEffectParam1(int value) { d->p1 = value; }
void FxLabel::setEffectParam2(int value) { d->p2 = value; }
int FxLabel::effectParam1() const { return d->p1; }
int FxLabel::effectParam2() const { return d->p2; }
void FxLabel::setEffectEnabled(bool on) { d->enabled = on; }
bool FxLabel::effectEnabled() const { return d->enabled; }
bool FxLabel::effectRunning() const { return d->run.Running(); }

void FxLabel::Move(int left, int top, int width, int height) { setGeometry(left, top, width, height); }
void FxLabel::BringToFront() { raise(); }

void FxLabel::Refresh() {
  if (!isHidden() && d->enabled)
    StartEffect();
  else
    update();
}

void FxLabel::setVisible(bool visible) {
  // Must be read before the base call changes it: showing a label that is already shown must not
  // restart its effect.
  const bool wasHidden = isHidden();
  if (!visible) d->run.Stop();
  QWidget::setVisible(visible);
  if (visible && wasHidden && d->enabled) StartEffect();
}

WId FxLabel::WindowHandle() { return winId(); }

void FxLabel::StartEffect() {
  d->runEffect = d->effect;
  d->runStep = d->p2;
  // The first parameter only sets the duration, so it needs no copy for the run.
  d->run.Start(label::EffectSeconds(d->effect, d->p1));
}

void FxLabel::Relayout() {
  if (d->autoSize) {
    const QSize wanted = label::LabelText::NaturalSize(d->style, size());
    if (wanted != size()) resize(wanted);  // resizeEvent lays the text out again
  }
  // Uses the size after the resize, which widget size limits may have held back. It is also needed
  // when hidden, as the resize event is then delayed.
  d->text = label::LabelText(d->style, size());
  update();
}

void FxLabel::Paint(QPainter& painter, double t) const {
  // A hidden widget gets no resize event: its layout may be for an older size.
  if (d->text.area() != size()) d->text = label::LabelText(d->style, size());
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  // The picture, stretched to the label, wins over the back colour; with neither, whatever lies
  // behind shows through.
  if (!d->background.isNull())
    painter.drawImage(rect(), d->background);
  else if (d->back.isValid())
    painter.fillRect(rect(), d->back);

  label::EffectCanvas canvas;
  canvas.area = rect();
  // With no text to measure, the effect works on the whole label instead of an empty rectangle.
  canvas.content = d->text.bounds().isEmpty() ? QRectF(rect()) : d->text.bounds();
  canvas.text = &d->text;
  canvas.color = d->color;
  canvas.drawContent = [this](QPainter& p) {
    p.setPen(d->color);
    d->text.DrawAll(p);
  };
  const bool running = d->run.Running();
  const int effect = running ? d->runEffect : d->effect;
  // Random choices of an effect depend on the caption only, so every frame of a run agrees.
  const uint32_t seed = qHash(d->style.caption) ^ uint32_t(effect) * 2654435761u;
  label::PaintEffect(painter, canvas, effect, running ? d->runStep : d->p2, t, seed);
}

QImage FxLabel::RenderFrame(double t) const {
  // A 0 by 20 label gives a 1 by 20 frame, since a painter cannot open on a null image.
  QImage frame(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::transparent);
  QPainter painter(&frame);
  Paint(painter, t);
  return frame;
}

void FxLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Paint(painter, d->run.Progress());
}

void FxLabel::resizeEvent(QResizeEvent*) {
  // Does not go through Relayout, so a size set from outside stands, even with auto size on, until
  // the next style change.
  d->text = label::LabelText(d->style, size());
  update();
}

void FxLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) {
    d->style.font = font();
    Relayout();
  }
  QWidget::changeEvent(event);
}

// Accepting the press keeps it from the parent and brings the matching release here, even from
// outside the label.
void FxLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }

void FxLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (rect().contains(event->position().toPoint())) emit Click();
}

void FxLabel::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit MouseMove(int(event->buttons()), int(event->modifiers()), p.x(), p.y());
}

}  // namespace vp::controls
