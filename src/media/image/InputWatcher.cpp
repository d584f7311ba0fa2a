/*
 * Collects key presses and pointer movement through an application-wide event filter and hands
 * them to one callback as a bit mask. Inputs gather in `pending_` behind a single queued report,
 * so a key and a movement close together arrive as 1 | 4 = 5. A use count decides when the filter
 * is installed and removed.
 */
#include "InputWatcher.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vp::controls::image {

InputWatcher::InputWatcher(std::function<void(int)> onInput, QObject* parent)
    : QObject(parent), onInput_(std::move(onInput)) {}

InputWatcher::~InputWatcher() {
  if (users_ > 0 && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void InputWatcher::Start() {
  if (users_++ > 0 || !QCoreApplication::instance()) return;
  // The baseline for movement: a move event at the place where the pointer already rests does not
  // count.
  lastPointer_ = QCursor::pos();
  pending_ = 0;
  QCoreApplication::instance()->installEventFilter(this);
}

void InputWatcher::Stop() {
  if (users_ == 0 || --users_ > 0) return;
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
  pending_ = 0;
}

bool InputWatcher::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      Note(key->key() == Qt::Key_Escape ? (KeyPress | EscapeKey) : KeyPress);
      break;
    }
    case QEvent::MouseMove: {
      // One movement reaches the window and then the widget; only a new position counts.
      const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      if (at != lastPointer_) {
        lastPointer_ = at;
        Note(MouseMovement);
      }
      break;
    }
    default: break;
  }
  return false;
}

void InputWatcher::Note(int input) {
  const bool queued = pending_ != 0;
  pending_ |= input;
  if (!queued) QMetaObject::invokeMethod(this, &InputWatcher::Report, Qt::QueuedConnection);
}

void InputWatcher::Report() {
  const int inputs = pending_;
  // Cleared before the callback, so that inputs noted while it runs queue a report of their own.
  pending_ = 0;
  if (inputs && users_ > 0 && onInput_) onInput_(inputs);
}

}  // namespace vp::controls::image
