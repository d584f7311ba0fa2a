/*
 * Checks how WaitSeconds picks and reaches its mark, the rounding behind it, and the cursor's
 * display counter. A ManualClock replaces the real one and moves only when a test's timer moves
 * it, so WaitSeconds must run the event loop while it waits.
 */
#include <QTimer>
#include <gtest/gtest.h>

#include "Waits.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Events.h"

using namespace vp::platform;

namespace {

// Declare it after its clock: it is then destroyed first, and the clock is unset before it dies.
struct ClockGuard {
  explicit ClockGuard(const Clock* c) { SetClock(c); }
  ~ClockGuard() { SetClock(nullptr); }
};

TEST(WaitSeconds, ZeroReturnsAtOnceBeforeTheHalfSecond) {
  ManualClock clock(100.2);
  ClockGuard guard(&clock);
  const vp::test::Within back("WaitSeconds(0) returning on a clock that stands still", 5);
  WaitSeconds(0);  // the mark rounds to 100, already passed
  EXPECT_EQ(clock.SecondsSinceMidnight(), 100.2);
}

TEST(WaitSeconds, EndsWhenTheClockReachesTheMark) {
  ManualClock clock(100.7);  // 100.7 + 1 rounds to 102
  ClockGuard guard(&clock);
  bool reached = false;
  QTimer t;
  // Six steps lead from 100.7 to 102.2; after five, at 101.95, the wait must still go on.
  QObject::connect(&t, &QTimer::timeout, [&] {
    clock.Advance(0.25);
    reached = clock.SecondsSinceMidnight() >= 102;
  });
  t.start(1);
  const vp::test::Within back("WaitSeconds(1) returning once the clock reached its mark", 5);
  WaitSeconds(1);
  EXPECT_TRUE(reached);
  EXPECT_GE(clock.SecondsSinceMidnight(), 102);
}

TEST(WaitSeconds, EndsAtMidnightInsteadOfWaitingADay) {
  ManualClock clock(86399.6);  // the mark 86401 is never reached
  ClockGuard guard(&clock);
  QTimer::singleShot(5, [&] { clock.Set(0.1); });
  const vp::test::Within back("WaitSeconds(1) returning at midnight", 5);
  WaitSeconds(1);
  EXPECT_EQ(clock.SecondsSinceMidnight(), 0.1);
}

TEST(RoundHalfEven, GoesToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(0.5), 0);
  EXPECT_EQ(RoundHalfEven(1.5), 2);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(2.6), 3);
}

TEST(Cursor, KeepsTheDisplayCounter) {
  HideMouseCursor();
  EXPECT_EQ(CursorDisplayCount(), -1);
  HideMouseCursor();  // each call hides once more, as the old counter did
  EXPECT_EQ(CursorDisplayCount(), -2);
  ShowCursor(false);
  ShowMouseCursor();
  // One step up from -2 or lower could not give 0, so ShowMouseCursor goes all the way.
  EXPECT_EQ(CursorDisplayCount(), 0);
}

}  // namespace
