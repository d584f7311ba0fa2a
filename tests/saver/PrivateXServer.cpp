/*
 * Starts an Xvfb process, learns its display number from its output and opens an Xlib connection
 * to it, through which the window and screen-saver methods work. When the server or the connection
 * cannot be had, the connection stays null; callers must ask Running() first, because the methods
 * hand the pointer to Xlib unchecked. Methods that change something end with XSync, so the server
 * has carried out the request before a program on another connection looks for its effect.
 */
#include "PrivateXServer.h"

#include "platform/X11Display.h"

// Xlib last: its macros (Bool, Status) would break the Qt headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

PrivateXServer::PrivateXServer() {
  // Xvfb picks a free display itself and writes its number once it accepts connections.
  server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
  if (!server_.waitForStarted(10000)) return;
  // The number can arrive in pieces, so reading goes on to the line feed: "9" followed by "9\n" is
  // display 99.
  QByteArray number;
  while (!number.contains('\n') && server_.waitForReadyRead(10000)) number += server_.readAllStandardOutput();
  if (number.trimmed().isEmpty()) return;
  name_ = ":" + QString::fromLatin1(number.trimmed());
  vp::platform::x11::Available();  // its error handler (vanished windows are no fault) covers ours too
  display_ = XOpenDisplay(name_.toLocal8Bit().constData());
}

PrivateXServer::~PrivateXServer() {
  // The connection is closed while the server still runs, since Xlib treats a lost server as a
  // fatal error that ends the process.
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
  server_.terminate();
  if (!server_.waitForFinished(5000)) server_.kill();
  server_.waitForFinished(5000);
}

PrivateXServer::Window PrivateXServer::CreateWindow(QSize size, const QString& title) {
  Display* d = static_cast<Display*>(display_);
  // The leading colons pick Xlib's own type; a plain Window would be the alias declared in the
  // class.
  const ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, unsigned(size.width()),
                                         unsigned(size.height()), 0, 0, 0);
  if (!title.isEmpty()) {
    const QByteArray utf8 = title.toUtf8();
    XStoreName(d, w, utf8.constData());
    // The length is counted in bytes of the UTF-8 text, not in characters.
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
  }
  XMapWindow(d, w);
  XSync(d, False);
  return w;
}

void PrivateXServer::DestroyWindow(Window window) {
  Display* d = static_cast<Display*>(display_);
  XDestroyWindow(d, window);
  XSync(d, False);
}

QList<PrivateXServer::Window> PrivateXServer::Children(Window window) const {
  Display* d = static_cast<Display*>(display_);
  ::Window root, parent, *children = nullptr;
  unsigned int n = 0;
  QList<Window> result;
  if (XQueryTree(d, window, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n; ++i) result << children[i];
  }
  // Xlib allocates the list and leaves it null for a window without children.
  if (children) XFree(children);
  return result;
}

QSize PrivateXServer::Size(Window window) const {
  XWindowAttributes attrs;
  // A window that has vanished gives an invalid size, which equals no real one.
  if (!XGetWindowAttributes(static_cast<Display*>(display_), window, &attrs)) return {};
  return {attrs.width, attrs.height};
}

void PrivateXServer::BlankScreen() {
  Display* d = static_cast<Display*>(display_);
  XSetScreenSaver(d, 600, 600, PreferBlanking, AllowExposures);
  XForceScreenSaver(d, ScreenSaverActive);
  XSync(d, False);
}

bool PrivateXServer::ScreenBlanked() const {
  Display* d = static_cast<Display*>(display_);
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  // If the query fails, the state is not looked at and the screen counts as not blanked.
  const bool on = XScreenSaverQueryInfo(d, DefaultRootWindow(d), info) && info->state == ScreenSaverOn;
  XFree(info);
  return on;
}
