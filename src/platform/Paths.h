#pragma once
#include <QString>
#include <QStringList>

namespace vp::platform {

// The per-user folders that stand in for the Windows-era locations.
// All of them follow the XDG base-directory variables, so a sandboxed HOME isolates a run.

// Folder that holds the settings file (the old Windows folder); always ends in "/".
QString WindowsFolder();
// Default for the program folder (shows, selection file, help, notes); always ends in "/".
QString DefaultProgramFolder();
// The user's pictures folder, without a final "/": the pictures folder of the XDG user-dirs file
// (as `xdg-user-dir PICTURES` finds it), else ~/Pictures; a pictures folder set to the home
// folder itself means none.
QString UserPicturesFolder();
// The folders where the system keeps its desktop wallpapers (/usr/share/backgrounds,
// /usr/share/wallpapers); tests put others in their place.
QStringList SystemWallpaperFolders();
void SetSystemWallpaperFolders(const QStringList& folders);
// Per-user state folder; the trace log lives here.
QString StateFolder();
QString TraceLogPath();
// Per-user runtime folder for sockets and markers (XDG_RUNTIME_DIR, or a private folder in the
// temporary folder, one of this process's own making when that name is taken).
QString RuntimeFolder();
// Makes `folder` the runtime folder of this process: the one the program that started it
// chose, so that the two meet there whatever each would have found for itself.
void UseRuntimeFolder(const QString& folder);
// Makes sure a folder exists; returns false when it cannot be created.
bool EnsureFolder(const QString& path);
// Appends "/" when missing.
QString WithSlash(const QString& folder);

}  // namespace vp::platform
