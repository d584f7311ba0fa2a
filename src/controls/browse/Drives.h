#pragma once
#include <QString>
#include <QStringList>

namespace vp::controls {

// The "drives" of the browsers: the root "/", the home folder and the mounted volumes
// (/media/$USER/*, /run/media/$USER/*, /mnt/*), in this order, each once.
QStringList AvailableDrives();

// The drive a folder lies on: the longest drive of `drives` that is the folder itself or one of
// its ancestors; "/" for any other absolute path.
QString DriveOf(const QString& folder, const QStringList& drives);

// A folder path made absolute and clean ("/a/b", never a trailing "/" except for the root);
// a relative path is taken from `base`.
QString CleanFolder(const QString& path, const QString& base = QString());

// Whether the folder can be listed. A drive that is not ready is one whose folder cannot.
bool IsReadableFolder(const QString& folder);

// The folder above `folder` ("/" stays "/").
QString ParentFolder(const QString& folder);

}  // namespace vp::controls
