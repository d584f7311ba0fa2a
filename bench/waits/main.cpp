// Times forms::OffThread, the wait the title screen and the editors use for folder listings,
// for work that takes no time and for work of one millisecond, and prints the median cost of a
// call above the work itself: "empty work 0.04 ms per call, 1 ms work 0.06 ms over". Then the
// title screen's wait for an editor over one idle second: the processor time it takes and how
// late it returns after the editor closed, beside a wait that looks again every 50 ms.
//   bench-waits [CALLS]
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <QTimer>
#include <ctime>

#include "forms/HubFlags.h"
#include "forms/Waits.h"
#include "platform/Events.h"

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

struct IdleWait {
  double cpuMs;
  double lateMs;
};

// One idle second of `wait`, the editor closing at its end.
template <typename Wait>
IdleWait MeasureIdleSecond(Wait wait) {
  vp::forms::Hub().EditorOpen = true;
  QElapsedTimer sinceClose;
  QTimer::singleShot(1000, [&sinceClose] {
    sinceClose.start();
    vp::forms::Hub().EditorOpen = false;
  });
  const std::clock_t before = std::clock();
  wait();
  const double late = sinceClose.nsecsElapsed() / 1e6;
  return {double(std::clock() - before) * 1000.0 / CLOCKS_PER_SEC, late};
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
  const IdleWait woken = MeasureIdleSecond([] { vp::forms::WaitWhileEditorOpen(); });
  const IdleWait looking = MeasureIdleSecond([] {
    while (vp::forms::Hub().EditorOpen) vp::platform::SleepInEventLoop(50);
  });
  std::printf("editor wait, one idle second: %.2f ms processor, back %.3f ms after the close "
              "(looking every 50 ms: %.2f ms processor, back %.3f ms after)\n",
              woken.cpuMs, woken.lateMs, looking.cpuMs, looking.lateMs);
  return 0;
}
