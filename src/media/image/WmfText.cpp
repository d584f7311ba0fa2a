/*
 * Turns the raw bytes and font description of a metafile string into Unicode text and a font that
 * can draw it. Both entry points take the same charset number and must be given the same one,
 * because charset 2 makes the text go through the symbol table and the font switch to a face
 * chosen for the resulting Unicode characters. Other charsets are decoded by a named Qt codec,
 * while the font is picked from the face name alone. Nothing is kept between calls; the tables are
 * constant.
 */
#include "WmfText.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace vp::controls::image::wmf {
namespace {

constexpr int kSymbolCharset = 2;

// The Symbol font's characters 0x20 to 0xFF in Unicode (0 where the font has none).
constexpr std::array<char16_t, 224> kSymbol = {
    // 0x20
    u' ', u'!', 0x2200, u'#', 0x2203, u'%', u'&', 0x220B, u'(', u')', 0x2217, u'+', u',', 0x2212, u'.', u'/',
    // 0x30
    u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9', u':', u';', u'<', u'=', u'>', u'?',
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C,
    0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, u'[', 0x2234, u']',
    0x22A5, u'_',
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
    0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, u'{', u'|', u'}',
    0x223C, 0,
    // 0x80 to 0x9F: none
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191,
    0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0,
    0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286,
    0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1,
    0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x2329, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8,
    0x23A9, 0x23AA,
    // 0xF0
    0, 0x232A, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC,
    0x23AD, 0,
};

struct CharsetName {
  int charset;
  const char* encoding;
};

// Charsets absent here, and 0 and 1 alike, end up as windows-1252 in DecodeText.
constexpr CharsetName kCharsets[] = {
    {0, "windows-1252"},   {1, "windows-1252"},   {77, "macintosh"},     {128, "Shift_JIS"},
    {129, "EUC-KR"},       {134, "GBK"},          {136, "Big5"},         {161, "windows-1253"},
    {162, "windows-1254"}, {163, "windows-1258"}, {177, "windows-1255"}, {178, "windows-1256"},
    {186, "windows-1257"}, {204, "windows-1251"}, {222, "windows-874"},  {238, "windows-1250"},
    {255, "IBM437"},
};

QString DecodeSymbol(QByteArrayView bytes) {
  QString text;
  text.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = uint8_t(c);
    // The table starts at 0x20, so lower bytes must not index it; 0xFF reaches its last entry,
    // 223. For example, 0x61 gives index 65, which is 0x03B1, the Greek alpha.
    const char16_t u = b >= 0x20 ? kSymbol[b - 0x20] : 0;
    // A byte without a character becomes a space, so the result keeps one QChar per byte.
    text.append(u ? QChar(u) : QChar(u' '));
  }
  return text;
}

struct Substitute {
  const char* part;
  const char* family;
};

// The first part found in the face name wins, so order matters: "DejaVu Sans Mono" contains both
// "mono" and "sans" and gets the monospaced face because "mono" stands earlier. Parts must be
// lower case, as they are compared with a lowered name.
constexpr Substitute kFaces[] = {
    {"symbol", "DejaVu Sans"},       {"courier", "Liberation Mono"},   {"mono", "Liberation Mono"},
    {"fixedsys", "Liberation Mono"}, {"terminal", "Liberation Mono"},  {"times", "Liberation Serif"},
    {"roman", "Liberation Serif"},   {"georgia", "Liberation Serif"},  {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"}, {"swiss", "Liberation Sans"},    {"sans", "Liberation Sans"},
    {"tahoma", "Liberation Sans"},   {"verdana", "Liberation Sans"},   {"system", "Liberation Sans"},
};

}  // namespace

QString DecodeText(QByteArrayView bytes, int charset) {
  if (charset == kSymbolCharset) return DecodeSymbol(bytes);
  const auto* found = std::find_if(std::begin(kCharsets), std::end(kCharsets),
                                   [charset](const CharsetName& c) { return c.charset == charset; });
  QStringDecoder decoder(found != std::end(kCharsets) ? found->encoding : "windows-1252");
  // Which codecs exist depends on the Qt build; Latin-1 needs none, so text still comes out,
  // though characters outside it will be wrong.
  if (!decoder.isValid()) return QString::fromLatin1(bytes);
  return decoder.decode(bytes);
}

QFont FontFor(const QString& face, int pitchAndFamily, int charset) {
  const QString lower = face.toLower();
  QFont font;
  const auto* substitute = std::find_if(std::begin(kFaces), std::end(kFaces),
                                        [&lower](const Substitute& s) { return lower.contains(QLatin1String(s.part)); });
  // The charset outranks the face name: "Arial" with charset 2 still gets DejaVu Sans.
  if (charset == kSymbolCharset) {
    font.setFamily(QStringLiteral("DejaVu Sans"));
  } else if (substitute != std::end(kFaces)) {
    font.setFamily(QString::fromLatin1(substitute->family));
  } else {
    font.setFamily(face);
    // The high four bits hold the family and the low ones the pitch, which is masked off: 0x12
    // gives 0x10, a serif hint. The hint matters only when the named face is not installed.
    switch (pitchAndFamily & 0xF0) {
      case 0x10: font.setStyleHint(QFont::Serif); break;
      case 0x30: font.setStyleHint(QFont::TypeWriter); break;
      default: font.setStyleHint(QFont::SansSerif); break;
    }
  }
  return font;
}

}  // namespace vp::controls::image::wmf
