// The PCX and TGA decoders of our own and the DIB file header, on files written here in every
// layout they have to read.
#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "media/image/DibFile.h"
#include "media/image/PcxCodec.h"
#include "media/image/TgaCodec.h"

using namespace vp::controls::image;
using namespace vp::test::image;

namespace {

// Images in different formats do not compare equal even with the same colours, so both sides are
// brought to ARGB32 first.
QImage ExpectedPixels(const QImage& source) { return source.convertToFormat(QImage::Format_ARGB32); }

// The same file read from a device a few bytes at a time, so that every piece boundary falls
// somewhere inside a run, a packet or a line.
template <typename Decode>
QImage ThroughSmallPieces(QByteArray file, Decode decode) {
  // The buffer works directly on this array, which is why the file is taken by value and outlives
  // the decoding.
  QBuffer buffer(&file);
  buffer.open(QIODevice::ReadOnly);
  DeviceSource source(buffer, file.size(), 5);
  const RasterResult r = decode(source);
  EXPECT_EQ(r.status, LoadOk);
  return r.image;
}

struct PcxCase {
  const char* name;
  PcxLayout layout;
  int colours;  // 0: a true-colour picture
  bool alpha;
};

class PcxLayouts : public ::testing::TestWithParam<PcxCase> {};

TEST_P(PcxLayouts, DecodeToTheWrittenPixels) {
  // With 37 pixels, a plane of one bit a pixel fills four bytes and 5 bits of a fifth, and two
  // blocks of sixteen leave 5 pixels over.
  const PcxCase& c = GetParam();
  // Odd sizes so that padding at line ends, partial bytes of bit planes and the tail after
  // sixteen-pixel blocks are exercised.
  const QImage source = c.colours ? PalettePattern(37, 7, c.colours) : Pattern(37, 7, c.alpha);
  const QByteArray file = WritePcx(source, c.layout);
  const RasterResult r = DecodePcx(file);
  ASSERT_EQ(r.status, LoadOk);
  EXPECT_EQ(r.image.size(), source.size());
  // The picture decoded in one go is the reference: where the input is cut into pieces must not
  // change a pixel.
  EXPECT_EQ(ThroughSmallPieces(file, [](ByteSource& s) { return DecodePcx(s); }), r.image);
  EXPECT_EQ(MaxChannelDifference(r.image, source), 0);
  if (c.alpha) {
    // A comparison of whole pixels, so alpha has to match exactly as well.
    EXPECT_EQ(r.image.convertToFormat(QImage::Format_ARGB32), ExpectedPixels(source));
  }
}

// The first two layout numbers are the bits a pixel takes in one plane and the number of planes.
// Their product gives the colours of a palette picture: {1, 3} is 3 bits and 8 colours, {4, 1} and
// {1, 4} are both 4 bits and 16. The cases with 0 colours have no palette. The names become test
// names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Pcx, PcxLayouts,
    ::testing::Values(PcxCase{"mono", {1, 1}, 2, false}, PcxCase{"cga4", {2, 1}, 4, false},
                      PcxCase{"twoBitPlanes", {1, 2}, 4, false}, PcxCase{"eightColours", {1, 3}, 8, false},
                      PcxCase{"ega16", {1, 4}, 16, false}, PcxCase{"packed16", {4, 1}, 16, false},
                      PcxCase{"vga256", {8, 1}, 256, false}, PcxCase{"vga256Raw", {8, 1, false}, 256, false},
                      PcxCase{"rgb", {8, 3}, 0, false}, PcxCase{"rgbRaw", {8, 3, false}, 0, false},
                      PcxCase{"rgbRunsAcrossLines", {8, 3, true, 5, true}, 0, false},
                      PcxCase{"rgba", {8, 4}, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PcxCodec, MonochromeWithoutPaletteIsBlackAndWhite) {
  // Writers of two-colour files often leave the palette empty; bits set are white.
  QImage source = PalettePattern(10, 4, 2);
  // Both entries are black, so the file says nothing about its colours. Pixel 0 has index 0 and
  // pixel 1 index 1, and only the index can tell them apart.
  source.setColorTable({qRgb(0, 0, 0), qRgb(0, 0, 0)});
  const RasterResult r = DecodePcx(WritePcx(source, {1, 1}));
  ASSERT_EQ(r.status, LoadOk);
  EXPECT_EQ(r.image.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(r.image.pixel(1, 0), qRgb(255, 255, 255));
}

TEST(PcxCodec, SixteenColoursWithoutPaletteUseTheStandardColours) {
  QImage source = PalettePattern(16, 1, 16);
  QByteArray file = WritePcx(source, {1, 4, true, 3});
  // Bytes 16 to 63 of the header hold its palette, 16 entries of 3 bytes. Clearing them leaves the
  // picture data untouched.
  std::fill(file.begin() + 16, file.begin() + 64, '\0');
  const RasterResult r = DecodePcx(file);
  ASSERT_EQ(r.status, LoadOk);
  EXPECT_EQ(r.image.pixel(1, 0), qRgb(0, 0, 170));      // index 1: blue
  EXPECT_EQ(r.image.pixel(14, 0), qRgb(255, 255, 85));  // index 14: yellow
}

TEST(PcxCodec, TwoHundredFiftySixColoursWithoutTheirPaletteAreGrey) {
  QByteArray file = WritePcx(PalettePattern(16, 4, 256), {8, 1});
  // The palette at the end of the file takes 769 bytes: one marker byte and 256 entries of 3.
  file.chop(769);  // no palette after the picture
  const RasterResult r = DecodePcx(file);
  ASSERT_EQ(r.status, LoadOk);
  for (int x = 0; x < 16; ++x) {
    // The first row of the pattern counts up through the palette, so without one, pixel 5 is
    // expected as grey (5, 5, 5).
    const int index = x % 256;
    EXPECT_EQ(r.image.pixel(x, 0), qRgb(index, index, index));
  }
}

struct TgaCase {
  const char* name;
  TgaLayout layout;
  int colours;     // 0: a true-colour picture
  bool alpha;      // the source has alpha that the file keeps
  int tolerance;   // 15- and 16-bit pixels keep 5 bits a channel
};

class TgaLayouts : public ::testing::TestWithParam<TgaCase> {};

TEST_P(TgaLayouts, DecodeToTheWrittenPixels) {
  const TgaCase& c = GetParam();
  QImage source = c.colours ? PalettePattern(11, 6, c.colours) : Pattern(11, 6, c.alpha);
  // Types 3 and 11 are grey, plain and run-length coded, and 11 & 7 is 3 as well. The source is
  // made grey first, because the file cannot keep its colours.
  if ((c.layout.type & 7) == 3) source = source.convertToFormat(QImage::Format_Grayscale8).convertToFormat(c.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // Going through the grey format lost the alpha, so a chequered one is put in: 96 at (0, 0), 255
  // at (1, 0). The mix keeps it from being entirely zero, which would be read as opaque.
  if ((c.layout.type & 7) == 3 && c.alpha) {
    for (int y = 0; y < source.height(); ++y)
      for (int x = 0; x < source.width(); ++x) {
        const QRgb p = source.pixel(x, y);
        source.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), (x + y) % 2 ? 255 : 96));
      }
  }
  const QByteArray file = WriteTga(source, c.layout);
  const RasterResult r = DecodeTga(file);
  ASSERT_EQ(r.status, LoadOk);
  ASSERT_EQ(r.image.size(), source.size());
  EXPECT_EQ(ThroughSmallPieces(file, [](ByteSource& s) { return DecodeTga(s); }), r.image);
  // Five bits a channel lose the lowest three, so a channel may be off by up to 7, as when 7 is
  // stored as 0. Cases with full channels allow no difference.
  EXPECT_LE(MaxChannelDifference(r.image, source), c.tolerance);
  // The format of the result matters too: 32-bit pixels whose header declares no alpha bits must
  // give a picture without an alpha channel.
  EXPECT_EQ(r.image.hasAlphaChannel(), c.alpha);
  if (c.alpha && c.tolerance == 0) {
    EXPECT_EQ(r.image.convertToFormat(QImage::Format_ARGB32), ExpectedPixels(source));
  }
}

// Starts from the default layout. The helpers below take a layout by value and return the changed
// copy, so they can be nested in the case list without affecting other cases.
TgaLayout Tga(int type, int depth) {
  TgaLayout l;
  l.type = type;
  l.depth = depth;
  return l;
}
TgaLayout WithAlpha(TgaLayout l, int bits) {
  l.alphaBits = bits;
  return l;
}
TgaLayout Origin(TgaLayout l, bool top, bool right) {
  l.topToBottom = top;
  l.rightToLeft = right;
  return l;
}
// The first index shifts the whole map: 16 entries starting at 7 serve indexes 7 to 22, and the
// decoder has to take the 7 off before looking up a colour.
TgaLayout Map(TgaLayout l, int bits, int first) {
  l.mapBits = bits;
  l.mapFirst = first;
  return l;
}
// The identification field lies between the header and the rest of the file, so a decoder that
// ignores its length would read everything 9 bytes too early.
TgaLayout Extras(TgaLayout l) {
  l.footer = true;
  l.idLength = 9;
  return l;
}

// Types 1, 2 and 3 are mapped, true-colour and grey, and adding 8 gives the run-length form of
// each: 9, 10 and 11. The case with 300 colours needs 16-bit indexes, since 8 bits reach only 256.
INSTANTIATE_TEST_SUITE_P(
    Tga, TgaLayouts,
    ::testing::Values(TgaCase{"rgb24", Tga(2, 24), 0, false, 0}, TgaCase{"rgb24Rle", Tga(10, 24), 0, false, 0},
                      TgaCase{"rgba32", WithAlpha(Tga(2, 32), 8), 0, true, 0},
                      TgaCase{"rgba32Rle", WithAlpha(Tga(10, 32), 8), 0, true, 0},
                      TgaCase{"rgb32WithoutAlphaBits", Tga(2, 32), 0, false, 0},
                      TgaCase{"rgb16", Tga(2, 16), 0, false, 7}, TgaCase{"rgb15Rle", Tga(10, 15), 0, false, 7},
                      TgaCase{"topLeft", Origin(Tga(2, 24), true, false), 0, false, 0},
                      TgaCase{"topRight", Origin(Tga(10, 24), true, true), 0, false, 0},
                      TgaCase{"bottomRight", Origin(Tga(2, 24), false, true), 0, false, 0},
                      TgaCase{"mapped8", Tga(1, 8), 200, false, 0}, TgaCase{"mapped8Rle", Tga(9, 8), 200, false, 0},
                      TgaCase{"mappedOffset", Map(Tga(1, 8), 24, 7), 16, false, 0},
                      TgaCase{"mapped16BitEntries", Map(Tga(1, 8), 16, 0), 16, false, 7},
                      TgaCase{"mapped16BitIndexes", Tga(1, 16), 300, false, 0},
                      TgaCase{"grey", Tga(3, 8), 0, false, 0}, TgaCase{"greyRle", Tga(11, 8), 0, false, 0},
                      TgaCase{"greyAlpha", WithAlpha(Tga(3, 16), 8), 0, true, 0},
                      TgaCase{"footerAndId", Extras(Tga(10, 24)), 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TgaCodec, AlphaOfOnlyZerosMeansOpaque) {
  QImage source = Pattern(5, 3, true);
  // Clears the alpha byte of each pixel and keeps its colour, while the layout below still
  // declares 8 bits of alpha.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) source.setPixel(x, y, source.pixel(x, y) & 0x00FFFFFFu);
  TgaLayout layout = WithAlpha(Tga(2, 32), 8);
  const RasterResult r = DecodeTga(WriteTga(source, layout));
  ASSERT_EQ(r.status, LoadOk);
  EXPECT_FALSE(r.image.hasAlphaChannel());
  // Both sides get full alpha before comparing, because the source has 0 there and the decoded
  // picture is opaque; only the colours count.
  EXPECT_EQ(r.image.pixel(4, 2) | 0xFF000000u, source.pixel(4, 2) | 0xFF000000u);
}

// Every way a file can be broken gives a failure status, and never a fault.
struct BrokenCase {
  const char* name;
  bool tga;
  std::function<QByteArray()> make;
  int status;
};

class BrokenFiles : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFiles, FailCleanly) {
  const BrokenCase& c = GetParam();
  const QByteArray file = c.make();
  const RasterResult r = c.tga ? DecodeTga(file) : DecodePcx(file);
  EXPECT_EQ(r.status, c.status);
  // A failure must not hand out a partly filled picture.
  EXPECT_TRUE(r.image.isNull());
}

QByteArray Truncated(QByteArray file, int keep) { return file.left(keep); }
// At 40 by 30 pixels of 3 bytes the raw picture data is 3600 bytes, so cutting the file at 3000 or
// 1000 bytes ends it among the pixels.
QByteArray PcxOf(PcxLayout l) { return WritePcx(Pattern(40, 30), l); }
QByteArray TgaOf(TgaLayout l) { return WriteTga(Pattern(40, 30), l); }
// Writes a 16-bit number with its low byte first, as both formats store them: 9999 is 0x270F and
// becomes 0x0F, 0x27. The file must reach past at + 1.
QByteArray WithWord(QByteArray file, int at, int value) {
  file[at] = char(value & 0xFF);
  file[at + 1] = char(value >> 8);
  return file;
}

// The patched words are the size fields: 8 and 10 hold the last column and row of a PCX, 66 its
// bytes per line, 12 and 14 the width and height of a TGA. The two failures differ in scale. A TGA
// claiming 9000 by 9000, 81 million pixels, is a read error because the file is far too small for
// it. One claiming 65535 by 65535, over 4 billion, breaks the bound on pixels and reports
// LoadNoMemory.
INSTANTIATE_TEST_SUITE_P(
    Broken, BrokenFiles,
    ::testing::Values(
        BrokenCase{"pcxTruncatedRle", false, [] { return Truncated(PcxOf({8, 3}), 2000); }, LoadReadError},
        BrokenCase{"pcxTruncatedRaw", false, [] { return Truncated(PcxOf({8, 3, false}), 3000); }, LoadReadError},
        BrokenCase{"pcxHeaderOnly", false, [] { return Truncated(PcxOf({8, 3}), 128); }, LoadReadError},
        BrokenCase{"pcxEmptyWidth", false, [] { return WithWord(PcxOf({8, 3}), 8, 0xFFFF); }, LoadReadError},
        // A huge picture claimed by a small file is refused before its pixels are allocated.
        BrokenCase{"pcxClaimsHugePicture", false, [] { return WithWord(WithWord(PcxOf({8, 1}), 8, 9999), 10, 9999); }, LoadReadError},
        BrokenCase{"pcxOverPixelBound", false, [] { return WithWord(WithWord(WithWord(PcxOf({8, 1}), 8, 65534), 10, 65534), 66, 65535); }, LoadNoMemory},
        BrokenCase{"pcxNotPcx", false, [] { return QByteArray(300, 'x'); }, LoadReadError},
        BrokenCase{"tgaTruncatedRaw", true, [] { return Truncated(TgaOf(Tga(2, 24)), 1000); }, LoadReadError},
        BrokenCase{"tgaTruncatedRle", true, [] { return Truncated(TgaOf(Tga(10, 24)), 1000); }, LoadReadError},
        BrokenCase{"tgaTruncatedMap", true, [] { return Truncated(WriteTga(PalettePattern(8, 8, 200), Tga(1, 8)), 300); }, LoadReadError},
        BrokenCase{"tgaZeroHeight", true, [] { return WithWord(TgaOf(Tga(2, 24)), 14, 0); }, LoadReadError},
        BrokenCase{"tgaClaimsHugePicture", true, [] { return WithWord(WithWord(TgaOf(Tga(10, 24)), 12, 9000), 14, 9000); }, LoadReadError},
        BrokenCase{"tgaOverPixelBound", true, [] { return WithWord(WithWord(TgaOf(Tga(2, 24)), 12, 65535), 14, 65535); }, LoadNoMemory}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DibFile, HeaderlessBitmapGetsTheFileHeaderItLacks) {
  // Qt writes a BMP; without its first 14 bytes it is a DIB, and wrapping it gives the BMP back.
  QByteArray bmp;
  {
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(PalettePattern(9, 5, 16).save(&buffer, "BMP"));
  }
  const QByteArray dib = bmp.mid(14);
  EXPECT_TRUE(LooksLikeHeaderlessDib(dib));
  const QByteArray wrapped = WrapHeaderlessDib(dib);
  ASSERT_EQ(wrapped.size(), bmp.size());
  // This offset is not stored in the DIB, so the wrapper has to work it out from the sizes of the
  // header and the palette.
  EXPECT_EQ(wrapped.mid(10, 4), bmp.mid(10, 4));  // the offset of the pixels
  EXPECT_EQ(wrapped.mid(14), dib);
}

TEST(DibFile, PaletteLargerThanTheDataIsRefused) {
  // A bare 40-byte info header. Its fields are stored low byte first, so setting one byte of each
  // is enough for these small values.
  QByteArray dib(40, '\0');
  dib[0] = 40;
  dib[4] = 4;   // width
  dib[8] = 4;   // height
  dib[12] = 1;  // planes
  dib[14] = 8;  // bits
  EXPECT_TRUE(LooksLikeHeaderlessDib(dib));
  // Eight bits with no colour count given mean a full palette, 256 entries of 4 bytes or 1024
  // bytes, and the data ends right after the header. The check above accepts the header alone; the
  // wrapper refuses by returning an empty array.
  EXPECT_TRUE(WrapHeaderlessDib(dib).isEmpty());  // 256 palette entries are missing
}

}  // namespace
