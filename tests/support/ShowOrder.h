#pragma once
#include <QEvent>
#include <QObject>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace vp::test {

// Notes, in the order it happens, each time one of the watched widgets comes on screen
// ("shown FXLabel3"); `onShown` may look at the others at that moment.
class ShowOrder : public QObject {
 public:
  template <typename Widgets>
  explicit ShowOrder(const Widgets& widgets) {
    for (QWidget* w : widgets) w->installEventFilter(this);
  }
  QStringList log;
  std::function<void(QWidget*)> onShown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      log << "shown " + watched->objectName();
      if (onShown) onShown(static_cast<QWidget*>(watched));
    }
    return false;
  }
};

}  // namespace vp::test
