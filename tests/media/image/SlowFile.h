#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "media/image/PictureDecoder.h"

namespace vp::test::image {

// A picture that arrives only when the test writes it, as from a slow disk: a load of it waits
// on its decoding thread until Release, so it can only end if events are processed meanwhile.
// Other pictures load as usual. One at a time.
class SlowFile {
 public:
  explicit SlowFile(const QString& path) : path_(path) {
    // The waiting thread shares the state, so that it may leave the wait after the test ended.
    controls::image::SetBeforeFileDecode([state = state_, path](const QString& decoded) {
      if (decoded != path) return;
      std::unique_lock lock(state->mutex);
      state->arrived = true;
      state->releasedSignal.wait(lock, [&] { return state->released; });
    });
  }
  ~SlowFile() {
    Release();
    controls::image::SetBeforeFileDecode({});
  }
  QString path() const { return path_; }

  // Kept for the tests that ask for it: a load is seen from its first moment anyway.
  void Watch() {}
  // A load has reached the file and waits for it.
  bool ReaderArrived() const {
    std::lock_guard lock(state_->mutex);
    return state_->arrived;
  }

  // Writes the picture and lets a waiting load go on to read it.
  void Release(const QByteArray& content = {}) {
    std::lock_guard lock(state_->mutex);
    if (state_->released) return;
    QFile out(path_);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    out.close();
    state_->released = true;
    state_->releasedSignal.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable releasedSignal;
    bool arrived = false;
    bool released = false;
  };
  QString path_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace vp::test::image
