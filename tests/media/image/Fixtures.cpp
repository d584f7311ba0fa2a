/*
 * Test helpers that make pictures with predictable pixels, carry them through encoders and files,
 * and measure how far two pictures differ. Both comparisons first bring their pictures to opaque
 * RGB32 through one shared step, so the stored pixel format plays no part in the result. A size
 * mismatch comes back as a number too large for a real difference, not as an error. ImageMagick
 * runs as a separate process whose outcome is reduced to true or false.
 */
#include "Fixtures.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <vector>
#include <gtest/gtest.h>

namespace vp::test::image {
namespace {

QImage OnBlack(const QImage& image, bool ignoreAlpha) {
  // Going through ARGB32 first divides premultiplied colours back by their alpha; RGB32 then drops
  // the alpha without darkening them.
  if (ignoreAlpha) return image.convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32);
  QImage out(image.size(), QImage::Format_RGB32);
  out.fill(Qt::black);
  // The temporary painter ends with this statement, so the drawing is finished before the picture
  // is returned.
  QPainter(&out).drawImage(0, 0, image);
  return out;
}

}  // namespace

QImage Pattern(int width, int height, bool withAlpha) {
  QImage image(width, height, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // A width of 5 gives 0, 63, 127, 191, 255; a single column takes 0 instead of dividing by
      // zero.
      const int r = width > 1 ? 255 * x / (width - 1) : 0;
      const int g = height > 1 ? 255 * y / (height - 1) : 0;
      const int b = (x * 7 + y * 13) % 256;
      // Alpha alternates like a chessboard: 96 at (0, 0), 255 at (1, 0).
      const int a = withAlpha ? (x + y) % 2 ? 255 : 96 : 255;
      image.setPixel(x, y, qRgba(r, g, b, a));
    }
  return image;
}

QImage PalettePattern(int width, int height, int colours) {
  QImage image(width, height, QImage::Format_Indexed8);
  QVector<QRgb> table(colours);
  // 97 is odd, so the reds alone keep up to 256 entries distinct; entry 1 is (97, 93, 231).
  for (int i = 0; i < colours; ++i) table[i] = qRgb((i * 97) % 256, (i * 53 + 40) % 256, (i * 31 + 200) % 256);
  image.setColorTable(table);
  // Pixels are table indices here, and each row starts three entries further on; `colours` must
  // not be zero.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, uint((x + 3 * y) % colours));
  return image;
}


int MaxChannelDifference(const QImage& a, const QImage& b) {
  // Channels differ by 255 at most, so 256 fails whatever tolerance a test sets.
  if (a.size() != b.size()) return 256;
  const QImage x = OnBlack(a, false), y = OnBlack(b, false);
  int worst = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return worst;
}

double MeanChannelDifference(const QImage& a, const QImage& b, bool ignoreAlpha) {
  // Two null pictures have equal sizes, so they are caught here before the division by a pixel
  // count of zero.
  if (a.size() != b.size() || a.isNull()) return 256;
  const QImage x = OnBlack(a, ignoreAlpha), y = OnBlack(b, ignoreAlpha);
  double sum = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * x.width() * x.height());
}

QByteArray EncodeWithQt(const QImage& image, const char* format, int quality) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format, quality)) << format;
  return bytes;
}

QString WriteFileIn(const QString& folder, const QString& name, const QByteArray& bytes) {
  QFile f(folder + u'/' + name);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
  f.write(bytes);
  // The file is flushed and closed when `f` goes out of scope, so the caller can open the path at
  // once.
  return f.fileName();
}

bool HaveConvert() { return QFileInfo(QStringLiteral("/usr/bin/convert")).isExecutable(); }

bool Convert(const QStringList& arguments) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/convert"), arguments);
  // A program that fails to start or runs longer than 60 seconds counts as failure, as does a
  // crash or a nonzero exit code.
  return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace vp::test::image
