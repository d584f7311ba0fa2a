#include "FontSetup.h"

#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>

namespace vp::platform {
namespace {

// Joined when the program ends normally, so the reading never outlives the library's data.
struct Reader {
  std::thread thread;
  ~Reader() {
    if (thread.joinable()) thread.join();
  }
};

}  // namespace

void ReadFontConfigurationAhead() {
  static Reader reader;
  if (reader.thread.joinable()) return;
  try {
    // The toolkit takes the configuration this loads as the current one instead of reading its own.
    reader.thread = std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    // Without a thread the toolkit reads it when it needs it, as it would anyway.
  }
}

}  // namespace vp::platform
