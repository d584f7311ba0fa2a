// The drive, folder and file lists on the offscreen platform, over folders made for each test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <unistd.h>

#include "OrdinaryUser.h"
#include "QtPrinters.h"
#include "Sandbox.h"
#include "Waits.h"
#include "controls/browse/DirListBox.h"
#include "controls/browse/DriveListBox.h"
#include "controls/browse/Drives.h"
#include "controls/browse/FileListBox.h"
#include "platform/NativePath.h"

using namespace vp::controls;

namespace {

// WaitListed divides this by 1000.0, which gives a limit of 20 seconds.
constexpr int kListDeadlineMs = 20000;

// The parent folders are made first, because O_CREAT creates only the file itself. Without O_TRUNC
// a file that already exists keeps its contents.
void Touch(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  ::close(::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0644));
}

// Serves both list kinds, as it needs only Path, Filling and ListCount. On a timeout the message
// also gives the entries listed so far, which tells a slow listing from one that never began.
template <typename Box>
::testing::AssertionResult WaitListed(Box& box) {
  const ::testing::AssertionResult filled = vp::test::WaitFor("the list of " + box.Path().toStdString() + " filled",
                                                               kListDeadlineMs / 1000.0, [&] { return !box.Filling(); });
  if (filled) return filled;
  return ::testing::AssertionFailure() << filled.message() << " (" << box.ListCount() << " entries so far)";
}

// Copies the rows in list order, so one comparison checks both the contents and their order.
QStringList Entries(const FileListBox& box) {
  QStringList out;
  for (int i = 0; i < box.ListCount(); ++i) out << box.List(i);
  return out;
}

QStringList Entries(const DirListBox& box) {
  QStringList out;
  for (int i = 0; i < box.ListCount(); ++i) out << box.List(i);
  return out;
}

// The test framework builds this fixture anew for each test, so each has its own sandbox. Folder
// makes any missing parents too and returns the full path.
class BrowseTest : public ::testing::Test {
 protected:
  QString Folder(const QString& relative) {
    const QString path = sandbox.Home() + "/" + relative;
    QDir().mkpath(path);
    return path;
  }
  vp::test::Sandbox sandbox;
};

}  // namespace

TEST(Pattern, MatchesAnyWildcardWithoutRegardToCase) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  };
  // A pattern has to cover the whole name: "*.jpg" does not take "beach.jpeg", nor "*.mid"
  // "song.midi". Blanks around a part are ignored, and a pattern that is empty or holds only
  // semicolons matches nothing.
  const Case cases[] = {
      {"Beach.JPG", "*.gif;*.jpg;*.bmp", true},
      {"beach.jpeg", "*.gif;*.jpg;*.bmp", false},
      {"x.Gif", "*.gif;*.jpg", true},
      {"song.MID", " *.wav ; *.mid ", true},
      {"song.midi", "*.wav;*.mid", false},
      {"noext", "*.gif;*.jpg", false},
      {"a.b", "*.*", true},
      {"a.gif", "", false},
      {"a.gif", ";;", false},
      {"photo1.tga", "photo?.tga", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileListBox::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " / " << c.pattern;
}

TEST(Drives, AFolderLiesOnTheLongestDriveAboveItOnWholeNames) {
  const QStringList drives{"/", "/home/u", "/media/u/USB", "/mnt/data"};
  struct Case {
    const char* folder;
    const char* drive;
  };
  // "/home/user2/x" begins with the letters of "/home/u" but not with that whole folder name, so
  // it falls to "/". "/home/u/../v" means "/home/v", which also lies outside "/home/u".
  const Case cases[] = {
      {"/home/u/Pictures/2021", "/home/u"}, {"/home/u", "/home/u"},
      {"/home/user2/x", "/"},               {"/media/u/USB/DCIM", "/media/u/USB"},
      {"/mnt/database", "/"},               {"/", "/"},
      {"/home/u/../v", "/"},
  };
  for (const Case& c : cases) EXPECT_EQ(DriveOf(c.folder, drives), c.drive) << c.folder;
}

TEST(Drives, PathsAreCleanedAndKeepTheirCase) {
  struct Case {
    const char* path;
    const char* base;
    const char* clean;
  };
  // The base counts only for relative paths: "../Up" from "/Base/In" climbs to "/Base" and gives
  // "/Base/Up". A trailing slash goes, except for the root, which is nothing but a slash.
  const Case cases[] = {
      {"/A/b/", "", "/A/b"},       {"//A//Bc", "", "/A/Bc"}, {"/", "", "/"},
      {"Sub", "/Base", "/Base/Sub"}, {"../Up", "/Base/In", "/Base/Up"}, {"/a/./B/..", "", "/a"},
  };
  for (const Case& c : cases) EXPECT_EQ(CleanFolder(c.path, c.base), c.clean) << c.path;
  EXPECT_EQ(ParentFolder("/a/B"), "/a");
  EXPECT_EQ(ParentFolder("/a"), "/");
  // The root is its own parent, so code that climbs has to stop there rather than wait for an
  // empty path.
  EXPECT_EQ(ParentFolder("/"), "/");
  // The root already ends in a slash; a plain join would give "//x".
  EXPECT_EQ(vp::platform::JoinPath("/", "x"), "/x");
  EXPECT_EQ(vp::platform::JoinPath("/a", "x"), "/a/x");
}

TEST_F(BrowseTest, DrivesBeginWithTheRootAndTheHomeFolder) {
  QStringList drives = AvailableDrives();
  // The lines below index entries 0 and 1, so a shorter list has to end the test here.
  ASSERT_GE(drives.size(), 2);
  EXPECT_EQ(drives[0], "/");
  EXPECT_EQ(drives[1], sandbox.Home());
  // removeDuplicates returns how many entries it took out, so 0 means that all were distinct. It
  // changes the list, hence its place at the end.
  EXPECT_EQ(drives.removeDuplicates(), 0);
}

TEST_F(BrowseTest, DriveListChoosesTheDriveOfAFolderQuietlyAndSignalsTheUsersChoice) {
  DriveListBox drive;
  QSignalSpy changes(&drive, &DriveListBox::Change);
  // SetDrive takes any folder, not just a drive, and settles on the drive that the folder lies on.
  drive.SetDrive(Folder("Pictures/Holiday"));
  EXPECT_EQ(drive.Drive(), sandbox.Home());
  drive.SetDrive("/usr/share");
  EXPECT_EQ(drive.Drive(), "/");
  EXPECT_EQ(changes.count(), 0) << "choosing a drive by code is not the user's change";
  drive.show();
  // The list stands on "/", its first entry, so Down reaches another drive. This is the user's
  // choice and raises the first Change.
  QTest::keyClick(&drive, Qt::Key_Down);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_NE(drive.Drive(), "/");
}

TEST_F(BrowseTest, FileListShowsTheMatchingFilesInNameOrderWithoutHiddenFilesOrFolders) {
  const QString folder = Folder("Mixed Case/Pics");
  for (const char* name : {"b.JPG", "A.gif", "c.Bmp", "notes.txt", ".hidden.jpg", "d.jpeg", "e.wav"})
    Touch(folder + "/" + name);
  // A folder whose name fits the pattern must still be left out, so the name alone cannot decide.
  Folder("Mixed Case/Pics/folder.jpg");
  FileListBox files;
  files.SetPattern("*.gif;*.jpg;*.bmp");
  QSignalSpy paths(&files, &FileListBox::PathChange);
  files.SetPath(folder);
  EXPECT_EQ(paths.count(), 1);
  ASSERT_TRUE(WaitListed(files));
  EXPECT_EQ(Entries(files), QStringList({"A.gif", "b.JPG", "c.Bmp"}));
  EXPECT_EQ(files.Path(), folder) << "the folder keeps its case";

  // A new pattern lists the same folder again without another SetPath, so the test has to wait
  // once more.
  files.SetPattern("*.wav;*.mid");
  ASSERT_TRUE(WaitListed(files));
  EXPECT_EQ(Entries(files), QStringList({"e.wav"}));
}

TEST_F(BrowseTest, FileSelectionIsEmptyUntilChosenAndClearedByANewFolder) {
  const QString one = Folder("one"), two = Folder("two");
  for (const char* name : {"x.gif", "y.gif", "z.gif"}) Touch(one + "/" + name);
  Touch(two + "/w.gif");
  FileListBox files;
  files.SetPattern("*.gif");
  files.SetPath(one);
  ASSERT_TRUE(WaitListed(files));
  EXPECT_EQ(files.ListIndex(), -1);
  EXPECT_EQ(files.FileName(), "");
  QSignalSpy clicks(&files, &FileListBox::Click);
  // Unlike SetDrive, choosing a row by code does raise the signal.
  files.SetListIndex(1);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(files.FileName(), "y.gif");

  files.show();
  files.setFocus();
  // Down moves from row 1 to row 2, from "y.gif" to "z.gif".
  QTest::keyClick(&files, Qt::Key_Down);
  EXPECT_EQ(files.FileName(), "z.gif");
  EXPECT_EQ(clicks.count(), 2) << "moving the selection with the keys is a click";

  files.SetPath(two);
  // Checked before the wait, because the old name has to go at once and not when the new listing
  // ends. The check after the wait shows that the listing selects nothing by itself.
  EXPECT_EQ(files.FileName(), "");
  ASSERT_TRUE(WaitListed(files));
  EXPECT_EQ(files.FileName(), "");
  EXPECT_EQ(Entries(files), QStringList({"w.gif"}));
}

TEST_F(BrowseTest, ExtendedSelectionGivesTheChosenNamesInListOrder) {
  const QString folder = Folder("many");
  for (const char* name : {"1.gif", "2.gif", "3.gif", "4.gif"}) Touch(folder + "/" + name);
  FileListBox files;
  files.SetMultiSelect(true);
  files.SetPattern("*.gif");
  files.SetPath(folder);
  ASSERT_TRUE(WaitListed(files));
  files.show();
  // Row 3 is chosen first and the Ctrl click then adds row 1. The order of choice is "4.gif",
  // "2.gif", so the expected names prove that list order is used.
  files.SetListIndex(3);
  // visualRect gives viewport coordinates, so the click below goes to the viewport and not to the
  // list widget.
  const QRect second = files.visualRect(files.model()->index(1, 0));
  QTest::mouseClick(files.viewport(), Qt::LeftButton, Qt::ControlModifier, second.center());
  EXPECT_EQ(files.SelectedNames(), QStringList({"2.gif", "4.gif"}));
  EXPECT_EQ(files.FileName(), "2.gif") << "the last one clicked";
}

TEST_F(BrowseTest, AFolderThatCannotBeReadListsNothingAndEndsItsListing) {
  FileListBox files;
  files.SetPattern("*.gif");
  QSignalSpy filled(&files, &FileListBox::Filled);
  files.SetPath(sandbox.Home() + "/not there");
  ASSERT_TRUE(WaitListed(files));
  EXPECT_EQ(files.ListCount(), 0);
  // The end is signalled even when nothing could be read; code waiting for Filled would otherwise
  // wait forever.
  EXPECT_EQ(filled.count(), 1);
}

TEST_F(BrowseTest, ABigFolderIsListedWithoutHoldingTheEventLoop) {
  const QString folder = Folder("big");
  constexpr int kFiles = 30000;
  // Five padded digits make name order the same as number order, so the last of 30000 files is
  // "p29999.jpg".
  for (int i = 0; i < kFiles; ++i) Touch(QString("%1/p%2.jpg").arg(folder).arg(i, 5, 10, QChar('0')));
  FileListBox files;
  files.resize(200, 300);
  files.show();
  files.SetPattern("*.jpg");
  int turns = 0;
  QTimer heartbeat;
  QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++turns; });
  // A timer of 0 ms fires whenever the event loop gets a turn, so the count stays at 0 if the
  // listing blocks the loop.
  heartbeat.start(0);
  files.SetPath(folder);
  EXPECT_EQ(files.ListCount(), 0) << "setting the folder returns before the listing";
  EXPECT_TRUE(files.Filling());
  ASSERT_TRUE(WaitListed(files));
  EXPECT_EQ(files.ListCount(), kFiles);
  EXPECT_GT(turns, 0) << "the event loop ran while the folder was listed";
  EXPECT_EQ(files.List(kFiles - 1), "p29999.jpg");
}

TEST_F(BrowseTest, AnotherFolderChosenDuringAListingWins) {
  const QString slow = Folder("slow"), quick = Folder("quick");
  for (int i = 0; i < 5000; ++i) Touch(QString("%1/s%2.gif").arg(slow).arg(i));
  Touch(quick + "/only.gif");
  FileListBox files;
  files.SetPattern("*.gif");
  files.SetPath(slow);
  // No event runs between the two calls, so the second folder is chosen right after the first
  // listing was asked for.
  files.SetPath(quick);
  ASSERT_TRUE(WaitListed(files));
  // One more turn of the event loop lets late results of the slow folder arrive, if there are any;
  // they must not be added.
  QTest::qWait(0);
  EXPECT_EQ(Entries(files), QStringList({"only.gif"}));
}

TEST_F(BrowseTest, FolderListShowsAncestorsThenSubfoldersAndOpensOnlyReadableFolders) {
  const QString base = Folder("Tree");
  for (const char* name : {"beta", "Alpha", ".secret", "gamma"}) Folder("Tree/" + QString(name));
  Touch(base + "/file.gif");
  DirListBox dirs;
  QSignalSpy changes(&dirs, &DirListBox::Change);
  ASSERT_TRUE(dirs.SetPath(base));
  EXPECT_EQ(changes.count(), 1);
  ASSERT_TRUE(WaitListed(dirs));
  QStringList expected{"/"};
  QString path;
  // Adds one part at a time: "/a/b" would give "/a" and then "/a/b" after the root. The current
  // folder is therefore the last of the ancestor rows.
  for (const QString& part : base.split('/', Qt::SkipEmptyParts)) expected << (path += "/" + part);
  for (const char* name : {"Alpha", "beta", "gamma"}) expected << base + "/" + name;
  EXPECT_EQ(Entries(dirs), expected);
  EXPECT_EQ(dirs.SelectedFolder(), base) << "the current folder is the one highlighted";

  ASSERT_TRUE(dirs.SetPath("Alpha")) << "a relative path opens from the current folder";
  EXPECT_EQ(dirs.Path(), base + "/Alpha");
  EXPECT_EQ(changes.count(), 2);
  // The trailing slash is cleaned away before the comparison, so this succeeds without a second
  // Change.
  EXPECT_TRUE(dirs.SetPath(base + "/Alpha/"));
  EXPECT_EQ(changes.count(), 2) << "the same folder again is no change";

  // A refused folder has to leave both the path and the count of changes as they were.
  const struct {
    QString folder;
    const char* why;
  } refused[] = {{base + "/missing", "a folder that is not there"}, {base + "/file.gif", "a file"}};
  for (const auto& r : refused) {
    EXPECT_FALSE(dirs.SetPath(r.folder)) << r.why;
    EXPECT_EQ(dirs.Path(), base + "/Alpha") << r.why;
  }
  EXPECT_EQ(changes.count(), 2);
}

TEST_F(BrowseTest, AClickSelectsAFolderWithoutOpeningItAndADoubleClickOrEnterOpensIt) {
  const QString base = Folder("Clicks");
  Folder("Clicks/Inner");
  Folder("Clicks/Inner/Deeper");
  DirListBox dirs;
  dirs.resize(200, 300);
  dirs.show();
  ASSERT_TRUE(dirs.SetPath(base));
  ASSERT_TRUE(WaitListed(dirs));
  // Subfolders follow the ancestors and "Inner" is the only one, so it is the last row.
  const int inner = dirs.ListCount() - 1;
  // The spies start after the first SetPath, so that its Change is not counted.
  QSignalSpy clicks(&dirs, &DirListBox::Click), changes(&dirs, &DirListBox::Change);
  dirs.SetListIndex(inner);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_EQ(dirs.Path(), base);
  EXPECT_EQ(dirs.SelectedFolder(), base + "/Inner");

  const QRect row = dirs.visualRect(dirs.model()->index(inner, 0));
  // A person's double click: a click, then the second press that makes it double.
  QTest::mouseClick(dirs.viewport(), Qt::LeftButton, {}, row.center());
  QTest::mouseDClick(dirs.viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(dirs.Path(), base + "/Inner");
  EXPECT_EQ(changes.count(), 1);
  ASSERT_TRUE(WaitListed(dirs));
  // The list now belongs to "Inner", whose only subfolder "Deeper" is again the last row.
  dirs.SetListIndex(dirs.ListCount() - 1);
  dirs.setFocus();
  QTest::keyClick(&dirs, Qt::Key_Return);
  EXPECT_EQ(dirs.Path(), base + "/Inner/Deeper");
}

TEST_F(BrowseTest, AGoneFolderOpensItsNearestReadableAncestor) {
  const QString base = Folder("Kept");
  DirListBox dirs;
  // Neither "gone" nor "too" exists, so the climb passes two levels and stops at "Kept".
  dirs.SetPathOrNearest(base + "/gone/too");
  EXPECT_EQ(dirs.Path(), base);
}

TEST_F(BrowseTest, LinkLoopsAndNamesThatAreNotUtf8NeitherHangNorBreakTheLists) {
  const QString base = Folder("Odd");
  // The link points to the folder it lies in, so a path may repeat "/loop" and still open.
  ASSERT_EQ(::symlink(QFile::encodeName(base).constData(), QFile::encodeName(base + "/loop").constData()), 0);
  // Neither name is valid UTF-8: 0xE9 starts a sequence that has no further bytes here, and 0xFF
  // does not occur in UTF-8. They are built as bytes and made with system calls to keep them
  // exactly so.
  const QByteArray badFolder = QFile::encodeName(base) + "/caf\xe9";
  const QByteArray badFile = QFile::encodeName(base) + "/pic\xff.gif";
  ASSERT_EQ(::mkdir(badFolder.constData(), 0755), 0);
  ::close(::open(badFile.constData(), O_CREAT | O_WRONLY, 0644));
  // The sandbox's clean-up goes by names it can spell; these it could not remove.
  struct RawNames {
    QByteArray folder, file;
    ~RawNames() {
      ::unlink(file.constData());
      ::rmdir(folder.constData());
    }
  } cleanUp{badFolder, badFile};
  DirListBox dirs;
  ASSERT_TRUE(dirs.SetPath(base + "/loop/loop/loop"));
  ASSERT_TRUE(WaitListed(dirs));
  EXPECT_TRUE(Entries(dirs).contains(base + "/loop/loop/loop/loop"));
  ASSERT_TRUE(dirs.SetPath(base));
  ASSERT_TRUE(WaitListed(dirs));
  // Takes away one row for each part of the base path and one for the root. With three parts and 6
  // rows, 6 - 3 - 1 leaves the 2 subfolders.
  EXPECT_EQ(dirs.ListCount() - int(base.split('/', Qt::SkipEmptyParts).size()) - 1, 2) << "the link and the odd name";
  // ListCount is read on each turn, because a folder that opens changes the list during the loop.
  for (int i = 0; i < dirs.ListCount(); ++i) dirs.SetPath(dirs.List(i));  // opening either may fail; nothing breaks

  FileListBox files;
  files.SetPattern("*.gif");
  files.SetPath(base);
  ASSERT_TRUE(WaitListed(files));
  EXPECT_EQ(files.ListCount(), 1);
  // Only the readable start is compared, which leaves open how the odd byte is shown.
  EXPECT_TRUE(files.List(0).startsWith("pic"));
}

TEST_F(BrowseTest, AFolderClosedToUsIsNotReadyAndListsNothing) {
  // Permissions do not keep the superuser out, so the closed folder would still open. The test
  // then runs again as an ordinary user, and this run passes on that result.
  if (vp::test::RunningAsSuperuser()) {
    const vp::test::OrdinaryUserRun run = vp::test::RunCurrentTestAsOrdinaryUser();
    EXPECT_TRUE(run.passed) << run.output.toStdString();
    return;
  }
  const QString closed = Folder("Closed");
  Touch(closed + "/inside.gif");
  Folder("Closed/Sub");
  // The contents are made before this line, since nothing can be created inside once all
  // permissions are gone.
  ASSERT_TRUE(QFile::setPermissions(closed, QFileDevice::Permissions()));
  // Gives access back when the test ends, also when an ASSERT returns early, so the folder can be
  // removed afterwards.
  struct Reopen {
    QString folder;
    ~Reopen() { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
  } reopen{closed};
  EXPECT_FALSE(IsReadableFolder(closed));
  DirListBox dirs;
  // A readable folder is opened first, so the refusal below has a known path to leave in place.
  ASSERT_TRUE(dirs.SetPath(sandbox.Home()));
  EXPECT_FALSE(dirs.SetPath(closed));
  EXPECT_EQ(dirs.Path(), sandbox.Home());
  FileListBox files;
  files.SetPattern("*.gif");
  files.SetPath(closed);
  ASSERT_TRUE(WaitListed(files));
  EXPECT_EQ(files.ListCount(), 0);
}
