#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <unistd.h>
#include <vector>

#include "QtPrinters.h"
#include "Sandbox.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"
#include "player/Discovery.h"
#include "showdata/RandomShow.h"

using namespace vp::player;
using vp::showdata::CurrentRandomShow;
using vp::showdata::RandomShowConfig;

namespace {

struct Ended {
  int code;
};

class DiscoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vp::core::InitPaths();
    vp::core::CurrentSettings() = vp::core::Settings();
    root = box.Home() + "/pics";
    QDir().mkpath(root);
    vp::platform::SetMessageResponder([this](const vp::platform::MessageRequest& r) {
      messages.push_back(r);
      return int(vp::platform::MsgCancel);
    });
    vp::core::SetProcessExitHook([](int code) { throw Ended{code}; });
  }
  void TearDown() override {
    vp::platform::SetMessageResponder(nullptr);
    vp::core::SetProcessExitHook(nullptr);
  }
  void Files(const QStringList& relative) {
    for (const QString& r : relative) box.Write(root + "/" + r, "x");
  }
  // The paths of a list relative to the tree.
  QStringList Relative(const PathList& list) const {
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i) out << QString(list[i]).remove(0, root.size() + 1);
    return out;
  }
  void Configure(const QStringList& pictures, int pictureSubfolders, const QStringList& audio, int audioSubfolders) {
    RandomShowConfig& c = CurrentRandomShow();
    c = RandomShowConfig();
    c.PictureFolders = pictures;
    c.PictureSubfolders = static_cast<int16_t>(pictureSubfolders);
    c.AudioFolders = audio;
    c.AudioSubfolders = static_cast<int16_t>(audioSubfolders);
  }

  vp::test::Sandbox box;
  QString root;
  std::vector<vp::platform::MessageRequest> messages;
};


TEST_F(DiscoveryTest, WalksDepthFirstAndGroupsEachFolderByPattern) {
  Files({"top.gif", "top.JPG", "top.png", "top.wav", "b.bmp", "A/a2.gif", "A/a1.tif", "A/a.jpg", "A/s.MID",
         "A/A1/deep.gif", "A/A1/deep.wmf", "B/b.gif", "B/B1/x.txt", ".hidden/h.gif", ".dot.gif", "dir.gif/inner.gif",
         "C/c.dib", "C/c.pcx", "C/c.tga", "C/c.tiff", "C/c.jpeg"});
  const struct { int subfolders; QStringList pictures; } cases[] = {
      {1,
       {"A/a2.gif", "A/a.jpg", "A/a1.tif", "A/A1/deep.gif", "A/A1/deep.wmf", "B/b.gif", "C/c.dib", "C/c.pcx", "C/c.tga",
        "C/c.tiff", "C/c.jpeg", "dir.gif/inner.gif", "top.gif", "top.JPG", "b.bmp", "top.png"}},
      {0, {"top.gif", "top.JPG", "b.bmp", "top.png"}},
      {2, {"top.gif", "top.JPG", "b.bmp", "top.png"}},  // only 1 switches subfolders on
  };
  for (const auto& c : cases) {
    Configure({root}, c.subfolders, {root}, c.subfolders);
    DiscoverFiles();
    EXPECT_EQ(Relative(PictureList()), c.pictures) << c.subfolders;
    EXPECT_EQ(Relative(AudioList()), c.subfolders == 1 ? QStringList({"A/s.MID", "top.wav"}) : QStringList{"top.wav"});
  }
  EXPECT_EQ(PictureList()[1], root + "/top.gif");
  EXPECT_TRUE(messages.empty());
}

TEST_F(DiscoveryTest, EveryPictureExtensionIsFoundOnceInThePatternsOrder) {
  // Listed by name, the files come in another order than the patterns give.
  Files({"a.jxl", "b.avif", "c.heif", "d.HEIC", "e.webp", "f.png", "g.jpe", "h.jpeg", "i.wmf", "j.tif", "k.TIFF",
         "l.tga", "m.pcx", "n.dib", "o.bmp", "p.jpg", "q.gif", "not.tiffany", "not.jpegs", "not.pngx", "not.heic.txt"});
  Configure({root}, 0, {}, 0);
  DiscoverFiles();
  EXPECT_EQ(Relative(PictureList()),
            QStringList({"q.gif", "p.jpg", "o.bmp", "n.dib", "m.pcx", "l.tga", "j.tif", "k.TIFF", "i.wmf", "h.jpeg",
                         "g.jpe", "f.png", "e.webp", "d.HEIC", "c.heif", "b.avif", "a.jxl"}));
  EXPECT_EQ(PicturePatterns(), QStringList({"*.gif", "*.jpg", "*.bmp", "*.dib", "*.pcx", "*.tga", "*.tif", "*.wmf",
                                            "*.jpeg", "*.jpe", "*.png", "*.webp", "*.heic", "*.heif", "*.avif",
                                            "*.jxl"}));
  // The single-pattern search finds the longer extension too.
  PathList tif;
  AddMatches(root, "*.tif", tif);
  EXPECT_EQ(Relative(tif), QStringList({"j.tif", "k.TIFF"}));
}

TEST_F(DiscoveryTest, FoldersAreSearchedInListOrderAndMissingOnesAddNothing) {
  Files({"one/1.gif", "two/2.gif", "two/sub/3.gif"});
  Configure({root + "/two", root + "/missing", root + "/one"}, 0, {}, 0);
  DiscoverFiles();
  EXPECT_EQ(Relative(PictureList()), QStringList({"two/2.gif", "one/1.gif"}));
  EXPECT_EQ(AudioList().Count(), 0);  // no audio folder: no sound, not an error
  EXPECT_TRUE(messages.empty());
}

// How to choose a picture folder, after the folders searched.
const QString kAdvice = QStringLiteral(
    "   Please go to the screen saver setup screen and specify a correct directory: start VmPlexa, choose Random, "
    "press Edit Slide Show and add a folder that holds pictures: GIF (*.gif), JPEG (*.jpg), BMP (*.bmp), "
    "DIB (*.dib), PCX (*.pcx), TGA (*.tga), TIFF (*.tif, *.tiff), WMF (*.wmf), JPEG (*.jpeg, *.jpe), PNG (*.png), "
    "WebP (*.webp), HEIC (*.heic), HEIF (*.heif), AVIF (*.avif) and JPEG XL (*.jxl).");

TEST_F(DiscoveryTest, NoPictureShowsTheMessageAndEndsTheProgram) {
  Files({"only/in/sub.gif", "empty/readme.txt"});
  const struct { QStringList folders; QString named; } cases[] = {
      {{root + "/only"}, root + "/only"},
      {{root + "/only", root + "/empty"}, root + "/only, " + root + "/empty"},
  };
  for (const auto& c : cases) {
    messages.clear();
    Configure(c.folders, 0, {}, 0);
    int code = -1;
    try {
      DiscoverFiles();
    } catch (const Ended& e) {
      code = e.code;
    }
    EXPECT_EQ(code, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "No picture files were found in " + c.named + kAdvice);
    EXPECT_EQ(messages[0].buttons, vp::platform::MsgButtons::OkCancel);
    EXPECT_EQ(messages[0].title, "Vuemont Plexa");
  }
  // A run inside the program says the same and comes back, with nothing to play.
  messages.clear();
  Configure({root + "/only"}, 0, {}, 0);
  EXPECT_NO_THROW(DiscoverFiles(NoPictures::Return));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "No picture files were found in " + root + "/only" + kAdvice);
  EXPECT_EQ(PictureList().Count(), 0);
  // With the subfolder switch on, the same folder has its picture.
  messages.clear();
  Configure({root + "/only"}, 1, {}, 0);
  DiscoverFiles();
  EXPECT_EQ(Relative(PictureList()), QStringList{"only/in/sub.gif"});
}

TEST_F(DiscoveryTest, AFullListKeepsOverwritingItsLastEntry) {
  const int total = PathList::MaxEntries + 2;
  const QByteArray folder = QFile::encodeName(root + "/many/");
  QDir().mkpath(root + "/many");
  for (int i = 0; i < total; ++i) {
    const QByteArray name = folder + QByteArray::number(i).rightJustified(6, '0') + ".gif";
    ::close(::open(name.constData(), O_CREAT | O_WRONLY, 0644));
  }
  Configure({root + "/many"}, 0, {}, 0);
  DiscoverFiles();
  const PathList& list = PictureList();
  ASSERT_EQ(list.Count(), 32500);
  EXPECT_EQ(list[1], root + "/many/000000.gif");
  EXPECT_EQ(list[32499], root + "/many/032498.gif");
  EXPECT_EQ(list[32500], root + "/many/032501.gif");  // the last file found
}

TEST_F(DiscoveryTest, ALinkBackUpTheTreeDoesNotMakeTheWalkEndless) {
  Files({"a.gif", "A/b.gif", "A/C/c.gif"});
  ASSERT_EQ(::symlink(QFile::encodeName(root).constData(), QFile::encodeName(root + "/A/C/up").constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(root + "/A").constData(), QFile::encodeName(root + "/Z").constData()), 0);
  Configure({root}, 1, {}, 0);
  DiscoverFiles();
  EXPECT_EQ(Relative(PictureList()), QStringList({"A/b.gif", "A/C/c.gif", "a.gif"}));
}

// A file found is the file opened: a name that is not UTF-8 is listed as the bytes it holds.
TEST_F(DiscoveryTest, NamesThatAreNotUtf8AreListedAsTheFilesTheyName) {
  const QByteArray tree = QFile::encodeName(root);
  ASSERT_EQ(::mkdir((tree + "/caf\xE9").constData(), 0700), 0);
  const QByteArray files[] = {tree + "/caf\xE9/\xC9t\xE9.gif", tree + "/\xFF.jpg", tree + "/caf\xC3\xA9.bmp"};
  for (const QByteArray& f : files) ::close(::open(f.constData(), O_CREAT | O_WRONLY, 0644));
  Configure({root}, 1, {}, 0);
  DiscoverFiles();
  QList<QByteArray> listed;
  for (const QString& path : PictureList().Paths()) listed << vp::platform::NativePath(path);
  EXPECT_EQ(listed, (QList<QByteArray>{files[0], files[1], files[2]}));
  for (const QString& path : PictureList().Paths()) EXPECT_TRUE(vp::platform::IsRegularFile(path));
}

// A folder stored with its final "/" (or the root itself) gives paths with one separator.
TEST_F(DiscoveryTest, PathsHaveOneSeparatorHoweverTheFolderIsStored) {
  Files({"pics2/purple.gif", "pics2/sub/deep.gif"});
  Configure({root + "/pics2/"}, 1, {}, 0);
  DiscoverFiles();
  EXPECT_EQ(PictureList().Paths(), (std::vector<QString>{root + "/pics2/sub/deep.gif", root + "/pics2/purple.gif"}));
  PathList list;
  WalkSubfolders(root + "/pics2/", list, PictureFiles);
  EXPECT_EQ(list.Paths(), std::vector<QString>{root + "/pics2/sub/deep.gif"});
}

// The message names every folder searched, and says so when no folder was chosen at all.
TEST_F(DiscoveryTest, TheNoPicturesMessageNamesWhatWasSearched) {
  const QString advice = kAdvice;
  const struct {
    QStringList folders;
    QString text;
  } cases[] = {
      {{}, "No picture files were found: no picture folder has been chosen." + advice},
      {{root + "/empty/"}, "No picture files were found in " + root + "/empty/" + advice},
      {{vp::platform::PathFromNative(QFile::encodeName(root) + "/caf\xE9")},
       "No picture files were found in " + root + QString::fromUtf8("/café") + advice},
  };
  QDir().mkpath(root + "/empty");
  for (const auto& c : cases) {
    messages.clear();
    Configure(c.folders, 0, {}, 0);
    EXPECT_THROW(DiscoverFiles(), Ended);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.text);
  }
}

// A folder met both through a link and on its own path is listed under its own path.
TEST_F(DiscoveryTest, AFolderIsListedUnderThePathWithoutALink) {
  Files({"z/real/p.gif", "z/real/inner/q.gif"});
  ASSERT_EQ(::symlink(QFile::encodeName(root + "/z/real").constData(), QFile::encodeName(root + "/a-link").constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(root + "/z").constData(), QFile::encodeName(root + "/z/real/inner/back").constData()), 0);
  Configure({root}, 1, {}, 0);
  DiscoverFiles();
  EXPECT_EQ(Relative(PictureList()), QStringList({"z/real/p.gif", "z/real/inner/q.gif"}));
  // A link to a folder outside the tree is still followed.
  Files({"../elsewhere/e.gif"});
  ASSERT_EQ(::symlink(QFile::encodeName(box.Home() + "/elsewhere").constData(), QFile::encodeName(root + "/b-link").constData()), 0);
  DiscoverFiles();
  EXPECT_EQ(Relative(PictureList()), QStringList({"z/real/p.gif", "z/real/inner/q.gif", "b-link/e.gif"}));
}

// The system's own trees hold no pictures of the user's: /dev (and /proc, /sys) are never
// searched, also when a link leads there.
TEST_F(DiscoveryTest, TheSystemsOwnTreesAreNeverSearched) {
  QTemporaryDir shm(QStringLiteral("/dev/shm/vp-discovery-XXXXXX"));
  if (!shm.isValid()) GTEST_SKIP() << "no /dev/shm to put a picture under /dev";
  QFile(shm.path() + "/under-dev.gif").open(QIODevice::WriteOnly);
  Files({"mine.gif"});
  ASSERT_EQ(::symlink("/dev", QFile::encodeName(root + "/devices").constData()), 0);
  const struct {
    QStringList folders;
    QStringList found;
  } cases[] = {
      {{root}, {"mine.gif"}},
      {{"/dev", root}, {"mine.gif"}},
  };
  for (const auto& c : cases) {
    Configure(c.folders, 1, {}, 0);
    DiscoverFiles();
    EXPECT_EQ(Relative(PictureList()), c.found) << c.folders.join(", ").toStdString();
  }
}

// The player walks the folders ahead of its load; the load takes those lists only for the same
// folders and only while the walk ahead lasts, so a later run never sees stale ones.
TEST_F(DiscoveryTest, AWalkAheadServesTheLoadOfTheSameFoldersWhileItLasts) {
  vp::core::CurrentSettings().ProgramFolder = box.Home() + "/program/";
  QDir().mkpath(vp::core::CurrentSettings().ProgramFolder);
  vp::core::CurrentSettings().RandomFlag = 1;
  const QString other = box.Home() + "/other";
  box.Write(other + "/o.gif", "x");
  Files({"a.gif"});
  Configure({root}, 0, {}, 0);
  ASSERT_EQ(vp::showdata::SaveRandomShow(), 0);
  auto paths = [](const PathList& list) {
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i) out << list[i];
    return out;
  };
  const QStringList both{root + "/a.gif", root + "/b.gif"}, one{root + "/a.gif"}, elsewhere{other + "/o.gif"};
  const struct { const char* what; QString loadedFolder; bool taken; QStringList first, second; } cases[] = {
      // b.gif goes after the walk ahead has ended
      {"the same folders", root, true, both, one},
      {"other folders at the load", other, true, elsewhere, elsewhere},
      {"a walk ahead nobody took", root, false, one, one},
  };
  for (const auto& c : cases) {
    Files({"b.gif"});
    Configure({root}, 0, {}, 0);
    std::optional<DiscoveryAhead> ahead;
    ahead.emplace();
    ahead->Finish();
    if (!c.taken) ahead.reset();
    QFile::remove(root + "/b.gif");
    Configure({c.loadedFolder}, 0, {}, 0);
    DiscoverFiles();
    EXPECT_EQ(paths(PictureList()), c.first) << c.what;
    DiscoverFiles();  // taken once at most: the next walk is of the folders as they are
    EXPECT_EQ(paths(PictureList()), c.second) << c.what;
  }
  EXPECT_TRUE(messages.empty());
}

// The program walks a saver run's folders from settings it read before loading its own; the
// player's own walk ahead then finds that one waiting and starts none.
TEST_F(DiscoveryTest, AWalkAheadFromSettingsReadEarlyServesTheLoadAndALaterOneStartsNoOther) {
  vp::core::Settings early;
  early.ProgramFolder = box.Home() + "/program/";
  early.RandomFlag = 1;
  QDir().mkpath(early.ProgramFolder);
  vp::core::CurrentSettings().ProgramFolder = early.ProgramFolder;
  vp::core::CurrentSettings().RandomFlag = 0;  // not yet loaded
  Files({"a.gif"});
  Configure({root}, 0, {}, 0);
  ASSERT_EQ(vp::showdata::SaveRandomShow(), 0);
  DiscoveryAhead first(early);
  first.Finish();
  Files({"b.gif"});  // after the first walk: only a walk of its own would find it
  vp::core::CurrentSettings().RandomFlag = 1;
  DiscoveryAhead second;
  second.Finish();
  DiscoverFiles();
  EXPECT_EQ(Relative(PictureList()), QStringList{"a.gif"});
  EXPECT_TRUE(messages.empty());
}

TEST_F(DiscoveryTest, TheWindowStaysLiveWhileTheWalkRuns) {
  Files({"a.gif"});
  Configure({root}, 1, {}, 0);
  bool handled = false;
  QTimer::singleShot(0, [&] { handled = true; });
  DiscoverFiles();
  EXPECT_TRUE(handled);
}

TEST_F(DiscoveryTest, TheBuildingBlocksWorkAlone) {
  Files({"top.gif", "top.wav", "A/s.MID", "A/s.wav", "A/p.gif", "A/B/t.wav"});
  PathList list;
  AddMatches(root, "*.GIF", list);
  EXPECT_EQ(Relative(list), QStringList{"top.gif"});
  list.Clear();
  WalkSubfolders(root + "/", list, AudioFiles);
  EXPECT_EQ(Relative(list), QStringList({"A/s.wav", "A/s.MID", "A/B/t.wav"}));
  list.Clear();
  WalkSubfolders(root + "/", list, PictureFiles);
  EXPECT_EQ(Relative(list), QStringList{"A/p.gif"});
}

}  // namespace
