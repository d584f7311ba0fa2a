/*
 * Checks what RunSaver does for a command line, using a service object that notes requests and
 * carries none of them out. The dispatch reaches the display and other programs through
 * SaverServices, so FakeServices can say whether the player's caption is free and log starts,
 * unblanking and windows. One test compares outcome, exit status and these logs row by row; the
 * other looks at the settings and the trace log that a start leaves behind. RunSaver changes the
 * settings variant of the process and can switch tracing on, so tear-down resets both.
 */
#include <gtest/gtest.h>

#include "Sandbox.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/Paths.h"
#include "saver/SaverMain.h"

using namespace vp::saver;

namespace {

// Records what the dispatch asked for instead of doing it.
struct FakeServices : SaverServices {
  // True stands for no player window on the display; false makes a show end as AlreadyRunning.
  bool captionFree = true;
  QStringList captionsAsked;
  QList<QStringList> started;
  QStringList windows;  // "preview 12", "password 0", "embedded 5"
  bool IsCaptionFree(const QString& caption) override {
    captionsAsked << caption;
    return captionFree;
  }
  bool StartMainProgram(const QStringList& arguments) override {
    started << arguments;
    return true;
  }
  // Noted in the same list as the starts so that the order can be checked: "(unblank);/S" appears
  // only if the blanking was ended before the main program was started.
  void EndDisplayBlanking() override { started << QStringList{"(unblank)"}; }
  int RunPreview(WindowId host) override { return Ran("preview", host); }
  int RunPasswordDialog(WindowId parent) override { return Ran("password", parent); }
  int RunEmbeddedShow(WindowId host) override { return Ran("embedded", host); }
  int Ran(const char* what, WindowId id) {
    // The text joins the kind of window with its id in decimal, so host 0x20 is logged as "preview
    // 32".
    windows << QString("%1 %2").arg(what).arg(id);
    // The fake windows report success, so a status of 2 in the table is RunSaver's own.
    return 0;
  }
};

QString StartedText(const FakeServices& s) {
  QStringList lines;
  for (const QStringList& args : s.started) lines << args.join(' ');
  return lines.join(';');
}

class SaverMainTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // One test's settings file turns tracing on, and it would otherwise stay on for the tests that
    // follow.
    vp::core::SetTraceEnabled(false);
    vp::core::SetSettingsVariant(vp::core::SettingsVariant::Main);
  }
  vp::test::Sandbox box;
};

}  // namespace

TEST_F(SaverMainTest, EachCommandDoesItsOneThing) {
  // An already running player is no failure and gives status 0, while an ignored command and a
  // missing host window give 2. The player's caption is looked for before a full or embedded show,
  // not before configuration, preview or password.
  const struct {
    QStringList arguments;
    QString hostWindow;
    bool captionFree;
    SaverOutcome outcome;
    const char* started;  // the main program's command lines, ";" between starts
    const char* windows;
    bool asksForPlayer;   // looked for the "vuemont running" window
    int status;
  } cases[] = {
      {{}, "", true, SaverOutcome::Configured, "/C", "", false, 0},
      {{"/c:1234"}, "", true, SaverOutcome::Configured, "/C", "", false, 0},
      {{"/c", "1234"}, "", true, SaverOutcome::Configured, "/C", "", false, 0},
      {{"/s"}, "", true, SaverOutcome::Showed, "(unblank);/S", "", true, 0},
      {{"/S", "/t"}, "", true, SaverOutcome::Showed, "(unblank);/S", "", true, 0},  // nothing else passed on
      {{"/S"}, "", false, SaverOutcome::AlreadyRunning, "", "", true, 0},
      {{"/p", "1234"}, "", true, SaverOutcome::Previewed, "", "preview 1234", false, 0},
      {{"/p"}, "", true, SaverOutcome::Previewed, "", "preview 0", false, 0},
      {{"/a", "55"}, "", true, SaverOutcome::PasswordShown, "", "password 55", false, 0},
      {{"/x"}, "", true, SaverOutcome::Ignored, "", "", false, 2},
      {{"--window-id", "0x20"}, "", true, SaverOutcome::Previewed, "", "preview 32", false, 0},
      {{"--root"}, "0x21", true, SaverOutcome::EmbeddedShow, "", "embedded 33", true, 0},
      {{"--root"}, "0x21", false, SaverOutcome::AlreadyRunning, "", "", true, 0},
      {{"--root"}, "", true, SaverOutcome::MissingHostWindow, "", "", false, 2},
  };
  for (const auto& c : cases) {
    const QString name = c.arguments.join(' ') + " env=" + c.hostWindow;
    // New for each row, because the logs would otherwise add up from row to row.
    FakeServices services;
    services.captionFree = c.captionFree;
    const SaverRun run = RunSaver(c.arguments, c.hostWindow, services);
    EXPECT_EQ(run.outcome, c.outcome) << name.toStdString();
    EXPECT_EQ(run.exitStatus, c.status) << name.toStdString();
    EXPECT_EQ(StartedText(services), c.started) << name.toStdString();
    EXPECT_EQ(services.windows.join(';'), c.windows) << name.toStdString();
    // The whole list is compared, so asking twice would fail as well as asking for another
    // caption.
    EXPECT_EQ(services.captionsAsked, c.asksForPlayer ? QStringList{"vuemont running"} : QStringList{})
        << name.toStdString();
  }
}

TEST_F(SaverMainTest, ReadsTheSettingsWithItsOwnVariantAndTracesTheStart) {
  box.Write(".config/Vuemont Plexa.ini", "[Vuemont Plexa]\r\nErrorTrace=ON\r\nCancel Mode= 4\r\n");
  FakeServices services;
  // This command is ignored and starts nothing, so what is checked below comes from the start of
  // the stub alone.
  RunSaver({"/x"}, "", services);
  EXPECT_EQ(vp::core::CurrentSettingsVariant(), vp::core::SettingsVariant::Saver);
  EXPECT_TRUE(vp::core::CurrentSettings().TraceEnabled);
  // The stub takes the main program's defaults, so a later save cannot turn scaling off.
  EXPECT_EQ(vp::core::CurrentSettings().Scale_Flag, 1);
  // The folder is not in the file either, so it has to be the default one.
  EXPECT_EQ(vp::core::CurrentSettings().ProgramFolder, vp::platform::DefaultProgramFolder());
  const QByteArray log = vp::test::Sandbox::Read(vp::platform::TraceLogPath());
  EXPECT_TRUE(log.contains("\r\n-----------------\r\nStarting vmplay52")) << log.toStdString();
}
