// The pixel loops, through the caches and past them: the vector loops give every pixel exactly
// what a plain loop gives, at any alignment and length.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "media/transitions/PixelOps.h"

namespace vp::controls::transitions {
namespace {

// A pixel darkened channel by channel to level/256, alpha kept.
uint32_t Darkened(uint32_t pixel, uint32_t level) {
  uint32_t out = pixel & 0xFF000000u;
  for (int shift : {0, 8, 16}) out |= ((((pixel >> shift) & 0xFFu) * level) >> 8) << shift;
  return out;
}

std::vector<uint32_t> RandomPixels(size_t count, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<uint32_t> pixels(count);
  for (auto& p : pixels) p = random();
  return pixels;
}

const Store kStores[] = {Store::Cached, Store::PastCaches};
const char* Name(Store store) { return store == Store::Cached ? "cached" : "past the caches"; }

// Every loop, both ways of storing, written from every offset of a 32-byte line with lengths
// around the vector width; the pixels just outside the span must stay as they were.
TEST(PixelOpsTest, EveryLoopWritesExactlyThePlainResultAtAnyAlignmentAndLength) {
  constexpr int kMost = 41, kGuard = 8;
  const auto source = RandomPixels(200, 1);
  std::vector<uint16_t> levels(kMost);
  for (int i = 0; i < kMost; ++i) levels[size_t(i)] = uint16_t((i * 37) % 257);
  // Sources of a row shrunk a little (neighbours), enlarged (repeats) and shrunk a lot (far).
  std::vector<int> columns(kMost);
  for (int i = 0; i < kMost; ++i) columns[size_t(i)] = i % 3 == 0 ? i * 4 : (i * 3) / 2;

  struct Loop {
    const char* name;
    std::function<void(uint32_t*, int, Store)> run;
    std::function<uint32_t(int)> expected;
  };
  const Loop loops[] = {
      {"copy", [&](uint32_t* to, int n, Store s) { PutPixels(to, source.data(), n, s); },
       [&](int i) { return source[size_t(i)]; }},
      {"black", [&](uint32_t* to, int n, Store s) { PutBlack(to, n, s); }, [](int) { return kBlack; }},
      {"copy shaded by one level",
       [&](uint32_t* to, int n, Store s) { CopyShadedPixels(to, source.data(), n, 150, nullptr, s); },
       [&](int i) { return Darkened(source[size_t(i)], 150); }},
      {"copy shaded pixel by pixel",
       [&](uint32_t* to, int n, Store s) { CopyShadedPixels(to, source.data(), n, 256, levels.data(), s); },
       [&](int i) { return Darkened(source[size_t(i)], levels[size_t(i)]); }},
      {"gather",
       [&](uint32_t* to, int n, Store s) {
         GatherShadedPixels(to, source.data(), columns.data(), n, int(source.size()), 256, nullptr, s);
       },
       [&](int i) { return source[size_t(columns[size_t(i)])]; }},
      {"gather shaded by one level",
       [&](uint32_t* to, int n, Store s) {
         GatherShadedPixels(to, source.data(), columns.data(), n, int(source.size()), 77, nullptr, s);
       },
       [&](int i) { return Darkened(source[size_t(columns[size_t(i)])], 77); }},
      {"gather shaded pixel by pixel",
       [&](uint32_t* to, int n, Store s) {
         GatherShadedPixels(to, source.data(), columns.data(), n, int(source.size()), 256, levels.data(), s);
       },
       [&](int i) { return Darkened(source[size_t(columns[size_t(i)])], levels[size_t(i)]); }},
  };
  alignas(64) uint32_t buffer[kGuard + 8 + kMost + kGuard];
  constexpr uint32_t kUntouched = 0x12345678u;
  for (const Loop& loop : loops) {
    for (Store store : kStores) {
      for (int offset = 0; offset < 8; ++offset) {
        for (int n = 0; n <= kMost; ++n) {
          std::fill(std::begin(buffer), std::end(buffer), kUntouched);
          uint32_t* to = buffer + kGuard + offset;
          loop.run(to, n, store);
          StoreFence();
          int wrong = -1;
          for (int i = 0; i < n && wrong < 0; ++i) {
            if (to[i] != loop.expected(i)) wrong = i;
          }
          EXPECT_EQ(wrong, -1) << loop.name << ", " << Name(store) << ", offset " << offset << ", " << n
                               << " pixels: pixel " << wrong << " is wrong";
          EXPECT_EQ(to[-1], kUntouched) << loop.name << ", " << Name(store) << ": wrote before the span";
          EXPECT_EQ(to[n], kUntouched) << loop.name << ", " << Name(store) << ": wrote past the span";
        }
      }
    }
  }
}

}  // namespace
}  // namespace vp::controls::transitions
