#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>
#include <memory>

namespace vp::controls {

// The label control: a text with its own animated effects. An effect runs on the display's
// pace from the elapsed time and never blocks the event loop; it ends with the plain text on
// screen and one Notify. Positions and sizes are in pixels.
class FxLabel : public QWidget {
  Q_OBJECT

 public:
  explicit FxLabel(QWidget* parent = nullptr);
  ~FxLabel() override;

  void setCaption(const QString& text);
  QString caption() const;
  void setTextColor(const QColor& color);
  // A picture behind the text (an FxShape's picture, say); a null image gives a transparent back.
  void setBackgroundPicture(const QImage& picture);
  void setBackColor(const QColor& color);  // an invalid colour: transparent

  // 0 = none; 1 and up the label's own effects.
  void setLabelEffect(int effect);
  int labelEffect() const;
  void setEffectParam1(int value);
  void setEffectParam2(int value);
  // While on, the label plays its effect when it is next shown or refreshed. Switching it off
  // does not stop an effect that is already running.
  void setEffectEnabled(bool on);
  bool effectEnabled() const;
  bool effectRunning() const;

  void Move(int left, int top, int width, int height);
  void BringToFront();
  // Redraws; with EffectEnabled on, (re)starts the effect.
  void Refresh();
  // Showing with EffectEnabled on starts the effect; hiding stops a running effect without Notify.
  void setVisible(bool visible) override;

 signals:
  // The effect has finished (raised at once for effect 0).
  void Notify();

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace vp::controls
