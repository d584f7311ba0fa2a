#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace vp::test {

// A private HOME for a test: HOME points into a new temporary folder and the XDG variables are
// cleared, so nothing touches the user's own files. Removed (and the old values put back) at the end.
class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  QString Home() const;                  // ends without "/"
  QString ConfigFolder() const;          // the settings folder, ends in "/"
  QString ProgramFolder() const;         // the default program folder, ends in "/"
  // Writes a file (creating folders); returns its path.
  QString Write(const QString& relativePath, const QByteArray& content) const;
  static QByteArray Read(const QString& path);

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QByteArray oldHome_;
};

// Folder of the checked-out project and of the built programs (bin/).
QString SourceDir();
QString BinDir();
// Folder of the third-party sample files beside the project, or empty when absent.
QString RealDataDir();
// Why a test of those samples is skipped: where they were looked for.
std::string RealDataAbsent();

}  // namespace vp::test
