// The end of a process that waits on something which may never return.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/Watchdog.h"

namespace {

TEST(Watchdog, EndsAProcessStuckInItsEndWithTheStatusItWasToEndWith) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* what;
    int status;
  } cases[] = {{"an end", 0}, {"an end with a reason", 1}};
  for (const auto& c : cases) {
    EXPECT_EXIT(
        {
          vp::platform::EndProcessWithin(std::chrono::milliseconds(100), c.status);
          for (;;) ::pause();  // a halt that never returns
        },
        ::testing::ExitedWithCode(c.status), "")
        << c.what;
  }
}

}  // namespace
