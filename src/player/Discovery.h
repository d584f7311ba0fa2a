#pragma once
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace vp::showdata {
struct RandomShowConfig;
}
namespace vp::core {
struct Settings;
}

namespace vp::player {

// A flat list of file paths, numbered from 1, holding at most 32500 entries: once full, every
// further file overwrites the last entry, so the count stays 32500.
class PathList {
 public:
  static constexpr int MaxEntries = 32500;

  int Count() const { return static_cast<int>(paths_.size()); }
  // Entry i, 1 <= i <= Count().
  const QString& operator[](int i) const { return paths_[static_cast<std::size_t>(i - 1)]; }
  void Add(const QString& path);
  void Clear() { paths_.clear(); }
  const std::vector<QString>& Paths() const { return paths_; }

 private:
  std::vector<QString> paths_;
};

// What WalkSubfolders collects.
enum DiscoveryKind { AudioFiles = 1, PictureFiles = 2 };

// "*.gif", "*.jpg", "*.bmp", "*.dib", "*.pcx", "*.tga", "*.tif", "*.wmf", "*.jpeg", "*.jpe",
// "*.png", "*.webp", "*.heic", "*.heif", "*.avif", "*.jxl" in this order; "*.tif" also finds
// ".tiff" (showdata/PicturePatterns.h).
const QStringList& PicturePatterns();
// "*.wav", "*.mid".
const QStringList& AudioPatterns();

// The lists the random show plays from, filled by DiscoverFiles.
PathList& PictureList();
PathList& AudioList();

// Fills the picture list from CurrentRandomShow()'s picture folders and the audio list from its
// audio folders, each folder's subfolders first when its switch is 1. Within a folder the matches
// are grouped by pattern, in name order; names are matched without regard to case; hidden
// entries (names beginning with ".") are left out. A folder is searched once: subfolders reached
// through a link come after the rest of the tree, so that a folder is listed under the path that
// passes through no link where there is one. The system's own trees (/proc, /sys, /dev) are never
// searched. Folders that cannot be read contribute nothing. Paths are joined with one "/", and a
// name is kept as the bytes it holds (platform/NativePath.h).
// The walk runs beside the user-interface thread, which processes events until it has ended.
// No picture at all: the message "No picture files were found in " + the folder(s) + ..., or,
// without any folder, that none has been chosen; then, for `NoPictures::EndProgram`, the program
// ends (vp::core::EndProgram), while a run inside the program comes back to the window that
// started it with both lists empty.
enum class NoPictures { EndProgram, Return };
void DiscoverFiles(NoPictures whenNone = NoPictures::EndProgram);

// A walk of the random show's folders started before the player's load asks for it, so that it
// runs while the player's window is made and the sound program starts. While it exists, a
// DiscoverFiles for the same folders and switches takes its lists (waiting for its end) instead
// of walking again; lists nobody took go with it, so no later run sees stale ones.
class DiscoveryAhead {
 public:
  // Starts when the settings choose the random show and its file reads whole; otherwise, or when
  // a walk ahead of the same folders already waits for the load, does nothing. The settings are
  // the process's own, or those given (read before the program loads its own).
  DiscoveryAhead();
  explicit DiscoveryAhead(const core::Settings& settings);
  ~DiscoveryAhead();
  // Waits until the walk has ended (the load need not: DiscoverFiles waits for it).
  void Finish() const;
  DiscoveryAhead(const DiscoveryAhead&) = delete;
  DiscoveryAhead& operator=(const DiscoveryAhead&) = delete;

  struct Walk;

 private:
  std::shared_ptr<Walk> walk_;
};

// The message for a random show whose picture folders hold no picture.
QString NoPicturesMessage(const QStringList& folders);

// Appends the matches of every subfolder of `folderWithSlash`, depth first: a subfolder's own
// matches, then those of its subfolders; the names of a folder's subfolders are all collected
// before any of them is searched. kind 2 collects pictures, kind 1 audio files.
void WalkSubfolders(const QString& folderWithSlash, PathList& list, int kind);

// Appends folder + "/" + name (one separator) for each normal file of `folder` that matches `pattern`, in name order.
void AddMatches(const QString& folder, const QString& pattern, PathList& list);

}  // namespace vp::player
