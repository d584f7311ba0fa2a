// The image control as its callers drive it: loading, copying, placing, framing and drawing
// with transitions, cut short by the inputs its CancelInput names.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFile>
#include <QThreadPool>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "Fifo.h"
#include "Fixtures.h"
#include "SlowFile.h"
#include "controls/FxImage.h"
#include "media/image/DecodePool.h"
#include "media/image/Placement.h"
#include "platform/Events.h"
#include "platform/ScreenMetrics.h"

using vp::controls::FxImage;
using vp::controls::FxPicture;
using namespace vp::test::image;

namespace {

constexpr int kWipe = 37;   // "Left To Right" in the effect catalogue; any effect that takes time does
constexpr int kBlank = 51;  // the clearing target, "No Picture2"

class FxImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    window_.resize(320, 240);
    window_.show();
  }

  QString WritePng(const QString& name, const QImage& image) {
    const QString path = dir_.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
  }

  // A control on the window, in the given rectangle, loaded with `picture` and not yet drawn.
  FxImage& Control(QRect at = QRect(10, 10, 64, 48)) {
    auto* image = new FxImage(&window_);
    image->Move(at.x(), at.y(), at.width(), at.height());
    image->setDrawing(false);
    image->show();
    return *image;
  }

  static void SendKey(int key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target ? static_cast<QObject*>(target) : qApp, &press);
  }

  static void SendMouseMove(QWidget* over, QPoint local) {
    QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(over->mapToGlobal(local)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(over, &move);
  }

  QTemporaryDir dir_;
  QWidget window_;
};

// A picture whose pixels tell where they came from.
QImage Picture(int w = 40, int h = 30) { return Pattern(w, h); }

QImage Shown(FxImage& image) { return image.grab().toImage().convertToFormat(QImage::Format_RGB32); }

QImage Black(int w, int h) {
  QImage black(w, h, QImage::Format_RGB32);
  black.fill(Qt::black);
  return black;
}

// Gives the control a new picture and draws it at once, without an effect.
void DrawAtOnce(FxImage& image, const QImage& picture) {
  image.setDrawing(false);
  image.setPicture(FxPicture(picture));
  image.setTransitionEffect(0);
  image.setDrawing(true);
}

TEST_F(FxImageTest, LoadReportsStatusAndNaturalSizeInTwips) {
  FxImage& image = Control();
  image.setFileName(WritePng("a.png", Picture(40, 30)));
  EXPECT_EQ(image.loadStatus(), 0);
  EXPECT_EQ(image.pictureWidth(), 40 * vp::platform::PixelSizeX());
  EXPECT_EQ(image.pictureHeight(), 30 * vp::platform::PixelSizeY());

  image.setFileName(dir_.filePath("missing.png"));
  EXPECT_EQ(image.loadStatus(), -1);
  image.setFileName(dir_.filePath("not-a-picture.png"));
  EXPECT_EQ(image.loadStatus(), -1);
  QFile text(dir_.filePath("text.bmp"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("just some words, no picture here at all.\n");
  text.close();
  image.setFileName(text.fileName());
  EXPECT_EQ(image.loadStatus(), -2);
}



// Keeps every decoding thread busy until let go, so that work given to them waits.
class DecodingHeld {
 public:
  DecodingHeld() {
    QThreadPool& pool = vp::controls::image::DecodePool();
    const int threads = pool.maxThreadCount();
    for (int i = 0; i < threads; ++i) {
      pool.start([holding = holding_, held = held_] {
        ++*holding;
        held.wait();
      });
    }
    // Whatever an earlier test left queued runs first; then every thread is ours.
    EXPECT_TRUE(vp::platform::WaitUntil([&] { return *holding_ == threads; }, 20))
        << "the decoding threads stayed busy: " << *holding_ << " of " << threads;
  }
  ~DecodingHeld() { Release(); }
  void Release() {
    if (released_) return;
    released_ = true;
    release_.set_value();
  }

 private:
  bool released_ = false;
  std::shared_ptr<std::atomic<int>> holding_ = std::make_shared<std::atomic<int>>(0);
  std::promise<void> release_;
  std::shared_future<void> held_ = release_.get_future().share();
};


TEST_F(FxImageTest, LoadProcessesEventsUntilItEnds) {
  FxImage& image = Control();
  SlowFile slow(dir_.filePath("slow.pcx"));
  const QByteArray pcx = WritePcx(Picture(20, 10), {8, 3});
  QTimer::singleShot(0, [&] { slow.Release(pcx); });
  image.setFileName(slow.path());
  EXPECT_EQ(image.loadStatus(), 0);
  EXPECT_EQ(image.picture().naturalSize(), QSize(20, 10));
}

// A FIFO named like a picture, or a device, is never waited on nor read: the load ends at
// once with a read error.
TEST_F(FxImageTest, FifoOrDeviceInThePicturesPlaceIsAReadErrorAtOnce) {
  vp::test::Fifo fifo(dir_.filePath("fifo.jpg"), /*rescueByWriting=*/true);
  ASSERT_TRUE(fifo.made());
  FxImage& image = Control();
  for (const QString& path : {fifo.path(), QStringLiteral("/dev/zero")}) {
    image.setFileName(path);
    EXPECT_EQ(image.loadStatus(), -6) << path.toStdString();
  }
  EXPECT_FALSE(fifo.Rescued()) << "the load waited for a writer to the FIFO";
}

// A metafile is drawn on a decoding thread while events go on; the key that cuts a transition
// short also stops the drawing (here before its first record) and its transition, and what was
// drawn so far is on screen at once, with one Notify.
TEST_F(FxImageTest, MetafileIsDrawnOffTheWindowsThreadAndAKeyStopsIt) {
  MetafileWriter w;
  w.Record(0x02FC, {0, 0x00FF, 0, 0}).Record(0x012D, {0}).Record(0x041B, {100, 100, 0, 0});  // a red square
  const QString path = dir_.filePath("square.wmf");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(w.Placeable(QRect(0, 0, 100, 100), 1440));
  file.close();
  for (const bool key : {false, true}) {
    SCOPED_TRACE(key ? "key" : "no key");
    FxImage& image = Control(QRect(10, 10, 64, 64));
    image.setFileName(path);
    ASSERT_EQ(image.loadStatus(), 0);
    image.setSizeMode(2);
    image.setTransitionEffect(key ? kWipe : 0);
    image.setEffectSpeed(200);
    image.setCancelInput(4);
    QSignalSpy notified(&image, &FxImage::Notify);
    DecodingHeld held;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
      if (key) SendKey(Qt::Key_A);
      QMetaObject::invokeMethod(&guard, [&] { held.Release(); }, Qt::QueuedConnection);
    });
    image.setDrawing(true);  // returns once drawn: the threads were let go while it waited
    EXPECT_EQ(notified.count(), 1);
    EXPECT_EQ(image.transitionCutShort(), key);
    const QColor centre = Shown(image).pixelColor(32, 32);
    EXPECT_EQ(centre, key ? QColor(Qt::white) : QColor(Qt::red)) << centre.name().toStdString();
    delete &image;
  }
}

TEST_F(FxImageTest, CancellableLoadEndsWithMinus8OnTheChosenInput) {
  struct Case {
    int cancelInput;
    bool cancellable;
    bool mouse;
    int status;
  };
  const Case cases[] = {{4, true, false, -8}, {9, true, true, -8}, {9, true, false, -8},
                        {4, true, true, 0},   {9, false, false, 0}, {0, true, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "CancelInput " << c.cancelInput << " cancellable " << c.cancellable
                                    << (c.mouse ? " mouse" : " key"));
    FxImage& image = Control();
    image.setCancelInput(c.cancelInput);
    image.setLoadCancellable(c.cancellable);
    SlowFile slow(dir_.filePath(QString("cancel%1%2%3.pcx").arg(c.cancelInput).arg(c.cancellable).arg(c.mouse)));
    const QByteArray pcx = WritePcx(Picture(20, 10), {8, 3});
    // An input that does not cancel leaves the load waiting for its data, which comes after
    // the control has seen the input (queued behind it).
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
      if (c.mouse)
        SendMouseMove(&window_, QPoint(200, 150));
      else
        SendKey(Qt::Key_A);
      QMetaObject::invokeMethod(&guard, [&] { slow.Release(pcx); }, Qt::QueuedConnection);
    });
    image.setFileName(slow.path());
    EXPECT_EQ(image.loadStatus(), c.status);
    slow.Release(pcx);
    delete &image;
  }
}

TEST_F(FxImageTest, InputHandlerMayChooseTheCancelDuringTheLoad) {
  // The player sets the buffer's CancelInput from its key handler, on the very key press.
  FxImage& image = Control();
  image.setLoadCancellable(true);
  image.setCancelInput(0);
  struct Handler : QObject {
    FxImage* image;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::KeyPress) image->setCancelInput(9);
      return false;
    }
  } handler;
  handler.image = &image;
  window_.installEventFilter(&handler);
  SlowFile slow(dir_.filePath("chosen.pcx"));
  QTimer::singleShot(0, [&] {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
    QApplication::sendEvent(&window_, &press);
  });
  image.setFileName(slow.path());
  EXPECT_EQ(image.loadStatus(), -8);
  slow.Release(WritePcx(Picture(8, 8), {8, 3}));
}

TEST_F(FxImageTest, ALoadCancelledByTheWindowEndsWithMinus8AndKeepsThePicture) {
  // A window that moves on to another picture cancels the load of the last one, whatever the
  // CancelInput says.
  FxImage& image = Control();
  image.setFileName(WritePng("first.png", Picture(30, 20)));
  ASSERT_EQ(image.loadStatus(), 0);
  image.CancelLoad();  // no load runs: nothing happens
  SlowFile slow(dir_.filePath("overtaken.pcx"));
  QTimer::singleShot(0, &image, [&image] { image.CancelLoad(); });
  image.setFileName(slow.path());
  EXPECT_EQ(image.loadStatus(), -8);
  EXPECT_EQ(image.picture().naturalSize(), QSize(30, 20)) << "the picture shown stays";
  slow.Release(WritePcx(Picture(8, 8), {8, 3}));
  image.setFileName(WritePng("next.png", Picture(12, 6)));
  EXPECT_EQ(image.loadStatus(), 0) << "the next load is not affected";
  EXPECT_EQ(image.picture().naturalSize(), QSize(12, 6));
}

TEST_F(FxImageTest, ADecodeBoundShrinksThePixelsButNotTheNaturalSize) {
  FxImage& image = Control();
  image.setDecodeBound(QSize(100, 100));
  image.setFileName(WritePng("large.png", Picture(400, 300)));
  ASSERT_EQ(image.loadStatus(), 0);
  EXPECT_EQ(image.picture().image().size(), QSize(100, 75));
  EXPECT_EQ(image.picture().naturalSize(), QSize(400, 300));
  EXPECT_EQ(image.pictureWidth(), 400 * vp::platform::PixelSizeX());
}

// A decode started ahead serves only a load of the very file it read: whatever happened in
// between (another file loaded, the file rewritten with another picture, removed, or written
// only after), the load gives what a load without it gives.
TEST_F(FxImageTest, LoadAfterADecodeAheadGivesWhatAPlainLoadGives) {
  struct Case {
    const char* what;
    QString ahead, loaded;
    std::function<void()> meanwhile;
  };
  const QString a = WritePng("a.png", Picture(40, 30)), b = WritePng("b.png", Picture(30, 40));
  const QString later = dir_.filePath("later.png");
  const Case cases[] = {
      {"the same file", a, a, [] {}},
      {"another file", a, b, [] {}},
      {"the file rewritten", a, a, [&] { WritePng("a.png", Picture(50, 20).mirrored(true, false)); }},
      {"the file removed", b, b, [&] { QFile::remove(b); }},
      {"the file written after", later, later, [&] { WritePng("later.png", Picture(20, 20)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FxImage& image = Control();
    image.PrefetchFile(c.ahead);
    c.meanwhile();
    image.setFileName(c.loaded);
    FxImage& plain = Control();
    plain.setFileName(c.loaded);
    EXPECT_EQ(image.loadStatus(), plain.loadStatus());
    EXPECT_EQ(image.picture().image(), plain.picture().image());
    EXPECT_EQ(image.pictureWidth(), plain.pictureWidth());
    delete &image;
    delete &plain;
  }
}

TEST_F(FxImageTest, PictureCopiesWithoutDecodingAgain) {
  FxImage& a = Control();
  FxImage& b = Control(QRect(100, 10, 64, 48));
  const QString path = WritePng("copy.png", Picture(40, 30));
  a.setFileName(path);
  ASSERT_EQ(a.loadStatus(), 0);
  ASSERT_TRUE(QFile::remove(path));  // nothing left to decode from
  b.setPicture(a.picture());
  EXPECT_TRUE(b.picture().sameAs(a.picture()));
  EXPECT_EQ(b.picture().image().constBits(), a.picture().image().constBits());
  EXPECT_EQ(b.pictureWidth(), a.pictureWidth());
}

TEST_F(FxImageTest, SizeModePlacesThePicture) {
  FxImage& image = Control(QRect(0, 0, 100, 80));
  const QImage picture = Picture(40, 30);
  image.setPicture(FxPicture(picture));
  image.setSizeMode(1);
  image.setDrawing(true);
  QImage shown = Shown(image);
  EXPECT_EQ(shown.copy(0, 0, 40, 30), picture);
  EXPECT_EQ(shown.pixel(60, 50), qRgb(0, 0, 0));  // beyond the picture: the black background

  image.setSizeMode(2);
  image.Refresh();
  shown = Shown(image);
  EXPECT_LE(MaxChannelDifference(shown, picture.scaled(100, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), 1);

  // Moved while drawing, the picture goes with the control; with Drawing off the old frame
  // stays where it was on the window.
  image.Move(30, 20, 100, 80);
  EXPECT_EQ(Shown(image), shown);
  image.setDrawing(false);
  image.Move(40, 20, 100, 80);
  EXPECT_EQ(Shown(image).copy(0, 0, 90, 80), shown.copy(10, 0, 90, 80));
}

TEST_F(FxImageTest, BorderFramesTheStretchedPicture) {
  FxImage& image = Control(QRect(0, 0, 60, 40));
  const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), white(255, 255, 255), grey(128, 128, 128);
  image.setOuterBevelStyle(1);  // raised: first colour top and left
  image.setOuterBevelSize(2);
  image.setOuterBevelColors(white, grey);
  image.setBorderSize(3);
  image.setBorderColor(red);
  image.setInnerBevelStyle(2);  // inset: second colour top and left
  image.setInnerBevelSize(1);
  image.setInnerBevelColors(green, blue);
  QImage yellow(10, 10, QImage::Format_RGB32);
  yellow.fill(qRgb(255, 255, 0));
  image.setPicture(FxPicture(yellow));
  image.setSizeMode(2);
  image.setDrawing(true);
  const QImage s = Shown(image);
  struct Probe {
    int x, y;
    QColor colour;
  };
  const Probe probes[] = {
      {0, 0, white},   {1, 20, white},  {30, 1, white},             // outer bevel, lit sides
      {59, 20, grey},  {30, 39, grey},  {58, 38, grey},             // outer bevel, shaded sides
      {2, 2, red},     {4, 20, red},    {55, 20, red},  {30, 37, red},  // flat border
      {5, 5, blue},    {5, 20, blue},   {30, 5, blue},              // inner bevel inset: second colour lit
      {54, 20, green}, {30, 34, green},                             // and first colour shaded
      {6, 6, QColor(255, 255, 0)},      {53, 33, QColor(255, 255, 0)},  // the picture fills the rest
  };
  for (const Probe& p : probes) EXPECT_EQ(QColor(s.pixel(p.x, p.y)), p.colour) << "at " << p.x << "," << p.y;
}

TEST_F(FxImageTest, NotifyOncePerPictureTransitionAlsoForEffectZero) {
  FxImage& image = Control();
  QSignalSpy notify(&image, &FxImage::Notify);
  image.setPicture(FxPicture(Picture()));
  EXPECT_EQ(notify.count(), 0);  // drawing is off
  image.setTransitionEffect(0);
  image.setDrawing(true);
  EXPECT_EQ(notify.count(), 1);
  EXPECT_EQ(Shown(image).copy(0, 0, 40, 30), Picture());

  image.setDrawing(false);
  image.setDrawing(true);  // nothing new to draw
  EXPECT_EQ(notify.count(), 1);

  image.setTransitionEffect(kWipe);
  image.setEffectSpeed(0);
  image.Refresh();  // redraws the picture with the effect
  EXPECT_EQ(notify.count(), 2);
  EXPECT_FALSE(image.transitionCutShort());
  EXPECT_EQ(Shown(image).copy(0, 0, 40, 30), Picture());

  // Showing a hidden control with a new picture draws it.
  image.hide();
  image.setPicture(FxPicture(Picture(20, 20)));
  image.show();
  EXPECT_EQ(notify.count(), 3);
}

TEST_F(FxImageTest, EveryEffectNumberBringsTheNewPictureWithOneNotify) {
  // A show file may hold any number: the catalogue's, the clearing target, "Random Effect" and
  // numbers outside the catalogue. Whoever waits for Notify must get it, and the picture.
  std::vector<int> effects;
  for (int e = 0; e <= 114; ++e) effects.push_back(e);
  for (int e : {-1, -32768, 115, 200, 32767}) effects.push_back(e);
  FxImage& image = Control(QRect(0, 0, 24, 18));
  image.setEffectSpeed(0);
  image.setEffectGrain(1);
  const QImage pictures[] = {Picture(24, 18), Picture(24, 18).mirrored(true, true)};
  for (int effect : effects) {
    SCOPED_TRACE(effect);
    QSignalSpy notify(&image, &FxImage::Notify);
    const QImage& next = pictures[(effect & 1)];
    image.setDrawing(false);
    image.setPicture(FxPicture(next));
    image.setTransitionEffect(effect);
    image.setDrawing(true);
    EXPECT_EQ(notify.count(), 1);
    EXPECT_FALSE(image.transitionRunning());
    EXPECT_EQ(Shown(image), next);
  }
}

TEST_F(FxImageTest, FailedLoadStillRaisesNotifyWhenDrawn) {
  // The player waits for Notify after drawing whatever the control holds.
  FxImage& image = Control();
  QSignalSpy notify(&image, &FxImage::Notify);
  image.setPicture(FxPicture(Picture()));
  image.setDrawing(true);
  image.setDrawing(false);
  image.setFileName(dir_.filePath("gone.wmf"));
  EXPECT_EQ(image.loadStatus(), -1);
  image.setDrawing(true);
  EXPECT_EQ(notify.count(), 2);
}

TEST_F(FxImageTest, InputCutsTheTransitionShortAsCancelInputSays) {
  struct Case {
    int cancelInput;
    int key;  // 0: a mouse movement instead
    bool cut;
  };
  const Case cases[] = {{4, Qt::Key_A, true},       {4, 0, false},          {9, Qt::Key_A, true}, {9, 0, true},
                        {0, Qt::Key_A, false},      {0, Qt::Key_Escape, true}, {4, Qt::Key_Escape, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "CancelInput " << c.cancelInput << " key " << c.key);
    FxImage& image = Control(QRect(0, 0, 120, 90));
    QSignalSpy notify(&image, &FxImage::Notify);
    image.setCancelInput(c.cancelInput);
    image.setTransitionEffect(kWipe);
    // Slow enough when the input cuts it, quick enough when the input is ignored.
    image.setEffectSpeed(c.cut ? 255 : 0);
    image.setEffectGrain(1);
    image.setPicture(FxPicture(Picture(120, 90)));
    bool runningWhenInputCame = false;
    QTimer::singleShot(0, [&] {
      runningWhenInputCame = image.transitionRunning();
      if (c.key)
        SendKey(c.key);
      else
        SendMouseMove(&window_, QPoint(300, 200));
    });
    image.setDrawing(true);
    EXPECT_TRUE(runningWhenInputCame);
    EXPECT_EQ(image.transitionCutShort(), c.cut);
    EXPECT_EQ(notify.count(), 1);
    EXPECT_EQ(Shown(image), Picture(120, 90));  // the new picture exactly, cut short or not
    delete &image;
  }
}

TEST_F(FxImageTest, ClearingGoesToBlackWithoutNotifyAndIsNotCutShort) {
  FxImage& image = Control();
  QSignalSpy notify(&image, &FxImage::Notify);
  image.setPicture(FxPicture(Picture()));
  image.setDrawing(true);
  ASSERT_EQ(notify.count(), 1);

  image.setCancelInput(9);
  image.setClearEffect(kWipe);
  image.setClearSpeed(0);
  image.setClearGrain(1);
  image.setClearEnabled(true);
  image.setTransitionEffect(kBlank);
  QTimer::singleShot(0, [&] { SendKey(Qt::Key_Escape); });
  image.Refresh();
  image.setClearEnabled(false);
  EXPECT_EQ(notify.count(), 1);
  EXPECT_EQ(Shown(image), Black(64, 48));

  // The next picture arrives over the black area.
  DrawAtOnce(image, Picture(64, 48));
  EXPECT_EQ(notify.count(), 2);
  EXPECT_EQ(Shown(image), Picture(64, 48));
}

TEST_F(FxImageTest, ClearingWithTheBorderTakenAwayClearsOnlyThePicture) {
  // The player takes the border away before it clears: the frame goes at once, and the clearing
  // runs over the picture alone, never through a frame still standing.
  FxImage& image = Control(QRect(0, 0, 120, 90));
  constexpr int kFrame = 6;
  image.setBorderSize(kFrame);
  image.setBorderColor(QColor(255, 0, 0));
  QImage green(10, 10, QImage::Format_RGB32);
  green.fill(qRgb(0, 200, 0));
  image.setPicture(FxPicture(green));
  image.setSizeMode(2);
  image.setDrawing(true);
  ASSERT_EQ(QColor(Shown(image).pixel(2, 45)), QColor(255, 0, 0));

  image.setBorderSize(0);
  image.setClearEffect(kWipe);
  image.setClearSpeed(60);
  image.setClearGrain(1);
  image.setClearEnabled(true);
  image.setTransitionEffect(kBlank);
  int frames = 0, framesWithPicture = 0, framesWithFrame = 0;
  QTimer sample;
  QObject::connect(&sample, &QTimer::timeout, [&] {
    if (!image.transitionRunning()) return;
    const QImage s = Shown(image);
    ++frames;
    bool picture = false, frame = false;
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x) {
        const QRgb p = s.pixel(x, y);
        picture |= qGreen(p) > 150;
        frame |= qRed(p) > 150;
      }
    framesWithPicture += picture;
    framesWithFrame += frame;
  });
  sample.start(5);
  image.Refresh();
  image.setClearEnabled(false);
  ASSERT_GT(framesWithPicture, 0) << "no frame of the clearing was seen";
  EXPECT_EQ(framesWithFrame, 0) << "of " << frames << " frames";
  EXPECT_EQ(Shown(image), Black(120, 90));
}

// A slide show lets each decoded picture go once it is up: what is on screen stays for redraws
// and the clearing, and the picture is no longer held.
TEST_F(FxImageTest, APictureLetGoOnceDrawnStaysOnScreenUntilTheNextOne) {
  FxImage& image = Control(QRect(0, 0, 64, 48));
  image.setBorderSize(3);
  image.setBorderColor(QColor(255, 0, 0));
  image.setSizeMode(2);
  QImage decoded = Picture(64, 48);
  image.setPicture(FxPicture(decoded));
  image.LetPictureGo();  // not yet drawn: it stays
  image.setDrawing(true);
  const QImage drawn = Shown(image);
  const int width = image.pictureWidth(), height = image.pictureHeight();

  image.LetPictureGo();
  EXPECT_TRUE(image.picture().isNull());
  EXPECT_TRUE(decoded.isDetached()) << "the control still holds the decoded picture";
  EXPECT_EQ(image.pictureWidth(), width);
  EXPECT_EQ(image.pictureHeight(), height);
  image.setDrawing(false);
  image.setDrawing(true);  // a redraw in the same place
  EXPECT_EQ(Shown(image), drawn);
  image.setTransitionEffect(kWipe);
  image.setEffectSpeed(0);
  image.Refresh();  // the effect runs again on the picture as it was drawn
  EXPECT_EQ(Shown(image), drawn);
  image.Move(0, 0, 64, 48);
  EXPECT_EQ(Shown(image), drawn);

  // The border taken away and cleared: only what was on screen is needed.
  image.setBorderSize(0);
  image.setClearEffect(kWipe);
  image.setClearSpeed(0);
  image.setClearEnabled(true);
  image.setTransitionEffect(kBlank);
  image.Refresh();
  image.setClearEnabled(false);
  EXPECT_EQ(Shown(image), Black(64, 48));

  DrawAtOnce(image, Picture(64, 48));
  EXPECT_EQ(Shown(image), Picture(64, 48));
}

// A control that does not keep its pictures lets each go as soon as it is composed: the frames
// of its transition are drawn without it, and what ends on screen is the same. One that keeps
// them (the default) still holds the picture after the draw.
TEST_F(FxImageTest, APictureNotKeptGoesOnceComposedBeforeItsTransition) {
  for (const bool keeps : {true, false}) {
    SCOPED_TRACE(keeps ? "kept" : "not kept");
    FxImage& image = Control(QRect(0, 0, 64, 48));
    image.setKeepsPicture(keeps);
    image.setSizeMode(2);
    image.setTransitionEffect(kWipe);
    image.setEffectSpeed(60);
    QImage decoded = Picture(64, 48);
    image.setPicture(FxPicture(decoded));
    int framesSeen = 0, framesHoldingIt = 0;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
      if (!image.transitionRunning()) return;
      ++framesSeen;
      framesHoldingIt += !decoded.isDetached();
    });
    sample.start(5);
    image.setDrawing(true);
    sample.stop();
    ASSERT_GT(framesSeen, 0) << "no frame of the transition was seen";
    EXPECT_EQ(framesHoldingIt, keeps ? framesSeen : 0);
    EXPECT_EQ(image.picture().isNull(), !keeps);
    EXPECT_EQ(Shown(image), Picture(64, 48));
    image.setDrawing(false);
    image.setDrawing(true);  // a redraw in the same place
    EXPECT_EQ(Shown(image), Picture(64, 48));
    delete &image;
  }
}

// Black areas alive at once share their pixels; a write gives the writer its own and leaves the
// others black.
TEST(SharedBlackArea, IsSharedUntilWrittenAndBlackAtEverySize) {
  const auto shared = [](QSize size) { return vp::controls::image::SharedBlackArea(size); };
  const auto rgb = [](const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); };
  for (const QSize size : {QSize(1, 1), QSize(64, 48), QSize(301, 7)}) {
    SCOPED_TRACE(QString("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    const QImage first = shared(size);
    QImage second = shared(size);
    ASSERT_EQ(first.size(), size);
    EXPECT_EQ(first.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(first.constBits(), second.constBits());
    second.setPixel(0, 0, 0xFFFFFFFFu);
    EXPECT_NE(first.constBits(), second.constBits());
    EXPECT_EQ(rgb(first), Black(size.width(), size.height()));
    EXPECT_EQ(rgb(shared(size)), Black(size.width(), size.height()));
    const QImage other = shared(size + QSize(1, 1));
    EXPECT_EQ(rgb(other), Black(size.width() + 1, size.height() + 1));
    EXPECT_EQ(rgb(first), Black(size.width(), size.height()));
  }
  EXPECT_TRUE(shared(QSize()).isNull());
}

TEST_F(FxImageTest, ControlDeletedDuringItsTransition) {
  auto* image = &Control();
  image->setTransitionEffect(kWipe);
  image->setEffectSpeed(255);
  image->setPicture(FxPicture(Picture()));
  QTimer::singleShot(0, [&] { delete image; });
  image->setDrawing(true);  // returns once the control is gone
  SUCCEED();
}

TEST_F(FxImageTest, ClickAndMouseMoveReachTheCaller) {
  FxImage& image = Control();
  QSignalSpy click(&image, &FxImage::Click);
  QSignalSpy move(&image, &FxImage::MouseMove);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 6), image.mapToGlobal(QPointF(5, 6)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 6), image.mapToGlobal(QPointF(5, 6)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&image, &press);
  QApplication::sendEvent(&image, &release);
  SendMouseMove(&image, QPoint(7, 9));
  EXPECT_EQ(click.count(), 1);
  ASSERT_EQ(move.count(), 1);
  EXPECT_EQ(move.at(0).at(2).toInt(), 7);
  EXPECT_EQ(move.at(0).at(3).toInt(), 9);
}

}  // namespace

// A draw readied ahead serves only the draw it was made for; whatever changed in between (the
// picture, the place, the border, the transition), the control shows what it shows without one.
TEST_F(FxImageTest, PreparedDrawShowsWhatAPlainDrawShows) {
  const FxPicture picture(Picture(40, 30)), other(Picture(30, 40));
  const QRect place(5, 5, 100, 80);
  struct Case {
    const char* what;
    FxPicture prepared;
    QRect preparedPlace;
    int borderAfter;  // border size set after the preparation (it was 2 before)
    int effectAfter;
    int effectBefore = kWipe;
  };
  const Case cases[] = {
      {"made for this draw", picture, place, 2, kWipe},
      {"made for another picture", other, place, 2, kWipe},
      {"made for another place", picture, QRect(20, 0, 80, 60), 2, kWipe},
      {"border changed after", picture, place, 4, kWipe},
      {"transition changed after", picture, place, 2, 0},
      {"made for a picture put up at once", picture, place, 2, 0, 0},
      {"put up at once, then a transition chosen", picture, place, 2, kWipe, 0},
      {"put up at once, border changed after", picture, place, 4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto setUp = [&](FxImage& image) {
      image.setTransitionEffect(c.effectBefore);
      image.setEffectSpeed(0);
      image.setBorderSize(2);
      image.setBorderColor(Qt::red);
      image.setSizeMode(2);
    };
    FxImage& plain = Control(place);
    setUp(plain);
    plain.setBorderSize(c.borderAfter);
    plain.setTransitionEffect(c.effectAfter);
    plain.setPicture(picture);
    plain.setDrawing(true);
    const QImage expected = Shown(plain);
    delete &plain;

    FxImage& image = Control(QRect(0, 0, 320, 240));
    setUp(image);
    QSignalSpy notify(&image, &FxImage::Notify);
    image.PrepareDraw(c.prepared, c.preparedPlace, 2);
    image.setPicture(picture);
    image.setBorderSize(c.borderAfter);
    image.setTransitionEffect(c.effectAfter);
    image.Move(place.x(), place.y(), place.width(), place.height());
    image.setDrawing(true);
    EXPECT_EQ(notify.count(), 1);
    EXPECT_EQ(Shown(image), expected);
    delete &image;
  }
}
