/*
 * Draws test pictures that the same seed, size and format repeat exactly.
 */
#include "BenchPictures.h"

#include <random>

namespace vp::bench {

QImage NoisyPicture(QSize size, uint32_t seed, QImage::Format format) {
  QImage image(size, format);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> noise(0, 40);
  for (int y = 0; y < size.height(); ++y) {
    // Pixels are written as 32-bit QRgb, so the format must be 32 bits deep.
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Sums above 255 wrap: 254 + 40 gives 38.
    for (int x = 0; x < size.width(); ++x)
      row[x] = qRgb((x * 255 / size.width() + noise(rng)) & 255, (y * 255 / size.height() + noise(rng)) & 255,
                    int(seed * 40 + noise(rng)) & 255);
  }
  return image;
}

}  // namespace vp::bench
