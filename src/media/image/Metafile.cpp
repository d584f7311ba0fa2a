#include "Metafile.h"

#include <QPainter>
#include <cmath>

#include "WmfPlayer.h"

namespace vp::controls::image {
namespace {

// Real metafiles are at most a few megabytes; this keeps the record table small.
constexpr qsizetype kMaxMetafileBytes = 64 * 1024 * 1024;

// Logical units per inch of a metafile without a placeable header, by its mapping mode. Those
// that leave the scale open (and most do) are taken as drawn in twips, the common choice.
double UnitsPerInch(int mapMode, double dotsPerInch) {
  switch (mapMode) {
    case 1: return dotsPerInch;  // device pixels
    case 2: return 254;          // 0.1 mm
    case 3: return 2540;         // 0.01 mm
    case 4: return 100;          // 0.01 inch
    case 5: return 1000;         // 0.001 inch
    default: return 1440;        // twips
  }
}

QSize Measure(QSizeF logical, double unitsPerInch, double dotsPerInch) {
  const double f = dotsPerInch / unitsPerInch;
  return QSize(int(std::lround(std::abs(logical.width()) * f)), int(std::lround(std::abs(logical.height()) * f)));
}

}  // namespace

bool LooksLikeMetafile(QByteArrayView data) { return wmf::LooksLikeMetafile(data); }

Metafile::Opened Metafile::Open(QByteArray data, double dotsPerInch, const CancelFlag* cancel) {
  Opened result;
  if (data.size() > kMaxMetafileBytes) {
    result.status = LoadNoMemory;
    return result;
  }
  wmf::Layout layout;
  if (!wmf::ReadLayout(data, layout)) return result;
  if (Cancelled(cancel)) {
    result.status = LoadCancelled;
    return result;
  }
  QRectF frame;
  QSize natural;
  if (layout.placeable && layout.bounds.width() > 0 && layout.bounds.height() > 0) {
    frame = layout.bounds;
    natural = Measure(frame.size(), layout.unitsPerInch > 0 ? layout.unitsPerInch : 1440, dotsPerInch);
  } else {
    bool window = false;
    int mapMode = 0;
    frame = wmf::FindFrame(data, layout, window, mapMode);
    natural = Measure(frame.size(), window ? UnitsPerInch(mapMode, dotsPerInch) : dotsPerInch, dotsPerInch);
  }
  natural = natural.expandedTo(QSize(1, 1));
  result.status = frame.width() == 0 || frame.height() == 0 ? LoadReadError
                                                              : CheckPictureSize(natural.width(), natural.height());
  if (result.status != LoadOk) return result;
  result.metafile.reset(new Metafile(std::move(data), std::move(layout), frame, natural));
  return result;
}

QImage Metafile::Render(QSize size, const CancelFlag* cancel) const {
  if (CheckPictureSize(size.width(), size.height()) != LoadOk) return {};
  QImage image(size, QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.fill(Qt::white);
  QPainter painter(&image);
  wmf::Play(data_, layout_, frame_, painter, QRectF(QPointF(0, 0), QSizeF(size)), cancel);
  return image;
}

}  // namespace vp::controls::image
