#pragma once
// The show files are read from the program folder by name: the input becomes the file `name`
// of a private folder that the settings name as the program folder, and every message the
// reader shows is answered and counted instead of opening a window.
#include <QString>
#include <cstdint>

#include "FuzzFolder.h"
#include "core/Settings.h"
#include "platform/MessageBox.h"

namespace vp::fuzz {

inline int& MessagesShown() {
  static int count = 0;
  return count;
}

// Points the settings at the folder and gives the input the file name; call before each read.
inline void PlaceShowFile(const QString& name, const uint8_t* data, size_t size) {
  static const bool ready = [] {
    core::CurrentSettings().ProgramFolder = FolderPath();
    platform::SetMessageResponder([](const platform::MessageRequest&) {
      ++MessagesShown();
      return int(platform::MsgOk);
    });
    return true;
  }();
  (void)ready;
  MessagesShown() = 0;
  WriteInput(name, data, size);
}

}  // namespace vp::fuzz
