/*
 * Checks that StartBesideSelf runs a program from the test executable's own folder with its
 * arguments unaltered, in a separate session, and leaves no ended child behind. A helper object
 * writes a shell script there and removes it when it goes out of scope. The script answers through
 * a file whose path it inherits in an environment variable, so that variable must be set before
 * the start.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

#include "Waits.h"
#include "platform/Process.h"

using vp::platform::ExecutableFolder;
using vp::platform::StartBesideSelf;

namespace {

// A program beside the test's own executable that writes what it was started with: its
// arguments one per line, then its process and session numbers.
class BesideProgram {
 public:
  // If the file cannot be opened, written_ stays false and the test stops at its first assertion.
  BesideProgram() : name_(QStringLiteral("process-test-%1").arg(::getpid())), path_(ExecutableFolder() + name_) {
    QFile script(path_);
    if (!script.open(QIODevice::WriteOnly)) return;
    // The answer is built under a .part name and renamed last, so whoever sees the final name sees
    // the whole text. Field 6 of /proc/PID/stat is the session; cutting at blanks works because
    // the script's name has none.
    script.write(
        "#!/bin/sh\n"
        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$VP_PROCESS_TEST_OUT.part\"\n"
        "echo $$ >> \"$VP_PROCESS_TEST_OUT.part\"\n"
        "cut -d' ' -f6 /proc/$$/stat >> \"$VP_PROCESS_TEST_OUT.part\"\n"
        "mv \"$VP_PROCESS_TEST_OUT.part\" \"$VP_PROCESS_TEST_OUT\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    written_ = true;
  }
  ~BesideProgram() { QFile::remove(path_); }
  const QString& Name() const { return name_; }
  const QString& Path() const { return path_; }
  bool Written() const { return written_; }

 private:
  QString name_, path_;
  bool written_ = false;
};

TEST(ProcessTest, StartsAProgramBesideItselfWithItsArgumentsAsTheyAreInASessionOfItsOwn) {
  QTemporaryDir dir;
  const QString out = dir.path() + "/said";
  qputenv("VP_PROCESS_TEST_OUT", QFile::encodeName(out));
  BesideProgram program;
  ASSERT_TRUE(program.Written()) << "the test's program cannot be written beside the test at "
                                 << program.Path().toStdString() << " (the build folder must be the user's own)";
  const QStringList arguments{"plain", "two words", "$(touch gone)", "a;b|c", "\"quoted\"", "*", "ünï"};
  ASSERT_TRUE(StartBesideSelf(program.Name(), arguments));
  ASSERT_TRUE(vp::test::WaitFor("the program wrote what it was given", 20, [&] { return QFile::exists(out); }));
  QFile said(out);
  ASSERT_TRUE(said.open(QIODevice::ReadOnly));
  QStringList lines = QString::fromUtf8(said.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), arguments.size() + 2);
  // Taken from the end: session was written last, pid before it. An ended child keeps its /proc
  // entry until it is collected, which is what the last wait relies on.
  const QString session = lines.takeLast(), pid = lines.takeLast();
  EXPECT_EQ(lines, arguments);
  EXPECT_NE(session.toLong(), long(::getsid(0)));
  // A shell expanding the third argument would have created this file.
  EXPECT_FALSE(QFile::exists(QDir::currentPath() + "/gone"));
  // Once it has ended nothing of it stays behind as a child of ours.
  EXPECT_TRUE(vp::test::WaitFor("the ended program was collected", 20,
                                [&] { return !QFile::exists("/proc/" + pid + "/stat"); }));
  qunsetenv("VP_PROCESS_TEST_OUT");
}

TEST(ProcessTest, AProgramThatIsNotThereIsNotStarted) {
  EXPECT_FALSE(StartBesideSelf(QStringLiteral("no-such-program-beside-the-tests"), {}));
}

}  // namespace
