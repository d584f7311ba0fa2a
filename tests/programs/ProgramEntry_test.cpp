// The programs started the way a user starts them from a shell, before any window opens.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Sandbox.h"

namespace {

constexpr int kDeadlineMs = 30000;

struct Ended {
  int status = -1;
  QString out, err;
};

// Runs a program of the build with the environment of the test less `unset`, plus `set`.
Ended RunProgram(const QString& program, const QStringList& arguments, const QStringList& unset = {},
          const QMap<QString, QString>& set = {}) {
  QTemporaryDir home;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const QString& name : unset) env.remove(name);
  env.insert("HOME", home.path());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) env.remove(name);
  for (auto it = set.begin(); it != set.end(); ++it) env.insert(it.key(), it.value());
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(vp::test::BinDir() + "/" + program, arguments);
  Ended e;
  if (!p.waitForFinished(kDeadlineMs)) {
    p.kill();
    p.waitForFinished();
    e.err = "did not end within its deadline";
    return e;
  }
  e.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : 128 + p.exitCode();
  e.out = QString::fromLocal8Bit(p.readAllStandardOutput());
  e.err = QString::fromLocal8Bit(p.readAllStandardError());
  return e;
}

const QStringList kPrograms = {"VmPlexa", "vuemont-plexa", "Vmsound"};

// The switches a text names: "--name" options and "/X" commands (upper-cased: case does not
// count in them).
QSet<QString> SwitchesNamed(const QString& text) {
  QSet<QString> names;
  static const QRegularExpression pattern(R"((?<![\w/])(--[a-z][a-z-]*|/[A-Za-z])(?![\w/]))");
  for (const auto& m : pattern.globalMatch(text)) {
    const QString name = m.captured(1);
    names.insert(name.startsWith('/') ? name.toUpper() : name);
  }
  return names;
}

QString ManualPage(const QString& program) {
  QFile f(vp::test::SourceDir() + "/packaging/man/" + program + ".1");
  if (!f.open(QIODevice::ReadOnly)) return {};
  // roff writes a dash as "\-"; the rest of its markup names no switch.
  return QString::fromUtf8(f.readAll()).replace("\\-", "-");
}

TEST(ProgramEntry, HelpAndVersionAnswerOnStandardOutputWithoutADisplay) {
  for (const QString& program : kPrograms) {
    const Ended help = RunProgram(program, {"--help"}, {"DISPLAY", "QT_QPA_PLATFORM"});
    EXPECT_EQ(help.status, 0) << program.toStdString() << ": " << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("usage: " + program + " ")) << help.out.toStdString();
    EXPECT_EQ(help.err, "") << program.toStdString();

    const Ended version = RunProgram(program, {"--version"}, {"DISPLAY", "QT_QPA_PLATFORM"});
    EXPECT_EQ(version.status, 0) << program.toStdString();
    EXPECT_TRUE(QRegularExpression("^" + program + R"( \(Vuemont Plexa\) \d+\.\d+\.\d+\n$)").match(version.out).hasMatch())
        << version.out.toStdString();
  }
}

// What --help names and what the manual page names are the same switches.
TEST(ProgramEntry, UsageAndManualPageNameTheSameSwitches) {
  for (const QString& program : kPrograms) {
    const QString page = ManualPage(program);
    ASSERT_FALSE(page.isEmpty()) << "no manual page for " << program.toStdString();
    const QSet<QString> usage = SwitchesNamed(RunProgram(program, {"--help"}).out);
    const QSet<QString> manual = SwitchesNamed(page);
    for (const QString& name : usage)
      EXPECT_TRUE(manual.contains(name)) << program.toStdString() << "(1) leaves out " << name.toStdString();
    for (const QString& name : manual)
      EXPECT_TRUE(usage.contains(name)) << program.toStdString() << " --help leaves out " << name.toStdString();
  }
}

// Every command that needs the X display says in one line that it cannot open it, and ends
// with status 1, instead of aborting in the toolkit or ending as if all went well.
TEST(ProgramEntry, WithoutADisplayEachCommandSaysSoInOneLineAndEndsWithOne) {
  const QMap<QString, QString> none;
  const struct {
    const char* program;
    QStringList arguments;
    QMap<QString, QString> set;
    QString reason;  // empty: "DISPLAY is not set"
  } cases[] = {
      {"VmPlexa", {}, none, {}},
      {"VmPlexa", {"/S"}, none, {}},
      {"VmPlexa", {"/s", "/t"}, {{"QT_QPA_PLATFORM", "xcb"}}, {}},
      {"VmPlexa", {"/C"}, {{"DISPLAY", ":65000"}}, "the X server \":65000\" cannot be reached"},
      {"VmPlexa", {}, {{"DISPLAY", "no-display-name"}}, "\"no-display-name\" is not the name of a display"},
      {"vuemont-plexa", {}, none, {}},
      {"vuemont-plexa", {"/S"}, none, {}},
      {"vuemont-plexa", {"/A"}, none, {}},
      {"vuemont-plexa", {"/P", "12345"}, none, {}},
      {"vuemont-plexa", {"--window-id", "0x1234"}, none, {}},
      {"vuemont-plexa", {"--root"}, {{"XSCREENSAVER_WINDOW", "0x1234"}}, {}},
      {"vuemont-plexa", {"/S"}, {{"DISPLAY", ":65000"}}, "the X server \":65000\" cannot be reached"},
  };
  for (const auto& c : cases) {
    const QString program = c.program;
    const Ended e = RunProgram(program, c.arguments, {"DISPLAY", "QT_QPA_PLATFORM"}, c.set);
    const std::string what = (program + " " + c.arguments.join(' ')).toStdString();
    EXPECT_EQ(e.status, 1) << what << ": " << e.err.toStdString();
    const QString expected = program + ": cannot open the display: " + (c.reason.isEmpty() ? "DISPLAY is not set" : c.reason);
    EXPECT_TRUE(e.err.startsWith(expected)) << what << ": " << e.err.toStdString();
    EXPECT_EQ(e.err.count('\n'), 1) << what << ": " << e.err.toStdString();
    EXPECT_TRUE(e.err.endsWith('\n')) << what;
  }
}

// A platform that opens no X display (the tests' offscreen one) is not stopped by the check, and
// the commands that need no display keep their own answers.
TEST(ProgramEntry, CommandsThatNeedNoXDisplayKeepTheirAnswers) {
  const struct {
    const char* program;
    QStringList arguments;
    QMap<QString, QString> set;
    int status;
    QString err;  // the start of standard error; empty: none of the display's complaint
  } cases[] = {
      // An unknown switch is ignored: the program ends at once, as it did.
      {"VmPlexa", {"/Q"}, {{"QT_QPA_PLATFORM", "offscreen"}}, 0, {}},
      {"VmPlexa", {"--unknown"}, {{"QT_QPA_PLATFORM", "offscreen"}}, 0, {}},
      {"vuemont-plexa", {"/Q"}, {}, 2, "usage: vuemont-plexa "},
      {"vuemont-plexa", {"--help", "more"}, {}, 2, "usage: vuemont-plexa "},
      {"vuemont-plexa", {"--root"}, {}, 2, "vuemont-plexa: --root needs $XSCREENSAVER_WINDOW"},
      {"Vmsound", {"--what"}, {}, 2, "usage: Vmsound "},
  };
  for (const auto& c : cases) {
    const QString program = c.program;
    const Ended e = RunProgram(program, c.arguments, {"DISPLAY", "QT_QPA_PLATFORM", "XSCREENSAVER_WINDOW"}, c.set);
    const std::string what = (program + " " + c.arguments.join(' ')).toStdString();
    EXPECT_EQ(e.status, c.status) << what << ": " << e.err.toStdString();
    EXPECT_FALSE(e.err.contains("cannot open the display")) << what << ": " << e.err.toStdString();
    if (!c.err.isEmpty()) {
      EXPECT_TRUE(e.err.startsWith(c.err)) << what << ": " << e.err.toStdString();
    }
  }
}

}  // namespace
