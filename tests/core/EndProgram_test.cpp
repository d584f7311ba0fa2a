/*
 * Runs EndProgram with both hooks replaced, so the order of its last steps can be recorded and the
 * test process survives.
 */
#include <gtest/gtest.h>

#include "Sandbox.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/Cursor.h"
#include "platform/Paths.h"
#include "platform/ScreenSaverSwitch.h"

using namespace vp::core;

namespace {
struct Exited {
  int code;
};
}  // namespace

TEST(EndProgram, RestoresTheSystemTellsTheSoundProgramAndEnds) {
  vp::test::Sandbox box;
  InitPaths();
  box.Write(SettingsFilePath(), "[Vuemont Plexa]\r\nErrorTrace=ON\r\n");
  LoadSettings();
  QStringList order;
  SetEndProgramSoundHook([&] {
    order << "sound";
    EXPECT_GE(vp::platform::CursorDisplayCount(), 0);  // the cursor comes back first
  });
  // Throwing leaves EndProgram at the point where the process would end. Should it return instead,
  // "exit" is missing from order and the comparison below fails.
  SetProcessExitHook([&](int code) {
    order << "exit";
    throw Exited{code};
  });
  vp::platform::HideMouseCursor();
  vp::platform::SetSaverActive(false);
  try {
    EndProgram();
  } catch (const Exited& e) {
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_EQ(order, QStringList({"sound", "exit"}));
  EXPECT_TRUE(vp::platform::SaverActive());
  EXPECT_TRUE(vp::test::Sandbox::Read(vp::platform::TraceLogPath()).contains(" vmplay52 done\r\n"));
  // The hooks refer to the local order list, so they must go before it does.
  SetProcessExitHook(nullptr);
  SetEndProgramSoundHook(nullptr);
  SetTraceEnabled(false);
}
