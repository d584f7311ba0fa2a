#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "platform/DisplayOpening.h"

namespace vp::platform {
namespace {

// Sets an environment variable (null: unsets it) for a scope, and puts it back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) before_ = qgetenv(name);
    Set(value);
  }
  ~ScopedVariable() { Set(before_ ? before_->constData() : nullptr); }
  void Set(const char* value) {
    if (value) qputenv(name_, value); else qunsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<QByteArray> before_;
};

struct Arguments {
  explicit Arguments(const std::vector<const char*>& given) {
    argv.push_back(const_cast<char*>("program"));
    for (const char* a : given) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
  }
  int argc() const { return int(argv.size() - 1); }
  std::vector<char*> argv;
};

// The platform the toolkit will load, from its own option, then its variable, then the session:
// a Wayland session's programs are Wayland clients unless the user asks for X11.
TEST(DisplayOpening, ChosenPlatformFollowsTheToolkitsOwnChoiceThenTheSession) {
  const struct {
    std::vector<const char*> arguments;
    const char* variable;  // null: unset
    const char* waylandDisplay;
    const char* platform;
  } cases[] = {
      {{}, nullptr, nullptr, "xcb"},
      {{}, "", nullptr, "xcb"},
      {{}, nullptr, "", "xcb"},
      {{}, nullptr, "wayland-0", "wayland"},
      {{}, "", "wayland-1", "wayland"},
      {{}, "xcb", "wayland-0", "xcb"},
      {{"-platform", "xcb"}, nullptr, "wayland-0", "xcb"},
      {{}, "offscreen", nullptr, "offscreen"},
      {{}, "offscreen:size=800x600", nullptr, "offscreen"},
      {{}, "wayland;xcb", nullptr, "wayland"},
      {{}, "xcb", nullptr, "xcb"},
      {{"-platform", "offscreen"}, "xcb", nullptr, "offscreen"},
      {{"--platform", "minimal"}, nullptr, nullptr, "minimal"},
      {{"/S", "-platform"}, "offscreen", nullptr, "offscreen"},  // no value after it: not the option
  };
  ScopedVariable platform("QT_QPA_PLATFORM", nullptr);
  ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
  for (const auto& c : cases) {
    Arguments args(c.arguments);
    platform.Set(c.variable);
    wayland.Set(c.waylandDisplay);
    EXPECT_EQ(ChosenWindowPlatform(args.argc(), args.argv.data()).toStdString(), c.platform)
        << (c.variable ? c.variable : "(unset)") << " / " << (c.waylandDisplay ? c.waylandDisplay : "(unset)");
    // What is chosen is what the toolkit is then told to load, unless the user told it already.
    SelectWindowPlatform(args.argc(), args.argv.data());
    if (!c.variable || !*c.variable)
      EXPECT_EQ(qgetenv("QT_QPA_PLATFORM").toStdString(), c.arguments.empty() ? c.platform : "");
  }
}

// A Wayland session whose compositor cannot be reached is told in one line, as an X server is.
TEST(DisplayOpening, AnUnreachableCompositorIsNamed) {
  QTemporaryDir runtime;
  ScopedVariable platform("QT_QPA_PLATFORM", "wayland");
  ScopedVariable display("WAYLAND_DISPLAY", "no-such-compositor");
  ScopedVariable folder("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData());
  Arguments args({});
  EXPECT_EQ(WhyTheDisplayCannotOpen(args.argc(), args.argv.data()).toStdString(),
            "the Wayland compositor \"no-such-compositor\" cannot be reached (none runs there, or it refuses this user)");
  folder.Set(nullptr);
  EXPECT_EQ(WhyTheDisplayCannotOpen(args.argc(), args.argv.data()).toStdString(),
            "XDG_RUNTIME_DIR is not set, so the Wayland compositor's socket cannot be found");
}

// Drawing inside another program's window is X11 alone: a Wayland session uses Xwayland for it,
// and without any X server says so; elsewhere the ordinary display check answers.
TEST(DisplayOpening, HostWindowsNeedAnXServer) {
  ScopedVariable platform("QT_QPA_PLATFORM", "wayland");
  ScopedVariable display("DISPLAY", nullptr);
  Arguments args({"/P", "1234"});
  EXPECT_EQ(WhyTheXServerCannotOpen().toStdString(), "DISPLAY is not set");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(ToldX11IsNeeded(args.argc(), args.argv.data(), "vuemont-plexa"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "vuemont-plexa: drawing inside another program's window works on X11 only, and no X server can be "
            "reached: DISPLAY is not set\n");
  EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "wayland");  // nothing chosen for a program that ends

  platform.Set("xcb");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ToldX11IsNeeded(args.argc(), args.argv.data(), "vuemont-plexa"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb");
}

}  // namespace
}  // namespace vp::platform
