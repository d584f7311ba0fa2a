#include "RandomShow.h"

#include <QFile>
#include <algorithm>

#include "FileError.h"
#include "PicturePatterns.h"
#include "ShowFields.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/FileList.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"
#include "platform/Paths.h"

namespace vp::showdata {
namespace {

RandomShowConfig gRandomShow;

QString WindowsFolderWithoutSlash() {
  QString folder = core::App().WindowsFolder;
  if (folder.isEmpty()) folder = platform::WindowsFolder();
  // The size test keeps the root folder "/" from becoming an empty path.
  if (folder.size() > 1 && folder.endsWith('/')) folder.chop(1);
  return folder;
}

// True when `folder` itself (not its subfolders) holds a file the show would play; hidden
// files do not count, as the show never plays them.
bool HoldsPictures(const QString& folder) {
  for (const platform::DirEntry& e : platform::ReadDirectory(platform::WithSlash(folder))) {
    if (!e.isFile || e.name.startsWith('.')) continue;
    for (const QString& pattern : PicturePatternList())
      for (const QString& wildcard : PatternWildcards(pattern))
        if (platform::WildcardMatch(e.name, wildcard)) return true;
  }
  return false;
}

// Reads `count` folders into `list`, replacing its entries in order; on success the list is cut
// to `count` entries.
bool ReadFolders(ShowFieldReader& in, int count, QStringList& list) {
  // With two old entries and a count of 3, the first two are replaced and the third is appended.
  // If the second read fails, entry 0 is new and entry 1 is still the old one.
  for (int i = 0; i < count; ++i) {
    QString folder;
    if (!in.ReadPath(folder)) return false;
    if (i < list.size())
      list[i] = folder;
    else
      list.append(folder);
  }
  // Drops old entries beyond the count, for instance the last two of five when the count is 3; a
  // count of 0 empties the list.
  list.resize(count);
  return true;
}

// The file's signature goes to `signature` as soon as it has been read.
int ReadRandomShow(ShowFieldReader& in, RandomShowConfig& c, QString& signature) {
  QString read;
  if (!in.ReadText(read)) return in.Error();
  signature = read;
  int pictureCount = 0, audioCount = 0;
  // The && chain reads the fields in file order and stops at the first failure, so the later ones
  // keep their values. The counts go to local variables because the configuration holds them as
  // the sizes of its lists.
  const bool header = in.ReadInt16(c.LoopAudio) && in.ReadInt16(c.ShowFileNames) &&
                      in.ReadInt16(c.RandomReserved) && in.ReadInt16(c.PictureDelay) &&
                      in.ReadInt16(c.PictureSubfolders) && in.ReadInt16(c.AudioSubfolders) &&
                      in.ReadCount(pictureCount) && in.ReadCount(audioCount);
  if (!header || !ReadFolders(in, pictureCount, c.PictureFolders) || !ReadFolders(in, audioCount, c.AudioFolders))
    return in.Error();
  return 0;
}

}  // namespace

RandomShowConfig& CurrentRandomShow() { return gRandomShow; }

const QStringList& AudioPatterns() {
  static const QStringList patterns{"*.wav", "*.mid"};
  return patterns;
}

RandomShowConfig DefaultRandomShow() {
  RandomShowConfig c;
  const QString pictures = platform::UserPicturesFolder();
  c.PictureFolders = QStringList{pictures};
  if (!HoldsPictures(pictures)) {
    for (const QString& wallpapers : platform::SystemWallpaperFolders())
      if (platform::IsFolder(wallpapers)) c.PictureFolders << wallpapers;
    if (c.PictureFolders.size() > 1) c.PictureSubfolders = 1;  // wallpapers lie in a folder per theme
  }
  c.AudioFolders = QStringList{WindowsFolderWithoutSlash()};
  return c;
}

QString RandomShowPath() { return RandomShowPathIn(core::CurrentSettings().ProgramFolder); }

QString RandomShowPathIn(const QString& programFolder) {
  return platform::FindFileNoCase(programFolder, QLatin1String(kRandomShowFileName));
}

namespace {

// Reads "vuemonts.rss" into `c`: 0, or the error number. A file that is not there (nor its
// folder) is a first start: the defaults.
int ReadRandomShowFile(const QString& path, RandomShowConfig& c, QString& signature) {
  QFile file;
  if (!platform::OpenRegularFile(file, path)) {
    const int error = OpenFailure(path);
    // A file that is there but cannot be opened is an error, not a first start: with the defaults
    // in memory, a later save could replace it.
    if (error != ErrFileNotFound && error != ErrPathNotFound) return error;
    c = DefaultRandomShow();
    return 0;
  }
  ShowFieldReader in(file);
  return ReadRandomShow(in, c, signature);
}

}  // namespace

void LoadRandomShow() {
  if (const int error = ReadRandomShowFile(RandomShowPath(), gRandomShow, core::App().FileSignature)) {
    platform::MessageBox(ErrorText(error));
    return;  // only a complete file decides whether file names are shown
  }
  // This is also reached with the defaults, which set the flag to 1.
  core::CurrentSettings().picinfoFlag = gRandomShow.ShowFileNames;
}

// Reads into local variables that are dropped on failure, so a half-read configuration is never
// handed out.
std::optional<RandomShowConfig> PeekRandomShow(const QString& programFolder) {
  RandomShowConfig c;
  QString signature;
  if (ReadRandomShowFile(RandomShowPathIn(programFolder), c, signature) != 0) return std::nullopt;
  return c;
}

int SaveRandomShow() {
  const RandomShowConfig& c = gRandomShow;
  ShowFieldWriter out;
  out.Text(core::App().FileSignature);
  for (long v : {c.LoopAudio, c.ShowFileNames, c.RandomReserved, c.PictureDelay, c.PictureSubfolders, c.AudioSubfolders})
    out.Int(v);
  // The counts come before the folders because the reader needs them to tell where the picture
  // folders end and the audio folders begin.
  out.Int(c.PictureFolders.size());
  out.Int(c.AudioFolders.size());
  out.EndLine();
  for (const QStringList* list : {&c.PictureFolders, &c.AudioFolders})
    for (const QString& folder : *list) {
      out.Path(folder);
      out.EndLine();
    }
  const QString path = RandomShowPath();
  int systemError = 0;
  if (platform::WriteFileAtomically(path, out.Data(), false, &systemError)) return 0;
  const int error = SaveFailure(path, systemError);
  platform::MessageBox(ErrorText(error));
  return error;
}

}  // namespace vp::showdata
