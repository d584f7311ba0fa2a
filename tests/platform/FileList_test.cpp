#include <gtest/gtest.h>

#include <algorithm>

#include "Sandbox.h"
#include "platform/FileList.h"

using namespace vp::platform;

TEST(WildcardMatch, IgnoresCase) {
  const struct { const char* name; const char* pattern; bool match; } cases[] = {
      {"Photo.JPG", "*.jpg", true}, {"a.jpg.bak", "*.jpg", false}, {"x.jpeg", "*.jpg", false},
      {"show1.CSS", "*.css", true}, {"ab", "a?", true}, {"a", "a?", false}, {"", "*", true},
      {"aaab", "*a*b", true}, {"abc", "*x*", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

TEST(FileList, ListsFilesAndFoldersApart) {
  vp::test::Sandbox box;
  box.Write("d/b.GIF", "x");
  box.Write("d/a.gif", "x");
  box.Write("d/sub.gif/c.gif", "x");  // a folder whose name matches is not a file
  EXPECT_EQ(ListFiles(box.Home() + "/d", "*.gif"), QStringList({"a.gif", "b.GIF"}));
  EXPECT_EQ(ListSubfolders(box.Home() + "/d"), QStringList({"sub.gif"}));
  EXPECT_TRUE(ListFiles(box.Home() + "/missing", "*").isEmpty());
}

TEST(FileList, FindsTheProgramsOwnFilesWithoutRegardToCase) {
  vp::test::Sandbox box;
  box.Write("p/HOLIDAY.CSS", "x");
  EXPECT_EQ(FindFileNoCase(box.Home() + "/p/", "holiday.css"), box.Home() + "/p/HOLIDAY.CSS");
  EXPECT_EQ(FindFileNoCase(box.Home() + "/p", "new.css"), box.Home() + "/p/new.css");
}

// The stored name of a show is upper-cased, and upper-casing may change a name's length or
// letters; the file is found all the same, and an exact name is preferred where there is one.
TEST(FileList, FindsAFileWhoseUpperCaseFormChangesItsLetters) {
  vp::test::Sandbox box;
  const struct {
    const char* onDisk;
    const char* stored;
  } cases[] = {
      {"straße.css", "STRASSE.CSS"},  // one letter becomes two
      {"ﬁle.css", "FILE.CSS"},        // a ligature becomes two letters
      {"ışık.css", "IŞIK.CSS"},       // dotless i upper-cases to the plain I
      {"Mixed.Css", "MIXED.CSS"},
      {"straße.css", "straße.css"},
  };
  for (const auto& c : cases) {
    const QString folder = box.Home() + "/p" + QString::number(&c - cases);
    box.Write(folder + "/" + QString::fromUtf8(c.onDisk), "x");
    box.Write(folder + "/other.css", "x");
    EXPECT_EQ(FindFileNoCase(folder, QString::fromUtf8(c.stored)), folder + "/" + QString::fromUtf8(c.onDisk)) << c.stored;
  }
  box.Write("both/show.css", "x");
  box.Write("both/SHOW.CSS", "x");
  EXPECT_EQ(FindFileNoCase(box.Home() + "/both", "SHOW.CSS"), box.Home() + "/both/SHOW.CSS");
  EXPECT_EQ(FindFileNoCase(box.Home() + "/both", "show.css"), box.Home() + "/both/show.css");
  EXPECT_EQ(FindFileNoCase(box.Home() + "/both", "STRASSE.CSS"), box.Home() + "/both/STRASSE.CSS");
}

// Listings come in name order without regard to case, the order Qt's own comparison gives, also
// where plain ASCII names meet others and where names differ only in case.
TEST(FileList, ListingIsInNameOrderWithoutRegardToCase) {
  vp::test::Sandbox box;
  const QStringList names = {"b.jpg", "A.jpg",   "a.JPG",    "_x.gif",  "Z9.bmp",  "z10.bmp", "ébène.gif",
                             "Eve.gif", "évier.tif", "Äpfel.pcx", "apfel.pcx", "abc",     "ABCD",    "abc d",
                             "[1].tga", "~end",    "Straße.wmf", "STRASSE.wmf", "0.dib"};
  for (const QString& name : names) box.Write("list/" + name, "x");
  QStringList expected = names;
  std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  });
  QStringList listed;
  for (const auto& e : vp::platform::ReadDirectory(box.Home() + "/list/")) listed << e.name;
  EXPECT_EQ(listed, expected);
}
