// The image control on a screen of pixel density 2: pictures and transitions are drawn in the
// screen's own pixels, so that nothing is blown up from half the resolution.
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "controls/FxImage.h"

using vp::controls::FxImage;
using vp::controls::FxPicture;

namespace {

constexpr int kWipe = 37;

// Columns one screen pixel wide, black and white by turns: any drawing at half the resolution
// blurs them into grey.
QImage FineStripes(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
  return image;
}

QImage BlackLike(const QImage& frame) {
  QImage black(frame.size(), frame.format());
  black.fill(Qt::black);
  return black;
}

// What the control shows, in the screen's pixels.
QImage Shown(FxImage& image) { return image.grab().toImage().convertToFormat(QImage::Format_RGB32); }

class HighDpiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0) << "the test needs a screen of density 2";
    window_.resize(400, 300);
    window_.show();
  }
  QWidget window_;
};

// A picture of 200x120 pixels in a control of 100x60 window pixels (200x120 screen pixels) is
// shown pixel for pixel, after a transition as at once, and with a border as wide as at density 1
// in window pixels.
TEST_F(HighDpiTest, PictureIsDrawnInTheScreensOwnPixels) {
  const QImage picture = FineStripes(QSize(200, 120));
  for (int effect : {0, kWipe}) {
    SCOPED_TRACE(effect);
    auto* image = new FxImage(&window_);
    image->Move(10, 10, 100, 60);
    image->setDrawing(false);
    image->show();
    image->setTransitionEffect(effect);
    image->setEffectSpeed(0);
    image->setSizeMode(2);
    QSignalSpy notify(image, &FxImage::Notify);
    image->setPicture(FxPicture(picture));
    image->setDrawing(true);
    EXPECT_EQ(notify.count(), 1);
    const QImage shown = Shown(*image);
    ASSERT_EQ(shown.size(), QSize(200, 120));
    EXPECT_EQ(shown, picture);

    image->setBorderSize(3);
    image->setBorderColor(Qt::red);
    image->Refresh();
    const QImage framed = Shown(*image);
    EXPECT_EQ(QColor(framed.pixel(5, 60)), QColor(Qt::red));   // 3 window pixels: 6 screen pixels
    EXPECT_NE(QColor(framed.pixel(6, 60)), QColor(Qt::red));
    delete image;
  }
}

// Whether `frame` is a picture of fine stripes as drawn at the screen's own pixels: every pixel
// black or white (a picture drawn at half the resolution and blown up blurs into grey) and no
// two white ones side by side (nor is it blown up pixel by pixel).
::testing::AssertionResult FineInScreenPixels(const QImage& frame) {
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      const QRgb p = frame.pixel(x, y) & 0xFFFFFF;
      if (p != 0 && p != 0xFFFFFF)
        return ::testing::AssertionFailure() << "grey " << QColor(p).name().toStdString() << " at " << x << "," << y;
      if (p != 0 && x > 0 && (frame.pixel(x - 1, y) & 0xFFFFFF) != 0)
        return ::testing::AssertionFailure() << "a stripe two pixels wide at " << x << "," << y;
    }
  return ::testing::AssertionSuccess();
}

// Every frame of a running transition is drawn in the screen's pixels, not only its end: a
// reveal, a moving picture and a random block pattern, each looked at while it runs.
TEST_F(HighDpiTest, TransitionFramesAreDrawnInTheScreensOwnPixels) {
  const QImage picture = FineStripes(QSize(200, 120));
  const int kRandomBlocks = 39, kSlideLeft = 52;
  for (int effect : {kWipe, kRandomBlocks, kSlideLeft}) {
    SCOPED_TRACE(effect);
    FxImage image(&window_);
    image.Move(10, 10, 100, 60);
    image.setDrawing(false);
    image.show();
    image.setTransitionEffect(effect);
    image.setEffectSpeed(100);
    image.setSizeMode(2);
    image.setPicture(FxPicture(picture));
    int framesLookedAt = 0, framesWithPicture = 0;
    ::testing::AssertionResult allFine = ::testing::AssertionSuccess();
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
      if (!image.transitionRunning() || !allFine) return;
      const QImage frame = Shown(image);
      ++framesLookedAt;
      framesWithPicture += frame != BlackLike(frame);
      allFine = FineInScreenPixels(frame);
    });
    sample.start(5);
    image.setDrawing(true);
    sample.stop();
    EXPECT_TRUE(allFine) << "in one of " << framesLookedAt << " frames";
    EXPECT_GT(framesWithPicture, 0) << "no frame of the transition showed part of the picture";
    EXPECT_EQ(Shown(image), picture);
  }
}

// The decoder is given the screen's own size as its bound: a photo larger than the screen keeps
// the screen's pixels, not half of them.
TEST_F(HighDpiTest, LargePicturesAreDecodedToTheScreensPixels) {
  QTemporaryDir dir;
  const QString path = dir.filePath("big.png");
  ASSERT_TRUE(FineStripes(QSize(5000, 2000)).save(path));
  FxImage image(&window_);
  image.setFileName(path);
  ASSERT_EQ(image.loadStatus(), 0);
  EXPECT_EQ(image.picture().image().width(), 3840);
}

}  // namespace
