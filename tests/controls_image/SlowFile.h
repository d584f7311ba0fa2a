#pragma once
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <csignal>
#include <fstream>
#include <mutex>
#include <thread>

namespace vp::test::image {

// A file that gives its bytes only when the test writes them: a load from it can only end if
// events are processed while it runs.
class SlowFile {
 public:
  explicit SlowFile(const QString& path) : path_(path) {
    std::signal(SIGPIPE, SIG_IGN);  // a reader that gave up must not end the test
    EXPECT_EQ(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
  }
  ~SlowFile() { Release(); }
  QString path() const { return path_; }

  // Opens the writing end at once, on a thread of its own, so that ReaderArrived tells when a
  // load has opened the file; its bytes still wait for Release.
  void Watch() {
    if (watching_) return;
    watching_ = true;
    writer_ = std::thread([this, path = path_.toStdString()] {
      std::ofstream out(path, std::ios::binary);  // returns once a reader has opened the pipe
      arrived_ = true;
      std::unique_lock lock(mutex_);
      released.wait(lock, [this] { return released_; });
      out.write(content_.constData(), content_.size());
    });
  }
  bool ReaderArrived() const { return arrived_; }

  // Writes the picture and closes, on a thread of its own (opening a pipe waits for the reader).
  void Release(const QByteArray& content = {}) {
    {
      std::lock_guard lock(mutex_);
      if (released_) return;
      released_ = true;
      content_ = content;
    }
    if (watching_) {
      released.notify_all();
    } else {
      writer_ = std::thread([path = path_.toStdString(), content] {
        std::ofstream out(path, std::ios::binary);
        out.write(content.constData(), content.size());
      });
    }
    writer_.join();
  }

 private:
  QString path_;
  bool watching_ = false;
  std::atomic<bool> arrived_{false};
  std::mutex mutex_;
  std::condition_variable released;
  bool released_ = false;
  QByteArray content_;
  std::thread writer_;
};

}  // namespace vp::test::image
