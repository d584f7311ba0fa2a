#include "Process.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "Paths.h"

namespace vp::platform {

QString ExecutableFolder() {
  if (QCoreApplication::instance()) return WithSlash(QCoreApplication::applicationDirPath());
  return WithSlash(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section('/', 0, -2));
}

bool StartBesideSelf(const QString& program, const QStringList& arguments) {
  const QString path = ExecutableFolder() + program;
  if (!QFileInfo(path).isExecutable()) return false;
  return QProcess::startDetached(path, arguments);
}

}  // namespace vp::platform
