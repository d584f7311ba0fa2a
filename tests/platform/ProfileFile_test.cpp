#include <QFile>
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
  EXPECT_EQ(vp::test::Sandbox::Read(path), "[A]\r\nX=5\r\nz=6\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=7\r\n");
}

TEST(ProfileFile, AFailedWriteKeepsThePreviousFile) {
  vp::test::Sandbox box;
  // The target's folder is a file, so no temporary file can be made beside it.
  box.Write("blocker", "x");
  EXPECT_FALSE(WriteFileAtomically(box.Home() + "/blocker/s.ini", "new", true));
  const QString path = box.Write("keep.ini", "old");
  QFile::setPermissions(path, QFile::ReadOwner);
  EXPECT_TRUE(WriteFileAtomically(path, "new", true));
  EXPECT_EQ(vp::test::Sandbox::Read(path), "new");
  EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup | QFile::WriteOther), 0);
}
