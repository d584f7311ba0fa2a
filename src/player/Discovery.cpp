#include "Discovery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QThreadPool>
#include <deque>
#include <future>
#include <set>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>

#include "showdata/PicturePatterns.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "platform/Events.h"
#include "platform/FileList.h"
#include "platform/NativePath.h"
#include "platform/OffThread.h"
#include "platform/Paths.h"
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

// One wildcard; "*.ext" compares the end of the name, anything else goes through the general
// wildcard match. Both ignore case.
class Wildcard {
 public:
  explicit Wildcard(const QString& pattern) : pattern_(pattern) {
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

// A file pattern with the longer extensions it also finds ("*.tif": ".tiff").
class Pattern {
 public:
  explicit Pattern(const QString& pattern) {
    for (const QString& w : showdata::PatternWildcards(pattern)) wildcards_.emplace_back(w);
  }
  bool Matches(const QString& name) const {
    for (const Wildcard& w : wildcards_)
      if (w.Matches(name)) return true;
    return false;
  }

 private:
  std::vector<Wildcard> wildcards_;
};

std::vector<Pattern> Compile(const QStringList& patterns) {
  std::vector<Pattern> out;
  for (const QString& p : patterns) out.emplace_back(p);
  return out;
}

// Hidden entries of a Linux folder are those whose names begin with a point.
bool Hidden(const DirEntry& e) { return !e.name.isEmpty() && e.name.front() == u'.'; }

Listing Read(const QString& folder) { return platform::ReadDirectory(platform::WithSlash(folder)); }

using Identity = std::pair<dev_t, ino_t>;

// The system's own trees are no picture folders: /proc holds a link to every process's current
// and root folder (which would list other users' pictures under their process numbers), /sys
// and /dev hold devices and endless files. Their folders are known by identity and, for /proc
// and /sys, by their file system.
class SystemTrees {
 public:
  SystemTrees() {
    struct stat root;
    const bool haveRoot = ::stat("/", &root) == 0;
    for (const char* path : {"/proc", "/sys", "/dev"}) {
      struct stat st;
      if (::stat(path, &st) != 0) continue;
      folders_.insert({st.st_dev, st.st_ino});
      if (path[1] != 'd' && haveRoot && st.st_dev != root.st_dev) devices_.insert(st.st_dev);
    }
  }
  bool Contains(const struct stat& st) const {
    return folders_.count({st.st_dev, st.st_ino}) > 0 || devices_.count(st.st_dev) > 0;
  }

 private:
  std::set<Identity> folders_;
  std::set<dev_t> devices_;
};

const SystemTrees& SystemFolders() {
  static const SystemTrees trees;
  return trees;
}

// Listings of the folders a walk is about to enter, read ahead on a few threads: most of a
// walk's time goes into reading folders, and the next ones can be read while one is searched.
class ListingsAhead {
 public:
  ListingsAhead() { pool_.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 4)); }
  ~ListingsAhead() {
    pool_.clear();  // what was not started is not needed any more
    pool_.waitForDone();
  }

  void ReadAhead(const QString& folder) {
    auto task = std::make_shared<std::packaged_task<Listing()>>([folder] { return Read(folder); });
    ahead_.emplace(folder, task->get_future());
    pool_.start([task] { (*task)(); });
  }
  // The listing of `folder`: the one read ahead, or read now.
  Listing Take(const QString& folder) {
    const auto it = ahead_.find(folder);
    if (it == ahead_.end()) return Read(folder);
    std::future<Listing> listing = std::move(it->second);
    ahead_.erase(it);
    return listing.get();
  }

 private:
  QThreadPool pool_;
  std::unordered_map<QString, std::future<Listing>> ahead_;
};

// One search of one tree. Each folder is read once; its listing serves every pattern and the
// list of its subfolders.
class Walk {
 public:
  Walk(PathList& list, std::vector<Pattern> patterns) : list_(list), patterns_(std::move(patterns)) {}

  // The matches of one folder, grouped by pattern, each group in listing order; a file is
  // listed once, by the first pattern it matches.
  void AddMatches(const QString& folder, const Listing& listing) {
    std::vector<const DirEntry*> files;
    for (const DirEntry& e : listing)
      if (e.isFile && !Hidden(e)) files.push_back(&e);
    for (const Pattern& pattern : patterns_)
      for (const DirEntry*& e : files)
        if (e && pattern.Matches(e->name)) {
          list_.Add(platform::JoinPath(folder, e->name));
          e = nullptr;
          yield_();
        }
  }

  // Every subfolder below `folder`, whose listing is given, depth first. Subfolders reached
  // through a link are searched after the rest of the tree, so that a folder met both through a
  // link and on its own path is listed under its own path.
  void Tree(const QString& folder, const Listing& listing) {
    Subfolders(folder, listing);
    while (!links_.empty()) {
      const QString link = links_.front();
      links_.pop_front();
      if (FirstVisit(link)) Folder(link);
    }
  }

  // A folder met again (through a link) is not searched again, so a link to a parent cannot make
  // the walk endless; the system's own trees are never searched.
  bool FirstVisit(const QString& folder) {
    struct stat st;
    if (!platform::StatPath(folder.isEmpty() ? QStringLiteral("/") : folder, &st)) return true;
    if (SystemFolders().Contains(st)) return false;
    return visited_.insert({st.st_dev, st.st_ino}).second;
  }

 private:
  void Subfolders(const QString& folder, const Listing& listing) {
    QStringList subfolders;
    for (const DirEntry& e : listing) {
      if (!e.isDirectory || Hidden(e)) continue;
      const QString sub = platform::JoinPath(folder, e.name);
      if (e.isLink) {
        links_.push_back(sub);
      } else {
        ahead_.ReadAhead(sub);
        subfolders << sub;
      }
    }
    for (const QString& sub : subfolders)
      if (FirstVisit(sub)) Folder(sub);
  }

  // A subfolder's own matches, then those of its subfolders.
  void Folder(const QString& folder) {
    const Listing inner = ahead_.Take(folder);
    AddMatches(folder, inner);
    yield_();
    Subfolders(folder, inner);
  }

  PathList& list_;
  std::vector<Pattern> patterns_;
  std::set<Identity> visited_;
  std::deque<QString> links_;
  ListingsAhead ahead_;
  Yielder yield_;
};

// One configured folder: its subfolders first (when asked), then its own matches.
void SearchFolder(const QString& folder, bool subfolders, const QStringList& patterns, PathList& list) {
  Walk walk(list, Compile(patterns));
  if (!walk.FirstVisit(folder)) return;
  const Listing listing = Read(folder);
  if (subfolders) walk.Tree(folder, listing);
  walk.AddMatches(folder, listing);
}

void SearchFolders(const QStringList& folders, bool subfolders, const QStringList& patterns, PathList& list) {
  for (const QString& folder : folders) SearchFolder(folder, subfolders, patterns, list);
}

// Runs `work` beside this thread while it processes events; returns when it is done.
template <typename Work>
void RunBesideEventLoop(Work work) {
  platform::OffThread([&work] {
    try {
      work();
    } catch (...) {
      // An allocation failure loses the rest of the walk, not the program.
    }
  });
}

}  // namespace

// Names every folder that was searched; the root is stored as an empty path.
QString NoPicturesMessage(const QStringList& folders) {
  // Where to choose a folder, and what a folder must hold: pictures of other kinds are never played.
  const QString advice = QStringLiteral(
      "   Please go to the screen saver setup screen and specify a correct directory: start VmPlexa, choose Random, "
      "press Edit Slide Show and add a folder that holds pictures: ") + showdata::PictureFormatsText() + u'.';
  if (folders.isEmpty()) return QStringLiteral("No picture files were found: no picture folder has been chosen.") + advice;
  QStringList shown;
  for (const QString& folder : folders) shown << (folder.isEmpty() ? QStringLiteral("/") : platform::DisplayPath(folder));
  return QStringLiteral("No picture files were found in ") + shown.join(QStringLiteral(", ")) + advice;
}

void PathList::Add(const QString& path) {
  if (Count() < MaxEntries)
    paths_.push_back(path);
  else
    paths_.back() = path;
}

const QStringList& PicturePatterns() { return showdata::PicturePatternList(); }
const QStringList& AudioPatterns() { return showdata::AudioPatterns(); }

struct DiscoveryAhead::Walk {
  showdata::RandomShowConfig config;
  std::future<std::pair<PathList, PathList>> lists;  // pictures, audio
};

namespace {

// The walk ahead that DiscoverFiles may take; set while its DiscoveryAhead exists.
std::shared_ptr<DiscoveryAhead::Walk> gAhead;

bool SameFolders(const showdata::RandomShowConfig& a, const showdata::RandomShowConfig& b) {
  return a.PictureFolders == b.PictureFolders && a.AudioFolders == b.AudioFolders &&
         a.PictureSubfolders == b.PictureSubfolders && a.AudioSubfolders == b.AudioSubfolders;
}

std::pair<PathList, PathList> WalkFolders(const showdata::RandomShowConfig& config) {
  PathList pictures, audio;
  try {
    SearchFolders(config.PictureFolders, config.PictureSubfolders == 1, PicturePatterns(), pictures);
    SearchFolders(config.AudioFolders, config.AudioSubfolders == 1, AudioPatterns(), audio);
  } catch (...) {
    // An allocation failure loses the rest of the walk, not the program.
  }
  return {std::move(pictures), std::move(audio)};
}

}  // namespace

DiscoveryAhead::DiscoveryAhead() : DiscoveryAhead(core::CurrentSettings()) {}

DiscoveryAhead::DiscoveryAhead(const core::Settings& settings) {
  if (settings.RandomFlag != 1) return;
  std::optional<showdata::RandomShowConfig> config = showdata::PeekRandomShow(settings.ProgramFolder);
  if (!config) return;
  if (gAhead && SameFolders(gAhead->config, *config)) return;  // one begun earlier serves the load
  auto walk = std::make_shared<Walk>();
  walk->config = std::move(*config);
  try {
    walk->lists = std::async(std::launch::async, [w = walk.get()] { return WalkFolders(w->config); });
  } catch (const std::system_error&) {
    return;  // no thread to spare: the load walks as it always did
  }
  walk_ = walk;
  gAhead = std::move(walk);
}

DiscoveryAhead::~DiscoveryAhead() {
  if (gAhead == walk_) gAhead.reset();
  Finish();
}

void DiscoveryAhead::Finish() const {
  if (walk_ && walk_->lists.valid()) walk_->lists.wait();
}

PathList& PictureList() { return gPictures; }
PathList& AudioList() { return gAudio; }

void DiscoverFiles(NoPictures whenNone) {
  const showdata::RandomShowConfig config = showdata::CurrentRandomShow();
  std::pair<PathList, PathList> lists;
  const std::shared_ptr<DiscoveryAhead::Walk> ahead = std::exchange(gAhead, nullptr);
  RunBesideEventLoop([&] {
    lists = ahead && SameFolders(ahead->config, config) ? ahead->lists.get() : WalkFolders(config);
  });
  gPictures = std::move(lists.first);
  gAudio = std::move(lists.second);
  if (gPictures.Count() < 1) {
    platform::MessageBox(NoPicturesMessage(config.PictureFolders), platform::kStandardTitle, platform::MsgIcon::None,
                         platform::MsgButtons::OkCancel);
    if (whenNone == NoPictures::EndProgram) core::EndProgram();
  }
}

void WalkSubfolders(const QString& folderWithSlash, PathList& list, int kind) {
  Walk walk(list, Compile(kind == AudioFiles ? AudioPatterns() : PicturePatterns()));
  if (walk.FirstVisit(folderWithSlash)) walk.Tree(folderWithSlash, Read(folderWithSlash));
}

void AddMatches(const QString& folder, const QString& pattern, PathList& list) {
  Walk walk(list, Compile({pattern}));
  walk.AddMatches(folder, Read(folder));
}

}  // namespace vp::player
