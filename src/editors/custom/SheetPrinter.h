#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace vp::editors {

// Where a data sheet goes: a printer of the system, or, for a system without one, a PDF file.
struct SheetTarget {
  QString PrinterName;  // empty: the PDF file
  QString PdfPath;
};

// How a print ended: error 0, or the error number and the text the user is shown.
struct PrintResult {
  int Error = 0;
  QString Text;
};
inline constexpr int kPrinterError = 482;

// Prints `lines` in Courier New 10 point, one after another, page after page. Any thread.
PrintResult PrintLines(const QStringList& lines, const SheetTarget& target);

// The same off the user-interface thread: the windows stay live while it prints, and this returns
// when the document has been handed over.
PrintResult PrintLinesAndWait(const QStringList& lines, const SheetTarget& target);

// The system's default printer; without one the user names a PDF file in a file dialog (false
// when the dialog was cancelled).
bool ChooseSheetTarget(SheetTarget& target, QWidget* parent);

// The caption of the file dialog that asks for the PDF file.
inline const QString kPdfDialogCaption = QStringLiteral("Print the data sheet to a PDF file");

}  // namespace vp::editors
