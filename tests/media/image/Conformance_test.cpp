// Third-party sample files of every format, as their MANIFEST.txt lists them: every valid file
// decodes to what an independent decoder (ImageMagick, or the suite's own rendering) shows, and
// every corrupt or questionable one is handled without a fault.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "Sandbox.h"
#include "media/image/PictureDecoder.h"

using namespace vp::controls::image;
using namespace vp::test::image;

namespace {

// Mean difference per channel (0..255) a valid file may show against the reference: decoders
// round 5- and 6-bit colours and JPEG's transform differently.
constexpr double kTolerance = 4.0;

struct Entry {
  QString file;  // relative to the format's folder
  QString kind;  // valid, edge, corrupt, ref, doc
};

std::vector<Entry> ReadManifest(const QString& folder) {
  std::vector<Entry> entries;
  QFile manifest(folder + "/MANIFEST.txt");
  if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) return entries;
  QTextStream in(&manifest);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.startsWith('#')) continue;
    const QStringList fields = line.split('|');
    if (fields.size() >= 2) entries.push_back({fields[0].trimmed(), fields[1].trimmed()});
  }
  return entries;
}

// Where the reference decoder is known to be wrong, what the picture must show instead.
struct KnownDifference {
  const char* file;
  const char* why;
  bool (*check)(const QImage&);
};

bool AllWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return false;
  return true;
}

bool AllGrey(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) return false;
    }
  return true;
}

// Grey in every pixel, and transparent in some but not all.
bool GreyWithAlpha(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  bool clear = false, opaque = false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) return false;
      (qAlpha(p) == 255 ? opaque : clear) = true;
    }
  return clear && opaque;
}

const KnownDifference kKnown[] = {
    {"pcx/gfxprim/ver3_0_palette_1bpp_10x10_white.pcx",
     "a two-colour file with an empty palette: its set bits are white (ImageMagick uses the empty palette)", AllWhite},
    {"tif/libtiff/minisblack-2c-8b-alpha.tiff", "grey (ImageMagick shows it green)", AllGrey},
    {"tga/pillow/la.tga", "grey with alpha (ImageMagick reads it as 15-bit colour)", GreyWithAlpha},
    {"tga/pillow/common/200x32_la_tl_raw.tga", "grey with alpha (ImageMagick reads it as 15-bit colour)", GreyWithAlpha},
};

const KnownDifference* Known(const QString& path) {
  for (const KnownDifference& k : kKnown)
    if (path == QLatin1String(k.file)) return &k;
  return nullptr;
}

class Conformance : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    root_ = vp::test::RealDataDir();
    if (root_.isEmpty()) GTEST_SKIP() << vp::test::RealDataAbsent();
    ASSERT_TRUE(scratch_.isValid());
  }

  // The suite's own rendering beside the file, or ImageMagick's.
  QImage Reference(const QString& path) {
    const QFileInfo info(path);
    for (const char* suffix : {".png", ".ppm", ".pgm"}) {
      const QString own = info.path() + "/" + info.completeBaseName() + suffix;
      if (own != path && QFileInfo::exists(own)) return QImage(own);
    }
    if (!HaveConvert()) return {};
    const QString out = scratch_.filePath(QString("ref%1.png").arg(++count_));
    QStringList args{path + "[0]"};
    if (info.suffix().compare("gif", Qt::CaseInsensitive) == 0) args << "-coalesce";
    args << "-auto-orient" << ("PNG32:" + out);
    return Convert(args) ? QImage(out) : QImage();
  }

  QString root_;
  QTemporaryDir scratch_;
  int count_ = 0;
};

TEST_P(Conformance, SamplesDecodeAsTheyShould) {
  const QString format = GetParam();
  const QString folder = root_ + "/" + format;
  const bool ours = format == "pcx" || format == "tga" || format == "dib";
  const std::vector<Entry> entries = ReadManifest(folder);
  if (entries.empty()) GTEST_SKIP() << "no manifest in " << folder.toStdString();
  int checked = 0;
  for (const Entry& e : entries) {
    if (e.kind != "valid" && e.kind != "edge" && e.kind != "corrupt") continue;
    const QString path = folder + "/" + e.file;
    const QString name = format + "/" + e.file;
    SCOPED_TRACE(name.toStdString() + " (" + e.kind.toStdString() + ")");
    const Decoded d = DecodePictureFile(path);
    const int s = d.status;
    EXPECT_TRUE(s == 0 || s == -2 || s == -6 || s == -7) << "status " << s;
    EXPECT_EQ(s == 0, !d.picture.isNull());
    if (e.kind == "corrupt") {
      if (ours) {
        EXPECT_LT(s, 0) << "our own decoder accepted a corrupt file";
      }
      continue;
    }
    if (e.kind != "valid") continue;
    ASSERT_EQ(s, 0);
    ++checked;
    const QImage picture = d.picture.render(d.picture.naturalSize());
    if (format == "wmf") {
      // No independent metafile renderer is at hand: the picture must be drawn, at its size.
      QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
      int marked = 0;
      for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) marked += (rgb.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
      EXPECT_GT(marked, rgb.width() * rgb.height() / 200) << "hardly anything drawn";
      continue;
    }
    if (const KnownDifference* k = Known(name)) {
      EXPECT_TRUE(k->check(picture)) << k->why;
      continue;
    }
    const QImage reference = Reference(path);
    if (reference.isNull()) {
      ADD_FAILURE() << "no reference rendering";
      continue;
    }
    ASSERT_EQ(picture.size(), reference.size());
    // Decoders differ over what alpha means in some formats; the colours must agree either
    // with both put on black or with alpha set aside.
    const double onBlack = MeanChannelDifference(picture, reference);
    const double colours = MeanChannelDifference(picture, reference, true);
    EXPECT_LE(std::min(onBlack, colours), kTolerance) << "on black " << onBlack << ", colours " << colours;
  }
  EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(RealData, Conformance,
                         ::testing::Values("bmp", "dib", "gif", "jpeg", "pcx", "tga", "tif", "wmf"),
                         [](const auto& info) { return std::string(info.param); });

// The natural size of a placeable metafile is its frame at the display's resolution.
TEST(ConformanceMetafile, NaturalSizeFollowsThePlaceableHeader) {
  const QString root = vp::test::RealDataDir();
  if (root.isEmpty()) GTEST_SKIP() << vp::test::RealDataAbsent();
  for (const Entry& e : ReadManifest(root + "/wmf")) {
    if (e.kind != "valid") continue;
    QFile f(root + "/wmf/" + e.file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.read(22);
    const auto word = [&b](int at) { return int16_t(uint8_t(b[at]) | (uint8_t(b[at + 1]) << 8)); };
    if (b.size() < 22 || b.left(4) != QByteArray("\xD7\xCD\xC6\x9A", 4)) continue;
    const double inch = uint16_t(word(14));
    const QSize expected(qRound(std::abs(word(10) - word(6)) * 96 / inch), qRound(std::abs(word(12) - word(8)) * 96 / inch));
    EXPECT_EQ(DecodePictureFile(f.fileName()).picture.naturalSize(), expected) << e.file.toStdString();
  }
}

}  // namespace
