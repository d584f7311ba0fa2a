#include "Fifo.h"

#include <QFile>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vp::test {

Fifo::Fifo(const QString& path, bool rescueByWriting, double seconds) : path_(path) {
  made_ = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
  if (!made_) return;
  watch_ = std::thread([this, rescueByWriting, seconds] {
    std::unique_lock lock(m_);
    if (cv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return done_; })) return;
    rescued_ = true;
    // The waiting side is blocked in its own open: opening the other end lets both go on.
    const int fd = ::open(QFile::encodeName(path_).constData(), rescueByWriting ? O_WRONLY : O_RDONLY);
    if (fd >= 0) ::close(fd);
  });
}

Fifo::~Fifo() { Rescued(); }

bool Fifo::Rescued() {
  {
    std::lock_guard lock(m_);
    done_ = true;
  }
  cv_.notify_all();
  if (watch_.joinable()) watch_.join();
  return rescued_;
}

}  // namespace vp::test
