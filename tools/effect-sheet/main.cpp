// effect-sheet OUT.png [--frames DIR] [--size WxH]
// Renders every transition effect at 25, 50 and 75 per cent of its run between two made-up
// pictures into one contact sheet labelled with the effect's number and name. With --frames,
// also writes DIR/from.png, DIR/to.png and DIR/<effect>-<percent>.png, all at the frame size.
#include <QCommandLineParser>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

#include "SamplePictures.h"
#include "media/transitions/Transition.h"
#include "showdata/EffectCatalogue.h"

namespace {

using vp::controls::CreateTransition;
using vp::controls::kLastTransitionEffect;

// Cell() and the frame loop in main both have the count of three written out, so another
// percentage here means changing them too. Rising order matters because one image is carried from
// each Render to the next.
constexpr int kPercents[] = {25, 50, 75};
constexpr int kCellsPerRow = 4;
constexpr int kGap = 6;
constexpr int kLabelHeight = 18;

struct Sheet {
  QSize thumb;
  QImage image;
  // Three thumbnails with 2 pixels between them, then the gap to the next cell. A 240x135
  // thumbnail gives 3 * 240 + 4 + 6 = 730 by 18 + 135 + 6 = 159.
  QSize Cell() const { return {3 * thumb.width() + 2 * 2 + kGap, kLabelHeight + thumb.height() + kGap}; }
  // Takes a zero-based index and fills row by row: with 730x159 cells, index 5 is column 1 of row
  // 1, at (736, 165).
  QPoint Origin(int index) const {
    return {kGap + (index % kCellsPerRow) * Cell().width(), kGap + (index / kCellsPerRow) * Cell().height()};
  }
};

Sheet MakeSheet(QSize frame, int effects) {
  Sheet sheet;
  // Thumbnails are at most 240 wide and never wider than the frame; the 1000 limits very tall
  // frames.
  sheet.thumb = frame.scaled(std::min(frame.width(), 240), 1000, Qt::KeepAspectRatio);
  // Rounds up so that a partly filled last row gets its space: 5 effects need (5 + 3) / 4 = 2
  // rows.
  const int rows = (effects + kCellsPerRow - 1) / kCellsPerRow;
  sheet.image = QImage(kGap + kCellsPerRow * sheet.Cell().width(), kGap + rows * sheet.Cell().height(),
                       QImage::Format_RGB32);
  sheet.image.fill(QColor(40, 40, 44));
  return sheet;
}

// Takes only a lower-case "x" and sides from 1 to 8192. `size` may be overwritten even when the
// result is false.
bool ParseSize(const QString& text, QSize& size) {
  const auto parts = text.split('x');
  bool okW = false, okH = false;
  if (parts.size() == 2) size = QSize(parts[0].toInt(&okW), parts[1].toInt(&okH));
  return okW && okH && size.width() > 0 && size.height() > 0 && size.width() <= 8192 && size.height() <= 8192;
}

bool Save(const QImage& image, const QString& path) {
  if (image.save(path)) return true;
  std::fprintf(stderr, "effect-sheet: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Must come before the QGuiApplication, which picks its platform plugin when constructed.
  // Offscreen needs no display; a platform set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("Contact sheet of every transition effect at 25, 50 and 75 per cent.");
  parser.addHelpOption();
  parser.addPositionalArgument("OUT.png", "the contact sheet to write");
  parser.addOption({"frames", "also write every frame and both pictures into DIR", "DIR"});
  parser.addOption({"size", "size of the frames (default 480x270)", "WxH", "480x270"});
  parser.process(app);
  // showHelp ends the process, here with 2, the exit code for bad usage; file failures give 1.
  if (parser.positionalArguments().size() != 1) parser.showHelp(2);
  QSize size;
  if (!ParseSize(parser.value("size"), size)) {
    std::fprintf(stderr, "effect-sheet: --size wants WIDTHxHEIGHT, for example 480x270\n");
    return 2;
  }
  const QString framesDir = parser.value("frames");
  if (!framesDir.isEmpty() && !QDir().mkpath(framesDir)) {
    std::fprintf(stderr, "effect-sheet: cannot make %s\n", qPrintable(framesDir));
    return 1;
  }

  const QImage from = vp::tools::SunsetPicture(size), to = vp::tools::NightCityPicture(size);
  if (!framesDir.isEmpty() && !(Save(from, framesDir + "/from.png") && Save(to, framesDir + "/to.png"))) return 1;

  Sheet sheet = MakeSheet(size, kLastTransitionEffect);
  QPainter painter(&sheet.image);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QFont font("Liberation Sans");
  font.setPixelSize(13);
  painter.setFont(font);
  painter.setPen(QColor(235, 235, 235));
  for (int effect = 1; effect <= kLastTransitionEffect; ++effect) {
    const QPoint origin = sheet.Origin(effect - 1);
    painter.drawText(QRect(origin, QSize(sheet.Cell().width(), kLabelHeight)), Qt::AlignLeft | Qt::AlignVCenter,
                     QString("%1  %2").arg(effect).arg(vp::showdata::EffectAt(effect).Name()));
    auto run = CreateTransition(effect, vp::showdata::EffectAt(effect).Grain(0), from, to, uint32_t(effect));
    // Starts as the first picture and is not reset between percentages, so the 50 per cent call
    // receives what the 25 per cent call left.
    QImage frame = from;
    for (int i = 0; i < 3; ++i) {
      run->Render(kPercents[i] / 100.0, frame);
      const QPoint at = origin + QPoint(i * (sheet.thumb.width() + 2), kLabelHeight);
      painter.drawImage(QRect(at, sheet.thumb), frame);
      // Saves the full-size frame, not the thumbnail; a failure ends the run before the sheet is
      // written.
      if (!framesDir.isEmpty() &&
          !Save(frame, QString("%1/%2-%3.png").arg(framesDir).arg(effect).arg(kPercents[i]))) {
        return 1;
      }
    }
  }
  // Finishes painting before the image is saved.
  painter.end();
  return Save(sheet.image, parser.positionalArguments().first()) ? 0 : 1;
}
