#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>

namespace vp::controls {

// The label control: a text with its own animated effects. An effect runs on the display's
// pace from the elapsed time and never blocks the event loop; it ends with the plain text on
// screen and one Notify. Positions and sizes are in pixels.
//
// Effects: 0 none; 1 to 49 each a look of its own (label/LabelEffects.cpp lists them),
// higher numbers wrap around onto those. EffectParam1 sets the pace (about 1 s at 0, 0.08 s
// more per step), EffectParam2 the grain (letters moving together, strip and block sizes).
// The old font names (Arial, Times New Roman, ...) find their Liberation fonts (label/Fonts.h).
class FxLabel : public QWidget {
  Q_OBJECT
  // For checks that walk a window's controls: the text and where its characters stand.
  Q_PROPERTY(QString caption READ caption WRITE setCaption)
  Q_PROPERTY(QRect textBounds READ textBounds)

 public:
  explicit FxLabel(QWidget* parent = nullptr);
  ~FxLabel() override;

  void setCaption(const QString& text);
  QString caption() const;
  void setTextColor(const QColor& color);
  // A thin ring of this colour around every character keeps the text readable on any
  // background; an invalid colour (the default) draws none.
  void setTextOutline(const QColor& color);
  // A picture behind the text (an FxShape's picture, say), stretched over the label; a null
  // image gives the back colour, or a transparent back without one.
  void setBackgroundPicture(const QImage& picture);
  void setBackColor(const QColor& color);  // an invalid colour: transparent
  // Where the text sits in the label (centred by default) and whether long lines wrap. A line
  // wider than the label starts at its left margin and is cut off at its right edge.
  void setAlignment(Qt::Alignment alignment);
  void setWordWrap(bool on);
  // On: the label takes the size its caption needs (the width stays with word wrap);
  // left and top stay where they are.
  void setAutoSize(bool on);
  // The size the caption needs, margins included.
  QSize textSize() const;
  // The rectangle the caption's characters cover at rest, in the label's own coordinates; a
  // caption cut by the label's edges reaches beyond its rectangle.
  QRect textBounds() const;

  // 0 = none; 1 and up the label's own effects.
  void setLabelEffect(int effect);
  int labelEffect() const;
  void setEffectParam1(int value);
  void setEffectParam2(int value);
  int effectParam1() const;
  int effectParam2() const;
  // While on, the label plays its effect when it is next shown or refreshed. Switching it off
  // does not stop an effect that is already running.
  void setEffectEnabled(bool on);
  bool effectEnabled() const;
  bool effectRunning() const;

  void Move(int left, int top, int width, int height);
  void BringToFront();
  // Redraws; with EffectEnabled on, (re)starts the effect (one Notify at its end).
  void Refresh();
  // Showing with EffectEnabled on starts the effect; hiding stops a running effect without Notify.
  void setVisible(bool visible) override;
  // The label's own window (made on first use), for lending it to another window.
  WId WindowHandle();

  // The label as drawn at progress t (0 = start of the effect, 1 = plain text) of the current
  // effect; for contact sheets and tests.
  QImage RenderFrame(double t) const;

 signals:
  // The effect has finished (raised at the next turn of the event loop for effect 0).
  void Notify();
  void Click();
  // Button and shift state as Qt flags; x and y in pixels relative to the label.
  void MouseMove(int button, int shift, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Relayout();
  void StartEffect();
  void Paint(QPainter& painter, double t) const;

  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace vp::controls
