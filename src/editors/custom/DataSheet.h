#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

#include "showdata/SlideList.h"

namespace vp::editors {

// The printed data sheet of a custom show: a fixed-pitch table, one 84-character line per slide
// under a heading whose bars the lines' bars stand under.
inline const QString kDataSheetHeading =
    QStringLiteral("     Picture           |Description       |Del|Effect   |Spd|Audio (wav,mid)   |Loop");
inline const QString kDataSheetRule = QStringLiteral("     ") + QString(79, QLatin1Char('-'));

// The line of slide `n`.
QString DataSheetLine(int n, const showdata::Slide& slide);
// The whole sheet: the time and date of `now`, an empty line, the heading, the rule, the slides.
QStringList DataSheetLines(const showdata::SlideList& list, const QDateTime& now);

}  // namespace vp::editors
