#pragma once
#include <QString>

namespace vp::core {

// The diagnostic log: one entry per line, appended with an open-write-close per entry so that it
// is complete up to the last entry even when the process ends abruptly.
bool TraceEnabled();
void SetTraceEnabled(bool on);

// Date, two blanks, time, one blank, the message, CRLF. Does nothing while tracing is off; a log
// that cannot be written loses the entry and the program carries on.
void Trace(const QString& message);

// The number-to-text conversion of the old Str$: a blank before values of 0 or more.
QString NumberText(long value);
// Seconds since midnight with fractions, as Str$ wrote the timer: " 45296.5".
QString NumberText(double value);

}  // namespace vp::core
