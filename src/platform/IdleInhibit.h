#pragma once
#include <QString>

namespace vp::platform {

// The desktop's own idle inhibit (org.freedesktop.ScreenSaver on the session bus), taken while
// the program keeps the screen saver off and released when it switches it on again. Without a
// session bus nothing happens. Calls never wait for the desktop: a desktop that is slow, refuses
// or goes away cannot hold up a window. An inhibit still held when the program ends is released
// by the desktop when the program's bus connection closes.
void SetIdleInhibited(bool inhibited);

// True while an inhibit is asked for or held.
bool IdleInhibited();

// The service, object and interface asked (the freedesktop names; tests record the calls).
inline const QString kIdleService = QStringLiteral("org.freedesktop.ScreenSaver");
inline const QString kIdlePath = QStringLiteral("/org/freedesktop/ScreenSaver");
inline const QString kIdleInterface = QStringLiteral("org.freedesktop.ScreenSaver");

}  // namespace vp::platform
