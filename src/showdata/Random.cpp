/*
 * Gives random numbers from one shared generator, or from an installed source that takes its
 * place. RandomIndex builds on Rnd and so follows the same source. Until it is reseeded, the
 * generator repeats the same sequence in each run.
 */
#include "Random.h"

#include <cmath>
#include <cstring>
#include <random>

#include "platform/Clock.h"

namespace vp::showdata {
namespace {

std::mt19937& Generator() {
  static std::mt19937 generator(12345u);
  return generator;
}

std::function<double()>& Source() {
  static std::function<double()> source;
  return source;
}

// Keeps the fractional part: 2.5 gives 0.5 and -0.25 gives 0.75. A tiny negative value can round
// to exactly 1.0, which the last test turns into 0.
double Fold(double v) {
  if (!std::isfinite(v)) return 0.0;
  v -= std::floor(v);
  return v < 1.0 ? v : 0.0;
}

}  // namespace

double Rnd() {
  if (Source()) return Fold(Source()());
  return std::generate_canonical<double, 53>(Generator());
}

int RandomIndex(int n) {
  if (n < 1) return 1;
  const int r = static_cast<int>(Rnd() * n) + 1;
  return r > n ? n : r;  // guards against rounding at the top of the range
}

void SeedRandom(std::uint32_t seed) { Generator().seed(seed); }

void SeedRandomFromClock() {
  static std::uint32_t counter = 0;
  const double now = platform::Timer();
  std::uint64_t bits = 0;
  std::memcpy(&bits, &now, sizeof bits);
  std::seed_seq seq{static_cast<std::uint32_t>(bits), static_cast<std::uint32_t>(bits >> 32), ++counter};
  Generator().seed(seq);
}

void SetRandomSource(std::function<double()> source) { Source() = std::move(source); }

}  // namespace vp::showdata
