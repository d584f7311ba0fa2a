#pragma once
#include "BenchPictures.h"
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <utility>
#include <vector>

namespace vp::bench {

// A private home with a custom show and settings, for runs of the player that never touch the
// user's own files.
class BenchShow {
 public:
  struct Slide {
    QImage picture;
    QString description;
    int effect = 0, speed = 0, delay = 5;
    QByteArray file{};        // the picture file's bytes instead of `picture` (then with `suffix`)
    QString suffix = "bmp";
  };

  BenchShow();
  QString Home() const { return dir_.path(); }
  QString ProgramFolder() const { return Home() + "/.local/share/Vuemont Plexa/"; }
  QString TracePath() const { return Home() + "/.local/state/vmplay52.log"; }

  // Writes the pictures, "BENCH.CSS" and the settings (with `extra` keys on top of the bench's).
  bool Write(const std::vector<Slide>& slides, const std::vector<std::pair<QString, QString>>& extra);

  // Writes a random show of `pictures` pictures, all one JPEG of `picture` under hard links
  // in folders of 500 (searched with their subfolders), drawn with the one effect `effect`
  // and shown for `delay` seconds without captions; then the settings as Write does.
  bool WriteRandom(int pictures, const QImage& picture, int effect, int delay,
                   const std::vector<std::pair<QString, QString>>& extra);

  // Starts VmPlexa from `binDir` with this home on the current display.
  void Start(QProcess& process, const QString& binDir, const QStringList& args) const;

 private:
  QTemporaryDir dir_;
};

}  // namespace vp::bench
