#pragma once
#include <optional>

// --help and --version, which every program of a Linux desktop answers.
namespace vp::platform {

// The release of the programs, as the package names it ("5.2.0").
const char* ReleaseVersion();

// When the only argument is "--help" or "--version", writes the usage or "PROGRAM (Vuemont Plexa)
// VERSION" to standard output and gives the exit status 0; otherwise nothing.
std::optional<int> AnswerStandardOption(int argc, char** argv, const char* program, const char* usage);

}  // namespace vp::platform
