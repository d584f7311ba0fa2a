#include "BenchShow.h"

#include <QDir>

#include "core/Settings.h"
#include "platform/ProfileFile.h"
#include "showdata/CustomShowFile.h"
#include "showdata/SlideList.h"

namespace vp::bench {

BenchShow::BenchShow() = default;

bool BenchShow::Write(const std::vector<Slide>& slides, const std::vector<std::pair<QString, QString>>& extra) {
  QDir().mkpath(ProgramFolder());
  QDir().mkpath(Home() + "/pictures");
  QDir().mkpath(Home() + "/.config");
  core::Settings& s = core::CurrentSettings();
  s.ProgramFolder = ProgramFolder();
  s.ActiveShowName = "BENCH.CSS";
  showdata::SlideList& list = showdata::CurrentSlideList();
  list.Clear();
  for (const Slide& slide : slides) {
    const QString path = QString("%1/pictures/%2.%3").arg(Home()).arg(list.SlideCount + 1).arg(slide.suffix);
    if (slide.file.isEmpty()) {
      if (!slide.picture.save(path, "BMP")) return false;
    } else {
      QFile out(path);
      if (!out.open(QIODevice::WriteOnly) || out.write(slide.file) != slide.file.size()) return false;
    }
    showdata::GrowSlideList();
    showdata::Slide& out = list[list.SlideCount];
    out.PicturePath = path;
    out.Description = slide.description;
    out.Delay = int16_t(slide.delay);
    out.Effect = int16_t(slide.effect);
    out.Speed = int16_t(slide.speed);
  }
  if (showdata::SaveCustomShow() != 0) return false;

  platform::ProfileFile ini(Home() + "/.config/" + core::kSettingsFileName);
  std::vector<std::pair<QString, QString>> values = {
      {"Path", ProgramFolder()}, {"RandomFlag", " 0"},   {"ActiveCSS", "BENCH.CSS"}, {"Dissolve Type", " 0"},
      {"Show Border", " 1"},     {"picinfoFlag", " 1"},  {"Scale_Flag", " 1"},       {"Info Box", " 1"},
  };
  values.insert(values.end(), extra.begin(), extra.end());
  for (const auto& [k, v] : values) ini.SetValue(core::kSettingsSection, k, v);
  return ini.Save();
}

void BenchShow::Start(QProcess& process, const QString& binDir, const QStringList& args) const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", Home());
  for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) env.remove(v);
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("SDL_AUDIODRIVER", "dummy");
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(binDir + "/VmPlexa", args);
  process.waitForStarted(5000);
}


}  // namespace vp::bench
