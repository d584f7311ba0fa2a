#pragma once
#include <QByteArrayView>
#include <QFont>
#include <QString>

namespace vp::controls::image::wmf {

// The text of a metafile string in the character set its font names (the Windows charset
// numbers; 2 is the Symbol font's own encoding).
QString DecodeText(QByteArrayView bytes, int charset);

// A font to draw a metafile font with: the common Windows faces on their metric-compatible
// Liberation fonts, others by name with the family's kind as a hint.
QFont FontFor(const QString& face, int pitchAndFamily, int charset);

}  // namespace vp::controls::image::wmf
