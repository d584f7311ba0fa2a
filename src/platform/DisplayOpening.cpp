#include "DisplayOpening.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>

namespace vp::platform {
namespace {

// The value of the toolkit's own option `name` ("-platform", "-display"; also written with two
// dashes), or null when it is not given.
const char* OptionValue(int argc, char** argv, const char* name) {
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

}  // namespace

QString ChosenWindowPlatform(int argc, char** argv) {
  QString platform = QString::fromLocal8Bit(OptionValue(argc, argv, "-platform"));
  if (platform.isEmpty()) platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(';', 0, 0);
  platform = platform.section(':', 0, 0).trimmed();
  return platform.isEmpty() ? QStringLiteral("xcb") : platform;
}

QString WhyTheDisplayCannotOpen(int argc, char** argv) {
  if (ChosenWindowPlatform(argc, argv) != "xcb") return {};
  QString display = QString::fromLocal8Bit(OptionValue(argc, argv, "-display"));
  if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
  if (display.isEmpty()) return QStringLiteral("DISPLAY is not set");
  return ConnectionFailure(display);
}

bool ToldTheDisplayCannotOpen(int argc, char** argv, const char* program) {
  const QString reason = WhyTheDisplayCannotOpen(argc, argv);
  if (reason.isEmpty()) return false;
  std::fprintf(stderr, "%s: cannot open the display: %s\n", program, reason.toLocal8Bit().constData());
  return true;
}

}  // namespace vp::platform
