#pragma once
#include <QString>
#include <QStringList>

namespace vp::showdata {

// The file patterns of the pictures that are searched for and offered, in the order a folder's
// matches are listed: the classic eight, then today's names. "*.tif" also finds ".tiff", as the
// short-name search of the system the show files come from did.
struct PicturePattern {
  const char* pattern;    // "*.ext"
  const char* alsoFinds;  // a longer extension the pattern finds too, or nullptr
  const char* format;     // the format's name, as the help lists it
};

// Every entry, in order.
const PicturePattern* PicturePatternsBegin();
const PicturePattern* PicturePatternsEnd();

// "*.gif", "*.jpg", ... "*.jxl": one pattern per entry, in order.
const QStringList& PicturePatternList();
// Every wildcard an entry finds: its pattern, then what it also finds.
QStringList PatternWildcards(const QString& pattern);
// Every wildcard of every entry joined with ";", for the file lists of the dialogs.
const QString& PictureFilter();
// The formats with their patterns, in order, as the help lists them: "GIF (*.gif), ...,
// TIFF (*.tif, *.tiff), ... and JPEG XL (*.jxl)"; neighbouring entries of one format share theirs.
QString PictureFormatsText();

}  // namespace vp::showdata
