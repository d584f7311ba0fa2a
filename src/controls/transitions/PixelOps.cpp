// The pixel loops that run over whole frames. A 1920x1080 frame touched one pixel at a time
// costs several full-frame copies, so these use AVX2 where the processor has it (checked once,
// at run time) and plain loops elsewhere.
#include "PixelOps.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VP_X86 1
#endif

namespace vp::controls::transitions {
namespace {

#ifdef VP_X86
bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// Eight pixels darkened to level/256 (the level in every 16-bit lane), alpha kept.
__attribute__((target("avx2"))) inline __m256i ShadeEight(__m256i pixels, __m256i level) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i low = _mm256_unpacklo_epi8(pixels, zero), high = _mm256_unpackhi_epi8(pixels, zero);
  low = _mm256_srli_epi16(_mm256_mullo_epi16(low, level), 8);
  high = _mm256_srli_epi16(_mm256_mullo_epi16(high, level), 8);
  const __m256i shaded = _mm256_packus_epi16(low, high);
  const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
  return _mm256_or_si256(_mm256_andnot_si256(alpha, shaded), _mm256_and_si256(alpha, pixels));
}

// The level of the eight pixels from i: `levels` gives one a pixel (the first of the eight
// serves them all, a step of brightness no one sees), else `level`.
__attribute__((target("avx2"))) inline __m256i LevelAt(const uint16_t* levels, uint32_t level, int i) {
  return _mm256_set1_epi16(short(levels ? levels[i] : level));
}

// Eight pixels of a scaled row whose sources lie within 16 neighbouring pixels of the row (a
// picture shrunk less than twice, or enlarged) take two loads and two permutes instead of
// eight loads. Chunks that reach further, or past the row's end, are loaded pixel by pixel.
__attribute__((target("avx2"))) int GatherAvx2(uint32_t* out, const uint32_t* row, const int* columns, int count,
                                               int rowWidth, uint32_t level, const uint16_t* levels) {
  const __m256i seven = _mm256_set1_epi32(7), fifteen = _mm256_set1_epi32(15), zero = _mm256_setzero_si256();
  const bool shade = levels || level < 256;
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const int base = columns[i];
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
    if (shade) pixels = ShadeEight(pixels, LevelAt(levels, level, i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), pixels);
  }
  return i;
}

// Shades eight pixels at a time from `from` into `to` (the same place to shade in place).
__attribute__((target("avx2"))) int ShadeAvx2(uint32_t* to, const uint32_t* from, int count, uint32_t level,
                                              const uint16_t* levels) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), ShadeEight(pixels, LevelAt(levels, level, i)));
  }
  return i;
}
#endif

// What the vector loops leave, or all of it without them.
void ShadeRest(uint32_t* to, const uint32_t* from, int i, int count, uint32_t level, const uint16_t* levels) {
  for (; i < count; ++i) to[i] = Shaded(from[i], levels ? levels[i] : level);
}

}  // namespace

void GatherShadedPixels(uint32_t* out, const uint32_t* row, const int* columns, int count, int rowWidth,
                        uint32_t level, const uint16_t* levels) {
  int i = 0;
#ifdef VP_X86
  if (HasAvx2()) i = GatherAvx2(out, row, columns, count, rowWidth, level, levels);
#endif
  (void)rowWidth;
  for (; i < count; ++i) out[i] = Shaded(row[columns[i]], levels ? levels[i] : level);
}

void CopyShadedPixels(uint32_t* to, const uint32_t* from, int count, uint32_t level) {
  if (level >= 256) {
    CopyPixels(to, from, count);
    return;
  }
  int i = 0;
#ifdef VP_X86
  if (HasAvx2()) i = ShadeAvx2(to, from, count, level, nullptr);
#endif
  ShadeRest(to, from, i, count, level, nullptr);
}

void ShadePixels(uint32_t* pixels, int count, uint32_t level) {
  if (level >= 256) return;
  int i = 0;
#ifdef VP_X86
  if (HasAvx2()) i = ShadeAvx2(pixels, pixels, count, level, nullptr);
#endif
  ShadeRest(pixels, pixels, i, count, level, nullptr);
}

void ShadePixels(uint32_t* pixels, int count, const uint16_t* levels) {
  int i = 0;
#ifdef VP_X86
  if (HasAvx2()) i = ShadeAvx2(pixels, pixels, count, 256, levels);
#endif
  ShadeRest(pixels, pixels, i, count, 256, levels);
}

}  // namespace vp::controls::transitions
