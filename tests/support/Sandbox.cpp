/*
 * Points HOME at a fresh temporary folder while a Sandbox lives, so that paths derived from HOME
 * lead there. The environment belongs to the whole process, so DialogTest creates its sandbox
 * before it initialises the paths. The free functions locate the source, build and sample data
 * folders.
 */
#include "Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Paths.h"

namespace vp::test {

Sandbox::Sandbox() : dir_(std::make_unique<QTemporaryDir>()), oldHome_(qgetenv("HOME")) {
  qputenv("HOME", dir_->path().toLocal8Bit());
  // Without these variables, XDG lookups fall back to folders under HOME, and so into the sandbox.
  for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME"}) qunsetenv(v);
  const QString run = dir_->path() + "/run";
  QDir().mkpath(run);
  // The XDG rules want the runtime folder accessible to its owner alone.
  QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", run.toLocal8Bit());
}

Sandbox::~Sandbox() { qputenv("HOME", oldHome_); }

QString Sandbox::Home() const { return dir_->path(); }
QString Sandbox::ConfigFolder() const { return platform::WindowsFolder(); }
QString Sandbox::ProgramFolder() const { return platform::DefaultProgramFolder(); }

QString Sandbox::Write(const QString& relativePath, const QByteArray& content) const {
  // "a/b.txt" lands in the sandbox home, with folder a created; an absolute path is used as it
  // stands.
  const QString path = relativePath.startsWith('/') ? relativePath : Home() + "/" + relativePath;
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(content);
  return path;
}

// A file that cannot be opened reads the same as an empty one.
QByteArray Sandbox::Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString SourceDir() { return QStringLiteral(VP_SOURCE_DIR); }
QString BinDir() { return QStringLiteral(VP_BIN_DIR); }

namespace {
QString RealDataPlace() { return QDir::cleanPath(SourceDir() + "/../shared/testdata/realdata"); }
}  // namespace

QString RealDataDir() {
  const QString dir = RealDataPlace();
  return QFileInfo(dir).isDir() ? QFileInfo(dir).canonicalFilePath() : QString();
}

std::string RealDataAbsent() {
  return "the third-party sample files are not present: no folder " + RealDataPlace().toStdString();
}

}  // namespace vp::test
