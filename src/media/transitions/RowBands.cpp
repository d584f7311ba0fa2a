#include "RowBands.h"

#include <sched.h>

#include <algorithm>
#include <memory>

#include "PixelOps.h"

namespace vp::controls::transitions {
namespace {

// Below this many pixels waking a helper costs more than it saves.
constexpr qint64 kLeastSharedPixels = 1 << 18;
// Bands per drawing thread: enough that a late helper leaves the others something to take.
constexpr int kBandsPerThread = 4;
constexpr int kLeastBandRows = 16;
constexpr int kMostHelpers = 3;

int ProcessorsOfThisThread() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
  return std::max(1, CPU_COUNT(&set));
}

std::mutex& WorkersMutex() {
  static std::mutex m;
  return m;
}

// The process's helpers; made by StartRowBandHelpers or the first large frame.
std::unique_ptr<RowBandWorkers>& Workers() {
  static std::unique_ptr<RowBandWorkers> workers;
  return workers;
}

// One fewer than the processors this thread may run on, at most kMostHelpers.
int DefaultHelpers() { return std::min(kMostHelpers, ProcessorsOfThisThread() - 1); }

RowBandWorkers* SharedWorkers() {
  std::lock_guard lock(WorkersMutex());
  if (!Workers()) Workers() = std::make_unique<RowBandWorkers>(DefaultHelpers());
  return Workers().get();
}

}  // namespace

RowBandWorkers::RowBandWorkers(int helpers) {
  for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { HelperLoop(); });
}

RowBandWorkers::~RowBandWorkers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void RowBandWorkers::TakeBands(const Job& job) {
  const int rows = job.end - job.first;
  for (int band; (band = nextBand_.fetch_add(1)) < job.bands;) {
    const int first = job.first + int(qint64(rows) * band / job.bands);
    const int end = job.first + int(qint64(rows) * (band + 1) / job.bands);
    (*job.paint)(first, end);
    if (unfinished_.fetch_sub(1) == 1) {
      std::lock_guard lock(mutex_);
      settled_.notify_all();
    }
  }
}

void RowBandWorkers::HelperLoop() {
  unsigned long seen = 0;
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      job = job_;
      ++active_;
    }
    TakeBands(job);
    {
      std::lock_guard lock(mutex_);
      --active_;
    }
    settled_.notify_all();
  }
}

void RowBandWorkers::Run(int first, int end, int bands, const PaintRows& paint) {
  bands = std::clamp(bands, 1, std::max(1, end - first));
  std::unique_lock frame(busy_, std::try_to_lock);
  if (!frame.owns_lock() || threads_.empty() || bands == 1) {
    if (first < end) paint(first, end);
    return;
  }
  Job job{&paint, first, end, bands};
  {
    std::unique_lock lock(mutex_);
    // A helper that woke too late for the last frame must be out before the counters restart.
    settled_.wait(lock, [&] { return active_ == 0; });
    job_ = job;
    nextBand_ = 0;
    unfinished_ = bands;
    ++generation_;
  }
  wake_.notify_all();
  TakeBands(job);
  std::unique_lock lock(mutex_);
  settled_.wait(lock, [&] { return unfinished_ == 0 && active_ == 0; });
  job_ = Job{};
}

void PaintInBands(const QRect& area, const PaintRows& paint) {
  if (area.isEmpty()) return;
  // Bands may be written past the caches: they are seen by every thread once fenced.
  const PaintRows fenced = [&paint](int first, int end) {
    paint(first, end);
    StoreFence();
  };
  if (qint64(area.width()) * area.height() < kLeastSharedPixels) {
    fenced(area.top(), area.bottom() + 1);
    return;
  }
  RowBandWorkers* workers = SharedWorkers();
  const int bands = std::min((workers->Helpers() + 1) * kBandsPerThread, area.height() / kLeastBandRows);
  workers->Run(area.top(), area.bottom() + 1, bands, fenced);
}

void StartRowBandHelpers(int helpers) {
  if (helpers < 0) helpers = DefaultHelpers();
  std::lock_guard lock(WorkersMutex());
  if (Workers() && Workers()->Helpers() == helpers) return;
  Workers() = std::make_unique<RowBandWorkers>(helpers);
}

}  // namespace vp::controls::transitions
