// Times the random show's picture search (subfolders on) against find(1) on one generated tree
// of about 32,500 matching files in nested folders, side by side, and prints the ratio of the
// medians on its last line: "discovery x1.23 find".
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "showdata/PicturePatterns.h"
#include "player/Discovery.h"
#include "showdata/RandomShow.h"

namespace {

constexpr int kBranching = 6;         // folders per folder
// With six folders in each folder, three levels below the top make 1 + 6 + 36 + 216 = 259 folders,
// hence 259 * 125 = 32,375 matching files and 259 * 20 = 5,180 others.
constexpr int kDepth = 3;             // levels below the top folder
constexpr int kMatchesPerFolder = 125;
constexpr int kOthersPerFolder = 20;  // files no pattern matches
constexpr int kRuns = 7;

// Some of these are in upper or mixed case, so a search that minds case would miss files.
// FillFolder's i % 8 relies on there being eight.
const char* const kPictureExtensions[] = {"gif", "JPG", "bmp", "Dib", "pcx", "TGA", "tif", "wmf"};
const char* const kOtherExtensions[] = {"png", "txt", "jpeg", "tiff"};

struct TreeSize {
  int folders = 0;
  int matches = 0;
  int others = 0;
};

void Touch(const QString& path) { ::close(::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0644)); }

void FillFolder(const QString& folder, TreeSize& size) {
  QDir().mkpath(folder);
  ++size.folders;
  for (int i = 0; i < kMatchesPerFolder; ++i, ++size.matches)
    Touch(QString("%1/Picture %2.%3").arg(folder).arg(i, 4, 10, QChar('0')).arg(kPictureExtensions[i % 8]));
  for (int i = 0; i < kOthersPerFolder; ++i, ++size.others)
    Touch(QString("%1/other %2.%3").arg(folder).arg(i).arg(kOtherExtensions[i % 4]));
}

// `depth` counts down to 0: the deepest folders still get their files but no subfolders.
void MakeTree(const QString& folder, int depth, TreeSize& size) {
  FillFolder(folder, size);
  if (depth == 0) return;
  for (int i = 0; i < kBranching; ++i) MakeTree(QString("%1/Folder %2").arg(folder).arg(i), depth - 1, size);
}

// Sorts its own copy, so the caller keeps the order of the runs. `v` must not be empty; with 7
// runs, index 3 is the true middle.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The search takes no arguments: main puts the folders into the current random show beforehand.
// The count is read after the time is taken, so it adds nothing to the figure.
double TimeDiscovery(int& found) {
  QElapsedTimer t;
  t.start();
  vp::player::DiscoverFiles();
  const double ms = t.nsecsElapsed() / 1e6;
  found = vp::player::PictureList().Count();
  return ms;
}

double TimeFind(const QString& root, int& found) {
  // The brackets hold the -o chain together: find's implied "and" binds tighter than -o, so
  // without them -type f would apply to the first pattern only. No shell is involved, so they need
  // no quoting.
  QStringList args{root, "-type", "f", "("};
  const QStringList patterns = vp::showdata::PictureFilter().split(';');
  for (int i = 0; i < patterns.size(); ++i) {
    if (i) args << "-o";
    args << "-iname" << patterns[i];
  }
  args << ")";
  // The time covers starting the process and collecting its whole output, not just the walk
  // through the folders.
  QElapsedTimer t;
  t.start();
  QProcess find;
  find.start("find", args);
  find.waitForFinished(-1);
  const QByteArray out = find.readAllStandardOutput();
  const double ms = t.nsecsElapsed() / 1e6;
  // find prints one path per line and no generated name holds a line break, so line breaks equal
  // files.
  found = out.count('\n');
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir temp;
  if (!temp.isValid()) {
    std::fprintf(stderr, "cannot make a temporary folder\n");
    return 1;
  }
  const QString root = temp.path() + "/Pictures";
  TreeSize size;
  MakeTree(root, kDepth, size);
  std::printf("tree: %d folders, %d matching files, %d others\n", size.folders, size.matches, size.others);

  vp::showdata::RandomShowConfig& config = vp::showdata::CurrentRandomShow();
  config.PictureFolders = QStringList{root};
  config.PictureSubfolders = 1;
  config.AudioFolders.clear();

  int discovered = 0, listed = 0;
  TimeDiscovery(discovered);  // warm the folder caches for both
  TimeFind(root, listed);
  std::vector<double> discovery, find;
  for (int run = 0; run < kRuns; ++run) {
    // The two searches alternate, so a slow spell of the machine tends to touch both medians
    // rather than one.
    discovery.push_back(TimeDiscovery(discovered));
    find.push_back(TimeFind(root, listed));
  }
  const double d = Median(discovery), f = Median(find);
  std::printf("discovery: median %.1f ms over %d runs, %d files\n", d, kRuns, discovered);
  std::printf("find:      median %.1f ms over %d runs, %d files\n", f, kRuns, listed);
  if (discovered != listed) std::printf("warning: the two searches found different counts\n");
  std::printf("discovery x%.2f find\n", f > 0 ? d / f : 0.0);
  return 0;
}
