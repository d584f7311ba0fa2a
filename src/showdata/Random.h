#pragma once
#include <cstdint>
#include <functional>

namespace vp::showdata {

// The random numbers of the shows (effect picks, picture and audio orders): one generator for
// the process. The player reseeds it from the clock; tests seed it or install their own source.

// A number in [0, 1), like the old Rnd.
double Rnd();
// Whole part of (Rnd() x n) + 1: a number in 1..n (n >= 1).
int RandomIndex(int n);

void SeedRandom(std::uint32_t seed);
// Seeds from the seconds-since-midnight clock, mixed with a counter so that two reseeds within
// the same clock tick still give different sequences.
void SeedRandomFromClock();

// Installs a source of numbers in [0, 1) that Rnd() returns instead of the generator's; an empty
// function goes back to the generator. Values outside [0, 1) are folded into it.
void SetRandomSource(std::function<double()> source);

}  // namespace vp::showdata
