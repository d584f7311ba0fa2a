/*
 * Times callbacks in interleaved rounds and reduces each one's samples to a median.
 */
#include "BenchTiming.h"

#include <QElapsedTimer>
#include <algorithm>

namespace vp::bench {

std::vector<double> MedianMs(int runs, const std::vector<std::function<bool()>>& measures) {
  std::vector<std::vector<double>> times(measures.size());
  for (int round = 0; round <= runs; ++round) {
    for (size_t m = 0; m < measures.size(); ++m) {
      QElapsedTimer clock;
      clock.start();
      // One failure discards the samples of every measure.
      if (!measures[m]()) return std::vector<double>(measures.size(), -1);
      if (round > 0) times[m].push_back(clock.nsecsElapsed() / 1e6);
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& t : times) {
    std::sort(t.begin(), t.end());
    // An even count takes the upper middle: of four, the third smallest. Zero runs give -1, as a
    // failure does.
    medians.push_back(t.empty() ? -1 : t[t.size() / 2]);
  }
  return medians;
}

}  // namespace vp::bench
