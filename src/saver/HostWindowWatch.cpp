#include "HostWindowWatch.h"

#include <QSocketNotifier>
#include <QTimer>

#include <X11/Xlib.h>

namespace vp::saver {

HostWindowWatch::HostWindowWatch(platform::x11::WindowId window, QObject* parent)
    : QObject(parent), window_(window) {
  // The platform's connection installs the handler that ignores errors about vanished windows;
  // it must be in place before we name a window that may already be gone.
  if (window_ != 0 && platform::x11::Available()) display_ = XOpenDisplay(nullptr);
  Display* d = static_cast<Display*>(display_);
  if (!d) {
    QTimer::singleShot(0, this, &HostWindowWatch::MarkGone);
    return;
  }
  XSelectInput(d, window_, StructureNotifyMask);
  XWindowAttributes attrs;
  const bool exists = XGetWindowAttributes(d, window_, &attrs) != 0;  // also flushes the selection
  auto* notifier = new QSocketNotifier(ConnectionNumber(d), QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &HostWindowWatch::ReadEvents);
  // Events may already wait in the queue: the round trip above can have read them.
  QTimer::singleShot(0, this, exists ? &HostWindowWatch::ReadEvents : &HostWindowWatch::MarkGone);
}

HostWindowWatch::~HostWindowWatch() {
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

void HostWindowWatch::ReadEvents() {
  Display* d = static_cast<Display*>(display_);
  if (!d) return;
  while (XPending(d) > 0) {
    XEvent event;
    XNextEvent(d, &event);
    if (event.type == DestroyNotify && event.xdestroywindow.window == window_) MarkGone();
  }
}

void HostWindowWatch::MarkGone() {
  if (gone_) return;
  gone_ = true;
  emit Gone();
}

}  // namespace vp::saver
