/*
 * Turns a slide's fields into grid texts, with CellText choosing the form for each column.
 */
#include "GridText.h"

#include "showdata/EffectCatalogue.h"

namespace vp::editors {

// A path of 19 characters stays whole; from 20 on, two dots and the last 18 make exactly 20.
QString GridPath(const QString& path) {
  return path.size() >= 20 ? QStringLiteral("..") + path.right(18) : path;
}

// The blank stands where a minus would: 5 gives " 5", -5 gives "-5".
QString SignedNumber(int value) {
  return value >= 0 ? QLatin1Char(' ') + QString::number(value) : QString::number(value);
}

// Any value but 1 reads as No.
QString LoopText(int audioLoop) { return audioLoop == 1 ? QStringLiteral("Yes") : QStringLiteral("No"); }

QString CellText(const showdata::Slide& slide, GridColumn column) {
  switch (column) {
    case GridColumn::Picture: return GridPath(slide.PicturePath);
    case GridColumn::Description: return slide.Description.left(30);
    case GridColumn::Delay: return SignedNumber(slide.Delay);
    case GridColumn::Effect: return showdata::EffectAt(slide.Effect).Name();
    case GridColumn::Speed: return SignedNumber(slide.Speed);
    case GridColumn::Audio: return GridPath(slide.AudioPath);
    case GridColumn::Loop: return LoopText(slide.AudioLoop);
  }
  return {};
}

}  // namespace vp::editors
