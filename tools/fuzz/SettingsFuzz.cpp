// Any bytes as the settings file: the reader gives settings in their normal form (a program
// folder ending in "/", an upper-cased show name), and a value set in the file and saved reads
// back as set, whatever else the file holds.
#include <cstdint>
#include <cstdlib>

#include "FuzzFolder.h"
#include "core/Settings.h"
#include "platform/ProfileFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vp;
  const QString path = fuzz::WriteInput(core::kSettingsFileName, data, size);
  const core::Settings s = core::ReadSettings(path);
  if (!s.ProgramFolder.endsWith('/') || s.ActiveShowName != s.ActiveShowName.toUpper()) std::abort();
  platform::ProfileFile file(path);
  file.Load();
  file.SetValue(core::kSettingsSection, "Audio Mix", "0");
  if (!file.Save()) std::abort();
  if (core::ReadSettings(path).AudioMix != 0) std::abort();
  return 0;
}
