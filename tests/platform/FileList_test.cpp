#include <gtest/gtest.h>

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
