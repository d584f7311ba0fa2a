#pragma once
// A private folder for the targets whose code under test reads files by name: one for the whole
// run, removed at its end; each input is written over the last.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>

namespace vp::fuzz {

inline const QTemporaryDir& Folder() {
  static const QTemporaryDir folder;
  if (!folder.isValid()) std::abort();
  return folder;
}

// The folder's path with its final "/".
inline QString FolderPath() { return Folder().path() + "/"; }

// Writes `data` as the file `name` of the folder and gives its path.
inline QString WriteInput(const QString& name, const uint8_t* data, size_t size) {
  const QString path = FolderPath() + name;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  if (file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) std::abort();
  return path;
}

}  // namespace vp::fuzz
