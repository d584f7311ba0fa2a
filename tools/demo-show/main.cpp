// demo-show OUTDIR: makes the project's own demo show. OUTDIR receives
//   pictures/  one generated picture in each of the eight formats the player shows
//   sounds/    a WAV chime and a MIDI tune
//   home/      a ready sandbox home: the settings file and, in the program folder, the custom
//              show "demo.css" with captions, a few effects and the two sounds
// Nothing outside OUTDIR is touched; run the player with HOME=OUTDIR/home.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <cstdio>
#include <functional>

#include "GifWriter.h"
#include "ImageWriters.h"
#include "Landscape.h"
#include "SoundWriters.h"
#include "WmfWriter.h"
#include "core/Settings.h"
#include "platform/ProfileFile.h"
#include "showdata/CustomShowFile.h"
#include "showdata/SlideList.h"

namespace {

using vp::demo::Scene;

// One row of the table in Slides(). The file name, scene, size and encoder make the picture; the
// other fields go into the show's slide entry, where effect, speed and loop are narrowed to
// int16_t and so must fit 16 bits.
struct DemoSlide {
  QString file;         // under pictures/
  QString description;  // the caption
  Scene scene;
  QSize size;
  std::function<QByteArray(const QImage&)> encode;  // empty: the metafile
  int effect, speed;
  QString sound;  // under sounds/, or empty
  int loop;
};

// Encodes through Qt into memory. An empty result means the writer failed, and WriteFile turns
// that into a failed file, so the table needs no check of its own. A negative quality leaves the
// writer's default in place.
QByteArray ByQt(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  if (!writer.write(image)) return {};
  return bytes;
}

std::vector<DemoSlide> Slides() {
  // The returned function outlives this call, so it captures by value. Only the pointer of format
  // is copied, which is enough for string literals.
  const auto qt = [](const char* format, int quality = -1) {
    return [format, quality](const QImage& img) { return ByQt(img, format, quality); };
  };
  // Rows are in show order, since main appends them as they come. The .dib row uses the bmp
  // encoder, so its content is laid out like the .bmp file. The last row leaves encode empty,
  // which makes main write the metafile and ignore scene and size.
  return {
      {"lake-at-dawn.gif", "Lake at dawn (GIF)", {"dawn", 0xff2b3a67, 0xfff2a65a, 0xfffff1c1, 0xff4a4063, 0xff2c2a3f, 0xff1d2238, 0.3, 0.5, 11, true},
       {640, 480}, vp::demo::WriteGif, 1, 6, "chime.wav", 0},
      {"high-noon.jpg", "High noon over the hills (JPEG)", {"noon", 0xff1f5fbf, 0xffa9d4f5, 0xffffffee, 0xff5f8f5a, 0xff2f5d34, 0xff1f4f6f, 0.7, 0.15, 22, true},
       {1600, 1000}, qt("jpg", 90), 114, 0, "", 0},
      {"evening-glow.bmp", "Evening glow (BMP)", {"evening", 0xff3a1f5f, 0xffff7f50, 0xffffd27f, 0xff6f3f5f, 0xff3f1f3f, 0xff2f1f3f, 0.55, 0.52, 33, false},
       {800, 600}, qt("bmp"), 20, 4, "", 0},
      {"tall-pines.dib", "Tall pines, portrait (DIB)", {"pines", 0xff0f3f5f, 0xff9fcfcf, 0xfffffff0, 0xff3f6f5f, 0xff1f3f2f, 0xff1f3f4f, 0.4, 0.25, 44, true},
       {480, 640}, qt("bmp"), 36, 6, "tune.mid", 1},
      {"autumn-shore.pcx", "Autumn shore (PCX)", {"autumn", 0xff4f6f9f, 0xffffcf8f, 0xffffefbf, 0xff9f5f2f, 0xff6f2f1f, 0xff2f3f4f, 0.2, 0.4, 55, true},
       {720, 480}, [](const QImage& i) { return vp::tools::WritePcx(i.convertToFormat(QImage::Format_RGB32), {8, 3, true, 5}); }, 60, 3, "", 0},
      {"moonrise.tga", "Moonrise (TGA)", {"night", 0xff050a1f, 0xff1f2f5f, 0xffe0e8ff, 0xff1f1f3f, 0xff0f0f1f, 0xff0a0f2f, 0.75, 0.3, 66, true},
       {640, 400}, [](const QImage& i) {
         // Type 10 gives run-coded colour pixels: WriteTga codes runs from 9 up, and 10 & 7 is 2,
         // neither mapped nor grey.
         return vp::tools::WriteTga(i.convertToFormat(QImage::Format_RGB32), {.type = 10, .topToBottom = true});
       }, 114, 0, "chime.wav", 0},
      {"misty-valley.tif", "Misty valley (TIFF)", {"mist", 0xff8f9faf, 0xffdfe7ef, 0xfffffff8, 0xff9fafaf, 0xff6f7f7f, 0xff5f6f7f, 0.5, 0.35, 77, false},
       {1024, 768}, qt("tif"), 80, 4, "", 0},
      {"sunset-cabin.wmf", "Sunset cabin, a drawing (WMF)", {}, {}, {}, 10, 5, "", 0},
  };
}

// Creates missing folders, then writes the whole file. Empty bytes fail before the open, so a
// failed encoder does not truncate an existing file; a short write fails too.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  return !bytes.isEmpty() && f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Path and ActiveCSS repeat what main puts into ProgramFolder and ActiveShowName. Change them
// together, or the settings will name another show than the one saved.
bool WriteSettings(const QString& path, const QString& programFolder) {
  QDir().mkpath(QFileInfo(path).path());
  vp::platform::ProfileFile ini(path);
  const QString section = vp::core::kSettingsSection;
  const std::pair<const char*, QString> values[] = {
      {"ErrorTrace", "ON"},         {"Path", programFolder},     {"RandomFlag", " 0"},
      {"ActiveCSS", "demo.css"},    {"Scale_Flag", " 1"},        {"Screen_Percent", " 90"},
      {"Show Border", " 1"},        {"Dissolve Type", " 1"},     {"Dissolve Speed", " 30"},
      {"C_Random", " 0"},           {"picinfoFlag", " 1"},       {"Presentation_Mode", " 0"},
      {"Cancel Mode", " 9"},        {"Audio Mix", " 0"},         {"Info Box", " 1"},
  };
  for (const auto& [key, value] : values) ini.SetValue(section, key, value);
  return ini.Save();
}

}  // namespace

int main(int argc, char** argv) {
  // Painting into images and encoding them needs no display.
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("Makes the project's own demo show: a picture in each format, two sounds, "
                                   "and a sandbox home with the show and its settings.");
  parser.addHelpOption();
  parser.addPositionalArgument("OUTDIR", "the folder to write the show into");
  parser.process(app);
  // showHelp ends the process with code 2, so exactly one argument exists below this line.
  if (parser.positionalArguments().size() != 1) parser.showHelp(2);
  // Picture and sound paths are stored in the show, so they are made absolute here and do not
  // depend on the working directory.
  const QString out = QDir(parser.positionalArguments().first()).absolutePath();
  const QString pictures = out + "/pictures/", sounds = out + "/sounds/";
  const QString home = out + "/home";
  const QString programFolder = home + "/.local/share/Vuemont Plexa/";
  bool ok = WriteFile(sounds + "chime.wav", vp::demo::WriteChimeWav()) &&
            WriteFile(sounds + "tune.mid", vp::demo::WriteTuneMidi());

  vp::showdata::SlideList& list = vp::showdata::CurrentSlideList();
  list.Clear();
  for (const DemoSlide& s : Slides()) {
    const QByteArray bytes = s.encode ? s.encode(vp::demo::PaintLandscape(s.scene, s.size)) : vp::demo::WriteDemoMetafile();
    // A failed picture does not stop the run: it is named on stderr and clears ok for the exit
    // code, while its slide still joins the list.
    if (!WriteFile(pictures + s.file, bytes)) {
      std::fprintf(stderr, "demo-show: cannot write %s\n", qPrintable(pictures + s.file));
      ok = false;
    }
    vp::showdata::GrowSlideList();
    // The list is grown first; the entry to fill is then the one at SlideCount.
    vp::showdata::Slide& slide = list[list.SlideCount];
    slide.PicturePath = pictures + s.file;
    slide.Description = s.description;
    slide.Delay = 3;
    slide.Effect = int16_t(s.effect);
    slide.Speed = int16_t(s.speed);
    slide.AudioPath = s.sound.isEmpty() ? QString() : sounds + s.sound;
    slide.AudioLoop = int16_t(s.loop);
  }

  QDir().mkpath(programFolder);
  // SaveCustomShow takes no arguments, so the folder and show name are set in the shared settings
  // before the call, as the slides were in the shared list.
  vp::core::Settings& settings = vp::core::CurrentSettings();
  settings.ProgramFolder = programFolder;
  settings.ActiveShowName = QStringLiteral("demo.css");
  // The call stands left of && so that it runs even after an earlier failure; 0 means saved. The
  // settings line below keeps the same order.
  ok = vp::showdata::SaveCustomShow() == 0 && ok;
  ok = WriteSettings(home + "/.config/" + vp::core::kSettingsFileName, programFolder) && ok;
  if (ok) std::printf("demo show written to %s\n", qPrintable(out));
  return ok ? 0 : 1;
}
