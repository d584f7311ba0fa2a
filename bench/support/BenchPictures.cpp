/*
 * Computes synthetic test pictures pixel by pixel from fixed or given seeds, so repeated runs of
 * one build work on identical pixels.
 */
#include "BenchPictures.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace vp::bench {

QImage NoisyPicture(QSize size, uint32_t seed, QImage::Format format) {
  QImage image(size, format);
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> noise(0, 40);
  for (int y = 0; y < size.height(); ++y) {
    // The cast needs a format of four bytes a pixel; a narrower one would be written past its row.
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Sums past 255 wrap: 254 + 40 becomes 38, a hard jump near the far edge.
    for (int x = 0; x < size.width(); ++x)
      row[x] = qRgb((x * 255 / size.width() + noise(rng)) & 255, (y * 255 / size.height() + noise(rng)) & 255,
                    int(seed * 40 + noise(rng)) & 255);
  }
  return image;
}

QImage PhotoLikePicture(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  uint32_t seed = 12345;
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      // The top five bits, 0 to 31, give grain from -16 to 15.
      const int grain = int(seed >> 27) - 16;
      const double u = x / 900.0, v = y / 700.0;
      const bool edge = (x / 750 + y / 500) % 3 == 0;
      const int r = int(128 + 90 * std::sin(u + 0.7 * v) + (edge ? 30 : 0)) + grain;
      const int g = int(120 + 80 * std::sin(1.3 * v - 0.4 * u)) + grain;
      const int b = int(110 + 70 * std::cos(0.8 * u * v) - (edge ? 40 : 0)) + grain;
      // Red can reach 128 + 90 + 30 + 15 = 263, hence the clamp.
      line[x] = qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    }
  }
  return image;
}

}  // namespace vp::bench
