#pragma once
// Small pixel helpers shared by the transition families. Pixels are premultiplied ARGB32.
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vp::controls::transitions {

inline constexpr uint32_t kBlack = 0xFF000000u;

inline uint32_t* Row(QImage& image, int y) { return reinterpret_cast<uint32_t*>(image.scanLine(y)); }
inline const uint32_t* Row(const QImage& image, int y) {
  return reinterpret_cast<const uint32_t*>(image.constScanLine(y));
}

inline void CopyPixels(uint32_t* to, const uint32_t* from, int count) {
  std::memcpy(to, from, size_t(count) * sizeof(uint32_t));
}

inline void FillBlack(uint32_t* to, int count) { std::fill_n(to, count, kBlack); }

// Frames far larger than the processor's caches are written past them: their rows are not read
// again before they would leave the caches anyway, and a store that skips them spares reading
// each line in before overwriting it, a third of the memory traffic of a copy.
bool WritesPastCaches(qint64 framePixels);
// The least frame size written that way (tests lower it to draw small frames so; a negative
// number restores the usual size).
void SetLeastPixelsWrittenPastCaches(qint64 pixels);

// Where the loops below write. Pixels stored past the caches are seen by other threads only
// after this thread's StoreFence; a pixel is best stored so only once per frame.
enum class Store : uint8_t { Cached, PastCaches };

// How a whole frame's pixels are best stored.
inline Store StoreFor(const QImage& frame) {
  return WritesPastCaches(qint64(frame.width()) * frame.height()) ? Store::PastCaches : Store::Cached;
}

// Makes this thread's pixels stored past the caches visible to every thread.
void StoreFence();

// `count` pixels copied from `from` to `to`.
void PutPixels(uint32_t* to, const uint32_t* from, int count, Store store);
void PutBlack(uint32_t* to, int count, Store store);

// out[i] = row[columns[i]] for i < count, a row of `rowWidth` pixels scaled to the nearest
// pixel, darkened on the way to levels[i]/256 (with `levels`) or level/256.
void GatherShadedPixels(uint32_t* out, const uint32_t* row, const int* columns, int count, int rowWidth,
                        uint32_t level, const uint16_t* levels, Store store = Store::Cached);

// `count` pixels copied from `from` to `to` and darkened on the way to levels[i]/256 (with
// `levels`) or level/256 (256 copies them as they are).
void CopyShadedPixels(uint32_t* to, const uint32_t* from, int count, uint32_t level, const uint16_t* levels,
                      Store store = Store::Cached);

// A well-mixed hash of a cell and the run's seed, as a number in [0, 1).
inline float CellNoise(uint32_t i, uint32_t j, uint32_t seed) {
  uint32_t h = i * 0x8DA6B343u ^ j * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return float(h >> 8) * (1.0f / 16777216.0f);
}

// atan2 to within about 1e-5 radians, several times faster than the library's; the reveal
// shapes call it for every pixel of the area when a run is made.
inline float FastAtan2(float y, float x) {
  constexpr float kPi = 3.14159265f;
  const float ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
  const float big = std::max(ax, ay);
  if (big == 0) return 0;
  const float z = std::min(ax, ay) / big, s = z * z;
  float a = z * (0.9998660f + s * (-0.3302995f + s * (0.1801410f + s * (-0.0851330f + s * 0.0208351f))));
  if (ay > ax) a = kPi / 2 - a;
  if (x < 0) a = kPi - a;
  return y < 0 ? -a : a;
}

}  // namespace vp::controls::transitions
