#pragma once
#include <QObject>
#include <QPoint>
#include <functional>

namespace vp::controls::image {

// Watches the whole application for the inputs that can cut a transition or a load short,
// wherever the focus is. The inputs are reported after the event that carried them has been
// handled, so a handler may still change what they should do.
class InputWatcher : public QObject {
  Q_OBJECT

 public:
  enum Input { KeyPress = 1, EscapeKey = 2, MouseMovement = 4 };

  explicit InputWatcher(std::function<void(int inputs)> onInput, QObject* parent = nullptr);
  ~InputWatcher() override;

  // Start and Stop nest: the watch ends with the last Stop.
  void Start();
  void Stop();
  bool active() const { return users_ > 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Note(int input);
  void Report();

  std::function<void(int)> onInput_;
  int users_ = 0;
  int pending_ = 0;
  QPoint lastPointer_;
};

}  // namespace vp::controls::image
