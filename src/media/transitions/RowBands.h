#pragma once
// Large frames are drawn in bands of rows shared between the calling thread and a few helper
// threads: at 3840x2160 one thread alone cannot move a whole frame's pixels in a frame's time.
#include <QRect>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vp::controls::transitions {

// Draws rows [first, end) of a frame; called once for each band.
using PaintRows = std::function<void(int first, int end)>;

// A fixed set of helper threads that take bands of a frame as they come free; the calling
// thread draws bands too, so a helper kept off its processor by other work delays a frame by
// one band at most. One frame at a time: a second caller meanwhile draws its frame alone.
class RowBandWorkers {
 public:
  explicit RowBandWorkers(int helpers);
  ~RowBandWorkers();
  RowBandWorkers(const RowBandWorkers&) = delete;
  RowBandWorkers& operator=(const RowBandWorkers&) = delete;

  int Helpers() const { return int(threads_.size()); }
  // Calls paint over `bands` consecutive bands that together cover [first, end) exactly once
  // (fewer when there are fewer rows); returns when every band is drawn.
  void Run(int first, int end, int bands, const PaintRows& paint);

 private:
  struct Job {
    const PaintRows* paint = nullptr;
    int first = 0, end = 0, bands = 0;
  };
  void HelperLoop();
  // Draws bands of `job` until none is left.
  void TakeBands(const Job& job);

  std::vector<std::thread> threads_;
  std::mutex busy_;   // held by the one frame being drawn
  std::mutex mutex_;  // guards everything below but the band counters
  std::condition_variable wake_, settled_;
  Job job_;
  unsigned long generation_ = 0;
  int active_ = 0;  // helpers inside TakeBands
  bool stopping_ = false;
  std::atomic<int> nextBand_{0}, unfinished_{0};
};

// Paints the rows of `area` in bands over the process's helper threads when the area is large
// enough to gain from it, else on the calling thread in one go.
void PaintInBands(const QRect& area, const PaintRows& paint);

// Starts the process's helpers, `helpers` threads (-1: one fewer than the processors the
// calling thread may run on, at most three; 0: every frame on the calling thread), in place of
// any before; call it while no frame is being drawn. Helpers may run wherever the thread that
// starts them may; the first large frame starts them as -1 would if nothing did before.
void StartRowBandHelpers(int helpers = -1);

}  // namespace vp::controls::transitions
