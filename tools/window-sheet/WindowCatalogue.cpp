#include "WindowCatalogue.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include "controls/FxImage.h"
#include "controls/FxLabel.h"
#include "controls/FxShape.h"
#include "core/Settings.h"
#include "dialogs/FrmAbout.h"
#include "dialogs/FrmBorder.h"
#include "dialogs/dspeed.h"
#include "dialogs/frmoptions.h"
#include "dialogs/infoshow.h"
#include "dialogs/loading.h"
#include "title/FrmTitle.h"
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

void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(content);
}

QWidget* TitleSheet(const SheetScene& scene) {
  for (const char* name : {"Holiday 2024.css", "Garden.css", "Family.css"})
    WriteFile(scene.ProgramFolder + QLatin1String(name), "\"Vuemont Plexa\",,,,,,,0\r\n");
  WriteFile(scene.ProgramFolder + "data.sld", "\"Slide shows by the Vuemont Plexa club\"\r\n");
  core::Settings& s = core::CurrentSettings();
  s.RandomFlag = 0;
  s.ActiveShowName = QStringLiteral("GARDEN.CSS");
  s.InfoBox = 1;  // the information box has a sheet of its own
  return new title::FrmTitle;
}

template <typename Window>
QWidget* Make(const SheetScene&) {
  return new Window;
}

}  // namespace

const std::vector<CatalogueEntry>& WindowCatalogue() {
  // Each window adds its line here as it lands.
  static const std::vector<CatalogueEntry> entries = {
      {QStringLiteral("loading"), Make<dialogs::loading>},
      {QStringLiteral("FrmTitle"), TitleSheet},
      {QStringLiteral("infoshow"), Make<dialogs::infoshow>},
      {QStringLiteral("FrmAbout"), Make<dialogs::FrmAbout>},
      {QStringLiteral("frmoptions"), Make<dialogs::frmoptions>},
      {QStringLiteral("dspeed"), Make<dialogs::dspeed>},
      {QStringLiteral("FrmBorder"), Make<dialogs::FrmBorder>},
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
