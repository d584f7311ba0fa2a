#pragma once
#include <QString>

namespace vp::platform {

// The few per-user registry values the program reads live in a small INI file of our own in the
// settings folder, one section per key path, e.g.
//   [Control Panel\Desktop]
//   ScreenSaveUsePassword=1
QString RegistryFilePath();

// The value text, or an empty text when the file, the key or the value is missing.
QString ReadRegistryString(const QString& subkey, const QString& valueName);

}  // namespace vp::platform
