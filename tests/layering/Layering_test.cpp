// No source file includes a header of a library above or beside its own: the layers run
// platform < core < showdata < media < controls, sound < forms < previews, saver < player
// < options < editors/custom, editors/random < title < app.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

namespace {

// A smaller number is a lower layer, and an include may only go to a strictly smaller one. Equal
// numbers mark neighbours that must not include each other, such as controls and sound at 4. Keys
// are paths relative to the source folder, without a slash at the end.
const std::map<QString, int> kLayer = {
    {"platform", 0},       {"core", 1},           {"showdata", 2}, {"media", 3},   {"controls", 4},
    {"sound", 4},          {"forms", 5},          {"saver", 6},    {"previews", 6}, {"player", 7},
    {"options", 8},        {"editors/custom", 9}, {"editors/random", 9}, {"title", 10}, {"app", 11},
};

// The folder of the layers that a path lies in: the longest one that holds it.
QString TopFolder(const QString& srcDir, const QString& path) {
  const QString relative = QDir(srcDir).relativeFilePath(path);
  // The first path section is the fallback, so a folder without a layer comes back under its own
  // name and the lookup in kLayer then fails visibly.
  QString found = relative.section('/', 0, 0);
  // The slash keeps "core" from matching "corelib/x.h". For "editors/custom/A.h" the fallback is
  // "editors" with 7 characters, and the key "editors/custom" with 14 replaces it.
  for (const auto& [folder, layer] : kLayer)
    if (relative.startsWith(folder + '/') && folder.size() > found.size()) found = folder;
  return found;
}

// Where an include names a file: beside the including file first, then under src/.
QString Resolve(const QString& srcDir, const QString& includer, const QString& name) {
  const QString beside = QFileInfo(includer).dir().filePath(name);
  if (QFileInfo::exists(beside)) return QDir::cleanPath(beside);
  const QString rooted = QDir(srcDir).filePath(name);
  if (QFileInfo::exists(rooted)) return QDir::cleanPath(rooted);
  // An empty result stands for a header that lies in neither place, such as a library's; Breaches
  // skips it.
  return {};
}

struct Breach {
  QString file, include;
};

std::vector<Breach> Breaches(const QString& srcDir) {
  // Only quoted includes match, and the multiline option lets ^ match at the start of each line
  // rather than only at the start of the text.
  static const QRegularExpression includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re",
                                              QRegularExpression::MultilineOption);
  std::vector<Breach> found;
  QDirIterator it(srcDir, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString from = TopFolder(srcDir, file);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QString text = QString::fromUtf8(f.readAll());
    for (auto m = includeLine.globalMatch(text); m.hasNext();) {
      const QString name = m.next().captured(1);
      const QString target = Resolve(srcDir, file, name);
      if (target.isEmpty()) continue;
      const QString to = TopFolder(srcDir, target);
      if (to == from) continue;
      const auto a = kLayer.find(from), b = kLayer.find(to);
      // A folder without a layer is a breach on either side, and testing for end() first keeps the
      // comparison from reading past the map. For core (1) including player (7), 7 >= 1 is a
      // breach; the other way round, 1 >= 7 is not.
      if (a == kLayer.end() || b == kLayer.end() || b->second >= a->second)
        found.push_back({QDir(srcDir).relativeFilePath(file), name});
    }
  }
  return found;
}

}  // namespace

TEST(Layering, EveryFolderUnderSrcHasALayer) {
  QDirIterator it(VP_SRC_DIR, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString folder = TopFolder(VP_SRC_DIR, it.next());
    EXPECT_TRUE(kLayer.count(folder)) << "src/" << folder.toStdString() << " has no place in the layers";
  }
}

TEST(Layering, NoSourceIncludesALibraryAboveOrBesideIt) {
  for (const Breach& b : Breaches(VP_SRC_DIR))
    ADD_FAILURE() << b.file.toStdString() << " includes \"" << b.include.toStdString() << "\"";
}

TEST(Layering, TheCheckSeesAnUpwardInclude) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  QDir(tmp.path()).mkpath("core");
  QDir(tmp.path()).mkpath("player");
  QFile up(tmp.filePath("core/Low.cpp"));
  ASSERT_TRUE(up.open(QIODevice::WriteOnly));
  up.write("#include \"player/High.h\"\n");
  up.close();
  QFile high(tmp.filePath("player/High.h"));
  // Opening for writing creates the file. It has to exist, because Resolve returns nothing for a
  // missing target and the include would not be counted.
  ASSERT_TRUE(high.open(QIODevice::WriteOnly));
  high.close();
  const auto found = Breaches(tmp.path());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].file, "core/Low.cpp");
}

TEST(Layering, TheCheckSeesAnIncludeBetweenTheTwoEditors) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  QDir(tmp.path()).mkpath("editors/custom");
  QDir(tmp.path()).mkpath("editors/random");
  QFile across(tmp.filePath("editors/random/Random.cpp"));
  ASSERT_TRUE(across.open(QIODevice::WriteOnly));
  // The first include goes from layer 9 to layer 9 and counts. The second resolves beside the
  // includer, in the same folder, and is skipped, so exactly one breach is left.
  across.write("#include \"editors/custom/Custom.h\"\n#include \"Random.h\"\n");
  across.close();
  for (const char* name : {"editors/custom/Custom.h", "editors/random/Random.h"}) {
    QFile header(tmp.filePath(name));
    ASSERT_TRUE(header.open(QIODevice::WriteOnly));
  }
  const auto found = Breaches(tmp.path());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].include, "editors/custom/Custom.h");
}
