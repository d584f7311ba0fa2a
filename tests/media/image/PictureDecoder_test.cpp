// Loading picture files: the format told by content, the statuses of failures, the size and
// memory bounds, files that ask for more than they hold, EXIF orientation, screen-size decoding of large photos, first frames, bitmaps without their
// file header and metafiles.
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "PictureBombs.h"
#include "media/image/PictureDecoder.h"

using namespace vp::controls::image;
using namespace vp::test::image;

namespace {

class PictureDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  QString Write(const QString& name, const QByteArray& bytes) { return WriteFileIn(dir_.path(), name, bytes); }

  static QByteArray Encode(const QImage& image, const char* format, int quality = -1) {
    return EncodeWithQt(image, format, quality);
  }

  QTemporaryDir dir_;
};

TEST_F(PictureDecoderTest, FormatIsToldByContentNotByName) {
  const QImage picture = Pattern(21, 13);
  TgaLayout tga;
  tga.type = 10;
  struct Case {
    const char* name;
    QByteArray bytes;
    PictureFormat format;
  };
  const Case cases[] = {
      {"pcx.jpg", WritePcx(picture, {8, 3}), PictureFormat::Pcx},
      {"png.bmp", Encode(picture, "PNG"), PictureFormat::Png},
      {"tga.gif", WriteTga(picture, tga), PictureFormat::Tga},
      {"bmp.pcx", Encode(picture, "BMP"), PictureFormat::Bmp},
      {"dib.tga", Encode(picture, "BMP").mid(14), PictureFormat::HeaderlessDib},
      {"tiff.wmf", Encode(picture, "TIFF"), PictureFormat::Tiff},
  };
  for (const Case& c : cases) {
    const Decoded d = DecodePictureFile(Write(c.name, c.bytes));
    EXPECT_EQ(d.status, LoadOk) << c.name;
    EXPECT_EQ(d.format, c.format) << c.name;
    EXPECT_EQ(d.picture.naturalSize(), QSize(21, 13)) << c.name;
    EXPECT_EQ(MaxChannelDifference(d.picture.image(), picture), 0) << c.name;
  }
}

TEST_F(PictureDecoderTest, FailuresHaveTheirStatus) {
  const QByteArray jpeg = Encode(Pattern(64, 64), "JPG");
  // Small files whose headers claim more than 256 megapixels.
  QByteArray bigJpeg = jpeg;
  const qsizetype frame = bigJpeg.indexOf("\xFF\xC0");
  ASSERT_GT(frame, 0);
  bigJpeg.replace(frame + 5, 4, QByteArray("\x4E\x20\x4E\x20", 4));  // 20000 x 20000
  QByteArray bigBmp = Encode(Pattern(4, 4), "BMP");
  bigBmp.replace(18, 8, QByteArray("\x00\x40\x00\x00\x80\x3E\x00\x00", 8));  // 16384 x 16000
  struct Case {
    const char* name;
    QByteArray bytes;
    int status;
  };
  const Case cases[] = {
      {"empty.gif", QByteArray(), LoadUnknownType},
      {"text.jpg", "no picture in here, only words that go on and on and on\n", LoadUnknownType},
      {"noise.bmp", QByteArray(3000, '\x5A'), LoadUnknownType},
      {"jpeg-header-only.jpg", jpeg.left(200), LoadReadError},
      {"bmp-header-only.bmp", Encode(Pattern(30, 30), "BMP").left(20), LoadReadError},
      {"huge.jpg", bigJpeg, LoadNoMemory},
      {"huge.bmp", bigBmp, LoadNoMemory},
      // 2130706624 x 1514265053 pixels of 24 bits: their rows take more bytes than 64 bits count.
      {"rows-past-64-bits.bmp", QByteArray::fromBase64("Qk0AAAAFAAAAADYAAAAoAAAAwAAAf93ZQVqBABgAAABdH7yfn72fAA=="),
       LoadNoMemory},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodePictureFile(Write(c.name, c.bytes)).status, c.status) << c.name;
  EXPECT_EQ(DecodePictureFile(dir_.filePath("absent.jpg")).status, LoadNotFound);
  EXPECT_EQ(DecodePictureFile(dir_.path()).status, LoadNotFound);
  EXPECT_EQ(DecodePictureFile(QString()).status, LoadNotFound);
}

TEST_F(PictureDecoderTest, CancelledDecodeGivesMinus8) {
  CancelFlag cancel(true);
  DecodeRequest request;
  request.cancel = &cancel;
  EXPECT_EQ(DecodePictureFile(Write("a.pcx", WritePcx(Pattern(9, 9), {8, 3})), request).status, LoadCancelled);
  EXPECT_EQ(DecodePictureFile(Write("a.jpg", Encode(Pattern(9, 9), "JPG")), request).status, LoadCancelled);
}

// An EXIF block that says: turn the stored picture a quarter clockwise to show it.
QByteArray WithOrientation(const QByteArray& jpeg, int orientation) {
  QByteArray tiff("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18);
  tiff.append(char(orientation)).append(QByteArray(3, '\0')).append(QByteArray(4, '\0'));
  QByteArray app1("\xFF\xE1", 2);
  const int length = 2 + 6 + int(tiff.size());
  app1.append(char(length >> 8)).append(char(length & 0xFF)).append("Exif\0\0", 6).append(tiff);
  return jpeg.left(2) + app1 + jpeg.mid(2);
}

TEST_F(PictureDecoderTest, ExifOrientationIsApplied) {
  QImage stored(40, 20, QImage::Format_RGB32);
  stored.fill(Qt::blue);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) stored.setPixel(x, y, qRgb(255, 0, 0));  // left half red
  const Decoded d = DecodePictureFile(Write("turned.jpg", WithOrientation(Encode(stored, "JPG", 95), 6)));
  ASSERT_EQ(d.status, LoadOk);
  EXPECT_EQ(d.picture.naturalSize(), QSize(20, 40));
  const QImage shown = d.picture.image();
  EXPECT_GT(qRed(shown.pixel(10, 5)), 200);    // the stored left half is now on top
  EXPECT_GT(qBlue(shown.pixel(10, 35)), 200);  // and the right half below
}

TEST_F(PictureDecoderTest, LargePhotoIsDecodedToTheFitSizeAndKeepsItsNaturalSize) {
  const QString path = Write("big.jpg", Encode(Pattern(2400, 1600), "JPG", 90));
  DecodeRequest request;
  request.fitSize = QSize(800, 600);
  const Decoded d = DecodePictureFile(path, request);
  ASSERT_EQ(d.status, LoadOk);
  EXPECT_EQ(d.picture.naturalSize(), QSize(2400, 1600));
  EXPECT_EQ(d.picture.image().size(), QSize(800, 533));
  // A turned photo fits by its shown shape.
  const Decoded turned = DecodePictureFile(Write("bigturned.jpg", WithOrientation(Encode(Pattern(2400, 1600), "JPG"), 6)), request);
  ASSERT_EQ(turned.status, LoadOk);
  EXPECT_EQ(turned.picture.naturalSize(), QSize(1600, 2400));
  EXPECT_EQ(turned.picture.image().size(), QSize(400, 600));
  // Without a fit size the picture comes at its natural size.
  EXPECT_EQ(DecodePictureFile(path).picture.image().size(), QSize(2400, 1600));
}

// A smooth picture, so that two good ways of scaling it down agree within a few levels.
QImage Gradient(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) * 127 / (width + height) + 64));
  return image;
}

// The same 24-bit bitmap stored top row first: its rows reversed and its height negative.
QByteArray TopDown(const QByteArray& bottomUp, int height) {
  QByteArray out = bottomUp.left(54);
  const qsizetype stride = (bottomUp.size() - 54) / height;
  for (int row = height - 1; row >= 0; --row) out += bottomUp.mid(54 + row * stride, stride);
  const qint32 negative = -height;
  out.replace(22, 4, reinterpret_cast<const char*>(&negative), 4);
  return out;
}

// Plain 24-bit bitmaps are read straight from the file, and reduced as they are read to fit:
// the picture is what Qt's reader makes of the same file (scaled smoothly to the same size).
TEST_F(PictureDecoderTest, PlainBitmapsReadStraightMatchQtsReading) {
  struct Case {
    const char* what;
    QSize size;
    bool topDown;
    QSize fit;
    int tolerance;
  };
  const Case cases[] = {
      {"whole, rows padded", QSize(31, 17), false, QSize(), 0},
      {"whole, top row first", QSize(30, 20), true, QSize(), 0},
      {"fits already", QSize(64, 48), false, QSize(100, 100), 0},
      {"a quarter each way", QSize(400, 240), false, QSize(100, 60), 2},
      {"a quarter each way, top row first", QSize(400, 240), true, QSize(100, 60), 2},
      {"no whole factor", QSize(403, 301), false, QSize(150, 150), 3},
      // The last columns short of a whole block are left out: less than one pixel of the fitted
      // picture, two levels of this gradient's per column.
      {"narrow and tall", QSize(50, 900), false, QSize(40, 100), 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage picture = Gradient(c.size.width(), c.size.height());
    QByteArray bytes = Encode(picture, "BMP");
    if (c.topDown) bytes = TopDown(bytes, c.size.height());
    const QString path = Write("plain.bmp", bytes);
    DecodeRequest request;
    request.fitSize = c.fit;
    const Decoded d = DecodePictureFile(path, request);
    ASSERT_EQ(d.status, LoadOk);
    EXPECT_EQ(d.format, PictureFormat::Bmp);
    EXPECT_EQ(d.picture.naturalSize(), c.size);
    QImage expected = QImage(path, "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(expected.size(), c.size);
    const QSize shown = FitInside(c.size, c.fit);
    if (shown != c.size) expected = expected.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage got = d.picture.image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(got.size(), shown);
    EXPECT_LE(MaxChannelDifference(got, expected), c.tolerance);
  }
}

TEST_F(PictureDecoderTest, AnimatedGifShowsItsFirstFrame) {
  if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  const QString path = dir_.filePath("anim.gif");
  ASSERT_TRUE(Convert({"-size", "8x8", "xc:red", "xc:blue", "-loop", "0", path}));
  const Decoded d = DecodePictureFile(path);
  ASSERT_EQ(d.status, LoadOk);
  EXPECT_EQ(QColor(d.picture.image().pixel(3, 3)), QColor(Qt::red));
}

TEST_F(PictureDecoderTest, BitmapsWithoutFileHeaderInTheirLayouts) {
  if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed";
  const QImage picture = Pattern(19, 11);
  const QString source = dir_.filePath("source.png");
  ASSERT_TRUE(picture.save(source));
  struct Case {
    const char* name;
    QStringList options;
    int tolerance;
  };
  const Case cases[] = {
      {"os2core", {"-define", "bmp:format=bmp2"}, 0},
      {"info24", {"-define", "bmp:format=bmp3"}, 0},
      {"palette16", {"-colors", "16", "-type", "palette", "-define", "bmp:format=bmp3"}, 255},
      {"rgb565", {"-define", "bmp:subtype=RGB565"}, 16},
      {"v5", {"-define", "bmp:format=bmp4", "-alpha", "on"}, 0},
  };
  for (const Case& c : cases) {
    const QString bmp = dir_.filePath(QString(c.name) + ".bmp");
    ASSERT_TRUE(Convert(QStringList{source} + c.options + QStringList{bmp})) << c.name;
    QFile f(bmp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString dib = Write(QString(c.name) + ".dib", f.readAll().mid(14));
    const Decoded whole = DecodePictureFile(bmp);
    const Decoded bare = DecodePictureFile(dib);
    ASSERT_EQ(bare.status, LoadOk) << c.name;
    EXPECT_EQ(bare.format, PictureFormat::HeaderlessDib) << c.name;
    EXPECT_EQ(bare.picture.image().convertToFormat(QImage::Format_ARGB32),
              whole.picture.image().convertToFormat(QImage::Format_ARGB32)) << c.name;
    if (c.tolerance < 255) {
      EXPECT_LE(MaxChannelDifference(bare.picture.image(), picture), c.tolerance) << c.name;
    }
  }
}

// Tiny files whose headers ask for gigabytes: refused from the header, before the decoder
// allocates anything of that size, whether the picture is decoded to the screen or not.
TEST_F(PictureDecoderTest, HeadersAskingForMoreThanTheMemoryBoundAreRefused) {
  using namespace vp::tools;
  const QSize screen(1920, 1080);
  struct Case {
    const char* name;
    QByteArray bytes;
    qint64 sparseSize;  // the file is grown to this size without writing its bytes (0: as it is)
    QSize fit;
    int status;
  };
  const QByteArray bmp8 = BmpHeaders(16000, 16000, 8);
  const Case cases[] = {
      {"gif-screen-16000.gif", GifWithScreen(16000, 16000), 0, screen, LoadNoMemory},
      {"gif-screen-16000-natural.gif", GifWithScreen(16000, 16000), 0, {}, LoadNoMemory},
      {"gif-screen-2000.gif", GifWithScreen(2000, 2000), 0, screen, LoadOk},
      {"progressive-16000.jpg", ProgressiveJpegClaiming(16000, 16000), 0, screen, LoadNoMemory},
      {"progressive-65500x3900.jpg", ProgressiveJpegClaiming(65500, 3900), 0, screen, LoadNoMemory},
      {"packbits-16000.tif", PackBitsTiffClaiming(16000, 16000), 0, screen, LoadNoMemory},
      {"cut-16000.bmp", BmpHeaders(16000, 16000, 24) + QByteArray(4096, '\x40'), 0, screen, LoadNoMemory},
      // A whole 256 MB palette bitmap (its pixels never written): shrinking it to the screen
      // would first turn it into a 1 GB copy.
      {"palette-16000.bmp", bmp8, bmp8.size() + qint64(16000) * 16000, screen, LoadNoMemory},
  };
  for (const Case& c : cases) {
    const QString path = Write(c.name, c.bytes);
    if (c.sparseSize > 0) {
      ASSERT_TRUE(QFile::resize(path, c.sparseSize)) << c.name;
    }
    DecodeRequest request;
    request.fitSize = c.fit;
    EXPECT_EQ(DecodePictureFile(path, request).status, c.status) << c.name;
  }
}

// A bitmap whose file ends before its pixels do is not a black picture but a read error; only
// the padding of the last row may be missing, as some writers leave it out.
TEST_F(PictureDecoderTest, BitmapsCutShortAreReadErrors) {
  const QByteArray bmp = Encode(Pattern(30, 20), "BMP");  // 24 bits, rows of 92 bytes
  ASSERT_EQ(bmp.size(), 54 + 92 * 20);
  QByteArray rle = vp::tools::BmpHeaders(4, 2, 8);
  rle[30] = 1;  // run-length coded, 8 bytes of runs
  rle[34] = 8;
  const QByteArray runs = QByteArray::fromHex("0405000004060001");
  struct Case {
    const char* name;
    QByteArray bytes;
    int status;
  };
  const Case cases[] = {
      {"whole.bmp", bmp, LoadOk},
      {"without-last-padding.bmp", bmp.chopped(2), LoadOk},
      {"headers-only.bmp", bmp.left(54), LoadReadError},
      {"cut-in-last-row.bmp", bmp.chopped(10), LoadReadError},
      {"headers-only.dib", bmp.mid(14, 40), LoadReadError},
      {"cut-halfway.dib", bmp.mid(14, 40 + 92 * 10), LoadReadError},
      {"runs-whole.bmp", rle + runs, LoadOk},
      {"runs-headers-only.bmp", rle, LoadReadError},
      {"runs-cut.bmp", rle + runs.left(4), LoadReadError},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodePictureFile(Write(c.name, c.bytes)).status, c.status) << c.name;
}

// The decoder's work grows with the square of a JPEG's markers: a file with more than any real
// one has is refused before it is decoded, a merely generous one still loads.
TEST_F(PictureDecoderTest, JpegWithEndlessMarkersIsAReadError) {
  const struct {
    int comments;
    int status;
  } cases[] = {{1000, LoadOk}, {500000, LoadReadError}};
  for (const auto& c : cases) {
    const QString path = Write(QString("comments%1.jpg").arg(c.comments), vp::tools::JpegWithComments(c.comments));
    DecodeRequest preload;
    preload.fitSize = QSize(1920, 1080);
    EXPECT_EQ(DecodePictureFile(path, preload).status, c.status) << c.comments << " comments";
  }
}

}  // namespace
