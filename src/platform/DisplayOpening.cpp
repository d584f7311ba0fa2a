/*
 * Picks the toolkit's window platform from the arguments and the environment, then tests that
 * platform's display by opening a connection and closing it again. Failure texts pass upward as
 * strings, where an empty one means no obstacle was found, and the two Told functions print them.
 * The functions share state only through the environment: QT_QPA_PLATFORM written here is read
 * back by later calls, so the selecting calls belong before the display check and before the
 * toolkit starts.
 */
#include "DisplayOpening.h"

#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>

namespace vp::platform {
namespace {

// The value of the toolkit's own option `name` ("-platform", "-display"; also written with two
// dashes), or null when it is not given.
const char* OptionValue(int argc, char** argv, const char* name) {
  // Stops one short of the end, so an option given last without a value counts as not given. The
  // first match wins.
  for (int i = 1; i + 1 < argc; ++i) {
    const char* arg = argv[i];
    if (std::strncmp(arg, "--", 2) == 0) ++arg;
    if (std::strcmp(arg, name) == 0) return argv[i + 1];
  }
  return nullptr;
}

QString ConnectionFailure(const QString& display) {
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(display.toLocal8Bit().constData(), &screen);
  const int error = xcb_connection_has_error(connection);
  // xcb_connect returns an object even when it fails, so it is released on every path, after its
  // error has been read.
  xcb_disconnect(connection);
  switch (error) {
    case 0:
      return {};
    case XCB_CONN_CLOSED_PARSE_ERR:
      return QString("\"%1\" is not the name of a display").arg(display);
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return QString("the X server of \"%1\" has no such screen").arg(display);
    case XCB_CONN_ERROR:
      return QString("the X server \"%1\" cannot be reached (none runs there, or it refuses this user)")
          .arg(display);
    default:
      return QString("the connection to the X server at \"%1\" failed (xcb error %2)").arg(display).arg(error);
  }
}

// The socket a Wayland client connects to, as libwayland finds it, for the message.
QString WaylandSocketName() {
  const QString name = qEnvironmentVariable("WAYLAND_DISPLAY");
  return name.isEmpty() ? QStringLiteral("wayland-0") : name;
}

QString WaylandConnectionFailure() {
  // Only a relative socket name is looked up in XDG_RUNTIME_DIR; an absolute path in
  // WAYLAND_DISPLAY works without it.
  if (!WaylandSocketName().startsWith(QLatin1Char('/')) && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
    return QStringLiteral("XDG_RUNTIME_DIR is not set, so the Wayland compositor's socket cannot be found");
  wl_display* display = wl_display_connect(nullptr);
  if (display) {
    wl_display_disconnect(display);
    return {};
  }
  return QString("the Wayland compositor \"%1\" cannot be reached (none runs there, or it refuses this user)")
      .arg(WaylandSocketName());
}

QString XServerFailure(const QString& display) {
  if (display.isEmpty()) return QStringLiteral("DISPLAY is not set");
  return ConnectionFailure(display);
}

}  // namespace

QString ChosenWindowPlatform(int argc, char** argv) {
  QString platform = QString::fromLocal8Bit(OptionValue(argc, argv, "-platform"));
  // A missing option gives a null string, which leads here. "wayland;xcb" is cut to "wayland", and
  // the next line cuts "offscreen:size" to "offscreen".
  if (platform.isEmpty()) platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(';', 0, 0);
  platform = platform.section(':', 0, 0).trimmed();
  if (!platform.isEmpty()) return platform;
  return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? QStringLiteral("xcb") : QStringLiteral("wayland");
}

void SelectWindowPlatform(int argc, char** argv) {
  if (OptionValue(argc, argv, "-platform") || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  qputenv("QT_QPA_PLATFORM", ChosenWindowPlatform(argc, argv).toLatin1());
}

QString WhyTheDisplayCannotOpen(int argc, char** argv) {
  const QString platform = ChosenWindowPlatform(argc, argv);
  // The prefix also covers variants such as "wayland-egl".
  if (platform.startsWith(QLatin1String("wayland"))) return WaylandConnectionFailure();
  if (platform != "xcb") return {};
  QString display = QString::fromLocal8Bit(OptionValue(argc, argv, "-display"));
  if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
  return XServerFailure(display);
}

QString WhyTheXServerCannotOpen() { return XServerFailure(qEnvironmentVariable("DISPLAY")); }

bool ToldX11IsNeeded(int argc, char** argv, const char* program) {
  if (!ChosenWindowPlatform(argc, argv).startsWith(QLatin1String("wayland"))) return false;
  const QString reason = WhyTheXServerCannotOpen();
  if (reason.isEmpty()) {
    // Later calls of ChosenWindowPlatform read this value, so a display check that follows tests
    // the X server.
    qputenv("QT_QPA_PLATFORM", "xcb");  // also for the programs it starts
    return false;
  }
  std::fprintf(stderr, "%s: drawing inside another program's window works on X11 only, and no X server can be reached: %s\n",
               program, reason.toLocal8Bit().constData());
  return true;
}

bool ToldTheDisplayCannotOpen(int argc, char** argv, const char* program) {
  const QString reason = WhyTheDisplayCannotOpen(argc, argv);
  if (reason.isEmpty()) return false;
  std::fprintf(stderr, "%s: cannot open the display: %s\n", program, reason.toLocal8Bit().constData());
  return true;
}

}  // namespace vp::platform
