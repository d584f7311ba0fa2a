#pragma once
#include <QString>

namespace vp::test {

// Permissions do not bind the superuser, so a test of what they forbid means nothing under root.
// Run as root, such a test runs itself again as an ordinary user (nobody) and checks that run.
bool RunningAsSuperuser();

struct OrdinaryUserRun {
  bool passed = false;  // the test ran to its end and passed
  QString output;       // what it printed, for the failure message
};

// Runs the current test alone, in a copy of this test program, as the user nobody.
OrdinaryUserRun RunCurrentTestAsOrdinaryUser();

}  // namespace vp::test
