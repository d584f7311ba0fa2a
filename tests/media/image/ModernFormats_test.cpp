// Today's picture formats: WebP through Qt, HEIC and AVIF through libheif, JPEG XL through
// libjxl; their orientation, their colour profiles converted to sRGB, files cut short and
// headers that ask for too much.
#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "ModernEncoders.h"
#include "Sandbox.h"
#include "media/image/PictureDecoder.h"

using namespace vp::controls::image;
using namespace vp::test::image;

namespace {

QByteArray QtEncode(const QImage& image, const char* format, int quality = -1) {
  return EncodeWithQt(image, format, quality);
}

// Each way of writing a picture the tests use, by name.
struct Writer {
  const char* name;
  PictureFormat format;
  std::function<QByteArray(const QImage&, const ModernLook&)> write;
  int tolerance;  // the largest channel difference its coding leaves
};

QImage Tagged(QImage image, const ModernLook& look) {
  if (!look.icc.isEmpty()) image.setColorSpace(QColorSpace::fromIccProfile(look.icc));
  return image;
}

const Writer kWriters[] = {
    {"webp", PictureFormat::Webp, [](const QImage& p, const ModernLook& l) { return QtEncode(Tagged(p, l), "WEBP", 100); }, 0},
    {"heic", PictureFormat::Heif, [](const QImage& p, const ModernLook& l) { return EncodeHeif(p, HeifCodec::Hevc, l); }, 6},
    {"avif", PictureFormat::Heif, [](const QImage& p, const ModernLook& l) { return EncodeHeif(p, HeifCodec::Av1, l); }, 6},
    {"jxl", PictureFormat::Jxl, [](const QImage& p, const ModernLook& l) { return EncodeJxl(p, l); }, 0},
};

// Flat blocks of colour, which lossy coders keep close.
QImage Blocks(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  const QRgb colours[] = {qRgb(230, 30, 30), qRgb(30, 200, 40), qRgb(40, 40, 220), qRgb(240, 240, 240)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, colours[(x * 2 / width) + 2 * (y * 2 / height)]);
  return image;
}

class ModernFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Write(const QString& name, const QByteArray& bytes) { return WriteFileIn(dir_.path(), name, bytes); }
  QTemporaryDir dir_;
};

// The centre pixel of a block, away from the coder's edges.
QRgb At(const QImage& image, int x, int y) { return image.pixel(x, y); }

bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST_F(ModernFormatsTest, EachFormatDecodesToItsPixels) {
  const QImage picture = Blocks(64, 48);
  for (const Writer& w : kWriters) {
    const QByteArray bytes = w.write(picture, {});
    ASSERT_FALSE(bytes.isEmpty()) << w.name;
    const Decoded d = DecodePictureFile(Write(QString("p.") + w.name, bytes));
    ASSERT_EQ(d.status, LoadOk) << w.name;
    EXPECT_EQ(d.format, w.format) << w.name;
    EXPECT_EQ(d.picture.naturalSize(), QSize(64, 48)) << w.name;
    for (const QPoint p : {QPoint(16, 12), QPoint(48, 12), QPoint(16, 36), QPoint(48, 36)})
      EXPECT_TRUE(Near(At(d.picture.image(), p.x(), p.y()), picture.pixel(p), w.tolerance))
          << w.name << " at " << p.x() << "," << p.y();
  }
}

// An EXIF block (a TIFF structure) with this orientation.
QByteArray ExifBlock(int orientation) {
  QByteArray tiff("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18);
  return tiff.append(char(orientation)).append(QByteArray(7, '\0'));
}

uint32_t Crc32(QByteArrayView bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= uint8_t(c);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

QByteArray Big32(uint32_t v) {
  const char b[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  return QByteArray(b, 4);
}
QByteArray Little32(uint32_t v) {
  const char b[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  return QByteArray(b, 4);
}

// A PNG with an "eXIf" chunk after its header.
QByteArray PngWithOrientation(const QImage& picture, int orientation) {
  const QByteArray png = QtEncode(picture, "PNG");
  const QByteArray body = "eXIf" + ExifBlock(orientation);
  const QByteArray chunk = Big32(uint32_t(body.size() - 4)) + body + Big32(Crc32(body));
  return png.left(33) + chunk + png.mid(33);
}

// A lossless WebP made an extended one with an "EXIF" chunk.
QByteArray WebpWithOrientation(const QImage& picture, int orientation) {
  const QByteArray simple = QtEncode(picture, "WEBP", 100);
  const QByteArray exif = ExifBlock(orientation);
  QByteArray vp8x = "VP8X" + Little32(10) + QByteArray(1, '\x08') + QByteArray(3, '\0');
  vp8x += Little32(uint32_t(picture.width() - 1)).left(3) + Little32(uint32_t(picture.height() - 1)).left(3);
  const QByteArray chunks = vp8x + simple.mid(12) + "EXIF" + Little32(uint32_t(exif.size())) + exif;
  return "RIFF" + Little32(uint32_t(chunks.size() + 4)) + "WEBP" + chunks;
}

TEST_F(ModernFormatsTest, TheFilesOwnOrientationIsApplied) {
  QImage stored(40, 20, QImage::Format_RGB32);
  stored.fill(qRgb(0, 0, 255));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) stored.setPixel(x, y, qRgb(255, 0, 0));  // left half red
  ModernLook turned;
  turned.orientation = 6;  // a quarter clockwise
  for (const Writer& w : kWriters) {
    if (w.format == PictureFormat::Webp) continue;  // Qt writes no orientation into WebP
    const Decoded d = DecodePictureFile(Write(QString("t.") + w.name, w.write(stored, turned)));
    ASSERT_EQ(d.status, LoadOk) << w.name;
    EXPECT_EQ(d.picture.naturalSize(), QSize(20, 40)) << w.name;
    EXPECT_GT(qRed(d.picture.image().pixel(10, 5)), 200) << w.name;    // the stored left half is on top
    EXPECT_GT(qBlue(d.picture.image().pixel(10, 35)), 200) << w.name;  // and the right half below
  }
  // Qt's PNG and WebP readers leave the EXIF block alone; the decoder reads it. Each
  // orientation puts the stored left half where it belongs.
  struct Case {
    int orientation;
    QSize shown;
    QPoint red, blue;
  };
  const Case cases[] = {
      {1, {40, 20}, {5, 10}, {35, 10}}, {2, {40, 20}, {35, 10}, {5, 10}}, {3, {40, 20}, {35, 10}, {5, 10}},
      {6, {20, 40}, {10, 5}, {10, 35}}, {8, {20, 40}, {10, 35}, {10, 5}},
  };
  for (const Case& c : cases)
    for (const auto& [name, bytes] : {std::pair{"png", PngWithOrientation(stored, c.orientation)},
                                      std::pair{"webp", WebpWithOrientation(stored, c.orientation)}}) {
      DecodeRequest request;
      request.fitSize = QSize(30, 30);  // the fit follows the shown shape
      const Decoded d = DecodePictureFile(Write(QString("o%1.%2").arg(c.orientation).arg(name), bytes));
      ASSERT_EQ(d.status, LoadOk) << name << " " << c.orientation;
      EXPECT_EQ(d.picture.naturalSize(), c.shown) << name << " " << c.orientation;
      EXPECT_GT(qRed(d.picture.image().pixel(c.red)), 200) << name << " " << c.orientation;
      EXPECT_GT(qBlue(d.picture.image().pixel(c.blue)), 200) << name << " " << c.orientation;
      const Decoded fitted = DecodePictureFile(Write(QString("f%1.%2").arg(c.orientation).arg(name), bytes), request);
      EXPECT_EQ(fitted.picture.image().size(), c.shown.scaled(30, 30, Qt::KeepAspectRatio)) << name << " " << c.orientation;
    }
}

TEST_F(ModernFormatsTest, DisplayP3PicturesAreShownInSrgbAndUntaggedOnesAsStored) {
  // (200, 100, 50) in Display P3 is about (215, 92, 31) in sRGB.
  const QRgb p3 = qRgb(200, 100, 50), inSrgb = qRgb(215, 92, 31);
  QImage picture(32, 32, QImage::Format_RGB32);
  picture.fill(p3);
  ModernLook profile;
  profile.icc = QColorSpace(QColorSpace::DisplayP3).iccProfile();
  ASSERT_FALSE(profile.icc.isEmpty());
  ModernLook colourBox;
  colourBox.p3Colours = true;
  struct Case {
    const char* name;
    QByteArray bytes;
    QRgb expected;
    int tolerance;
  };
  std::vector<Case> cases = {
      {"jpeg", QtEncode(Tagged(picture, profile), "JPG", 100), inSrgb, 3},
      {"png", QtEncode(Tagged(picture, profile), "PNG"), inSrgb, 2},
      {"tiff", QtEncode(Tagged(picture, profile), "TIFF"), inSrgb, 2},
      {"avif nclx", EncodeHeif(picture, HeifCodec::Av1, colourBox), inSrgb, 5},
      {"png untagged", QtEncode(picture, "PNG"), p3, 0},
      {"heic untagged", EncodeHeif(picture, HeifCodec::Hevc, {}), p3, 4},
  };
  for (const Writer& w : kWriters) cases.push_back({w.name, w.write(picture, profile), inSrgb, w.tolerance + 2});
  for (const Case& c : cases) {
    ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
    const Decoded d = DecodePictureFile(Write(QString("c-%1").arg(c.name).replace(' ', '-'), c.bytes));
    ASSERT_EQ(d.status, LoadOk) << c.name;
    const QRgb got = d.picture.image().pixel(16, 16);
    EXPECT_TRUE(Near(got, c.expected, c.tolerance))
        << c.name << ": " << qRed(got) << "," << qGreen(got) << "," << qBlue(got);
  }
}

// The encoders' own programs, as a user's files are made: libwebp's, libavif's and libjxl's (lossy,
// whose pixels the decoder gives in a space of its choosing), each from a PNG with the profile.
TEST_F(ModernFormatsTest, DisplayP3FilesOfTheCommandLineEncodersAreShownInSrgb) {
  QImage picture(32, 32, QImage::Format_RGB32);
  picture.fill(qRgb(200, 100, 50));
  picture.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
  const QString png = Write("p3.png", QtEncode(picture, "PNG"));
  struct Case {
    const char* program;
    QStringList arguments;  // "IN" and "OUT" stand for the files
    const char* output;
  };
  const Case cases[] = {
      {"cwebp", {"-quiet", "-q", "95", "-metadata", "icc", "IN", "-o", "OUT"}, "p3.webp"},
      {"avifenc", {"IN", "OUT"}, "p3.avif"},
      {"heif-enc", {"-q", "90", "-o", "OUT", "IN"}, "p3.heic"},
      {"cjxl", {"IN", "OUT", "-d", "1"}, "p3.jxl"},
  };
  for (const Case& c : cases) {
    const QString program = QStandardPaths::findExecutable(c.program);
    if (program.isEmpty()) {
      ADD_FAILURE() << c.program << " is missing (scripts/install-deps.sh installs it)";
      continue;
    }
    const QString out = dir_.filePath(c.output);
    QStringList args = c.arguments;
    args.replaceInStrings(QRegularExpression("^IN$"), png).replaceInStrings(QRegularExpression("^OUT$"), out);
    QProcess run;
    run.start(program, args);
    ASSERT_TRUE(run.waitForFinished(60000)) << c.program;
    ASSERT_EQ(run.exitCode(), 0) << c.program << run.readAllStandardError().toStdString();
    const Decoded d = DecodePictureFile(out);
    ASSERT_EQ(d.status, LoadOk) << c.program;
    const QRgb got = d.picture.image().pixel(16, 16);
    EXPECT_TRUE(Near(got, qRgb(215, 92, 31), 4)) << c.program << ": " << qRed(got) << "," << qGreen(got) << "," << qBlue(got);
  }
}

TEST_F(ModernFormatsTest, BrokenFilesAndHeadersAskingTooMuchHaveTheirStatus) {
  const QImage picture = Blocks(64, 48);
  const QByteArray heic = EncodeHeif(picture, HeifCodec::Hevc);
  const QByteArray avif = EncodeHeif(picture, HeifCodec::Av1);
  const QByteArray jxl = EncodeJxl(Pattern(64, 48));
  QByteArray bigWebp = QtEncode(Pattern(16, 16, true), "WEBP", 100);
  struct Case {
    const char* name;
    QByteArray bytes;
    int status;
  };
  const Case cases[] = {
      {"heic cut short", heic.left(heic.size() * 2 / 3), LoadReadError},
      {"avif cut short", avif.left(avif.size() * 2 / 3), LoadReadError},
      {"jxl cut short", jxl.left(jxl.size() / 2), LoadReadError},
      {"heic header only", heic.left(40), LoadReadError},
      // More pixels than any picture may have, and more memory than a decode may take.
      {"heic 20000x20000", WithIspe(heic, 20000, 20000), LoadNoMemory},
      {"avif 20000x20000", WithIspe(avif, 20000, 20000), LoadNoMemory},
      {"heic 12000x12000", WithIspe(heic, 12000, 12000), LoadNoMemory},
      // A small picture whose grid of tiles declares 30000x30000, and a thin one whose grid
      // declares a square of its long side.
      {"heic grid 30000x30000", WithGridSize(heic, 30000, 30000), LoadNoMemory},
      {"heic 16000x10 grid 16000x16000", WithGridSize(WithIspe(heic, 16000, 10), 16000, 16000), LoadNoMemory},
      {"jxl 20000x20000", JxlHeaderOnly(20000, 20000), LoadNoMemory},
      {"jxl 12000x12000", JxlHeaderOnly(12000, 12000), LoadNoMemory},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
    EXPECT_EQ(DecodePictureFile(Write(QString(c.name).replace(' ', '-'), c.bytes)).status, c.status) << c.name;
  }
  // A file larger than the memory bound is refused before it is read (grown without its bytes).
  for (const auto& [name, bytes] : {std::pair{"huge.heic", heic}, std::pair{"huge.jxl", jxl}}) {
    QFile huge(Write(name, bytes));
    ASSERT_TRUE(huge.resize(qint64(600) << 20));
    EXPECT_EQ(DecodePictureFile(huge.fileName()).status, LoadNoMemory) << name;
  }
}

TEST_F(ModernFormatsTest, LargePicturesFitTheScreenAndACancelStopsTheDecode) {
  const QImage picture = Blocks(1200, 800);
  for (const Writer& w : kWriters) {
    const QString path = Write(QString("big.") + w.name, w.write(picture, {}));
    DecodeRequest request;
    request.fitSize = QSize(600, 600);
    const Decoded d = DecodePictureFile(path, request);
    ASSERT_EQ(d.status, LoadOk) << w.name;
    EXPECT_EQ(d.picture.naturalSize(), QSize(1200, 800)) << w.name;
    EXPECT_EQ(d.picture.image().size(), QSize(600, 400)) << w.name;
    CancelFlag cancel{true};
    request.cancel = &cancel;
    EXPECT_EQ(DecodePictureFile(path, request).status, LoadCancelled) << w.name;
  }
}

}  // namespace
