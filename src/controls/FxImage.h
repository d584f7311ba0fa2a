#pragma once
#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <optional>

#include "media/FxPicture.h"
#include "media/LoadStatus.h"

namespace vp::controls {

class TransitionRun;
struct ReadyDraw;

// Which user input cuts a running transition (or a cancellable load) short.
enum CancelInputCode { CancelNone = 0, CancelKey = 4, CancelKeyOrMouse = 9 };

// The image control: loads a picture, places it (natural size or stretched), frames it with a
// bevelled border and draws it with a transition effect. Positions and sizes are in pixels,
// except PictureWidth/PictureHeight, which are in twips as the callers expect.
class FxImage : public QWidget {
  Q_OBJECT

 public:
  explicit FxImage(QWidget* parent = nullptr);
  ~FxImage() override;

  // Assigning loads the file at once; the call returns when loading has ended, with events
  // processed meanwhile (decoding runs on another thread). An empty name clears the picture.
  // The new picture (or, after a failed load, the old one) is drawn, with the transition and
  // Notify, by the next Drawing on, show or Refresh.
  void setFileName(const QString& path);
  QString fileName() const;
  // Starts decoding `path` ahead, on another thread, for a setFileName of it to come: that load
  // then takes the decode as far as it got instead of starting its own. A load of another file,
  // or of this one changed meanwhile, decodes as usual; the result is the same either way.
  void PrefetchFile(const QString& path);
  int loadStatus() const;
  // A picture larger than this is decoded down to fit inside it, keeping its shape (its natural
  // size stays what PictureWidth and PictureHeight report). Empty, the default: the screen's
  // size. A small preview sets its own box, so that a large photo loads in a fraction of the time.
  void setDecodeBound(QSize pixels);
  void setLoadCancellable(bool on);
  bool loadCancellable() const;
  // Cuts the load in progress short, as cancelling input does: its assignment returns with
  // LoadStatus -8 and the picture shown stays. Does nothing when no load runs. A window that
  // moves on to another picture before the last one has loaded calls it.
  void CancelLoad();

  // The decoded picture; assigning another control's picture shares it without decoding. Drawn
  // as a new picture by the next Drawing on, show or Refresh.
  FxPicture picture() const;
  void setPicture(const FxPicture& picture);
  // Lets the decoded picture go once it has been drawn, keeping what is on screen and the
  // picture's natural size: for a caller that gives a new picture before this one must be drawn
  // afresh (a slide show, whose next picture waits decoded elsewhere). Until then a redraw in
  // the same place shows the picture as it was drawn, a redraw elsewhere or with another border
  // shows the frame on screen as it stands, and a clearing starts from it as always; picture()
  // is empty. Does nothing while a picture waits to be drawn or a transition runs.
  void LetPictureGo();
  // Off: each new picture is let go as soon as its composed picture is made, before its
  // transition runs, as LetPictureGo does after it. On (the default) the picture stays.
  void setKeepsPicture(bool keeps);
  // Natural size of the picture in twips (whatever the SizeMode).
  int pictureWidth() const;
  int pictureHeight() const;
  // 1 = natural size, 2 = stretched to the control's rectangle.
  void setSizeMode(int mode);
  int sizeMode() const;

  // The transition used the next time the control draws a new picture. Any number draws it
  // and raises Notify: numbers outside 1 to 113 and the clearing target 51 put it up at once.
  // A Refresh without a new picture runs the effect on the picture shown, or with 51 clears
  // the area to black (after the clearing transition, if ClearEnabled), without Notify.
  void setTransitionEffect(int effect);
  int transitionEffect() const;
  void setEffectSpeed(int speed);
  int effectSpeed() const;
  void setEffectGrain(int grain);
  int effectGrain() const;
  // While ClearEnabled is on, a redraw first clears the old picture with this transition.
  void setClearEffect(int effect);
  void setClearSpeed(int speed);
  void setClearGrain(int grain);
  void setClearEnabled(bool on);
  bool clearEnabled() const;

  // 0 none, 4 a key press, 9 a key press or a mouse movement; Esc always cuts a transition short.
  void setCancelInput(int code);
  int cancelInput() const;

  // Off: the control does not draw. Switching it on draws the current picture, running the
  // pending transition to its end before the call returns.
  void setDrawing(bool on);
  bool drawing() const;

  // Border: flat border size (pixels) and colour; bevels with style 0 none, 1 and 2 the two looks.
  // The frame lies inside the control, around the picture. A clearing (ClearEnabled) after the
  // border was changed starts from the picture in its new frame: the clearing before a slide,
  // with the border switched off, clears the picture and not the frame, which goes at once.
  void setBorderSize(int size);
  void setBorderColor(const QColor& color);
  void setInnerBevelStyle(int style);
  void setInnerBevelSize(int size);
  void setInnerBevelColors(const QColor& first, const QColor& second);
  void setOuterBevelStyle(int style);
  void setOuterBevelSize(int size);
  void setOuterBevelColors(const QColor& first, const QColor& second);
  // Width of the whole frame (outer bevel, border, inner bevel) as set now, in pixels.
  int borderWidth() const;

  // Standard members: showing or refreshing draws the control, running the pending transition
  // to its end before the call returns.
  void Move(int left, int top, int width, int height);
  void Refresh();
  void setVisible(bool visible) override;

  // Readies the next draw of `picture` at `place` (in the parent's pixels) with `sizeMode`,
  // the border and the transition set now, on another thread, so that the draw itself starts at
  // once. A draw that turns out otherwise (another picture, place, border, transition, or what
  // is on screen) makes its own; what is drawn is the same either way.
  void PrepareDraw(const FxPicture& picture, QRect place, int sizeMode);

  // True while a transition is being drawn.
  bool transitionRunning() const;
  // True when the last picture transition was cut short by user input.
  bool transitionCutShort() const;

 signals:
  // A transition has finished (also when cut short or when the effect is 0), raised before the
  // call that started it returns.
  void Notify();
  void Click();
  // Button and shift state as Qt flags; x and y in pixels relative to the control.
  void MouseMove(int button, int shift, int x, int y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void PictureChanged();
  // The decoded picture goes; its natural size and what is on screen stay.
  void ReleasePicture();
  QSize DecodeBound() const;
  bool VisibleProperty() const;
  QPoint Origin() const;
  // Pixels of the screen per pixel of the window: pictures and transitions are drawn in the
  // screen's own pixels.
  double Ratio() const;
  QImage BlackArea() const;
  // Width of the border in the screen's pixels.
  int ScaledBorderWidth() const;
  const QImage& Composed();
  // Whether the kept composed picture is of the picture, border and place as they are now.
  bool ComposedIsCurrent() const;
  void DropComposed();
  // A metafile is drawn on a decoding thread while events are processed; the input that cuts
  // a transition short cuts the drawing short too (after the record it is on, showing what is
  // drawn so far), and then its transition.
  QImage ComposeElsewhere();
  void KeepComposed(const QImage& composed);
  QImage CurrentFrame() const;
  // The frame on screen with the border as it is set now, taken from the control for a run
  // that starts from it.
  QImage TakeFrameAsNowSet();
  void Show(const QImage& frame);
  // A rectangle of the frame on screen, in the window's pixels.
  QRect LogicalRect(const QRect& device) const;
  QRegion LogicalRegion(const QRegion& device) const;
  // The draw PrepareDraw readied, when it was made for the draw about to run.
  std::optional<ReadyDraw> TakePrepared();
  // Draws the control if it is shown and drawing: with a new picture pending (or `refresh`),
  // through the clearing and the transition, then Notify; otherwise at once.
  void Draw(bool refresh);
  void RunTransition(QImage from, const QImage& to, int effect, int speed, int grain, bool cancellable,
                     std::shared_ptr<TransitionRun> ready);
  void CutShort(bool byInput);
  void OnInput(int inputs);

  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace vp::controls
