/*
 * Builds a throwaway home folder holding a show, its pictures and a settings file, then runs the
 * player as a separate process on it. Write goes through the process-wide settings and slide list,
 * which the save functions work from, and then writes the settings file itself. WriteRandom wraps
 * two calls of Write around the making of the picture tree and the random show. A show has to be
 * written before Start, and the object must outlive the player, because the temporary folder is
 * deleted with it.
 */
#include "BenchShow.h"

#include <QGuiApplication>

#include <QDir>
#include <QFile>
#include <unistd.h>

#include "core/Settings.h"
#include "platform/ProfileFile.h"
#include "showdata/CustomShowFile.h"
#include "showdata/EffectSelection.h"
#include "showdata/RandomShow.h"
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
    // The count is still that of the slides before this one, so the first picture is 1.bmp; after
    // GrowSlideList the same number indexes the new slide, as the list counts from 1.
    const QString path = QString("%1/pictures/%2.%3").arg(Home()).arg(list.SlideCount + 1).arg(slide.suffix);
    if (slide.file.isEmpty()) {
      // The format is always BMP whatever `suffix` says; a null picture fails here and ends the
      // write.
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
  // `extra` goes last so that its values are set after the defaults for the same key.
  values.insert(values.end(), extra.begin(), extra.end());
  for (const auto& [k, v] : values) ini.SetValue(core::kSettingsSection, k, v);
  return ini.Save();
}

bool BenchShow::WriteRandom(int pictures, const QImage& picture, int effect, int delay,
                            const std::vector<std::pair<QString, QString>>& extra) {
  // With no slides this leaves an empty custom show.
  if (!Write({}, {})) return false;  // the folders and the program folder in the settings
  const QString source = Home() + "/picture.jpg";
  if (!picture.save(source, "JPG", 90)) return false;
  const QString top = Home() + "/random";
  constexpr int kPerFolder = 500;
  for (int i = 0; i < pictures; ++i) {
    // Picture 1234 goes to "Folder 002/Picture 01234.jpg", since 1234 / 500 is 2; the folder
    // itself is made when i reaches 1000.
    const QString folder = QString("%1/Folder %2").arg(top).arg(i / kPerFolder, 3, 10, QChar('0'));
    if (i % kPerFolder == 0 && !QDir().mkpath(folder)) return false;
    const QString path = QString("%1/Picture %2.jpg").arg(folder).arg(i, 5, 10, QChar('0'));
    // link fails if the name exists, so a second call on the same object returns false.
    if (::link(QFile::encodeName(source).constData(), QFile::encodeName(path).constData()) != 0) return false;
  }
  showdata::RandomShowConfig& show = showdata::CurrentRandomShow();
  show = showdata::RandomShowConfig{};
  show.ShowFileNames = 0;
  show.PictureDelay = int16_t(delay);
  show.PictureSubfolders = 1;
  show.PictureFolders = {top};
  show.AudioFolders = {Home() + "/sounds"};
  if (showdata::SaveRandomShow() != 0) return false;
  showdata::EffectFlags only{};
  // `effect` is used as an index without a range check, so it must lie within EffectFlags.
  only[size_t(effect)] = 1;
  if (showdata::WriteEffectSelection(only) != 0) return false;
  std::vector<std::pair<QString, QString>> values = {{"RandomFlag", " 1"}, {"picinfoFlag", " 0"}};
  values.insert(values.end(), extra.begin(), extra.end());
  // Writes the settings again, now with RandomFlag " 1" following the default " 0", and `extra`
  // after both.
  return Write({}, values);
}

void BenchShow::Start(QProcess& process, const QString& binDir, const QStringList& args) const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", Home());
  // With these unset, the XDG defaults under HOME apply, which is where Write put the settings.
  for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) env.remove(v);
  // A runtime folder of its own: a player of another run on this machine (a test, say) holds
  // the single-instance marker in the shared one.
  const QString runtime = Home() + "/runtime";
  QDir().mkpath(runtime);
  // The XDG rules require a runtime folder that only its owner can access.
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  env.insert("XDG_RUNTIME_DIR", runtime);
  // platformName is only filled in once the calling program has made its QGuiApplication.
  env.insert("QT_QPA_PLATFORM", QGuiApplication::platformName());  // xcb, or wayland with --wayland
  env.insert("SDL_AUDIODRIVER", "dummy");
  process.setProcessEnvironment(env);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(binDir + "/VmPlexa", args);
  // Waits at most five seconds and reports nothing, so the caller has to check the state of
  // `process`.
  process.waitForStarted(5000);
}


}  // namespace vp::bench
