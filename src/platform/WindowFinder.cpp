#include "WindowFinder.h"

#include <QCryptographicHash>
#include <QFile>
#include <signal.h>
#include <unistd.h>

#include "Paths.h"
#include "X11Display.h"

namespace vp::platform {
namespace {

QString MarkerPath(const QString& caption) {
  const QByteArray hash = QCryptographicHash::hash(caption.toUtf8(), QCryptographicHash::Sha1).toHex();
  return RuntimeFolder() + "window-" + QString::fromLatin1(hash.left(16)) + ".pid";
}

// A marker counts only while the process that wrote it is alive.
bool MarkerHeld(const QString& caption) {
  QFile f(MarkerPath(caption));
  if (!f.open(QIODevice::ReadOnly)) return false;
  bool ok = false;
  const long pid = QString::fromLatin1(f.read(32)).trimmed().toLong(&ok);
  if (!ok || pid <= 0) return false;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

bool IsCaptionFree(const QString& caption) {
  // The marker covers windows on the offscreen platform or another display of the same user.
  if (MarkerHeld(caption)) return false;
  return !(x11::Available() && x11::TopLevelWithTitleExists(caption));
}

CaptionMarker::CaptionMarker(const QString& caption) : path_(MarkerPath(caption)) {
  QFile f(path_);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(QByteArray::number(getpid()));
}

CaptionMarker::~CaptionMarker() {
  // Only remove our own marker: another process may have taken the caption since.
  QFile f(path_);
  if (f.open(QIODevice::ReadOnly) && f.read(32).trimmed() == QByteArray::number(getpid())) {
    f.close();
    QFile::remove(path_);
  }
}

}  // namespace vp::platform
