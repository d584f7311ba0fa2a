// Draws every label effect (one row each, frames from start to end) and every shape effect,
// so that their looks can be judged side by side.
//   label-sheet OUT.png [CAPTION]
//   label-sheet --backdrop OUT.png [WIDTHxHEIGHT]   (the background shape's own picture)
#include <QApplication>
#include <QCommandLineParser>
#include <QPainter>
#include <cstdio>

#include "controls/FxLabel.h"
#include "controls/FxShape.h"
#include "controls/label/Backdrop.h"
#include "controls/label/LabelEffects.h"

namespace {

// Moments of an effect, as the fraction of its course handed to RenderFrame; the last is the
// finished look.
constexpr double kFrames[] = {0.1, 0.25, 0.4, 0.55, 0.7, 0.85, 1.0};
constexpr int kFrameCount = int(std::size(kFrames));
// Shape effects are numbered from 1 up to this. It sets both the height of the sheet and the loop
// that fills it, so the two stay in step.
constexpr int kShapeEffects = 10;
constexpr QSize kCell(330, 44);
constexpr int kNumberWidth = 40;

// Draws the name at the left and then one picture per entry of kFrames, asking `frameAt` for each.
// Row 2 starts at y = 88, and its fourth frame at x = 40 + 3 * 330 = 1030.
void DrawRow(QPainter& sheet, int row, const QString& name, auto frameAt) {
  const int y = row * kCell.height();
  sheet.setPen(Qt::white);
  sheet.drawText(QRect(0, y, kNumberWidth, kCell.height()), Qt::AlignCenter, name);
  for (int i = 0; i < kFrameCount; ++i)
    sheet.drawImage(QPoint(kNumberWidth + i * kCell.width(), y), frameAt(kFrames[i]));
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform while QApplication is constructed, so this has to come first. It
  // replaces any value already in the environment.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription("Contact sheet of every label and shape effect, frame by frame; with "
                                   "--backdrop, the background shape's own picture instead.");
  parser.addHelpOption();
  parser.addPositionalArgument("OUT.png", "the sheet (or the backdrop) to write");
  parser.addPositionalArgument("CAPTION", "the text of the labels (with --backdrop: its size, WxH)", "[CAPTION]");
  parser.addOption({"backdrop", "write the background shape's picture (default size 1024x768)"});
  parser.process(app);
  const QStringList args = parser.positionalArguments();
  // showHelp ends the process with code 2, so args[0] exists from here on.
  if (args.isEmpty() || args.size() > 2) parser.showHelp(2);
  const QString outFile = args[0];
  if (parser.isSet("backdrop")) {
    // A part that is missing or not a number becomes 0: "800" alone asks for 800 x 0.
    const QStringList size = args.value(1, "1024x768").split('x');
    const QSize wanted(size.value(0).toInt(), size.value(1).toInt());
    return vp::controls::label::GenerateBackdrop(wanted).save(outFile) ? 0 : 1;
  }
  const QString caption = args.value(1, QStringLiteral(" Sunset over the harbour "));
  const int rows = vp::controls::label::kLabelEffectCount + kShapeEffects;
  QImage sheet(kNumberWidth + kFrameCount * kCell.width(), rows * kCell.height(), QImage::Format_RGB32);
  sheet.fill(QColor(24, 24, 32));
  QPainter painter(&sheet);

  vp::controls::FxLabel label;
  label.setFont(QFont("Times New Roman", 14, QFont::Bold));
  label.setCaption(caption);
  label.setBackColor(QColor(0, 0, 64));
  // Four pixels less than the cell each way, which leaves a dark gap between neighbouring frames.
  label.Move(0, 0, kCell.width() - 4, kCell.height() - 4);
  // One label serves all the rows; only its effect changes. Effects count from 1 and rows from 0.
  for (int effect = 1; effect <= vp::controls::label::kLabelEffectCount; ++effect) {
    label.setLabelEffect(effect);
    DrawRow(painter, effect - 1, QString::number(effect), [&](double t) { return label.RenderFrame(t); });
  }
  vp::controls::FxShape shape;
  shape.Move(0, 0, kCell.width() - 4, kCell.height() - 4);
  for (int effect = 1; effect <= kShapeEffects; ++effect) {
    shape.setShapeEffect(effect);
    // The shape rows continue below the last label row, with an S before the number to tell the
    // two series apart.
    DrawRow(painter, vp::controls::label::kLabelEffectCount + effect - 1, "S" + QString::number(effect),
            [&](double t) { return shape.RenderFrame(t); });
  }
  // Painting has to end before the image is saved.
  painter.end();
  if (!sheet.save(outFile)) {
    std::fprintf(stderr, "label-sheet: cannot write %s\n", qPrintable(outFile));
    return 1;
  }
  return 0;
}
