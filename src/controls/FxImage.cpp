#include "FxImage.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>
#include <QtConcurrent>
#include <algorithm>
#include <optional>

#include "media/image/DecodePool.h"
#include "media/image/InputWatcher.h"
#include "media/image/PictureDecoder.h"
#include "media/image/Placement.h"
#include "platform/OffThread.h"
#include "platform/ScreenMetrics.h"
#include "media/transitions/Transition.h"

namespace vp::controls {

// A draw made ready ahead of time, on another thread: the frame it starts from, the composed
// picture, and the transition run between them.
struct ReadyDraw {
  QImage from, to;
  std::shared_ptr<TransitionRun> run;
};

namespace {

using image::DecodePool;
using image::InputWatcher;

// The state a draw was made ready for; it serves only a draw of exactly that state.
struct DrawKey {
  FxPicture picture;
  QRect place;
  int sizeMode = 0;
  image::BorderStyle border;
  int effect = 0, grain = 0;
  qint64 screenKey = 0;
  QPoint screenOrigin;
  double ratio = 1;

  bool operator==(const DrawKey& o) const {
    return picture.sameAs(o.picture) && place == o.place && sizeMode == o.sizeMode && border == o.border &&
           effect == o.effect && grain == o.grain && screenKey == o.screenKey && screenOrigin == o.screenOrigin &&
           ratio == o.ratio;
  }
};

image::BorderStyle Scaled(const image::BorderStyle& border, double ratio) {
  return ratio == 1.0 ? border : border.Scaled(ratio);
}

QSize DeviceSize(QSize logical, double ratio) {
  return ratio == 1.0 ? logical : (QSizeF(logical) * ratio).toSize();
}

// What stood on screen (`screen`, drawn with its top left corner at `screenOrigin`), seen by a
// control at `origin` of `size`: black where it did not reach. Sizes of the images are in the
// screen's own pixels, positions in the window's.
QImage FrameAt(const QImage& screen, QPoint screenOrigin, QPoint origin, QSize size, double ratio) {
  const QSize device = DeviceSize(size, ratio);
  if (screen.isNull()) return image::SharedBlackArea(device);
  const QPoint offset = screenOrigin - origin;
  if (offset.isNull() && screen.size() == device) return screen;
  QImage frame = image::BlackArea(device);
  QPainter(&frame).drawImage(QPointF(offset) * ratio, screen);
  return frame;
}

// A decode on the pool, with the flag that stops it.
struct PendingDecode {
  std::shared_ptr<image::CancelFlag> cancel;
  QFuture<image::Decoded> decoded;
};

PendingDecode StartDecode(const QString& path, QSize fitSize) {
  auto cancel = std::make_shared<image::CancelFlag>(false);
  image::DecodeRequest request;
  request.fitSize = fitSize;
  request.dotsPerInch = 1440.0 / std::max(1, platform::PixelSizeX());
  request.cancel = cancel.get();
  return {cancel, QtConcurrent::run(&DecodePool(), [path, request, cancel] { return image::DecodePictureFile(path, request); })};
}

bool InputCancels(int cancelInput, int inputs) {
  const bool keys = cancelInput == CancelKey || cancelInput == CancelKeyOrMouse;
  const bool mouse = cancelInput == CancelKeyOrMouse;
  return (keys && (inputs & InputWatcher::KeyPress)) || (mouse && (inputs & InputWatcher::MouseMovement));
}

// Frame interval of the display the control is on, in milliseconds.
int FrameInterval(const QWidget* widget) {
  const QScreen* screen = widget->screen();
  const double rate = screen && screen->refreshRate() >= 24 ? std::min(screen->refreshRate(), 240.0) : 60.0;
  return std::max(4, int(1000.0 / rate));
}

}  // namespace

struct FxImage::Impl {
  // Loading.
  QString fileName;
  int loadStatus = LoadOk;
  bool loadCancellable = false;
  QSize decodeBound;
  int loadGeneration = 0;
  QEventLoop* loadLoop = nullptr;
  std::shared_ptr<image::CancelFlag> loadCancel;
  // A decode started ahead by PrefetchFile, and the file as it was then.
  struct Prefetch {
    QString path;
    QDateTime modified;
    qint64 bytes = -1;
    QSize fitSize;
    PendingDecode pending;
  };
  std::optional<Prefetch> prefetch;

  // The decode started ahead, when it was of that very file as it still is, to `fitSize`.
  std::optional<PendingDecode> TakePrefetch(const QString& path, QSize fitSize) {
    if (!prefetch) return std::nullopt;
    const Prefetch ahead = *std::exchange(prefetch, std::nullopt);
    const QFileInfo file(path);
    if (ahead.path == path && ahead.fitSize == fitSize && ahead.modified == file.lastModified() &&
        ahead.bytes == file.size())
      return ahead.pending;
    ahead.pending.cancel->store(true);
    return std::nullopt;
  }
  void DropPrefetch() {
    if (prefetch) prefetch->pending.cancel->store(true);
    prefetch.reset();
  }
  bool loadCutShort = false;

  // What is drawn.
  FxPicture picture;
  // The picture was let go once drawn (LetPictureGo): only its size and what is on screen stay.
  bool pictureLetGo = false;
  bool keepsPicture = true;
  QSize letGoSize;
  void SetPicture(FxPicture p) {
    picture = std::move(p);
    pictureLetGo = false;
  }
  QSize NaturalSize() const { return pictureLetGo ? letGoSize : picture.naturalSize(); }
  int sizeMode = image::SizeNatural;
  image::BorderStyle border;
  int transitionEffect = 0, effectSpeed = 0, effectGrain = 1;
  int clearEffect = 0, clearSpeed = 0, clearGrain = 1;
  bool clearEnabled = false;
  int cancelInput = CancelNone;
  bool drawing = true;

  // A new picture was given since the last draw: the next draw runs the transition.
  bool picturePending = false;
  // The content the control shows: the picture, or the black area a clearing left.
  bool showsPicture = false;
  // The frame on screen (premultiplied, the control's size when it was drawn) and where the
  // control stood then; null while the control shows nothing.
  QImage screen;
  QPoint screenOrigin;
  int screenFrame = 0;  // width of the frame around the picture on screen, in the screen's pixels

  double screenRatio = 1;  // the screen's pixels per pixel of the window when it was drawn

  // The composed picture for the current placement, kept so that redraws do not scale again.
  QImage composed;
  FxPicture composedPicture;
  QSize composedSize;
  int composedMode = 0;
  double composedRatio = 1;
  image::BorderStyle composedBorder;

  // A metafile being drawn for the area on a decoding thread.
  QEventLoop* composeLoop = nullptr;
  std::shared_ptr<image::CancelFlag> composeCancel;
  bool composeCutShort = false;
  // The next draw, made ready ahead by PrepareDraw.
  std::optional<DrawKey> preparedFor;
  QFuture<ReadyDraw> prepared;

  // The transition being drawn.
  bool running = false;
  bool runCancellable = false;
  bool runCutShort = false;
  bool lastCutShort = false;
  bool runStopped = false;
  // The last run drew its final frame: the frame on screen is exactly the picture it ran to.
  bool runReachedEnd = false;
  QEventLoop* runLoop = nullptr;

  std::unique_ptr<InputWatcher> watcher;
  bool pressed = false;
};

FxImage::FxImage(QWidget* parent) : QWidget(parent), d(std::make_unique<Impl>()) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  d->watcher = std::make_unique<InputWatcher>([this](int inputs) { OnInput(inputs); });
}

FxImage::~FxImage() {
  // A load or transition waiting in a nested loop further up the stack returns at once and
  // sees that the control is gone.
  if (d->loadLoop) d->loadLoop->quit();
  if (d->composeLoop) {
    d->composeCancel->store(true);
    d->composeLoop->quit();
  }
  if (d->runLoop) {
    d->runStopped = true;
    d->runLoop->quit();
  }
  if (d->loadCancel) d->loadCancel->store(true);
  d->DropPrefetch();
}

// ---- Loading -------------------------------------------------------------------------------

void FxImage::setFileName(const QString& path) {
  d->fileName = path;
  const int generation = ++d->loadGeneration;
  if (path.isEmpty()) {
    d->SetPicture(FxPicture());
    d->loadStatus = LoadNotFound;
    PictureChanged();
    return;
  }

  const std::optional<PendingDecode> ahead = d->TakePrefetch(path, DecodeBound());
  const PendingDecode pending = ahead ? *ahead : StartDecode(path, DecodeBound());
  const std::shared_ptr<image::CancelFlag> cancel = pending.cancel;
  QFuture<image::Decoded> future = pending.decoded;

  QPointer<FxImage> self(this);
  QEventLoop loop;
  QEventLoop* outerLoop = std::exchange(d->loadLoop, &loop);
  auto outerCancel = std::exchange(d->loadCancel, cancel);
  d->loadCutShort = false;
  d->watcher->Start();
  platform::WaitForFuture(future, loop);
  if (!self) return;
  d->watcher->Stop();
  d->loadLoop = outerLoop;
  d->loadCancel = outerCancel;
  if (generation != d->loadGeneration) return;  // a later load, started meanwhile, has the say

  if (d->loadCutShort) {
    d->loadStatus = LoadCancelled;
  } else {
    const image::Decoded result = future.result();
    d->loadStatus = result.status;
    if (result.status == LoadOk) d->SetPicture(result.picture);
  }
  // A failed load still leaves a draw pending, so that whoever waits for Notify gets it.
  PictureChanged();
}

void FxImage::PrefetchFile(const QString& path) {
  d->DropPrefetch();
  if (path.isEmpty()) return;
  const QFileInfo file(path);
  d->prefetch = Impl::Prefetch{path, file.lastModified(), file.size(), DecodeBound(), StartDecode(path, DecodeBound())};
}

QString FxImage::fileName() const { return d->fileName; }
int FxImage::loadStatus() const { return d->loadStatus; }
void FxImage::setLoadCancellable(bool on) { d->loadCancellable = on; }
bool FxImage::loadCancellable() const { return d->loadCancellable; }

FxPicture FxImage::picture() const { return d->picture; }

void FxImage::setPicture(const FxPicture& picture) {
  d->SetPicture(picture);
  PictureChanged();
}

void FxImage::LetPictureGo() {
  if (d->picturePending || d->running || d->composeLoop) return;
  ReleasePicture();
}

void FxImage::setKeepsPicture(bool keeps) { d->keepsPicture = keeps; }

void FxImage::ReleasePicture() {
  if (d->picture.isNull()) return;
  d->letGoSize = d->picture.naturalSize();
  d->picture = FxPicture();
  d->composedPicture = FxPicture();
  d->pictureLetGo = true;
}

void FxImage::setDecodeBound(QSize pixels) { d->decodeBound = pixels; }

QSize FxImage::DecodeBound() const {
  if (!d->decodeBound.isEmpty()) return d->decodeBound;
  // Pictures are decoded up to the screen's own pixels, which a screen of a higher pixel
  // density has more of than its size in window pixels.
  const QScreen* s = screen();
  return s ? DeviceSize(s->size(), s->devicePixelRatio()) : QSize();
}

// A new picture waits for the next draw (Drawing on, showing, Refresh) and its transition.
void FxImage::PictureChanged() { d->picturePending = true; }

// ---- Settings ------------------------------------------------------------------------------

int FxImage::pictureWidth() const { return d->NaturalSize().width() * platform::PixelSizeX(); }
int FxImage::pictureHeight() const { return d->NaturalSize().height() * platform::PixelSizeY(); }
void FxImage::setSizeMode(int mode) { d->sizeMode = mode; }
int FxImage::sizeMode() const { return d->sizeMode; }

void FxImage::setTransitionEffect(int effect) { d->transitionEffect = effect; }
int FxImage::transitionEffect() const { return d->transitionEffect; }
void FxImage::setEffectSpeed(int speed) { d->effectSpeed = speed; }
int FxImage::effectSpeed() const { return d->effectSpeed; }
void FxImage::setEffectGrain(int grain) { d->effectGrain = grain; }
int FxImage::effectGrain() const { return d->effectGrain; }
void FxImage::setClearEffect(int effect) { d->clearEffect = effect; }
void FxImage::setClearSpeed(int speed) { d->clearSpeed = speed; }
void FxImage::setClearGrain(int grain) { d->clearGrain = grain; }
void FxImage::setClearEnabled(bool on) { d->clearEnabled = on; }
bool FxImage::clearEnabled() const { return d->clearEnabled; }
void FxImage::setCancelInput(int code) { d->cancelInput = code; }
int FxImage::cancelInput() const { return d->cancelInput; }

void FxImage::setDrawing(bool on) {
  const bool was = d->drawing;
  d->drawing = on;
  if (on && !was) Draw(false);
}
bool FxImage::drawing() const { return d->drawing; }

void FxImage::setBorderSize(int size) { d->border.size = size; }
void FxImage::setBorderColor(const QColor& color) { d->border.color = color; }
void FxImage::setInnerBevelStyle(int style) { d->border.inner.style = style; }
void FxImage::setInnerBevelSize(int size) { d->border.inner.size = size; }
void FxImage::setInnerBevelColors(const QColor& first, const QColor& second) {
  d->border.inner.first = first;
  d->border.inner.second = second;
}
void FxImage::setOuterBevelStyle(int style) { d->border.outer.style = style; }
void FxImage::setOuterBevelSize(int size) { d->border.outer.size = size; }
void FxImage::setOuterBevelColors(const QColor& first, const QColor& second) {
  d->border.outer.first = first;
  d->border.outer.second = second;
}

int FxImage::borderWidth() const { return d->border.Width(); }

void FxImage::Move(int left, int top, int width, int height) {
  setGeometry(left, top, std::max(0, width), std::max(0, height));
}

void FxImage::Refresh() { Draw(true); }

void FxImage::setVisible(bool visible) {
  const bool was = VisibleProperty();
  QWidget::setVisible(visible);
  if (visible == was) return;
  if (!visible) {
    // What stood on screen is gone; a transition in progress ends at once.
    d->screen = QImage();
    if (d->running) CutShort(false);
    return;
  }
  Draw(false);
}

bool FxImage::transitionRunning() const { return d->running; }
bool FxImage::transitionCutShort() const { return d->lastCutShort; }

// ---- Drawing -------------------------------------------------------------------------------

bool FxImage::VisibleProperty() const {
  // A child the caller never hid counts as shown: it appears with its window.
  if (parentWidget() && !testAttribute(Qt::WA_WState_ExplicitShowHide)) return true;
  return !isHidden();
}

QPoint FxImage::Origin() const { return isWindow() ? QPoint() : pos(); }

double FxImage::Ratio() const { return devicePixelRatioF(); }

QImage FxImage::BlackArea() const { return image::SharedBlackArea(DeviceSize(size(), Ratio())); }

int FxImage::ScaledBorderWidth() const { return Scaled(d->border, Ratio()).Width(); }

bool FxImage::ComposedIsCurrent() const {
  return !d->composed.isNull() && (d->pictureLetGo || d->composedPicture.sameAs(d->picture)) &&
         d->composedSize == size() && d->composedMode == d->sizeMode && d->composedBorder == d->border &&
         d->composedRatio == Ratio();
}

void FxImage::DropComposed() {
  d->composed = QImage();
  d->composedPicture = FxPicture();
}

const QImage& FxImage::Composed() {
  if (d->composeLoop) return d->composed;  // a draw while the picture is still being drawn: nothing yet
  const double ratio = Ratio();
  if (!ComposedIsCurrent()) {
    DropComposed();  // the old one goes before the new one is made
    // With the picture let go there is nothing to draw afresh from: the frame on screen stands for it.
    if (d->pictureLetGo) {
      KeepComposed(CurrentFrame());
      return d->composed;
    }
    d->composeCutShort = false;
    QImage composed = d->picture.isScalable()
                          ? ComposeElsewhere()
                          : image::ComposeArea(d->picture, DeviceSize(size(), ratio), d->sizeMode, d->border, ratio);
    KeepComposed(composed.isNull() ? BlackArea() : std::move(composed));
    // What was cut short is drawn again next time.
    if (d->composeCutShort) d->composedPicture = FxPicture();
  }
  return d->composed;
}

QImage FxImage::ComposeElsewhere() {
  auto cancel = std::make_shared<image::CancelFlag>(false);
  QFuture<QImage> future = QtConcurrent::run(
      &DecodePool(), [picture = d->picture, area = DeviceSize(size(), Ratio()), mode = d->sizeMode,
                      border = d->border, ratio = Ratio(), cancel] {
        return image::ComposeArea(picture, area, mode, border, ratio, cancel.get());
      });
  QPointer<FxImage> self(this);
  QEventLoop loop;
  d->composeLoop = &loop;
  d->composeCancel = cancel;
  d->watcher->Start();
  platform::WaitForFuture(future, loop);
  if (!self) return {};
  d->watcher->Stop();
  d->composeLoop = nullptr;
  return future.result();
}

void FxImage::KeepComposed(const QImage& composed) {
  d->composed = composed;
  d->composedPicture = d->picture;
  d->composedSize = size();
  d->composedMode = d->sizeMode;
  d->composedBorder = d->border;
  d->composedRatio = Ratio();
}

QImage FxImage::CurrentFrame() const { return FrameAt(d->screen, d->screenOrigin, Origin(), size(), Ratio()); }

QImage FxImage::TakeFrameAsNowSet() {
  QImage frame = CurrentFrame();
  // The clearing draws over the frame on screen itself (it takes the screen's place at once):
  // a copy of it would hold a second full frame for nothing.
  d->screen = QImage();
  const image::BorderStyle border = Scaled(d->border, Ratio());
  if (d->screenFrame == border.Width()) return frame;
  // A frame changed since the picture was drawn (the clearing takes it away) changes at once,
  // around the picture where it stands; only the picture is cleared by the effect.
  image::ClearRing(frame, frame.rect(), d->screenFrame);
  image::DrawBorder(frame, frame.rect(), border);
  return frame;
}

void FxImage::Show(const QImage& frame) {
  d->screen = frame;
  d->screenOrigin = Origin();
  d->screenRatio = Ratio();
  repaint();
}

// ---- A draw made ready ahead ----------------------------------------------------------------

void FxImage::PrepareDraw(const FxPicture& picture, QRect place, int sizeMode) {
  d->preparedFor.reset();
  d->prepared = {};
  // A picture put up at once is composed ahead too, without a run.
  const bool drawn = d->transitionEffect >= 1 && d->transitionEffect <= kLastTransitionEffect &&
                     d->transitionEffect != kBlankEffect;
  if (picture.isNull() || picture.isScalable() || place.isEmpty()) return;
  DrawKey key{picture, isWindow() ? QRect(QPoint(), place.size()) : place, sizeMode, d->border,
              d->transitionEffect, d->effectGrain, d->screen.cacheKey(), d->screenOrigin, Ratio()};
  const QImage screen = d->screen;
  const uint32_t seed = QRandomGenerator::global()->generate();
  d->prepared = QtConcurrent::run(&DecodePool(), [key, screen, seed, drawn] {
    ReadyDraw ready;
    ready.to = image::ComposeArea(key.picture, DeviceSize(key.place.size(), key.ratio), key.sizeMode, key.border,
                                  key.ratio);
    if (!drawn) return ready;
    ready.from = FrameAt(screen, key.screenOrigin, key.place.topLeft(), key.place.size(), key.ratio);
    ready.run = CreateTransition(key.effect, std::max(1, key.grain), ready.from, ready.to, seed, key.ratio);
    return ready;
  });
  d->preparedFor = std::move(key);
}

std::optional<ReadyDraw> FxImage::TakePrepared() {
  if (!d->preparedFor) return std::nullopt;
  const DrawKey key = *std::exchange(d->preparedFor, std::nullopt);
  QFuture<ReadyDraw> future = std::exchange(d->prepared, {});
  const DrawKey now{d->picture, QRect(Origin(), size()), d->sizeMode, d->border, d->transitionEffect,
                    d->effectGrain, d->screen.cacheKey(), d->screenOrigin, Ratio()};
  if (!(key == now)) return std::nullopt;  // made for another draw: this one makes its own
  if (!future.isFinished()) {
    QPointer<FxImage> self(this);
    platform::WaitForFuture(future);
    if (!self) return std::nullopt;
  }
  ReadyDraw ready = future.result();
  KeepComposed(ready.to);
  return ready;
}

// ---- Drawing -------------------------------------------------------------------------------

void FxImage::Draw(bool refresh) {
  if (!d->drawing || !VisibleProperty() || d->running) return;
  if (!d->picturePending && !refresh) {
    d->preparedFor.reset();
    Show(d->showsPicture ? Composed() : BlackArea());
    d->screenFrame = d->showsPicture ? ScaledBorderWidth() : 0;
    return;
  }
  QPointer<FxImage> self(this);
  // A new picture is always drawn, and always raises Notify, whatever the effect number: the
  // clearing target puts it up at once. Without a new picture, that effect clears the area.
  const bool pictureTransition = d->picturePending || d->transitionEffect != kBlankEffect;
  const int effect = d->transitionEffect == kBlankEffect && pictureTransition ? 0 : d->transitionEffect;
  const bool clears = d->clearEnabled && d->showsPicture && !d->screen.isNull();
  // Redrawing the picture already shown starts from the background, so that the effect shows.
  const bool fromScreen = d->picturePending || !d->showsPicture;
  // A composed picture that no longer fits (another picture, border or place) is not used again:
  // it goes before the run makes its own frames.
  if (!d->composeLoop && !ComposedIsCurrent()) DropComposed();
  std::optional<ReadyDraw> ready;
  if (pictureTransition && fromScreen && !clears) ready = TakePrepared();
  d->preparedFor.reset();
  d->prepared = {};
  if (!self) return;
  if (pictureTransition) d->picturePending = false;
  d->running = true;

  QImage from;
  bool clearedToEnd = false;
  if (clears) {
    QImage black = BlackArea();
    RunTransition(TakeFrameAsNowSet(), black, d->clearEffect, d->clearSpeed, d->clearGrain, false, nullptr);
    if (!self) return;
    clearedToEnd = d->runReachedEnd;
    d->showsPicture = false;
    from = std::move(black);
  } else {
    from = ready ? std::move(ready->from) : fromScreen ? CurrentFrame() : BlackArea();
  }
  const QImage to = ready ? ready->to : pictureTransition ? Composed() : BlackArea();
  if (!self) return;
  // Composed, a picture that is not kept goes before its transition holds frames of its own.
  // A metafile cut short stays, to be drawn whole next time.
  if (pictureTransition && !d->keepsPicture && !d->picture.isScalable() && !d->composeCutShort) ReleasePicture();
  d->runCutShort = false;
  d->runReachedEnd = false;
  // An input that cut the drawing of the picture short cuts its transition short as well.
  if (!ready && d->composeCutShort)
    d->runCutShort = true;
  else
    RunTransition(std::move(from), to, effect, d->effectSpeed, d->effectGrain, true, ready ? ready->run : nullptr);
  if (!self) return;
  ready.reset();  // what the run held goes now
  if (pictureTransition) d->lastCutShort = d->runCutShort;
  d->running = false;
  d->showsPicture = pictureTransition;
  if (VisibleProperty()) {
    // After a final frame the screen already shows `to` (a clearing's last frame the black a
    // redraw without a picture ends on): it takes the frame's place without a repaint of the
    // whole area (the final frame's own update paints what it changed).
    const bool shown = std::exchange(d->runReachedEnd, false) || (clearedToEnd && !pictureTransition);
    if (shown && d->screen.size() == to.size() && d->screenOrigin == Origin() && d->screenRatio == Ratio())
      d->screen = to;
    else
      Show(to);
  }
  d->screenFrame = pictureTransition ? ScaledBorderWidth() : 0;
  if (pictureTransition) emit Notify();
}

QRegion FxImage::LogicalRegion(const QRegion& device) const {
  if (d->screenRatio == 1.0) return device;
  QRegion logical;
  for (const QRect& r : device) logical += LogicalRect(r);
  return logical;
}

QRect FxImage::LogicalRect(const QRect& device) const {
  const double ratio = d->screenRatio;
  return ratio == 1.0 ? device : QRectF(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio).toAlignedRect();
}

void FxImage::RunTransition(QImage from, const QImage& to, int effect, int speed, int grain, bool cancellable,
                            std::shared_ptr<TransitionRun> ready) {
  d->runReachedEnd = false;
  const bool drawn = effect >= 1 && effect <= kLastTransitionEffect && !to.isNull();
  // The timing follows the control's size in the window: the same at any pixel density.
  const double seconds = drawn ? TransitionSeconds(effect, speed, grain, size()) : 0.0;
  // Frames nobody can see are not drawn; the run ends at once.
  if (seconds <= 0 || !isVisible()) return;
  std::shared_ptr<TransitionRun> run = ready ? std::move(ready)
                                             : CreateTransition(effect, std::max(1, grain), from, to,
                                                                QRandomGenerator::global()->generate(), Ratio());
  if (!run) return;

  QPointer<FxImage> self(this);
  QEventLoop loop;
  QTimer frames;
  frames.setTimerType(Qt::PreciseTimer);
  const int interval = FrameInterval(this);
  frames.setInterval(interval);
  QElapsedTimer clock;
  // The first frame goes up at once, one frame interval into the run.
  const double lead = interval / 1000.0;
  const auto drawFrame = [&](bool first) {
    const double t = std::min(1.0, (double(clock.nsecsElapsed()) / 1e9 + lead) / seconds);
    const QRegion changed = run->Render(t, d->screen);
    if (first)
      repaint();
    else if (!changed.isEmpty())
      update(LogicalRegion(changed).translated(d->screenOrigin - Origin()));
    d->runReachedEnd = t >= 1.0;
    return t >= 1.0;
  };
  connect(&frames, &QTimer::timeout, &loop, [&] {
    // A frame may still be due after the run was stopped, even after the control went.
    if (!self || d->runStopped) return;
    if (drawFrame(false)) {
      d->runStopped = true;
      loop.quit();
    }
  });

  QEventLoop* outer = std::exchange(d->runLoop, &loop);
  d->runCancellable = cancellable;
  d->runCutShort = false;
  d->runStopped = false;
  d->runReachedEnd = false;
  d->watcher->Start();
  // The frames are drawn into `from` itself when nothing else holds it; else into a copy made
  // now, outside the run's time and after the decoded picture went (a copy made with the run,
  // ahead, stood beside it).
  d->screen = std::move(from);
  d->screen.bits();
  d->screenOrigin = Origin();
  d->screenRatio = Ratio();
  clock.start();
  if (!drawFrame(true) && self) {
    frames.start();
    loop.exec();
  }
  if (!self) return;
  frames.stop();
  d->watcher->Stop();
  d->runLoop = outer;
}

void FxImage::CutShort(bool byInput) {
  if (!d->runLoop || (byInput && !d->runCancellable)) return;
  if (byInput) d->runCutShort = true;
  d->runStopped = true;
  d->runLoop->quit();
}

void FxImage::OnInput(int inputs) {
  const bool cuts = (inputs & InputWatcher::EscapeKey) || InputCancels(d->cancelInput, inputs);
  if (d->running && cuts) CutShort(true);
  // The drawing stops after the record it is on; what it drew so far is shown.
  if (d->composeLoop && cuts) {
    d->composeCutShort = true;
    d->composeCancel->store(true);
  }
  if (d->loadCancellable && InputCancels(d->cancelInput, inputs)) CancelLoad();
}

void FxImage::CancelLoad() {
  if (!d->loadLoop) return;
  d->loadCutShort = true;
  d->loadCancel->store(true);
  d->loadLoop->quit();
}

// ---- Events --------------------------------------------------------------------------------

void FxImage::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect dirty = event->rect();
  const QPoint offset = d->screen.isNull() ? QPoint() : d->screenOrigin - Origin();
  // The frame is in the screen's own pixels: each goes onto one of them, never blown up.
  const double ratio = d->screenRatio;
  const QRect framed = d->screen.isNull() ? QRect() : QRect(offset, LogicalRect(d->screen.rect()).size()) & dirty;
  if (framed != dirty) p.fillRect(dirty, Qt::black);
  if (framed.isEmpty()) return;
  if (ratio == 1.0) {
    p.drawImage(framed.topLeft(), d->screen, framed.translated(-offset));
    return;
  }
  const QRectF source(QPointF(framed.topLeft() - offset) * ratio, QSizeF(framed.size()) * ratio);
  p.drawImage(QRectF(framed), d->screen, source);
}

void FxImage::resizeEvent(QResizeEvent*) {
  // A new place or size with the same picture is shown at once; a pending picture waits for its
  // draw, and while Drawing is off the old frame stays where it was on screen.
  if (d->drawing && !d->running && !d->picturePending && !d->screen.isNull()) Draw(false);
}

void FxImage::moveEvent(QMoveEvent*) {
  if (d->drawing && !d->running && !d->picturePending && !d->screen.isNull()) Draw(false);
}

void FxImage::mousePressEvent(QMouseEvent* event) {
  d->pressed = event->button() == Qt::LeftButton;
  event->accept();
}

void FxImage::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = d->pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  d->pressed = false;
  if (click) emit Click();
}

void FxImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  emit MouseMove(int(event->buttons()), int(event->modifiers()), at.x(), at.y());
}

}  // namespace vp::controls
