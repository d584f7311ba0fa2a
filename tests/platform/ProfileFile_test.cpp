#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include "Sandbox.h"
#include "platform/ProfileFile.h"

using namespace vp::platform;

TEST(ProfileFile, ReadsByTheProfileRules) {
  vp::test::Sandbox box;
  const QString path = box.Write("a.ini", "; note\n[Other]\nKey=other\n[Main]\r\n  key = \"quoted\"  \r\nNum= -12x\nEmpty=\n");
  EXPECT_EQ(GetPrivateProfileString("MAIN", "KEY", "d", 255, path), "quoted");
  EXPECT_EQ(GetPrivateProfileString("Main", "Empty", "d", 255, path), "");
  EXPECT_EQ(GetPrivateProfileString("Main", "Missing", "d", 255, path), "d");
  EXPECT_EQ(GetPrivateProfileString("Main", "Key", "", 4, path), "quo");
  EXPECT_EQ(GetPrivateProfileInt("Main", "num", 7, path), -12);
  EXPECT_EQ(GetPrivateProfileInt("Main", "missing", 7, path), 7);
  EXPECT_EQ(GetPrivateProfileInt("Main", "Empty", 7, path), 0);
  EXPECT_EQ(GetPrivateProfileString("Other", "Key", "", 255, path), "other");
}

TEST(ProfileFile, WritesInPlaceOrAtTheEndOfItsSection) {
  vp::test::Sandbox box;
  const QString path = box.Write("b.ini", "[A]\nx=1\n\n[B]\ny=2\n");
  ASSERT_TRUE(WritePrivateProfileString("a", "X", "5", path));
  ASSERT_TRUE(WritePrivateProfileString("A", "z", "6", path));
  ASSERT_TRUE(WritePrivateProfileString("C", "w", "7", path));
  // The lines written end in CRLF; the others keep their own ends.
  EXPECT_EQ(vp::test::Sandbox::Read(path), "[A]\nX=5\r\nz=6\r\n\n[B]\ny=2\n[C]\r\nw=7\r\n");
}

// A save rewrites the lines of the keys it sets and nothing else: whatever the file holds in
// other lines (other programs' keys, notes, other encodings, odd line ends) stays byte for byte.
TEST(ProfileFile, KeepsEveryLineItDoesNotOwnByteForByte) {
  vp::test::Sandbox box;
  const struct {
    const char* what;
    QByteArray before;
    QByteArray after;
  } cases[] = {
      {"a path that is not UTF-8", "[S]\r\nPath=/home/u/caf\xE9\r\nKey= 1\r\n", "[S]\r\nPath=/home/u/caf\xE9\r\nKey= 2\r\n"},
      {"notes in Windows-1252", "; \xABnotes\xBB\r\n[S]\r\nKey=0\r\n", "; \xABnotes\xBB\r\n[S]\r\nKey= 2\r\n"},
      {"line feeds only", "[S]\nA=x\nKey=0\n", "[S]\nA=x\nKey= 2\r\n"},
      {"a lone carriage return", "[S]\rA=x\r\n", "[S]\rA=x\r\nKey= 2\r\n"},
      {"no line end at the end", "[S]\r\nA=x", "[S]\r\nA=x\r\nKey= 2\r\n"},
      {"a byte-order mark", "\xEF\xBB\xBF[S]\r\nKey=0\r\n", "\xEF\xBB\xBF[S]\r\nKey= 2\r\n"},
      {"blanks and other sections", "[T]\r\n  Key = 0 \r\n[S]\r\n\r\n", "[T]\r\n  Key = 0 \r\n[S]\r\nKey= 2\r\n\r\n"},
  };
  for (const auto& c : cases) {
    const QString path = box.Write("keep.ini", c.before);
    ProfileFile f(path);
    f.Load();
    f.SetValue("s", "Key", " 2");
    ASSERT_TRUE(f.Save()) << c.what;
    EXPECT_EQ(vp::test::Sandbox::Read(path), c.after) << c.what;
  }
}

TEST(ProfileFile, TextValuesAreUtf8WhereValidAndPathsTheirBytes) {
  vp::test::Sandbox box;
  const QString path = box.Write("t.ini", "[S]\r\nA=caf\xC3\xA9\r\nB=caf\xE9\r\nC=\"/x/caf\xE9\"\r\n");
  ProfileFile f(path);
  f.Load();
  EXPECT_EQ(f.Value("S", "A"), QString::fromUtf8("café"));
  EXPECT_EQ(f.Value("S", "B"), QString::fromUtf8("café"));
  EXPECT_EQ(f.RawValue("S", "B"), "caf\xE9");
  EXPECT_EQ(f.RawValue("S", "C"), "/x/caf\xE9");
  f.SetRawValue("S", "D", "/y/\xFF");
  ASSERT_TRUE(f.Save());
  EXPECT_TRUE(vp::test::Sandbox::Read(path).endsWith("\r\nD=/y/\xFF\r\n"));
}

// Files far larger than any settings file are kept whole on save; beyond the size a save could
// hold, the file is read for its values but never rewritten.
TEST(ProfileFile, ALargeFileIsKeptWhole) {
  vp::test::Sandbox box;
  QByteArray body = "[S]\r\nKey=0\r\n";
  while (body.size() < 5 * 1024 * 1024) body += "; a note that makes the file large, line after line\r\n";
  body += "Last=the end\r\n";
  const QString path = box.Write("big.ini", body);
  ASSERT_TRUE(WritePrivateProfileString("S", "Key", "1", path));
  QByteArray expected = body;
  expected.replace("Key=0", "Key=1");
  EXPECT_EQ(vp::test::Sandbox::Read(path), expected);
  EXPECT_EQ(GetPrivateProfileString("S", "Last", "", 255, path), "the end");

  const QString huge = box.Write("huge.ini", "[S]\r\nKey=0\r\n");
  ASSERT_EQ(::truncate(QFile::encodeName(huge).constData(), ProfileFile::kMaxBytes + 10), 0);
  EXPECT_EQ(GetPrivateProfileString("S", "Key", "absent", 255, huge), "0");
  EXPECT_FALSE(WritePrivateProfileString("S", "Key", "1", huge));
  EXPECT_EQ(QFileInfo(huge).size(), ProfileFile::kMaxBytes + 10);
  EXPECT_EQ(vp::test::Sandbox::Read(huge).left(12), "[S]\r\nKey=0\r\n");
}

// What stands in place of the file and is no regular file reads as empty at once, and a save
// leaves it there.
TEST(ProfileFile, APipeInPlaceOfTheFileReadsAsEmptyWithoutWaiting) {
  vp::test::Sandbox box;
  const QString path = box.Home() + "/pipe.ini";
  ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  EXPECT_EQ(GetPrivateProfileString("S", "Key", "absent", 255, path), "absent");
  EXPECT_FALSE(WritePrivateProfileString("S", "Key", "1", path));
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The user's way of keeping a settings file as it is: a read-only file is not replaced, by an
// ordinary user or the superuser alike (whom permissions would not stop). The caller is told;
// whether it reports that is its own affair.
TEST(ProfileFile, AFailedWriteKeepsThePreviousFile) {
  vp::test::Sandbox box;
  const QString path = box.Write("keep.ini", "[S]\r\nKey=old\r\n");
  QFile::setPermissions(path, QFile::ReadOwner);
  EXPECT_FALSE(WritePrivateProfileString("S", "Key", "new", path));
  EXPECT_EQ(vp::test::Sandbox::Read(path), "[S]\r\nKey=old\r\n");
  EXPECT_EQ(QFile::permissions(path) & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther), 0);

  // A writable file is replaced and kept private, since it holds the scrambled password.
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
  EXPECT_TRUE(WritePrivateProfileString("S", "Key", "new", path));
  EXPECT_EQ(vp::test::Sandbox::Read(path), "[S]\r\nKey=new\r\n");
  EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther), 0);
}
