// Windows metafiles played by our own player: the frame they are drawn in, their natural size,
// drawing at the size shown, and records that lie about their contents.
#include <QGuiApplication>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "media/image/PictureDecoder.h"

using namespace vp::controls::image;
using namespace vp::test::image;

namespace {

enum {
  kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C, kCreateBrush = 0x02FC, kCreatePen = 0x02FA,
  kSelectObject = 0x012D, kRectangle = 0x041B, kPolygon = 0x0324, kSetTextColor = 0x0209,
  kCreateFont = 0x02FB, kTextOut = 0x0521, kSetBkMode = 0x0102,
};

QColor At(const QImage& image, double fx, double fy) {
  return image.pixelColor(int(fx * (image.width() - 1)), int(fy * (image.height() - 1)));
}

// A red square over the left half of a frame two units wide and one high, with no outline.
MetafileWriter RedLeftHalf(int windowHeight) {
  MetafileWriter w;
  w.Record(kSetWindowOrg, {0, 0})
      .Record(kSetWindowExt, {windowHeight, 1440})
      .Record(kCreateBrush, {0, 0x00FF, 0x0000, 0})  // solid red
      .Record(kSelectObject, {0})
      .Record(kCreatePen, {5, 0, 0, 0, 0})            // no pen
      .Record(kSelectObject, {1})
      .Record(kRectangle, {720, 720, 0, 0});          // bottom, right, top, left
  return w;
}

TEST(Metafile, PlacedInItsFrameAndDrawnAtTheSizeShown) {
  const Decoded d = DecodePictureData(RedLeftHalf(720).Placeable(QRect(0, 0, 1440, 720), 1440));
  ASSERT_EQ(d.status, LoadOk);
  EXPECT_TRUE(d.picture.isScalable());
  EXPECT_EQ(d.picture.naturalSize(), QSize(96, 48));  // one inch by half an inch at 96 dpi
  for (const QSize size : {QSize(96, 48), QSize(400, 200)}) {
    const QImage drawn = d.picture.render(size);
    ASSERT_EQ(drawn.size(), size);
    EXPECT_EQ(At(drawn, 0.25, 0.5), QColor(Qt::red));
    EXPECT_EQ(At(drawn, 0.75, 0.5), QColor(Qt::white));  // metafiles are drawn on white
  }
}

TEST(Metafile, UpwardWindowTurnsTheDrawingOver) {
  // A negative window height puts logical y = 0 at the bottom: the square (y 0..720 of a
  // window from 1440 down) lands in the lower half.
  MetafileWriter w;
  w.Record(kSetWindowOrg, {1440, 0})
      .Record(kSetWindowExt, {-1440, 1440})
      .Record(kCreateBrush, {0, 0xFF00, 0x0000, 0})  // solid green
      .Record(kSelectObject, {0})
      .Record(kCreatePen, {5, 0, 0, 0, 0})
      .Record(kSelectObject, {1})
      .Record(kRectangle, {720, 1440, 0, 0});
  const Decoded d = DecodePictureData(w.Plain());
  ASSERT_EQ(d.status, LoadOk);
  EXPECT_EQ(d.picture.naturalSize(), QSize(96, 96));  // a window without a scale of its own: twips
  const QImage drawn = d.picture.render(QSize(100, 100));
  EXPECT_EQ(At(drawn, 0.5, 0.8), QColor(0, 255, 0));
  EXPECT_EQ(At(drawn, 0.5, 0.2), QColor(Qt::white));
}

TEST(Metafile, WithoutAWindowTheFrameIsWhereItDraws) {
  MetafileWriter w;
  w.Record(kCreateBrush, {0, 0x0000, 0x00FF, 0})  // solid blue
      .Record(kSelectObject, {0})
      .Record(kRectangle, {80, 60, 20, 10});
  const Decoded d = DecodePictureData(w.Plain());
  ASSERT_EQ(d.status, LoadOk);
  const QSize natural = d.picture.naturalSize();
  EXPECT_NEAR(natural.width(), 50, 2);
  EXPECT_NEAR(natural.height(), 60, 2);
  EXPECT_EQ(At(d.picture.render(natural), 0.5, 0.5), QColor(0, 0, 255));
}

TEST(Metafile, TextIsDrawnInTheTextColour) {
  QByteArray font;
  for (int v : {-300, 0, 0, 0, 700}) font.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
  font.append(QByteArray(8, '\0')).append("Arial").append('\0');
  QByteArray text;
  text.append(char(4)).append('\0').append("WWWW");
  for (int v : {200, 100}) text.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));  // y, x
  MetafileWriter w;
  w.Record(kSetWindowOrg, {0, 0})
      .Record(kSetWindowExt, {720, 1440})
      .Record(kSetBkMode, {1})
      .Record(kSetTextColor, {0x00FF, 0x0000})
      .Record(kCreateFont, font)
      .Record(kSelectObject, {0})
      .Record(kTextOut, text);
  const Decoded d = DecodePictureData(w.Placeable(QRect(0, 0, 1440, 720), 1440));
  ASSERT_EQ(d.status, LoadOk);
  const QImage drawn = d.picture.render(QSize(288, 144));
  int red = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) red += qRed(drawn.pixel(x, y)) > 200 && qGreen(drawn.pixel(x, y)) < 80;
  EXPECT_GT(red, 100);
}

TEST(Metafile, TextInAnExtremelyUnevenWindowIsDrawnWithoutFault) {
  // A window 36 units wide and 21590 high stretches text 600 times; it is drawn as outlines.
  QByteArray font;
  for (int v : {-1693, 0, 0, 0, 700}) font.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
  font.append(QByteArray(8, '\0')).append("Arial").append('\0');
  QByteArray text;
  text.append(char(5)).append('\0').append("Wide!").append('\0');
  for (int v : {10000, 2}) text.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
  MetafileWriter w;
  w.Record(kSetWindowOrg, {0, 0}).Record(kSetWindowExt, {21590, 36}).Record(kCreateFont, font).Record(kSelectObject, {0}).Record(kTextOut, text);
  const Decoded d = DecodePictureData(w.Placeable(QRect(0, 0, 1440, 1440), 1440));
  ASSERT_EQ(d.status, LoadOk);
  EXPECT_EQ(d.picture.render(QSize(64, 48)).size(), QSize(64, 48));
}

TEST(Metafile, RecordsThatLieAboutTheirContentsArePassedOver) {
  // A polygon claiming 30000 points in a record of three, an object selected that does not
  // exist, and a rectangle after them that must still be drawn.
  MetafileWriter w = RedLeftHalf(720);
  w.Record(kPolygon, {30000, 1, 2, 3, 4}).Record(kSelectObject, {999}).Record(kRectangle, {720, 1440, 0, 1080});
  const Decoded d = DecodePictureData(w.Placeable(QRect(0, 0, 1440, 720), 1440));
  ASSERT_EQ(d.status, LoadOk);
  const QImage drawn = d.picture.render(QSize(200, 100));
  EXPECT_EQ(At(drawn, 0.25, 0.5), QColor(Qt::red));
  EXPECT_EQ(At(drawn, 0.9, 0.5), QColor(Qt::red));
  EXPECT_EQ(At(drawn, 0.6, 0.5), QColor(Qt::white));
}

TEST(Metafile, BrokenFilesAreRefused) {
  const QByteArray good = RedLeftHalf(720).Placeable(QRect(0, 0, 1440, 720), 1440);
  QByteArray runsPast = good;
  runsPast[22 + 18] = char(0xFF);  // the first record claims more words than the file holds
  struct Case {
    const char* name;
    QByteArray bytes;
    int status;
  };
  const Case cases[] = {
      {"truncated", good.chopped(17), LoadReadError},
      {"recordPastTheEnd", runsPast, LoadReadError},
      {"headerOnly", good.left(22 + 18), LoadReadError},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodePictureData(c.bytes).status, c.status) << c.name;
  // An empty placeable frame gives way to the window the records set.
  const Decoded emptyFrame = DecodePictureData(RedLeftHalf(720).Placeable(QRect(5, 5, 0, 0), 1440));
  EXPECT_EQ(emptyFrame.status, LoadOk);
  EXPECT_EQ(emptyFrame.picture.naturalSize(), QSize(96, 48));
}

// What one record may make the painter do is bounded: a figure of 30,000 points is thinned out
// evenly (a circle stays a circle), a text of 30,000 characters is cut, and a cancel stops the
// drawing before the next record.
TEST(Metafile, EachRecordsWorkIsBoundedAndACancelStopsTheDrawing) {
  QByteArray circle;
  const auto put = [](QByteArray& b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  constexpr int kPoints = 30000;
  put(circle, kPoints);
  for (int i = 0; i < kPoints; ++i) {
    put(circle, int(std::lround(500 + 400 * std::cos(2 * M_PI * i / kPoints))));
    put(circle, int(std::lround(500 + 400 * std::sin(2 * M_PI * i / kPoints))));
  }
  QByteArray text;
  put(text, 30000);
  text += QByteArray(30000, 'W');
  put(text, 900);  // y, x
  put(text, 0);
  MetafileWriter w;
  w.Record(kCreateBrush, {0, 0x00FF, 0x0000, 0}).Record(kSelectObject, {0})  // solid red
      .Record(kCreatePen, {5, 0, 0, 0, 0}).Record(kSelectObject, {1})
      .Record(kPolygon, circle).Record(kTextOut, text);
  const Decoded d = DecodePictureData(w.Placeable(QRect(0, 0, 1000, 1000), 1440));
  ASSERT_EQ(d.status, LoadOk);
  const QImage drawn = d.picture.render(QSize(200, 200));
  EXPECT_EQ(At(drawn, 0.5, 0.5), QColor(Qt::red));
  EXPECT_EQ(At(drawn, 0.5, 0.12), QColor(Qt::red));   // just inside the circle's edge
  EXPECT_EQ(At(drawn, 0.5, 0.08), QColor(Qt::white));  // just outside it
  EXPECT_EQ(At(drawn, 0.03, 0.03), QColor(Qt::white));

  std::atomic<bool> cancel(true);
  const QImage stopped = d.picture.render(QSize(200, 200), &cancel);
  ASSERT_EQ(stopped.size(), QSize(200, 200));
  EXPECT_EQ(At(stopped, 0.5, 0.5), QColor(Qt::white));
}

}  // namespace
