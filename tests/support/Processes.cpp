/*
 * Finds running processes by listing the numeric entries of /proc and testing each one's stat, exe
 * link or environ. Nothing is cached, so a result describes the moment of the call. A process that
 * ends between the listing and the read gives empty bytes, and both searches then pass over it.
 */
#include "Processes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vp::test {
namespace {

QByteArray ReadProc(qint64 pid, const char* leaf) {
  QFile f(QString("/proc/%1/%2").arg(pid).arg(leaf));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<qint64> AllProcesses() {
  QList<qint64> out;
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool ok = false;
    const qint64 pid = entry.toLongLong(&ok);
    if (ok) out << pid;
  }
  return out;
}

// A zombie has ended already; only its parent's bookkeeping is left.
bool Live(const QByteArray& stat) {
  // The program name stands in parentheses and may itself hold ')' or spaces, so only the last ')'
  // marks its end: in "7 (a) b) S 1" the state letter S comes two bytes after it.
  const int close = stat.lastIndexOf(')');
  return close >= 0 && stat.size() > close + 2 && stat.at(close + 2) != 'Z';
}

}  // namespace

QList<qint64> ChildProcesses(qint64 parent) {
  QList<qint64> out;
  for (qint64 pid : AllProcesses()) {
    const QByteArray stat = ReadProc(pid, "stat");
    const int close = stat.lastIndexOf(')');
    if (close < 0) continue;
    // After the name come the state and then the parent's id: "S 1 ..." splits into fields[0] "S"
    // and fields[1] "1".
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() > 1 && fields[1].toLongLong() == parent) out << pid;
  }
  return out;
}

QList<qint64> ProcessesInHome(const QString& program, const QString& home) {
  QList<qint64> out;
  // Entries are compared whole, so a home of /tmp/a does not match HOME=/tmp/ab.
  const QByteArray want = "HOME=" + home.toLocal8Bit();
  for (qint64 pid : AllProcesses()) {
    if (QFileInfo(QString("/proc/%1/exe").arg(pid)).symLinkTarget().section('/', -1) != program) continue;
    if (!Live(ReadProc(pid, "stat"))) continue;
    if (ReadProc(pid, "environ").split('\0').contains(want)) out << pid;
  }
  return out;
}

}  // namespace vp::test
