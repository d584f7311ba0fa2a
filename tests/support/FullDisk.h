#pragma once
#include <csignal>
#include <sys/resource.h>

namespace vp::test {

// While it lives, no file of this process may grow beyond `bytes`: a write past that fails
// (EFBIG) as on a full disk, without privileges or a file system of the test's own.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes = 16) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit small = old_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

}  // namespace vp::test
