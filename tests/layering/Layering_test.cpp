// No source file includes a header of a library above its own: the layers run
// platform < core < showdata < controls < forms < previews, saver, sound < player < dialogs
// < editors < title < app.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

namespace {

// A file may include only folders with a smaller number than its own. Equal numbers mark
// neighbours that must not know each other: a saver file including a previews header is 5 against
// 5 and counts as a breach.
const std::map<QString, int> kLayer = {
    {"platform", 0}, {"core", 1},  {"showdata", 2}, {"controls", 3}, {"forms", 4},
    {"previews", 5}, {"saver", 5}, {"sound", 5},    {"player", 6},   {"dialogs", 7},
    {"editors", 8},  {"title", 9}, {"app", 10},
};

// The top folder under src/ that a path lies in.
QString TopFolder(const QString& srcDir, const QString& path) {
  // For example, src/core/Settings.h gives "core". A file directly under src/ gives its own name,
  // which has no layer.
  return QDir(srcDir).relativeFilePath(path).section('/', 0, 0);
}

// Where an include names a file: beside the including file first, then under src/.
QString Resolve(const QString& srcDir, const QString& includer, const QString& name) {
  // A quoted include is looked up in the same order by the compiler, so a header beside the file
  // wins over one of the same path under src/. An empty result means that it was found in neither
  // place.
  const QString beside = QFileInfo(includer).dir().filePath(name);
  if (QFileInfo::exists(beside)) return QDir::cleanPath(beside);
  const QString rooted = QDir(srcDir).filePath(name);
  if (QFileInfo::exists(rooted)) return QDir::cleanPath(rooted);
  return {};
}

struct Breach {
  // `file` is relative to src/, while `include` is kept as written in the source.
  QString file, include;
};

std::vector<Breach> Breaches(const QString& srcDir) {
  // Only quoted includes are matched; names in angle brackets are left out. The multiline option
  // lets ^ match at every line start.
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
      // Headers from outside src/ belong to no layer.
      if (target.isEmpty()) continue;
      const QString to = TopFolder(srcDir, target);
      if (to == from) continue;
      const auto a = kLayer.find(from), b = kLayer.find(to);
      // A folder missing from the table counts as a breach too. Otherwise player (6) including
      // dialogs (7) is reported, while dialogs including player is not.
      if (a == kLayer.end() || b == kLayer.end() || b->second >= a->second)
        found.push_back({QDir(srcDir).relativeFilePath(file), name});
    }
  }
  return found;
}

}  // namespace

// A new folder under src/ must be entered in kLayer before this passes.
TEST(Layering, EveryFolderUnderSrcHasALayer) {
  for (const QString& dir : QDir(VP_SRC_DIR).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    EXPECT_TRUE(kLayer.count(dir)) << "src/" << dir.toStdString() << " has no place in the layers";
}

TEST(Layering, NoSourceIncludesALibraryAboveOrBesideIt) {
  // Every breach is a failure of its own, so one run lists them all.
  for (const Breach& b : Breaches(VP_SRC_DIR))
    ADD_FAILURE() << b.file.toStdString() << " includes \"" << b.include.toStdString() << "\"";
}

// Guards the check itself: if Breaches found nothing because of a bad pattern or path, the test
// above would pass for the wrong reason.
TEST(Layering, TheCheckSeesAnUpwardInclude) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  QDir(tmp.path()).mkpath("core");
  QDir(tmp.path()).mkpath("player");
  QFile up(tmp.filePath("core/Low.cpp"));
  ASSERT_TRUE(up.open(QIODevice::WriteOnly));
  up.write("#include \"player/High.h\"\n");
  // Closing writes the text out before Breaches reads the file.
  up.close();
  QFile high(tmp.filePath("player/High.h"));
  // The header may be empty but must exist, since an include that resolves to no file is skipped.
  ASSERT_TRUE(high.open(QIODevice::WriteOnly));
  high.close();
  const auto found = Breaches(tmp.path());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].file, "core/Low.cpp");
}
