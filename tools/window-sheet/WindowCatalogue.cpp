#include "WindowCatalogue.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include "controls/FxImage.h"
#include "controls/FxLabel.h"
#include "controls/FxShape.h"
#include "core/Settings.h"
#include "forms/DataFiles.h"
#include "forms/HelpWindow.h"
#include "platform/Events.h"

namespace vp::sheet {
namespace {

bool AnyEffectRunning(QWidget* window) {
  for (auto* label : window->findChildren<controls::FxLabel*>())
    if (label->isVisible() && label->effectRunning()) return true;
  for (auto* shape : window->findChildren<controls::FxShape*>())
    if (shape->isVisible() && shape->effectRunning()) return true;
  return false;
}

QWidget* HelpSheet(const SheetScene&) {
  auto* help = &forms::HelpWindow::Instance();
  const QString path = forms::FindProgramFile(forms::kHelpFileName);
  if (!path.isEmpty()) help->Open(path, QStringLiteral("Contents"));
  return help;
}

}  // namespace

const std::vector<CatalogueEntry>& WindowCatalogue() {
  // Each window adds its line here as it lands.
  static const std::vector<CatalogueEntry> entries = {
      {QStringLiteral("HelpWindow"), HelpSheet},
  };
  return entries;
}

SheetScene PrepareScene(const QString& root) {
  SheetScene scene;
  scene.ProgramFolder = QDir(root).filePath(QStringLiteral("program")) + QLatin1Char('/');
  scene.PictureFolder = QDir(root).filePath(QStringLiteral("pictures")) + QLatin1Char('/');
  QDir().mkpath(scene.ProgramFolder);
  QDir().mkpath(scene.PictureFolder);
  QImage picture(320, 200, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x * 255 / 320, 90 + y / 3, 160));
  for (const char* name : {"Lake.jpg", "Hills.bmp", "Dunes.gif"})
    picture.save(scene.PictureFolder + QLatin1String(name));
  core::CurrentSettings().ProgramFolder = scene.ProgramFolder;
  return scene;
}

QImage RenderWindow(QWidget* window, double seconds) {
  window->show();
  platform::DoEvents();
  platform::WaitUntil([window] { return !AnyEffectRunning(window); }, seconds);
  platform::DoEvents();
  return window->grab().toImage();
}

}  // namespace vp::sheet
