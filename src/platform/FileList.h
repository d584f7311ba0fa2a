#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace vp::platform {

struct DirEntry {
  QString name;
  bool isDirectory = false;
  bool isFile = false;  // a normal file (links followed)
  bool isLink = false;  // the entry itself is a symbolic link
};

// Every entry of a folder except "." and "..", sorted by name without regard to case;
// an unreadable folder gives an empty list.
std::vector<DirEntry> ReadDirectory(const QString& folder);

// Wildcard match without regard to case: "*" any run, "?" one character.
bool WildcardMatch(const QString& name, const QString& pattern);

// Names of the normal files of `folder` that match `pattern`, in listing order.
QStringList ListFiles(const QString& folder, const QString& pattern);
// Names of the subfolders of `folder`, in listing order.
QStringList ListSubfolders(const QString& folder);

// The form in which two names compare without regard to case, also where upper-casing changes a
// name's length or letters ("straße.css" and its stored form "STRASSE.CSS" are the same name).
QString CaselessKey(const QString& name);

// Whether `name` names a file of a folder by itself: not empty, no folder in it (neither "/" nor
// "\\" nor a NUL) and neither "." nor "..", so that no folder joined with it leads elsewhere.
bool IsNameAlone(const QString& name);

// The system's own files in the program folder are found without regard to case: returns the
// path of an existing file whose name equals `name` ignoring case (the exact name first), or
// `folder` + `name` when there is none, so that a new file gets the name as given.
QString FindFileNoCase(const QString& folder, const QString& name);

}  // namespace vp::platform
