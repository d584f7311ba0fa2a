/*
 * Reads a process's peak memory from the text Linux keeps under /proc.
 */
#include "BenchProcess.h"

#include <QFile>
#include <QList>

namespace vp::bench {

double PeakResidentMb(qint64 pid) {
  QFile status(QString("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  // The figure is in kB: "VmHWM: 2048 kB" gives 2.0.
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return -1;
}

}  // namespace vp::bench
