/*
 * Checks that replacing a file is all or nothing. After a failed WriteFileAtomically the tests
 * compare the old content, the reported errno and the folder's listing; after a good one they
 * compare content, mode and link. Faults come in two ways: FakeCalls swaps the table of system
 * calls the writer goes through, and FullDisk makes real writes fail. The table is set for the
 * whole program, so a FakeCalls object must end before the next one starts.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FullDisk.h"
#include "Sandbox.h"
#include "platform/AtomicFile.h"

using namespace vp::platform;

namespace {

// Puts fake system calls in place for one scope.
class FakeCalls {
 public:
  // The table begins as a copy of the system's calls, so a test replaces just the step it wants to
  // fail and the others still work on the disk. Tests change it through calls() after its address
  // was handed over, so it has to stay in place as long as files are written.
  FakeCalls() : calls_(SystemFileWriteCalls()) { SetFileWriteCalls(&calls_); }
  ~FakeCalls() { SetFileWriteCalls(nullptr); }
  FileWriteCalls& calls() { return calls_; }

 private:
  FileWriteCalls calls_;
};

// A call that fails with `error` and does nothing else.
template <typename R, typename... Args>
std::function<R(Args...)> Failing(int error) {
  return [error](Args...) -> R {
    errno = error;
    return R(-1);
  };
}

mode_t Mode(const QString& path) {
  // Zeroed because the result of stat is not checked: a missing file gives mode 0, not a random
  // value.
  struct stat st{};
  ::stat(QFile::encodeName(path).constData(), &st);
  // Drops the file-type bits: 0100644 of a regular file becomes 0644.
  return st.st_mode & 07777;
}

class AtomicFileTest : public ::testing::Test {
 protected:
  QString Folder() const { return box.Home() + "/f"; }
  // Hidden is needed to see a leftover temporary file whose name starts with a dot.
  QStringList Entries() const { return QDir(Folder()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
  vp::test::Sandbox box;
};

TEST_F(AtomicFileTest, AnyFailedStepKeepsThePreviousFileAndLeavesNothingBehind) {
  const QString path = box.Write(Folder() + "/s.ini", "the previous content\r\n");
  struct Case {
    const char* step;
    std::function<void(FileWriteCalls&)> fault;
    // The errno the caller must get. A write that returns 0 sets none, so the ENOSPC expected
    // there has to come from WriteFileAtomically itself.
    int error;
  };
  const Case cases[] = {
      {"first write: disk full", [](FileWriteCalls& c) { c.write = Failing<ssize_t, int, const void*, std::size_t>(ENOSPC); }, ENOSPC},
      {"a write that makes no progress",
       [](FileWriteCalls& c) { c.write = [](int, const void*, std::size_t) -> ssize_t { return 0; }; }, ENOSPC},
      {"second write: quota",
       [](FileWriteCalls& c) {
         // The counter lives in the stored lambda. The first call really writes 4 of the 100
         // bytes, so the failure meets a temporary file that is already partly filled.
         c.write = [n = 0](int fd, const void* data, std::size_t size) mutable -> ssize_t {
           if (n++ == 0) return ::write(fd, data, size < 4 ? size : 4);
           errno = EDQUOT;
           return -1;
         };
       },
       EDQUOT},
      {"sync: device error", [](FileWriteCalls& c) { c.sync = Failing<int, int>(EIO); }, EIO},
      {"close: a network file system's late error",
       [](FileWriteCalls& c) {
         // The descriptor is really closed, or each run would leak one. errno is set after that,
         // since close may change it.
         c.close = [](int fd) {
           ::close(fd);
           errno = EIO;
           return -1;
         };
       },
       EIO},
      {"rename", [](FileWriteCalls& c) { c.rename = Failing<int, const char*, const char*>(EXDEV); }, EXDEV},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    // A new table for each case, so the faults do not add up. The file is shared by the cases: one
    // that damaged it would fail the later ones too.
    FakeCalls fake;
    c.fault(fake.calls());
    int error = 0;
    EXPECT_FALSE(WriteFileAtomically(path, QByteArray(100, 'n'), true, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(vp::test::Sandbox::Read(path), "the previous content\r\n");
    EXPECT_EQ(Entries(), QStringList{"s.ini"});  // no temporary file is left
  }
}

TEST_F(AtomicFileTest, ShortWritesGoOnWhereTheyStopped) {
  const QString path = box.Write(Folder() + "/s.ini", "old");
  FakeCalls fake;
  // An interrupted call has to be repeated, not reported. After it the 46 bytes need at least 16
  // calls of up to 3 bytes, and starting over after a short write would garble the content.
  fake.calls().write = [interrupted = false](int fd, const void* data, std::size_t size) mutable -> ssize_t {
    if (!interrupted) {
      interrupted = true;
      errno = EINTR;
      return -1;
    }
    return ::write(fd, data, size < 3 ? size : 3);
  };
  const QByteArray data = "a longer content written three bytes at a time";
  EXPECT_TRUE(WriteFileAtomically(path, data, false));
  EXPECT_EQ(vp::test::Sandbox::Read(path), data);
}

// A real full disk: the file-size limit makes the write of the temporary file fail, also for a
// content small enough to sit in a write buffer until the file is closed.
TEST_F(AtomicFileTest, AFullDiskKeepsThePreviousFile) {
  const QString path = box.Write(Folder() + "/s.ini", "Path=/home/u/pictures\r\n");
  int error = 0;
  // Starts as true so that only the call's own result can satisfy the check, which runs once the
  // limit is lifted.
  bool written = true;
  {
    vp::test::FullDisk full;
    written = WriteFileAtomically(path, QByteArray(600, 'x'), true, &error);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(vp::test::Sandbox::Read(path), "Path=/home/u/pictures\r\n");
  EXPECT_EQ(Entries(), QStringList{"s.ini"});
}

TEST_F(AtomicFileTest, WhatIsNoWritableRegularFileIsLeftAlone) {
  const QString locked = box.Write(Folder() + "/locked.ini", "old");
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup);
  const QString pipe = Folder() + "/pipe.ini";
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  QDir().mkpath(Folder() + "/folder.ini");
  // A regular file where the last case needs a folder.
  box.Write("blocker", "x");
  const struct {
    QString path;
    int error;
  } cases[] = {
      {locked, EACCES},                            // write-protected, also for the superuser
      {pipe, EINVAL},                              // not replaced by a file, and nothing waits
      {Folder() + "/folder.ini", EISDIR},
      {box.Home() + "/blocker/s.ini", ENOTDIR},    // no folder to put it in
  };
  for (const auto& c : cases) {
    int error = 0;
    EXPECT_FALSE(WriteFileAtomically(c.path, "new", true, &error)) << c.path.toStdString();
    EXPECT_EQ(error, c.error) << c.path.toStdString();
  }
  EXPECT_EQ(vp::test::Sandbox::Read(locked), "old");
  EXPECT_EQ(Mode(locked), 0440u);
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &st), 0);
  // A rename would replace the pipe without any error, so its type is checked again.
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(AtomicFileTest, AReplacementKeepsModeAndLinkAndHidesTheSecret) {
  const QString shared = box.Write(Folder() + "/show.css", "old");
  QFile::setPermissions(shared, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  ASSERT_TRUE(WriteFileAtomically(shared, "new", false));
  EXPECT_EQ(Mode(shared), 0644u);

  const QString secret = box.Write(Folder() + "/s.ini", "old");
  // Mode 0604 goes in; with the secret flag the read bit for others must be gone, leaving 0600.
  QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  ASSERT_TRUE(WriteFileAtomically(secret, "new", true));
  EXPECT_EQ(Mode(secret), 0600u);
  EXPECT_EQ(vp::test::Sandbox::Read(secret), "new");

  // A settings file kept elsewhere and linked into place stays linked: its target is replaced.
  const QString target = box.Write("dotfiles/s.ini", "old");
  const QString link = Folder() + "/linked.ini";
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
  ASSERT_TRUE(WriteFileAtomically(link, "new", true));
  // Renaming onto the link itself would leave a regular file here, and the target would read as
  // empty.
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
  EXPECT_EQ(vp::test::Sandbox::Read(target), "new");
}

}  // namespace
