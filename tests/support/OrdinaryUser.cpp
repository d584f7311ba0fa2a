/*
 * Starts the running test again in a child process under user and group 65534 and judges the
 * result from its exit code and printed text. The child is a copy of this executable in a
 * temporary folder, which is removed when the function returns.
 */
#include "OrdinaryUser.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vp::test {

bool RunningAsSuperuser() { return ::geteuid() == 0; }

OrdinaryUserRun RunCurrentTestAsOrdinaryUser() {
  OrdinaryUserRun run;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const QString filter = QString::fromUtf8(info->test_suite_name()) + "." + QString::fromUtf8(info->name());
  // The build tree may lie where nobody may read; a copy of the program in a folder of its own may.
  QTemporaryDir folder;
  const QString program = folder.path() + "/tests";
  if (!QFile::copy(QStringLiteral("/proc/self/exe"), program)) {
    run.output = "the test program could not be copied";
    return run;
  }
  const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                    QFile::ReadOther | QFile::ExeOther;
  // The temporary folder is created for its owner alone, so it must be opened as well as the
  // program, or the child could not reach the file.
  QFile::setPermissions(folder.path(), open);
  QFile::setPermissions(program, open);
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("setpriv"), {"--reuid=65534", "--regid=65534", "--clear-groups", "env", "HOME=/nonexistent",
                                      program, "--gtest_filter=" + filter});
  const bool ended = p.waitForFinished(60000);
  run.output = QString::fromUtf8(p.readAll());
  if (!ended) {
    p.kill();
    p.waitForFinished();
    run.output += "\n(the run as nobody did not end within 60 s)";
    return run;
  }
  // An exit code of 0 is not enough: a skipped test, or a filter that matches nothing, also ends
  // with 0.
  run.passed = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
               run.output.contains("[  PASSED  ] 1 test") && !run.output.contains("SKIPPED");
  return run;
}

}  // namespace vp::test
