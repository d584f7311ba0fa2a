#pragma once
#include <QtGlobal>

namespace vp::bench {

// The most resident memory (VmHWM) process `pid` has had so far, in MB; -1 when it cannot be read.
double PeakResidentMb(qint64 pid);

}  // namespace vp::bench
