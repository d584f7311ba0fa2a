/*
 * Reads the figures of other processes from Linux's /proc: processor time, resident memory, and
 * which process belongs to a given private home. Each call takes a fresh look and keeps no state,
 * so a process that ends in between yields an empty result, not a stale one.
 */
#include "ProcessFigures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <unistd.h>

namespace vp::bench {

std::optional<double> CpuSeconds(qint64 pid) {
  QFile f(QString("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QString stat = QString::fromLatin1(f.readAll());
  // The program name stands in parentheses and may itself hold spaces or a ')', so splitting
  // starts after the last one. Index 0 is then the state, and 11 and 12 are user and system time
  // in clock ticks: 150 + 50 ticks at 100 per second make 2 seconds.
  const QStringList fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
  // A process that has ended but not been reaped yet is a zombie with no figures of its own.
  if (fields.size() < 13 || fields[0] == "Z") return std::nullopt;
  return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

std::optional<Resident> ResidentOf(qint64 pid) {
  QFile f(QString("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  Resident r;
  bool seen = false;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const auto kb = [&](const char* key) { return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ')[0].toDouble(); };
    if (line.startsWith("VmRSS:")) {
      r.nowMb = kb("VmRSS:") / 1024.0;
      seen = true;
    } else if (line.startsWith("VmHWM:")) {
      r.peakMb = kb("VmHWM:") / 1024.0;
    }
  }
  // A zombie's status can still be read but has no VmRSS line.
  if (!seen) return std::nullopt;
  return r;
}

qint64 ProcessWithHome(const QString& exe, const QString& home) {
  const QString want = QFileInfo(exe).canonicalFilePath();
  const QByteArray homeEntry = "HOME=" + QFile::encodeName(home);
  for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
    bool ok = false;
    const qint64 pid = entry.toLongLong(&ok);
    if (!ok || QFileInfo(QString("/proc/%1/exe").arg(pid)).canonicalFilePath() != want) continue;
    QFile environ(QString("/proc/%1/environ").arg(pid));
    // Entries end in NUL and are compared whole, so a home that merely begins with the same path
    // does not match.
    if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(homeEntry)) return pid;
  }
  return 0;
}

}  // namespace vp::bench
