#include "Discovery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <utility>

#include "core/AppState.h"
#include "platform/Events.h"
#include "platform/FileList.h"
#include "platform/MessageBox.h"
#include "showdata/RandomShow.h"

namespace vp::player {
namespace {

using platform::DirEntry;
using Listing = std::vector<DirEntry>;

PathList gPictures;
PathList gAudio;

// Keeps the window live during a walk on the user-interface thread without paying for it: events
// are processed at most every 20 ms. Off that thread it does nothing.
class Yielder {
 public:
  Yielder() {
    const QCoreApplication* app = QCoreApplication::instance();
    active_ = app && QThread::currentThread() == app->thread();
    timer_.start();
  }
  void operator()() {
    if (active_ && timer_.elapsed() >= 20) {
      platform::DoEvents();
      timer_.restart();
    }
  }

 private:
  bool active_ = false;
  QElapsedTimer timer_;
};

// A file pattern; "*.ext" compares the end of the name, anything else goes through the
// general wildcard match. Both ignore case.
class Pattern {
 public:
  explicit Pattern(const QString& pattern) : pattern_(pattern) {
    const QString rest = pattern.mid(1);
    suffixOnly_ = pattern.startsWith('*') && !rest.contains('*') && !rest.contains('?');
    if (suffixOnly_) suffix_ = rest;
  }
  bool Matches(const QString& name) const {
    return suffixOnly_ ? name.endsWith(suffix_, Qt::CaseInsensitive) : platform::WildcardMatch(name, pattern_);
  }

 private:
  QString pattern_;
  QString suffix_;
  bool suffixOnly_ = false;
};

std::vector<Pattern> Compile(const QStringList& patterns) {
  std::vector<Pattern> out;
  for (const QString& p : patterns) out.emplace_back(p);
  return out;
}

// Hidden entries of a Linux folder are those whose names begin with a point.
bool Hidden(const DirEntry& e) { return e.name.startsWith('.'); }

Listing Read(const QString& folder) { return platform::ReadDirectory(folder + '/'); }

// One search of one tree. Each folder is read once; its listing serves every pattern and the
// list of its subfolders.
class Walk {
 public:
  Walk(PathList& list, std::vector<Pattern> patterns) : list_(list), patterns_(std::move(patterns)) {}

  // The matches of one folder, grouped by pattern, each group in listing order.
  void AddMatches(const QString& folder, const Listing& listing) {
    for (const Pattern& pattern : patterns_)
      for (const DirEntry& e : listing)
        if (e.isFile && !Hidden(e) && pattern.Matches(e.name)) {
          list_.Add(folder + '/' + e.name);
          yield_();
        }
  }

  // Every subfolder below `folderWithSlash`, whose listing is given, depth first.
  void Subfolders(const QString& folderWithSlash, const Listing& listing) {
    QStringList names;
    for (const DirEntry& e : listing)
      if (e.isDirectory && !Hidden(e)) names << e.name;
    for (const QString& name : names) {
      const QString folder = folderWithSlash + name;
      if (!FirstVisit(folder)) continue;
      const Listing inner = Read(folder);
      AddMatches(folder, inner);
      yield_();
      Subfolders(folder + '/', inner);
    }
  }

  // A folder met again through a link is not searched again, so a link to a parent cannot make
  // the walk endless.
  bool FirstVisit(const QString& folder) {
    struct stat st;
    if (::stat(QFile::encodeName(folder).constData(), &st) != 0) return true;
    return visited_.insert({st.st_dev, st.st_ino}).second;
  }

 private:
  PathList& list_;
  std::vector<Pattern> patterns_;
  std::set<std::pair<dev_t, ino_t>> visited_;
  Yielder yield_;
};

// One configured folder: its subfolders first (when asked), then its own matches.
void SearchFolder(const QString& folder, bool subfolders, const QStringList& patterns, PathList& list) {
  Walk walk(list, Compile(patterns));
  const Listing listing = Read(folder);
  if (subfolders) {
    walk.FirstVisit(folder.isEmpty() ? QStringLiteral("/") : folder);
    walk.Subfolders(folder + '/', listing);
  }
  walk.AddMatches(folder, listing);
}

void SearchFolders(const QStringList& folders, bool subfolders, const QStringList& patterns, PathList& list) {
  for (const QString& folder : folders) SearchFolder(folder, subfolders, patterns, list);
}

// Runs `work` on a thread of its own while this thread processes events; returns when it is done.
template <typename Work>
void RunBesideEventLoop(Work work) {
  if (!QCoreApplication::instance()) {
    work();
    return;
  }
  QEventLoop loop;
  std::thread worker;
  try {
    worker = std::thread([&] {
      try {
        work();
      } catch (...) {
        // An allocation failure loses the rest of the walk, not the program.
      }
      QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
  } catch (const std::system_error&) {
    work();
    return;
  }
  loop.exec();
  worker.join();
}

QString NoPicturesMessage(const QStringList& folders) {
  return QStringLiteral("No picture files were found in ") + folders.join(QStringLiteral(", ")) +
         QStringLiteral("   Please go to the screen saver setup screen and specify a correct directory.");
}

}  // namespace

void PathList::Add(const QString& path) {
  if (Count() < MaxEntries)
    paths_.push_back(path);
  else
    paths_.back() = path;
}

const QStringList& PicturePatterns() {
  static const QStringList patterns{"*.gif", "*.jpg", "*.bmp", "*.dib", "*.pcx", "*.tga", "*.tif", "*.wmf"};
  return patterns;
}

const QStringList& AudioPatterns() {
  static const QStringList patterns{"*.wav", "*.mid"};
  return patterns;
}

PathList& PictureList() { return gPictures; }
PathList& AudioList() { return gAudio; }

void DiscoverFiles() {
  const showdata::RandomShowConfig config = showdata::CurrentRandomShow();
  PathList pictures, audio;
  RunBesideEventLoop([&] {
    SearchFolders(config.PictureFolders, config.PictureSubfolders == 1, PicturePatterns(), pictures);
    SearchFolders(config.AudioFolders, config.AudioSubfolders == 1, AudioPatterns(), audio);
  });
  gPictures = std::move(pictures);
  gAudio = std::move(audio);
  if (gPictures.Count() < 1) {
    platform::MessageBox(NoPicturesMessage(config.PictureFolders), platform::kStandardTitle, platform::MsgIcon::None,
                         platform::MsgButtons::OkCancel);
    core::EndProgram();
  }
}

void WalkSubfolders(const QString& folderWithSlash, PathList& list, int kind) {
  Walk walk(list, Compile(kind == AudioFiles ? AudioPatterns() : PicturePatterns()));
  walk.FirstVisit(folderWithSlash);
  walk.Subfolders(folderWithSlash, platform::ReadDirectory(folderWithSlash));
}

void AddMatches(const QString& folder, const QString& pattern, PathList& list) {
  Walk walk(list, Compile({pattern}));
  walk.AddMatches(folder, Read(folder));
}

}  // namespace vp::player
