#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Sandbox.h"
#include "platform/NativePath.h"

using namespace vp::platform;

namespace {

QString Utf8(const char* text) { return QString::fromUtf8(text); }

// Every byte string names one file: bytes -> text -> bytes gives the same bytes, and text that
// came from valid UTF-8 reads as that text.
TEST(NativePath, EveryByteStringComesBackAsTheSameBytes) {
  const struct {
    QByteArray bytes;
    QString shown;  // what a person reads
  } cases[] = {
      {"/home/u/plain.gif", "/home/u/plain.gif"},
      {"/home/u/caf\xC3\xA9", Utf8("/home/u/café")},               // valid UTF-8
      {"/home/u/caf\xE9", Utf8("/home/u/café")},                   // Latin-1 / Windows-1252 byte
      {"\x80\x9F\xFF", Utf8("€Ÿÿ")},                               // Windows-1252 special range
      {"\xC3", Utf8("Ã")},                                         // cut sequence at the end
      {"\xC3(", Utf8("Ã(")},                                       // cut sequence before ASCII
      {"\xC0\xAF", Utf8("À¯")},                                    // overlong form of "/"
      {"\xED\xA0\x80", Utf8("í\u00A0€")},                          // a surrogate written as UTF-8
      {"\xF0\x9F\x8E\x89 party", Utf8("🎉 party")},                // outside the basic plane
      {"\xF4\x90\x80\x80", Utf8("ô\u0090€€")},                     // beyond U+10FFFF
      {"mixed \xC3\xA9 and \xE9", Utf8("mixed é and é")},
  };
  for (const auto& c : cases) {
    const QString path = PathFromNative(c.bytes);
    EXPECT_EQ(NativePath(path), c.bytes) << c.bytes.toHex().constData();
    EXPECT_EQ(DisplayPath(path), c.shown) << c.bytes.toHex().constData();
  }
  EXPECT_EQ(PathFromNative("/home/u/caf\xC3\xA9"), Utf8("/home/u/café"));
  EXPECT_EQ(NativePath(Utf8("/home/u/café")), QByteArray("/home/u/caf\xC3\xA9"));
}

TEST(NativePath, TextIsUtf8WhereValidOtherwiseWindows1252) {
  EXPECT_EQ(DecodeText("caf\xC3\xA9"), Utf8("café"));
  EXPECT_EQ(DecodeText("caf\xE9 \x80"), Utf8("café €"));
  EXPECT_EQ(DecodeText("\xC3\xA9\xE9"), Utf8("Ã©é"));  // one invalid byte: the whole text is 1252
}

// A name that is not UTF-8 names the file it was read as: it can be found, opened and removed.
TEST(NativePath, FilesWithAnyBytesInTheirNamesOpen) {
  vp::test::Sandbox box;
  const QByteArray folder = QFile::encodeName(box.Home()) + "/caf\xE9";
  ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
  const QByteArray file = folder + "/\xFFpicture.gif";
  const int fd = ::open(file.constData(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "GIF89a", 6), 6);
  ::close(fd);

  const QString path = PathFromNative(file);
  EXPECT_TRUE(IsFolder(FolderOfPath(path)));
  EXPECT_TRUE(IsRegularFile(path));
  QFile in;
  ASSERT_TRUE(OpenRegularFile(in, path));
  EXPECT_EQ(in.readAll(), "GIF89a");
  in.close();
  EXPECT_TRUE(MakeFolders(PathFromNative(folder + "/new\xE9/deeper")));
  EXPECT_TRUE(IsFolder(PathFromNative(folder + "/new\xE9/deeper")));
  EXPECT_TRUE(RemoveFile(path));
  EXPECT_FALSE(PathExists(path));
}

TEST(NativePath, OnlyRegularFilesOpenAsFilesAndNothingWaits) {
  vp::test::Sandbox box;
  const QString fifo = box.Home() + "/pipe";
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QFile file;
  EXPECT_FALSE(OpenRegularFile(file, fifo));  // returns at once although no one writes
  EXPECT_EQ(errno, EINVAL);
  EXPECT_FALSE(OpenRegularFile(file, box.Home()));
  EXPECT_EQ(errno, EISDIR);
  EXPECT_FALSE(OpenRegularFile(file, box.Home() + "/missing"));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_FALSE(OpenForAppending(file, fifo));
}

TEST(NativePath, PathsJoinWithOneSeparator) {
  const struct {
    const char* folder;
    const char* name;
    const char* joined;
  } cases[] = {
      {"/pics2", "purple.gif", "/pics2/purple.gif"},
      {"/pics2/", "purple.gif", "/pics2/purple.gif"},
      {"/", "etc", "/etc"},
      {"", "etc", "/etc"},  // the root stored without its final "/"
  };
  for (const auto& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined) << c.folder;
  EXPECT_EQ(FolderOfPath("/a/b.css"), "/a");
  EXPECT_EQ(FolderOfPath("/b.css"), "/");
  EXPECT_EQ(FolderOfPath("b.css"), ".");
}

}  // namespace
