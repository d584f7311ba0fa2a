// The pixel loops that run over whole frames. A 1920x1080 frame touched one pixel at a time
// costs several full-frame copies, so these use AVX2 where the processor has it (checked once,
// at run time) and plain loops elsewhere.
#include "PixelOps.h"

#include <atomic>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VP_X86 1
#endif

namespace vp::controls::transitions {
namespace {

// Four times the last-level cache of common desktop processors (two pictures and the frame do
// not fit in it); below that a frame may well stay in the caches from one frame to the next.
constexpr qint64 kLeastPixelsPastCaches = qint64(1) << 22;

std::atomic<qint64>& LeastPixelsPastCaches() {
  static std::atomic<qint64> least{kLeastPixelsPastCaches};
  return least;
}

// Darkens a pixel to level/256 of its brightness; alpha stays.
inline uint32_t Shaded(uint32_t pixel, uint32_t level) {
  const uint32_t rb = (((pixel & 0x00FF00FFu) * level) >> 8) & 0x00FF00FFu;
  const uint32_t g = (((pixel & 0x0000FF00u) * level) >> 8) & 0x0000FF00u;
  return (pixel & 0xFF000000u) | rb | g;
}

// The pixel i of a loop, one at a time: what the vector loops leave, or all of it without them.
struct ShadedCopy {
  const uint32_t* from;
  uint32_t level;
  const uint16_t* levels;
  uint32_t operator()(int i) const { return Shaded(from[i], levels ? levels[i] : level); }
};

struct ShadedGather {
  const uint32_t* row;
  const int* columns;
  uint32_t level;
  const uint16_t* levels;
  uint32_t operator()(int i) const { return Shaded(row[columns[i]], levels ? levels[i] : level); }
};

#ifdef VP_X86
// The pieces of the vector loops, kept inside the loop that calls them.
#define VP_AVX2_PIECE __attribute__((target("avx2"), always_inline)) inline

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// Eight pixels darkened, alpha kept: `levels` holds each pixel's level in both 16-bit halves of
// its lane. Blue and red, then green and alpha, are multiplied in 16-bit lanes, so that no
// pixel has to be unpacked.
VP_AVX2_PIECE __m256i ShadeEight(__m256i pixels, __m256i levels) {
  const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF), green = _mm256_set1_epi32(0x0000FF00),
                alpha = _mm256_set1_epi32(int(0xFF000000u));
  const __m256i blueRed = _mm256_srli_epi16(_mm256_mullo_epi16(_mm256_and_si256(pixels, lowBytes), levels), 8);
  const __m256i greenAlpha = _mm256_mullo_epi16(_mm256_srli_epi16(pixels, 8), levels);
  return _mm256_or_si256(_mm256_or_si256(blueRed, _mm256_and_si256(greenAlpha, green)), _mm256_and_si256(pixels, alpha));
}

// Eight pixels from i darkened to levels[i..i+7] (with `levels`) or `level`.
VP_AVX2_PIECE __m256i ShadeEightAt(__m256i pixels, uint32_t level, const uint16_t* levels, int i) {
  if (!levels) return level >= 256 ? pixels : ShadeEight(pixels, _mm256_set1_epi16(short(level)));
  const __m256i each = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(levels + i)));
  return ShadeEight(pixels, _mm256_or_si256(each, _mm256_slli_epi32(each, 16)));
}

struct ShadedCopyEight : ShadedCopy {
  VP_AVX2_PIECE __m256i Eight(int i) const {
    return ShadeEightAt(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)), level, levels, i);
  }
};

// Eight pixels of a scaled row whose sources lie within 16 neighbouring pixels of the row (a
// picture shrunk less than twice, or enlarged) take two loads and two permutes instead of
// eight loads. Chunks that reach further, or past the row's end, are loaded pixel by pixel.
// The loop asks for the source a little ahead of where it reads: it does too much work per
// pixel to keep enough reads in flight by itself, and rows of large frames span several pages,
// at whose edges the processor's own fetching ahead stops.
struct ShadedGatherEight : ShadedGather {
  static constexpr uintptr_t kAheadBytes = 768;
  int rowWidth;
  VP_AVX2_PIECE __m256i Eight(int i) const {
    const __m256i seven = _mm256_set1_epi32(7), fifteen = _mm256_set1_epi32(15), zero = _mm256_setzero_si256();
    const int base = columns[i];
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(row + base) + kAheadBytes));
    const __m256i index = _mm256_sub_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i)),
                                           _mm256_set1_epi32(base));
    const __m256i outside = _mm256_or_si256(_mm256_cmpgt_epi32(index, fifteen), _mm256_cmpgt_epi32(zero, index));
    __m256i pixels;
    if (base + 16 <= rowWidth && _mm256_testz_si256(outside, outside)) {
      const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base));
      const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base + 8));
      pixels = _mm256_blendv_epi8(_mm256_permutevar8x32_epi32(low, index), _mm256_permutevar8x32_epi32(high, index),
                                  _mm256_cmpgt_epi32(index, seven));
    } else {
      pixels = _mm256_setr_epi32(int(row[columns[i]]), int(row[columns[i + 1]]), int(row[columns[i + 2]]),
                                 int(row[columns[i + 3]]), int(row[columns[i + 4]]), int(row[columns[i + 5]]),
                                 int(row[columns[i + 6]]), int(row[columns[i + 7]]));
    }
    return ShadeEightAt(pixels, level, levels, i);
  }
};

// Writes pixels [0, count) of `to` eight at a time (`loop.Eight(i)`) and what is left one at a
// time (`loop(i)`). Past the caches the eights go to aligned addresses, the ends the usual way.
template <class Loop>
__attribute__((target("avx2"))) void WriteEights(uint32_t* to, int count, Store store, const Loop& loop) {
  int i = 0;
  if (store == Store::PastCaches) {
    for (; i < count && (reinterpret_cast<uintptr_t>(to + i) & 31) != 0; ++i) to[i] = loop(i);
    for (; i + 8 <= count; i += 8) _mm256_stream_si256(reinterpret_cast<__m256i*>(to + i), loop.Eight(i));
  } else {
    for (; i + 8 <= count; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), loop.Eight(i));
  }
  for (; i < count; ++i) to[i] = loop(i);
}

// Writes pixels [0, count) of `to` past the caches four at a time (`loop.Four(i)`), with the
// 16-byte streaming stores every x86-64 processor has, and the ends one at a time (`loop(i)`).
template <class Loop>
void StreamFours(uint32_t* to, int count, const Loop& loop) {
  int i = 0;
  for (; i < count && (reinterpret_cast<uintptr_t>(to + i) & 15) != 0; ++i) to[i] = loop(i);
  for (; i + 4 <= count; i += 4) _mm_stream_si128(reinterpret_cast<__m128i*>(to + i), loop.Four(i));
  for (; i < count; ++i) to[i] = loop(i);
}

struct Copied {
  const uint32_t* from;
  uint32_t operator()(int i) const { return from[i]; }
  __m128i Four(int i) const { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)); }
};

struct Black {
  uint32_t operator()(int) const { return kBlack; }
  __m128i Four(int) const { return _mm_set1_epi32(int(kBlack)); }
};
#endif

// Without vector loops: every pixel one at a time.
template <class Loop>
void WriteOnes(uint32_t* to, int count, const Loop& loop) {
  for (int i = 0; i < count; ++i) to[i] = loop(i);
}

}  // namespace

bool WritesPastCaches(qint64 framePixels) { return framePixels >= LeastPixelsPastCaches().load(std::memory_order_relaxed); }

void SetLeastPixelsWrittenPastCaches(qint64 pixels) {
  LeastPixelsPastCaches() = pixels < 0 ? kLeastPixelsPastCaches : pixels;
}

void StoreFence() {
#ifdef VP_X86
  _mm_sfence();
#endif
}

void PutPixels(uint32_t* to, const uint32_t* from, int count, Store store) {
#ifdef VP_X86
  if (store == Store::PastCaches) {
    StreamFours(to, count, Copied{from});
    return;
  }
#endif
  (void)store;
  CopyPixels(to, from, count);
}

void PutBlack(uint32_t* to, int count, Store store) {
#ifdef VP_X86
  if (store == Store::PastCaches) {
    StreamFours(to, count, Black{});
    return;
  }
#endif
  (void)store;
  FillBlack(to, count);
}

void GatherShadedPixels(uint32_t* out, const uint32_t* row, const int* columns, int count, int rowWidth,
                        uint32_t level, const uint16_t* levels, Store store) {
  const ShadedGather one{row, columns, level, levels};
#ifdef VP_X86
  if (HasAvx2()) {
    WriteEights(out, count, store, ShadedGatherEight{one, rowWidth});
    return;
  }
#endif
  (void)rowWidth;
  (void)store;
  WriteOnes(out, count, one);
}

void CopyShadedPixels(uint32_t* to, const uint32_t* from, int count, uint32_t level, const uint16_t* levels,
                      Store store) {
  if (!levels && level >= 256) {
    PutPixels(to, from, count, store);
    return;
  }
  const ShadedCopy one{from, level, levels};
#ifdef VP_X86
  if (HasAvx2()) {
    WriteEights(to, count, store, ShadedCopyEight{one});
    return;
  }
#endif
  (void)store;
  WriteOnes(to, count, one);
}

}  // namespace vp::controls::transitions
