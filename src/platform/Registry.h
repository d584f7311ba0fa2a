#pragma once
#include <QString>

namespace vp::platform {

// The few per-user registry values the program reads live in a small INI file of our own in the
// settings folder, one section per key path, e.g.
//   [Control Panel\Desktop]
//   ScreenSaveUsePassword=1
QString RegistryFilePath();

// The switch that protects the screen saver with its password.
inline const QString kDesktopKey = QStringLiteral("Control Panel\\Desktop");
inline const QString kUsePasswordValue = QStringLiteral("ScreenSaveUsePassword");

// The value text, or an empty text when the file, the key or the value is missing.
QString ReadRegistryString(const QString& subkey, const QString& valueName);

// Sets the value, keeping every other line of the file; false when the file cannot be written.
bool WriteRegistryString(const QString& subkey, const QString& valueName, const QString& value);

}  // namespace vp::platform
