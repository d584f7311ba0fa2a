/*
 * Keeps one fixed table of picture patterns and derives from it the search list, the dialog filter
 * and the help text. The list and the filter are built on first use and then shared by reference,
 * while PictureFormatsText builds its string on each call. PatternWildcards supplies the extra
 * extensions to both the filter and the help text.
 */
#include "PicturePatterns.h"

#include <iterator>

namespace vp::showdata {
namespace {

// Order matters: entries of one format share a help item only when adjacent, so "*.jpg" stands
// apart from "*.jpeg, *.jpe".
constexpr PicturePattern kPatterns[] = {
    {"*.gif", nullptr, "GIF"},   {"*.jpg", nullptr, "JPEG"},  {"*.bmp", nullptr, "BMP"},
    {"*.dib", nullptr, "DIB"},   {"*.pcx", nullptr, "PCX"},   {"*.tga", nullptr, "TGA"},
    {"*.tif", "*.tiff", "TIFF"}, {"*.wmf", nullptr, "WMF"},   {"*.jpeg", nullptr, "JPEG"},
    {"*.jpe", nullptr, "JPEG"},  {"*.png", nullptr, "PNG"},   {"*.webp", nullptr, "WebP"},
    {"*.heic", nullptr, "HEIC"}, {"*.heif", nullptr, "HEIF"}, {"*.avif", nullptr, "AVIF"},
    {"*.jxl", nullptr, "JPEG XL"},
};

}  // namespace

const PicturePattern* PicturePatternsBegin() { return std::begin(kPatterns); }
const PicturePattern* PicturePatternsEnd() { return std::end(kPatterns); }

const QStringList& PicturePatternList() {
  static const QStringList list = [] {
    QStringList out;
    for (const PicturePattern& p : kPatterns) out << QLatin1String(p.pattern);
    return out;
  }();
  return list;
}

QStringList PatternWildcards(const QString& pattern) {
  QStringList out{pattern};
  // Case is ignored, but the caller's spelling is kept: "*.TIF" gives "*.TIF" and "*.tiff".
  for (const PicturePattern& p : kPatterns)
    if (p.alsoFinds && pattern.compare(QLatin1String(p.pattern), Qt::CaseInsensitive) == 0)
      out << QLatin1String(p.alsoFinds);
  return out;
}

const QString& PictureFilter() {
  static const QString filter = [] {
    QStringList all;
    for (const QString& pattern : PicturePatternList()) all << PatternWildcards(pattern);
    return all.join(u';');
  }();
  return filter;
}

QString PictureFormatsText() {
  QStringList parts;
  QString format;
  QStringList wildcards;
  const auto flush = [&] {
    // The format is still empty on the first flush, which must add nothing.
    if (!format.isEmpty()) parts << format + QStringLiteral(" (") + wildcards.join(QStringLiteral(", ")) + u')';
    wildcards.clear();
  };
  for (const PicturePattern& p : kPatterns) {
    if (format != QLatin1String(p.format)) {
      flush();
      format = QLatin1String(p.format);
    }
    wildcards << PatternWildcards(QLatin1String(p.pattern));
  }
  // The loop flushes only when the format changes, so the last group is still pending here.
  flush();
  const QString last = parts.takeLast();
  return parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

}  // namespace vp::showdata
