// The clean-up of the test runs' temporary files in the program folder.
#include <QDir>

#include "ShowDataFixture.h"
#include "showdata/TempFiles.h"

namespace vp::test {
namespace {

class TempFilesTest : public ShowDataTest {
 protected:
  // Every entry of the program folder with its content ("<dir>" for a folder).
  std::map<QString, QByteArray> FolderContents() const {
    // A map sorts by name, so comparisons do not depend on the order in which the folder is
    // listed. Names keep their case, which lets the cases below check it.
    std::map<QString, QByteArray> out;
    for (const QFileInfo& f : QDir(Folder()).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
      out[f.fileName()] = f.isDir() ? QByteArray("<dir>") : Sandbox::Read(f.filePath());
    return out;
  }
};

TEST_F(TempFilesTest, PreviewFilesGoAndASetAsideRandomShowGoesBackIntoPlace) {
  struct Case {
    const char* what;
    std::map<QString, QByteArray> before;
    std::map<QString, QByteArray> after;
  };
  // Files called zxz.css and zxz2.css are removed whatever their case, while zxz.rss is moved over
  // vuemonts.rss. With "accepted" in Zxz.Rss and "tested" in VUEMONTS.RSS, one file remains:
  // VUEMONTS.RSS holding "accepted".
  const Case cases[] = {
      {"nothing to clear", {{"HOLIDAY.CSS", "show"}}, {{"HOLIDAY.CSS", "show"}}},
      {"the preview's files, in any case",
       {{"zxz.css", "one"}, {"ZXZ2.CSS", "all"}, {"tdz.css", "test"}, {"beach.css", "show"}},
       {{"tdz.css", "test"}, {"beach.css", "show"}}},
      {"a set-aside random show replaces the one its test wrote",
       {{"zxz.rss", "accepted"}, {"vuemonts.rss", "tested"}},
       {{"vuemonts.rss", "accepted"}}},
      {"it goes back under the accepted file's own name",
       {{"Zxz.Rss", "accepted"}, {"VUEMONTS.RSS", "tested"}},
       {{"VUEMONTS.RSS", "accepted"}}},
      {"also when the test's file is gone", {{"ZXZ.RSS", "accepted"}}, {{"vuemonts.rss", "accepted"}}},
  };
  for (const Case& c : cases) {
    // The cases share one folder, so what the previous one left is removed first; otherwise it
    // would show up in this comparison.
    for (const auto& [name, content] : FolderContents()) QFile::remove(Folder() + name);
    for (const auto& [name, content] : c.before) WriteProgramFile(name, content);
    showdata::DeleteTempFiles();
    EXPECT_EQ(FolderContents(), c.after) << c.what;
  }
}

TEST_F(TempFilesTest, ASetAsideShowThatCannotGoBackIsKept) {
  // A folder where the random show belongs: the set-aside file cannot replace it.
  QDir().mkpath(Folder() + "vuemonts.rss");
  WriteProgramFile("zxz.rss", "accepted");
  WriteProgramFile("zxz.css", "one");
  // Called directly first, because DeleteTempFiles gives no result that would show the failed
  // move.
  EXPECT_FALSE(showdata::RestoreRandomShowBackup());
  // The clean-up meets the same obstacle again. It still removes zxz.css but must leave zxz.rss,
  // which is now the sole copy of the accepted show.
  showdata::DeleteTempFiles();
  EXPECT_EQ(FolderContents(), (std::map<QString, QByteArray>{{"vuemonts.rss", "<dir>"}, {"zxz.rss", "accepted"}}));
}

TEST_F(TempFilesTest, WithoutAProgramFolderNothingIsTouched) {
  WriteProgramFile("zxz.css", "one");
  const QString folder = Folder();
  // Folder() is empty from here on, so the helpers cannot reach the file until the saved value is
  // put back.
  core::CurrentSettings().ProgramFolder.clear();
  showdata::DeleteTempFiles();
  core::CurrentSettings().ProgramFolder = folder;
  EXPECT_EQ(ReadProgramFile("zxz.css"), "one");
}

}  // namespace
}  // namespace vp::test
