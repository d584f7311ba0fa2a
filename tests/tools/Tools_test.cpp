// The developer tools run as a developer runs them: from the build's bin folder, in a folder of
// the test's own.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Sandbox.h"
#include "media/image/PictureDecoder.h"

namespace {

constexpr int kDeadlineMs = 60000;

struct ToolRun {
  int exitCode = -1;
  QString out, err;
};

ToolRun RunTool(const QString& tool, const QStringList& arguments, const QString& folder) {
  QProcess p;
  p.setWorkingDirectory(folder);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(vp::test::BinDir() + "/" + tool, arguments);
  ToolRun r;
  if (!p.waitForFinished(kDeadlineMs) || p.exitStatus() != QProcess::NormalExit) return r;
  r.exitCode = p.exitCode();
  r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
  r.err = QString::fromLocal8Bit(p.readAllStandardError());
  return r;
}

TEST(Tools, EachAnswersHelpWithItsUsageAndTouchesNothing) {
  const struct {
    const char* tool;
    const char* argument;  // the argument the usage names
  } tools[] = {{"demo-show", "OUTDIR"},   {"effect-sheet", "OUT.png"}, {"fximage-probe", "FILE"},
               {"label-sheet", "OUT.png"}, {"window-sheet", "OUT_DIR"}};
  for (const auto& t : tools) {
    for (const char* ask : {"--help", "-h"}) {
      SCOPED_TRACE(std::string(t.tool) + " " + ask);
      QTemporaryDir folder;
      ASSERT_TRUE(folder.isValid());
      const ToolRun r = RunTool(t.tool, {ask}, folder.path());
      EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
      EXPECT_TRUE(r.out.contains("usage:", Qt::CaseInsensitive)) << r.out.toStdString();
      EXPECT_TRUE(r.out.contains(t.argument)) << r.out.toStdString();
      // The option is no file name: nothing was written where it ran.
      EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }
  }
}

TEST(Tools, DemoMetafilePaintsItsSkyFromTheTop) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const ToolRun r = RunTool("demo-show", {folder.path()}, folder.path());
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  vp::controls::image::DecodeRequest request;
  const auto decoded = vp::controls::image::DecodePictureFile(folder.filePath("pictures/sunset-cabin.wmf"), request);
  ASSERT_EQ(decoded.status, 0);
  const QImage picture = decoded.picture.render(QSize(400, 300)).convertToFormat(QImage::Format_RGB32);
  // The sky's bands, from the deep blue at the top to the orange above the hills: the first
  // band's brush is the drawing's first object, and it must be the one its rectangle uses.
  const struct {
    int y;
    QRgb colour;
  } bands[] = {{4, qRgb(30, 40, 120)}, {20, qRgb(50, 50, 115)}};
  for (const auto& band : bands) {
    SCOPED_TRACE(band.y);
    for (int x : {20, 200, 380}) {
      const QRgb got = picture.pixel(x, band.y);
      EXPECT_LE(std::abs(qRed(got) - qRed(band.colour)) + std::abs(qGreen(got) - qGreen(band.colour)) +
                    std::abs(qBlue(got) - qBlue(band.colour)),
                12)
          << x << ": " << qRed(got) << "," << qGreen(got) << "," << qBlue(got);
    }
  }
}

}  // namespace
