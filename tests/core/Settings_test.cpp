#include <gtest/gtest.h>

#include "Sandbox.h"
#include "core/AppState.h"
#include "core/Settings.h"

using namespace vp::core;

TEST(Scrambler, RoundTripsEveryLength) {
  const QString pw = "ABCDEFGHIJKLMNOPQRSTUVWXY";
  for (int n = 0; n <= pw.size(); ++n) {
    const QString s = ScramblePassword(pw.left(n));
    EXPECT_EQ(s.size(), 2 * n);
    EXPECT_EQ(UnscramblePassword(s), pw.left(n));
  }
}
