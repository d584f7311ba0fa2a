// Times forms::OffThread, the wait the title screen and the editors use for folder listings,
// for work that takes no time and for work of one millisecond, and prints the median cost of a
// call above the work itself: "empty work 0.04 ms per call, 1 ms work 0.06 ms over".
//   bench-waits [CALLS]
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "forms/Waits.h"

namespace {

double MedianMs(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

template <typename Work>
double CostPerCallMs(int calls, Work work) {
  std::vector<double> samples;
  QElapsedTimer clock;
  for (int i = 0; i < calls; ++i) {
    clock.start();
    const int result = vp::forms::OffThread(work);
    samples.push_back(clock.nsecsElapsed() / 1e6);
    if (result != 1) std::fprintf(stderr, "wrong result %d\n", result);
  }
  return MedianMs(std::move(samples));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  const double empty = CostPerCallMs(calls, [] { return 1; });
  const double oneMs = CostPerCallMs(calls, [] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
  });
  std::printf("empty work %.3f ms per call, 1 ms work %.3f ms over\n", empty, oneMs - 1.0);
  return 0;
}
