#pragma once
#include <functional>
#include <vector>

namespace vp::bench {

// Medians (ms) of `runs` rounds of every measure, the measures taken in turn within each round so
// that whatever else the machine does falls on all of them alike; a first round warms the caches
// and is not counted. All -1 when a run failed.
std::vector<double> MedianMs(int runs, const std::vector<std::function<bool()>>& measures);

}  // namespace vp::bench
