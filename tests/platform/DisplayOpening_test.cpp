#include <gtest/gtest.h>

#include <QByteArray>
#include <vector>

#include "platform/DisplayOpening.h"

namespace vp::platform {
namespace {

// The platform the toolkit will load, from its own option and then its variable.
TEST(DisplayOpening, ChosenPlatformFollowsTheToolkitsOwnChoice) {
  const struct {
    std::vector<const char*> arguments;
    const char* variable;  // null: unset
    const char* platform;
  } cases[] = {
      {{}, nullptr, "xcb"},
      {{}, "", "xcb"},
      {{}, "offscreen", "offscreen"},
      {{}, "offscreen:size=800x600", "offscreen"},
      {{}, "wayland;xcb", "wayland"},
      {{}, "xcb", "xcb"},
      {{"-platform", "offscreen"}, "xcb", "offscreen"},
      {{"--platform", "minimal"}, nullptr, "minimal"},
      {{"/S", "-platform"}, "offscreen", "offscreen"},  // no value after it: not the option
  };
  const QByteArray before = qgetenv("QT_QPA_PLATFORM");
  const bool wasSet = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
  for (const auto& c : cases) {
    std::vector<char*> argv{const_cast<char*>("program")};
    for (const char* a : c.arguments) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    if (c.variable) qputenv("QT_QPA_PLATFORM", c.variable); else qunsetenv("QT_QPA_PLATFORM");
    EXPECT_EQ(ChosenWindowPlatform(int(argv.size() - 1), argv.data()).toStdString(), c.platform)
        << (c.variable ? c.variable : "(unset)");
  }
  if (wasSet) qputenv("QT_QPA_PLATFORM", before); else qunsetenv("QT_QPA_PLATFORM");
}

}  // namespace
}  // namespace vp::platform
