#pragma once
#include <QColor>
#include <QVector>

namespace vp::controls::image {

// The classic 16-colour palette of PC displays, the colours that old pictures without a palette
// of their own were drawn with.
inline QVector<QRgb> StandardPalette16() {
  return {qRgb(0, 0, 0),       qRgb(0, 0, 170),     qRgb(0, 170, 0),     qRgb(0, 170, 170),
          qRgb(170, 0, 0),     qRgb(170, 0, 170),   qRgb(170, 85, 0),    qRgb(170, 170, 170),
          qRgb(85, 85, 85),    qRgb(85, 85, 255),   qRgb(85, 255, 85),   qRgb(85, 255, 255),
          qRgb(255, 85, 85),   qRgb(255, 85, 255),  qRgb(255, 255, 85),  qRgb(255, 255, 255)};
}

}  // namespace vp::controls::image
