/*
 * Prints lines of text either on a printer or into a PDF file, with one drawing routine for both.
 * The target's printer name decides the route, and each route passes in its own check of whether
 * the device still works. Failures come back as a number and a text rather than as exceptions or
 * message boxes, so printing can run off the user-interface thread. Choosing the target opens a
 * dialog and belongs on that thread, before printing starts.
 */
#include "SheetPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <memory>

#include "forms/ModalRun.h"
#include "forms/Waits.h"
#include "showdata/FileError.h"

namespace vp::editors {
namespace {

// 12.7 mm is half an inch, on each side.
const QMarginsF kMarginsMm{12.7, 12.7, 12.7, 12.7};

// The style hint asks for another monospaced font when Courier New is not installed, so text
// aligned with blanks keeps its columns.
QFont SheetFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPointSizeF(10);
  return font;
}

// Draws the lines top to bottom, starting a new page when one is full. `healthy` tells after each
// line whether the device still takes output; false stops the document.
bool DrawLines(QPainter& painter, QPagedPaintDevice& device, const QStringList& lines,
               const std::function<bool()>& healthy) {
  painter.setFont(SheetFont());
  // Measured against the device, because line height in its units depends on its resolution.
  const QFontMetricsF metrics(painter.font(), &device);
  const double pageHeight = painter.viewport().height();
  double y = 0;
  for (const QString& line : lines) {
    // With a page height of 1000 and a spacing of 300, lines start at 0, 300 and 600; the fourth
    // would end at 1200 and goes to a new page. The test for y > 0 keeps a line taller than the
    // page from leaving a blank page before it.
    if (y + metrics.lineSpacing() > pageHeight && y > 0) {
      if (!device.newPage()) return false;
      y = 0;
    }
    // drawText places the baseline, so the ascent is added to keep the top of the line at y.
    painter.drawText(QPointF(0, y + metrics.ascent()), line);
    y += metrics.lineSpacing();
    if (!healthy()) return false;
  }
  return true;
}

PrintResult Failure(int error, const QString& text) { return {error, text}; }

PrintResult FileFailure(const QFile& file) {
  // Disk full is what a file that stops taking output mostly means; the system says the rest.
  if (file.error() == QFileDevice::ResourceError) return Failure(showdata::ErrDiskFull, showdata::ErrorText(showdata::ErrDiskFull));
  const int error = showdata::SaveFailure(file.fileName());
  return Failure(error, showdata::ErrorText(error));
}

// The file is declared before the writer and the painter, so it outlives both on every return.
PrintResult PrintToPdf(const QStringList& lines, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return FileFailure(file);
  QPdfWriter pdf(&file);
  pdf.setTitle(QStringLiteral("Slide show data"));
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kMarginsMm, QPageLayout::Millimeter));
  QPainter painter;
  if (!painter.begin(&pdf)) return FileFailure(file);
  const bool drawn = DrawLines(painter, pdf, lines, [&file] { return file.error() == QFileDevice::NoError; });
  // Ending the painter completes the PDF and flushing empties the file's buffer, so a write error
  // may show only now. It is tested before close(), which can reset the error, and once more after
  // it.
  painter.end();
  file.flush();
  if (!drawn || file.error() != QFileDevice::NoError) return FileFailure(file);
  file.close();
  if (file.error() != QFileDevice::NoError) return FileFailure(file);
  return {};
}

PrintResult PrintToPrinter(const QStringList& lines, const QString& name) {
  const PrintResult failed = Failure(kPrinterError, QStringLiteral("Printer error (%1)").arg(name));
  QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
  if (!printer.isValid()) return failed;
  printer.setDocName(QStringLiteral("Slide show data"));
  printer.setPageMargins(kMarginsMm, QPageLayout::Millimeter);
  QPainter painter;
  if (!painter.begin(&printer)) return failed;
  const bool drawn =
      DrawLines(painter, printer, lines, [&printer] { return printer.printerState() != QPrinter::Error; });
  // end() is called even when drawing stopped early, and its own result counts as well.
  const bool ended = painter.end();
  if (!drawn || !ended || printer.printerState() == QPrinter::Error) return failed;
  return {};
}

}  // namespace

PrintResult PrintLines(const QStringList& lines, const SheetTarget& target) {
  return target.PrinterName.isEmpty() ? PrintToPdf(lines, target.PdfPath) : PrintToPrinter(lines, target.PrinterName);
}

// The lines and the target are captured by value, so the worker has its own copies.
PrintResult PrintLinesAndWait(const QStringList& lines, const SheetTarget& target) {
  return forms::OffThread([lines, target] { return PrintLines(lines, target); });
}

bool ChooseSheetTarget(SheetTarget& target, QWidget* parent) {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (!printer.isNull()) {
    // Assigning the whole struct also empties the PDF path; the branch below likewise empties the
    // printer name, which is what PrintLines goes by.
    target = {printer.printerName(), {}};
    return true;
  }
  QFileDialog dialog(parent, kPdfDialogCaption, QDir::homePath(), QStringLiteral("PDF files (*.pdf)"));
  dialog.setObjectName(QStringLiteral("PdfFileDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(QStringLiteral("slide show data.pdf"));
  if (forms::RunDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  target = {{}, dialog.selectedFiles().first()};
  return true;
}

}  // namespace vp::editors
