#pragma once
#include <QList>
#include <QString>

namespace vp::test {

// Processes of ours seen through /proc, for tests that check what a program left running.

// Live processes whose parent is `parent`.
QList<qint64> ChildProcesses(qint64 parent);
// Live processes running the program named `program` (its file name) with HOME set to `home`:
// the programs a sandboxed run started, detached or not.
QList<qint64> ProcessesInHome(const QString& program, const QString& home);

}  // namespace vp::test
