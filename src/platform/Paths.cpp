/*
 * Builds the names of the per-user folders from environment variables, with the home folder as the
 * fallback. The XDG lookups only form names and create nothing, while RuntimeFolder may create a
 * folder in the temporary folder. A folder given to UseRuntimeFolder outranks the rest, so it has
 * to be set before the runtime folder is first asked for.
 */
#include "Paths.h"

#include <QDir>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>

#include "NativePath.h"

namespace vp::platform {
namespace {

QString Home() {
  const QByteArray home = qgetenv("HOME");
  return home.isEmpty() ? QDir::homePath() : PathFromNative(home);
}

// With HOME=/home/user, an XDG_STATE_HOME that is unset or relative gives
// /home/user/.local/state/, while /srv/state gives /srv/state/.
QString XdgFolder(const char* variable, const QString& fallbackUnderHome) {
  const QByteArray value = qgetenv(variable);
  // Relative values are invalid by the XDG rules and are ignored.
  if (!value.isEmpty() && value.startsWith('/')) return WithSlash(PathFromNative(value));
  return WithSlash(Home() + "/" + fallbackUnderHome);
}

}  // namespace

QString WithSlash(const QString& folder) {
  return folder.endsWith('/') ? folder : folder + '/';
}

bool EnsureFolder(const QString& path) {
  return MakeFolders(path);
}

QString WindowsFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

QString DefaultProgramFolder() {
  return XdgFolder("XDG_DATA_HOME", ".local/share") + "Vuemont Plexa/";
}

QString UserPicturesFolder() {
  // Both paths are cleaned before they are compared, because a trailing slash on one alone would
  // make equal folders look different.
  const QString home = QDir::cleanPath(Home());
  const QString pictures = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
  return pictures.isEmpty() || pictures == home ? home + "/Pictures" : pictures;
}

namespace {
QStringList gWallpaperFolders{"/usr/share/backgrounds", "/usr/share/wallpapers"};
}

QStringList SystemWallpaperFolders() { return gWallpaperFolders; }
void SetSystemWallpaperFolders(const QStringList& folders) { gWallpaperFolders = folders; }

QString StateFolder() { return XdgFolder("XDG_STATE_HOME", ".local/state"); }

QString TraceLogPath() { return StateFolder() + "vmplay52.log"; }

namespace {
QString gGivenRuntimeFolder;
}

void UseRuntimeFolder(const QString& folder) {
  gGivenRuntimeFolder = folder.startsWith('/') ? WithSlash(folder) : QString();
}

QString RuntimeFolder() {
  if (!gGivenRuntimeFolder.isEmpty()) return gGivenRuntimeFolder;
  const QByteArray value = qgetenv("XDG_RUNTIME_DIR");
  if (!value.isEmpty() && value.startsWith('/') && IsFolder(PathFromNative(value)))
    return WithSlash(PathFromNative(value));
  // The temporary folder is shared: a folder of that name made by someone else must not be used.
  const QString folder = WithSlash(QDir::tempPath()) + QString("vuemont-plexa-%1/").arg(getuid());
  const QByteArray path = NativePath(folder);
  // The result is not checked: the folder may exist from an earlier run, and the test of type and
  // owner below decides.
  mkdir(path.constData(), 0700);
  struct stat st;
  if (lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()) {
    // mkdir leaves the mode of an existing folder alone, so it is set here.
    chmod(path.constData(), 0700);
    return folder;
  }
  // Made once per process, so that later calls return the same folder; mkdtemp writes the chosen
  // name into templ itself.
  static const QString fresh = [] {
    QByteArray templ = NativePath(QDir::tempPath() + "/vuemont-plexa-XXXXXX");
    return WithSlash(PathFromNative(mkdtemp(templ.data()) ? templ : QByteArray("/nonexistent")));
  }();
  return fresh;
}

}  // namespace vp::platform
