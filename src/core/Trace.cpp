/*
 * Appends time-stamped lines to a log file while a process-wide flag is on, and turns numbers into
 * text with a leading blank in place of a plus sign.
 */
#include "Trace.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>

#include "platform/NativePath.h"
#include "platform/Paths.h"

namespace vp::core {
namespace {
bool gTraceEnabled = false;
}

bool TraceEnabled() { return gTraceEnabled; }
void SetTraceEnabled(bool on) { gTraceEnabled = on; }

void Trace(const QString& message) {
  if (!gTraceEnabled) return;
  const QString path = platform::TraceLogPath();
  // The folder has to exist before the open, which creates the file but not its folder.
  platform::EnsureFolder(platform::StateFolder());
  QFile f;
  if (!platform::OpenForAppending(f, path)) return;
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale = QLocale::system();
  QString text = locale.toString(now.date(), QLocale::ShortFormat) + "  " +
                 locale.toString(now.time(), QStringLiteral("HH:mm:ss")) + " " + message;
  // Existing CRLF pairs are reduced to LF first; otherwise the second replacement would turn them
  // into CR CR LF.
  text.replace("\r\n", "\n").replace('\n', "\r\n");
  f.write(platform::NativePath(text) + "\r\n");  // file names as the bytes they are
}

QString NumberText(long value) {
  return (value >= 0 ? QStringLiteral(" ") : QString()) + QString::number(value);
}

QString NumberText(double value) {
  // Single precision as the old timer had it: at most two decimals, no trailing zeros.
  QString digits = QString::number(value, 'f', 2);
  // For example 45296.5 is formatted as "45296.50" and ends as " 45296.5", while 10 goes from
  // "10.00" through "10." to " 10".
  if (digits.contains('.')) {
    while (digits.endsWith('0')) digits.chop(1);
    if (digits.endsWith('.')) digits.chop(1);
  }
  return (value >= 0 ? QStringLiteral(" ") : QString()) + digits;
}

}  // namespace vp::core
