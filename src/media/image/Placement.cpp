#include "Placement.h"

#include <QPainter>
#include <memory>
#include <mutex>

namespace vp::controls::image {
namespace {

// The picture at its natural size (times `scale`), as far as it shows inside `inner`.
void DrawNatural(QPainter& p, const FxPicture& picture, QRect inner, double scale) {
  const QSize natural = picture.naturalSize() * scale;
  const QRect target(inner.topLeft(), natural);
  const QImage pixels = picture.image();
  p.setClipRect(inner);
  if (pixels.size() == natural) {
    p.drawImage(inner.topLeft(), pixels, QRect(QPoint(0, 0), inner.size()));
    return;
  }
  // Decoded smaller than natural (a large photo, a metafile): only the visible part is scaled.
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(target, pixels);
}

}  // namespace

QImage BlackArea(QSize size) {
  QImage image(size.expandedTo(QSize(0, 0)), QImage::Format_ARGB32_Premultiplied);
  image.fill(0xFF000000u);
  return image;
}

namespace {

// The pixels of the shared black area; each image over them holds a reference.
struct BlackPixels {
  QImage image;
};

void ReleaseBlackPixels(void* reference) { delete static_cast<std::shared_ptr<BlackPixels>*>(reference); }

}  // namespace

QImage SharedBlackArea(QSize size) {
  size = size.expandedTo(QSize(0, 0));
  if (size.isEmpty()) return BlackArea(size);
  static std::mutex lock;
  static std::weak_ptr<BlackPixels> alive;
  std::shared_ptr<BlackPixels> pixels;
  {
    const std::lock_guard<std::mutex> hold(lock);
    pixels = alive.lock();
    if (!pixels || pixels->image.size() != size) {
      pixels = std::make_shared<BlackPixels>(BlackPixels{BlackArea(size)});
      if (pixels->image.isNull()) return {};
      alive = pixels;
    }
  }
  const QImage& image = pixels->image;
  // Read-only over the shared pixels: QImage copies them before any write.
  return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format(),
                ReleaseBlackPixels, new std::shared_ptr<BlackPixels>(std::move(pixels)));
}

QImage ComposeArea(const FxPicture& picture, QSize area, int sizeMode, const BorderStyle& unscaledBorder,
                   double scale, const CancelFlag* cancel) {
  QImage out = BlackArea(area);
  if (out.isNull()) return out;
  const BorderStyle border = scale == 1.0 ? unscaledBorder : unscaledBorder.Scaled(scale);
  const QRect inner = InnerRect(out.rect(), border);
  if (!picture.isNull() && !inner.isEmpty()) {
    QPainter p(&out);
    if (sizeMode == SizeStretch)
      p.drawImage(inner.topLeft(), picture.render(inner.size(), cancel));
    else
      DrawNatural(p, picture, inner, scale);
  }
  DrawBorder(out, out.rect(), border);
  return out;
}

}  // namespace vp::controls::image
