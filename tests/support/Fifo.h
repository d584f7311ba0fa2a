#pragma once
#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace vp::test {

// A FIFO made for a test, with a rescue: should the code under test wait on it after all, the
// FIFO's other end is opened once `seconds` have passed, so that the test ends (and can tell).
class Fifo {
 public:
  Fifo(const QString& path, bool rescueByWriting, double seconds = 10);
  ~Fifo();
  bool made() const { return made_; }
  const QString& path() const { return path_; }
  // Ends the watch; true when the rescue had to open the other end.
  bool Rescued();

 private:
  QString path_;
  bool made_ = false;
  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  bool rescued_ = false;
  std::thread watch_;
};

}  // namespace vp::test
