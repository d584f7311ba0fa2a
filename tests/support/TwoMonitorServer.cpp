/*
 * Starts a throwaway X server with two monitors, then paints and samples its screen over one Xlib
 * connection. The constructor picks one of two start routes; both end in StartServer, which learns
 * the display number from the server's own output, and only then is the connection opened. Trouble
 * on the way is recorded through Fail, so a non-null display_ is the sign of success. The painting
 * and reading methods use that connection without checking it, so callers must ask Running()
 * first.
 */
#include "TwoMonitorServer.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "PrivateXServer.h"

// Xlib last: its macros (Bool, Status) would break the Qt headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vp::test {
namespace {

// Applies to each wait on its own, not to the whole start: once for the process to start and again
// for every piece of output awaited.
constexpr int kStartMs = 15000;

// The server itself, not the wrapper that only lets console users start it.
const QString kXorg = QStringLiteral("/usr/lib/xorg/Xorg");
const QString kDummyDriver = QStringLiteral("/usr/lib/xorg/modules/drivers/dummy_drv.so");

// No input devices are looked for (the server gets its virtual core keyboard and pointer), and
// the screen may grow to hold both monitors.
const char kXorgConfig[] = R"(Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual 4096 2048
  EndSubSection
EndSection
)";

// A vanished window or a look past a shrunk screen is no fault of the program under test.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Mode(kRight) gives "1280x1024", which serves both as an xrandr mode name and as a Xephyr screen
// size; Position(kRight) gives "1024x0" for --pos.
QString Mode(const QRect& r) { return QString("%1x%2").arg(r.width()).arg(r.height()); }
QString Position(const QRect& r) { return QString("%1x%2").arg(r.x()).arg(r.y()); }

}  // namespace

TwoMonitorServer::TwoMonitorServer(Kind kind) {
  if (!dir_.isValid()) {
    Fail("no temporary folder");
    return;
  }
  // StartServer fills in name_, so the connection can be opened only after the start route has
  // succeeded.
  const bool started = kind == Kind::RandR ? StartRandR() : StartXineramaOnly();
  if (!started) return;
  display_ = XOpenDisplay(name_.toLocal8Bit().constData());
  // The handler holds for the whole process, not just this connection. Xlib's default handler
  // would end the test process on the first protocol error.
  XSetErrorHandler(IgnoreErrors);
  if (!display_) Fail("the server " + name_ + " accepts no connection");
}

TwoMonitorServer::~TwoMonitorServer() {
  // The connection goes before the server: Xlib ends the process when it finds the server gone on
  // a connection still in use.
  if (display_) XCloseDisplay(display_);
  if (server_.state() != QProcess::NotRunning) {
    server_.terminate();
    // The server gets five seconds to leave by itself before it is killed. The last wait collects
    // the killed process and returns at once if it has already ended.
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished(5000);
  }
}

// The result is false in each case, so a start step can record its reason and give up in one
// "return Fail(...)".
bool TwoMonitorServer::Fail(const QString& why) {
  failure_ = why;
  return false;
}

// An empty hostDisplay takes DISPLAY out of the server's environment; Xephyr needs it set, because
// it draws into a window on that host.
bool TwoMonitorServer::StartServer(const QString& program, const QStringList& arguments, const QString& hostDisplay) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (hostDisplay.isEmpty())
    env.remove("DISPLAY");
  else
    env.insert("DISPLAY", hostDisplay);
  server_.setProcessEnvironment(env);
  // Standard output must carry nothing but the display number, while standard error is kept apart
  // for the failure text.
  server_.setProcessChannelMode(QProcess::SeparateChannels);
  // The server picks a free display itself and writes its number once it accepts connections.
  server_.start(program, QStringList{"-displayfd", "1", "-nolisten", "tcp", "-noreset"} + arguments);
  if (!server_.waitForStarted(kStartMs)) return Fail(program + " could not be started: " + server_.errorString());
  // The number may arrive in pieces, such as "1" and then "2\n", so reading goes on until the line
  // end. A timeout or the end of the process also stops the loop.
  QByteArray number;
  while (!number.contains('\n') && server_.waitForReadyRead(kStartMs)) number += server_.readAllStandardOutput();
  if (number.trimmed().isEmpty()) {
    // Keeps the last three lines: ten lines give mid(7), and max() holds the start at 0 when there
    // are fewer than three.
    const QStringList said = QString::fromLocal8Bit(server_.readAllStandardError()).trimmed().split('\n');
    return Fail(QFileInfo(program).fileName() + " did not start: " + said.mid(std::max(0, int(said.size()) - 3)).join(" | "));
  }
  // An output of "12\n" becomes the display name ":12".
  name_ = ":" + QString::fromLatin1(number.trimmed());
  return true;
}

bool TwoMonitorServer::StartRandR() {
  // What the route needs is looked for before anything starts, so that the failure can name the
  // package to install.
  if (!QFileInfo(kXorg).isExecutable()) return Fail(kXorg + " is missing (Debian package xserver-xorg-core)");
  if (!QFileInfo::exists(kDummyDriver)) return Fail(kDummyDriver + " is missing (Debian package xserver-xorg-video-dummy)");
  if (QStandardPaths::findExecutable("xrandr").isEmpty()) return Fail("xrandr is missing (Debian package x11-xserver-utils)");
  const QString config = dir_.filePath("xorg.conf");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly) || file.write(kXorgConfig) < 0) return Fail("cannot write " + config);
  file.close();
  if (!StartServer(kXorg, {"-config", config, "-logfile", dir_.filePath("Xorg.log")}, {})) return false;
  // The order matters: the right output must be offered its mode by --addmode before --mode can
  // choose it. The chain stops at the first xrandr call that fails.
  const bool outputs =
      Xrandr({"--output", kLeftOutput, "--mode", Mode(kLeft), "--pos", Position(kLeft)}) &&
      Xrandr({"--addmode", kRightOutput, Mode(kRight)}) &&
      Xrandr({"--output", kRightOutput, "--mode", Mode(kRight), "--pos", Position(kRight), "--primary"});
  return outputs || Fail("xrandr could not switch on the second output of the dummy driver");
}

bool TwoMonitorServer::StartXineramaOnly() {
  const QString xephyr = QStandardPaths::findExecutable("Xephyr");
  if (xephyr.isEmpty()) return Fail("Xephyr is missing (Debian package xserver-xephyr)");
  // The bounding box of both monitors is 2304x1024, so the Xvfb has room for the two Xephyr
  // screens side by side.
  const QRect both = kLeft.united(kRight);
  host_ = std::make_unique<PrivateXServer>(both.size());
  if (!host_->Running()) return Fail("the Xvfb that holds Xephyr did not start");
  return StartServer(xephyr, {"+xinerama", "-extension", "RANDR", "-screen", Mode(kLeft), "-screen", Mode(kRight)},
                     host_->DisplayName());
}

bool TwoMonitorServer::Xrandr(const QStringList& arguments) {
  QProcess xrandr;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", name_);
  xrandr.setProcessEnvironment(env);
  xrandr.start("xrandr", arguments);
  // An xrandr that cannot be started also ends here as false, since waitForFinished then fails.
  return xrandr.waitForFinished(10000) && xrandr.exitStatus() == QProcess::NormalExit && xrandr.exitCode() == 0;
}

void TwoMonitorServer::CoverWith(const QRect& area, unsigned rgb) {
  Display* d = display_;
  XSetWindowAttributes attrs;
  // Keeps a window manager from moving or framing the window, so it covers exactly the area asked
  // for.
  attrs.override_redirect = True;
  attrs.background_pixel = rgb;  // a 24-bit TrueColor visual: the pixel is the colour
  const ::Window w = XCreateWindow(d, DefaultRootWindow(d), area.x(), area.y(), unsigned(area.width()),
                                   unsigned(area.height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                                   CWOverrideRedirect | CWBackPixel, &attrs);
  XMapWindow(d, w);
  // Waits until the server has handled the requests, so the window is mapped on return. It stays
  // until the connection closes, as nothing here destroys it.
  XSync(d, False);
}

double TwoMonitorServer::ShareOf(const QRect& wanted, unsigned rgb) const {
  XWindowAttributes root;  // the screen's size now, after any change of its monitors
  if (!XGetWindowAttributes(display_, DefaultRootWindow(display_), &root)) return 0;
  const QRect screen(0, 0, root.width, root.height);
  // XGetImage fails for an area that reaches past the screen, so the area is clipped first. The
  // clipped part does not count: an area half off the screen can still give a share of 1.
  const QRect area = wanted & screen;
  if (area.isEmpty()) return 0;
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x(), area.y(), unsigned(area.width()),
                            unsigned(area.height()), AllPlanes, ZPixmap);
  if (!image) return 0;
  long seen = 0, matching = 0;
  // Looks at every seventh pixel both ways: 1024x768 takes 147 x 110 = 16170 samples instead of
  // 786432 pixels.
  for (int y = 0; y < area.height(); y += 7)
    for (int x = 0; x < area.width(); x += 7) {
      ++seen;
      // The mask drops the bits above the 24 of the colour, which carry no colour in a 32-bit
      // pixel.
      if ((XGetPixel(image, x, y) & 0xffffff) == (rgb & 0xffffff)) ++matching;
    }
  XDestroyImage(image);
  return seen ? double(matching) / double(seen) : 0;
}

QRect TwoMonitorServer::TitledWindowArea(const QString& title) const {
  Display* d = display_;
  ::Window root, parent, *children = nullptr;
  unsigned int n = 0;
  QRect found;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) return found;
  // Looks at direct children of the root only, so a window placed inside another's frame is not
  // found. The server lists them from the bottom of the stack up, so with equal titles the lowest
  // viewable one wins.
  for (unsigned int i = 0; i < n && found.isEmpty(); ++i) {
    char* name = nullptr;
    if (!XFetchName(d, children[i], &name) || !name) continue;
    const bool match = title == QString::fromUtf8(name);
    XFree(name);
    XWindowAttributes attrs;
    if (!match || !XGetWindowAttributes(d, children[i], &attrs) || attrs.map_state != IsViewable) continue;
    int x = 0, y = 0;
    ::Window child;
    // Turns the window's own origin into root coordinates; attrs.x and attrs.y would be relative
    // to the parent and leave out the border.
    XTranslateCoordinates(d, children[i], root, 0, 0, &x, &y, &child);
    found = QRect(x, y, attrs.width, attrs.height);
  }
  if (children) XFree(children);
  return found;
}

}  // namespace vp::test
