#pragma once
#include <QString>
#include <optional>

namespace vp::bench {

// CPU seconds (user and system) a process has used so far; nothing once it has ended.
std::optional<double> CpuSeconds(qint64 pid);

// Resident set and its high-water mark of a process, in MB; nothing once it has ended.
struct Resident {
  double nowMb = 0, peakMb = 0;
};
std::optional<Resident> ResidentOf(qint64 pid);

// The process running `exe` whose environment holds HOME=`home`: the one a run with that
// private home started (0 when there is none). Other runs of the same program on the machine,
// with homes of their own, are never counted.
qint64 ProcessWithHome(const QString& exe, const QString& home);

}  // namespace vp::bench
