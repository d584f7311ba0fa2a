/*
 * Starts an Xvfb process and drives it over one plain Xlib connection, which the window, grab and
 * screen saver methods share. A server that fails to start or reports no number ends the
 * constructor early with display_ still null, so Running() has to be checked before those methods
 * are used. Requests that change the server end in XSync, so their effect is in place before
 * another client looks.
 */
#include "PrivateXServer.h"

#include "platform/X11Display.h"

// Xlib last: its macros (Bool, Status) would break the Qt headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace vp::test {

PrivateXServer::PrivateXServer(QSize screen, int startMs, int depth, ProgramDisplay program) {
  // Xvfb picks a free display itself and writes its number once it accepts connections.
  const QString geometry = QString("%1x%2x%3").arg(screen.width()).arg(screen.height()).arg(depth);
  server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", geometry, "-nolisten", "tcp"});
  if (!server_.waitForStarted(startMs)) return;
  // The number may arrive in pieces, so reading goes on until the newline; startMs limits each
  // wait, not the total. Output of "99\n" gives the name ":99".
  QByteArray number;
  while (!number.contains('\n') && server_.waitForReadyRead(startMs)) number += server_.readAllStandardOutput();
  if (number.trimmed().isEmpty()) return;
  name_ = ":" + QString::fromLatin1(number.trimmed());
  // Has to precede the next call, since the program's connection takes its server from DISPLAY
  // when first opened.
  if (program == ProgramDisplay::ThisServer) qputenv("DISPLAY", name_.toLocal8Bit());
  vp::platform::x11::Available();  // its error handler (vanished windows are no fault) covers ours too
  display_ = XOpenDisplay(name_.toLocal8Bit().constData());
}

PrivateXServer::~PrivateXServer() {
  // The connection goes first: Xlib's default I/O error handler exits the whole process when a
  // server vanishes under an open connection.
  if (display_) XCloseDisplay(display_);
  server_.terminate();
  if (!server_.waitForFinished(5000)) server_.kill();
  server_.waitForFinished(5000);
}

PrivateXServer::Window PrivateXServer::Root() const { return DefaultRootWindow(display_); }

PrivateXServer::Window PrivateXServer::CreateWindow(QSize size, const QString& title) {
  Display* d = display_;
  const ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, unsigned(size.width()),
                                         unsigned(size.height()), 0, 0, 0);
  if (!title.isEmpty()) {
    const QByteArray utf8 = title.toUtf8();
    // Sets WM_NAME, the property FindTitled reads back; the same bytes go into _NET_WM_NAME for
    // clients that look there.
    XStoreName(d, w, utf8.constData());
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.constData()), int(utf8.size()));
  }
  XMapWindow(d, w);
  XSync(d, False);
  return w;
}

void PrivateXServer::DestroyWindow(Window window) {
  XDestroyWindow(display_, window);
  XSync(display_, False);
}

QList<PrivateXServer::Window> PrivateXServer::Children(Window window) const {
  ::Window root, parent, *children = nullptr;
  unsigned int n = 0;
  QList<Window> result;
  if (XQueryTree(display_, window, &root, &parent, &children, &n)) {
    for (unsigned int i = 0; i < n; ++i) result << children[i];
  }
  if (children) XFree(children);
  return result;
}

QSize PrivateXServer::Size(Window window) const {
  XWindowAttributes attrs;
  if (!XGetWindowAttributes(display_, window, &attrs)) return {};
  return {attrs.width, attrs.height};
}

// Children come bottom-most first, so of several windows with the same title the lowest in the
// stack is returned. Windows without a name are skipped.
PrivateXServer::Window PrivateXServer::FindTitled(const QString& title) const {
  for (Window w : Children(Root())) {
    char* name = nullptr;
    if (!XFetchName(display_, w, &name) || !name) continue;
    const bool match = title == QString::fromUtf8(name);
    XFree(name);
    if (match) return w;
  }
  return 0;
}

QStringList PrivateXServer::WindowState(Window window) const {
  QStringList states;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display_, "_NET_WM_STATE", False);
  // A window without the property still yields Success but no data, hence the second check. The 64
  // counts 32-bit units, so at most 64 atoms are read.
  if (XGetWindowProperty(display_, window, property, 0, 64, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) != Success ||
      !data)
    return states;
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count; ++i) {
    char* name = XGetAtomName(display_, atoms[i]);
    states << QString::fromLatin1(name);
    XFree(name);
  }
  XFree(data);
  return states;
}

// Probes by taking the grab and giving it back at once; a grab held by another client makes the
// attempt fail.
bool PrivateXServer::KeyboardFree() const {
  const int r = XGrabKeyboard(display_, Root(), False, GrabModeAsync, GrabModeAsync, CurrentTime);
  if (r == GrabSuccess) XUngrabKeyboard(display_, CurrentTime);
  XSync(display_, False);
  return r == GrabSuccess;
}

void PrivateXServer::BlankScreen() {
  XSetScreenSaver(display_, 600, 600, PreferBlanking, AllowExposures);
  // Activates the saver now, without waiting out the 600 seconds set above.
  XForceScreenSaver(display_, ScreenSaverActive);
  XSync(display_, False);
}

bool PrivateXServer::ScreenBlanked() const {
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  // A zero status, as when the server lacks the extension, counts as not blanked.
  const bool on = XScreenSaverQueryInfo(display_, Root(), info) && info->state == ScreenSaverOn;
  XFree(info);
  return on;
}

bool PrivateXServer::RunXdotool(const QStringList& arguments) const {
  QProcess xdotool;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Only the child's environment changes; this process keeps its own DISPLAY.
  env.insert("DISPLAY", name_);
  xdotool.setProcessEnvironment(env);
  xdotool.start("xdotool", arguments);
  return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}

}  // namespace vp::test
