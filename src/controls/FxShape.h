#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>

namespace vp::controls {

// The shape control: an animated background or a thin separator line. A background shape
// made visible draws itself with its effect and raises Notify when done; a line appears at
// once (and raises Notify too). Its Picture can be handed to an image control
// (FxImage::setPicture(FxPicture(shape.Picture()))) or a label (setBackgroundPicture).
//
// Shape effects: 0 appears at once; 1 circle opening, 2 fade, 3 wipe, 4 curtain, 5 blinds,
// 6 dissolve, 7 sharpening blocks, 8 growing from the centre, 9 diamond, 10 checkerboard;
// higher numbers wrap around. EffectParam1 and 2 work as on the label.
class FxShape : public QWidget {
  Q_OBJECT

 public:
  enum ShapeStyle { Background = 0, Line = 1 };

  explicit FxShape(QWidget* parent = nullptr);
  ~FxShape() override;

  void setShapeStyle(int style);
  int shapeStyle() const;
  void setShapeEffect(int effect);
  int shapeEffect() const;
  void setEffectParam1(int value);
  void setEffectParam2(int value);
  void setLineColor(const QColor& color);

  // What a background shape shows, stretched over it. Without one it shows a backdrop of its
  // own, drawn for its size.
  void setPicture(const QImage& picture);
  QImage Picture() const;

  void Move(int left, int top, int width, int height);
  void BringToFront();
  void Refresh();
  // Showing starts the effect; hiding stops it without Notify.
  void setVisible(bool visible) override;
  bool effectRunning() const;

  // The shape as drawn at progress t of its effect (1 = finished); for contact sheets and tests.
  QImage RenderFrame(double t) const;

 signals:
  void Notify();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Paint(QPainter& painter, double t) const;

  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace vp::controls
