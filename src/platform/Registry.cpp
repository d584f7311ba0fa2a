#include "Registry.h"

#include "Paths.h"
#include "ProfileFile.h"

namespace vp::platform {

QString RegistryFilePath() { return WindowsFolder() + "Vuemont Plexa registry.ini"; }

QString ReadRegistryString(const QString& subkey, const QString& valueName) {
  // The old value buffer held 255 bytes with its closing zero.
  return GetPrivateProfileString(subkey, valueName, QString(), 255, RegistryFilePath());
}

bool WriteRegistryString(const QString& subkey, const QString& valueName, const QString& value) {
  EnsureFolder(WindowsFolder());
  return WritePrivateProfileString(subkey, valueName, value, RegistryFilePath());
}

}  // namespace vp::platform
