/*
 * Takes the platform name from the running QGuiApplication, or from ChosenWindowPlatform before
 * there is one; "wayland-egl" matches by prefix too.
 */
#include "WindowSystem.h"

#include <QGuiApplication>

#include "DisplayOpening.h"

namespace vp::platform {

bool OnWayland() {
  const QString platform = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                               ? QGuiApplication::platformName()
                               : ChosenWindowPlatform(0, nullptr);
  return platform.startsWith(QLatin1String("wayland"));
}

}  // namespace vp::platform
