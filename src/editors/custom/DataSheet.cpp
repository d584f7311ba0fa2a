#include "DataSheet.h"

#include "GridText.h"
#include "showdata/EffectCatalogue.h"

namespace vp::editors {
namespace {

// The slide part of a line: its fields over a template of blanks and bars.
const QString kTemplate =
    QStringLiteral("                  |                  |   |         |   |                  |    ");

struct SheetField {
  int start;  // 1-based position in the template
  int width;
};
constexpr SheetField kPicture{1, 18}, kDescription{20, 18}, kDelay{39, 3}, kEffect{43, 9}, kSpeed{53, 3},
    kAudio{57, 18}, kLoop{76, 4};

// A path of more than 18 characters as ".." and its last 16.
QString SheetPath(const QString& path) { return path.size() > 18 ? QStringLiteral("..") + path.right(16) : path; }

void Put(QString& line, SheetField field, const QString& text) {
  const QString cut = text.left(field.width);
  line.replace(field.start - 1, cut.size(), cut);
}

}  // namespace

QString DataSheetLine(int n, const showdata::Slide& slide) {
  QString fields = kTemplate;
  Put(fields, kPicture, SheetPath(slide.PicturePath));
  Put(fields, kDescription, slide.Description);
  Put(fields, kDelay, QString::number(slide.Delay));
  Put(fields, kEffect, showdata::EffectAt(slide.Effect).Name());
  Put(fields, kSpeed, QString::number(slide.Speed));
  Put(fields, kAudio, SheetPath(slide.AudioPath));
  Put(fields, kLoop, LoopText(slide.AudioLoop));
  return QString::number(n).rightJustified(4, QLatin1Char(' ')) + QLatin1Char(' ') + fields;
}

QStringList DataSheetLines(const showdata::SlideList& list, const QDateTime& now) {
  QStringList lines;
  lines << now.toString(QStringLiteral("HH:mm:ss MM-dd-yyyy")) << QString() << kDataSheetHeading << kDataSheetRule;
  for (int n = 1; n <= list.SlideCount; ++n) lines << DataSheetLine(n, list[n]);
  return lines;
}

}  // namespace vp::editors
