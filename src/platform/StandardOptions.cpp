/*
 * Answers --help and --version by an exact match and leaves any other command line to the caller.
 */
#include "StandardOptions.h"

#include <cstdio>
#include <cstring>

namespace vp::platform {

const char* ReleaseVersion() { return VP_RELEASE_VERSION; }

std::optional<int> AnswerStandardOption(int argc, char** argv, const char* program, const char* usage) {
  // argc counts the program name, so 2 means exactly one argument.
  if (argc != 2) return std::nullopt;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fputs(usage, stdout);
  } else if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("%s (Vuemont Plexa) %s\n", program, ReleaseVersion());
  } else {
    return std::nullopt;
  }
  std::fflush(stdout);
  return 0;
}

}  // namespace vp::platform
