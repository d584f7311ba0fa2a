#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include "EditorFixture.h"
#include "editors/custom/DataSheet.h"
#include "editors/custom/SheetPrinter.h"
#include "forms/ModalRun.h"
#include "forms/Waits.h"

using namespace vp;
using vp::test::EditorTest;

namespace {

// These tests print to PDF files: no printer of the machine may be found, so none is used.
const bool kNoSystemPrinter = qputenv("CUPS_SERVER", "/nonexistent/vp-no-cups.sock");

// Answers the PDF file dialog with `path` (empty: cancels it) once it is open, and says yes when
// it asks whether to replace an existing file.
void AnswerFileDialog(const QString& path, bool* asked) {
  forms::SetDialogResponder([path, asked](QDialog& shown) {
    forms::SetDialogResponder({});  // one answer
    auto* dialog = qobject_cast<QFileDialog*>(&shown);
    ASSERT_NE(dialog, nullptr);
    *asked = dialog->windowTitle() == editors::kPdfDialogCaption;
    if (path.isEmpty()) {
      dialog->reject();
      return;
    }
    // As a person types it: selectFile() leaves the name box alone once that box has the focus,
    // which it has whenever the window is already active (another test ran first).
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr) << "the PDF file dialog has no file name box";
    name->setText(path);
    // Qt's own question whether to replace the file comes up inside the accept.
    QTimer::singleShot(0, dialog, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->button(QMessageBox::Yes))
        box->button(QMessageBox::Yes)->click();
    });
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  });
}

// The text of a PDF file, as pdftotext reads it, line by line without the page's left margin,
// trailing blanks, page breaks and empty lines.
QStringList PdfLines(const QString& path) {
  QProcess p;
  // The sheet's font is 10 point Courier: every character 6 points wide.
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-fixed"), QStringLiteral("6"), path, QStringLiteral("-")});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {QStringLiteral("pdftotext failed: ") + p.errorString()};
  QStringList lines;
  for (QString line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
    line.remove('\f');
    while (line.endsWith(' ')) line.chop(1);
    if (!line.isEmpty()) lines << line;
  }
  // The first line (the time) starts at the left edge of the text: what stands before it is margin.
  const qsizetype margin = lines.isEmpty() ? 0 : lines[0].size() - lines[0].trimmed().size();
  for (QString& line : lines) line.remove(0, std::min(margin, line.size() - line.trimmed().size()));
  return lines;
}

QStringList Trimmed(const QStringList& in) {
  QStringList out;
  for (QString line : in) {
    while (line.endsWith(' ')) line.chop(1);
    if (!line.isEmpty()) out << line;
  }
  return out;
}

}  // namespace

class PrintTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_TRUE(kNoSystemPrinter);
  }
};

TEST_F(PrintTest, WithoutAPrinterTheSheetGoesToTheNamedPdfFileLineForLine) {
  OpenShow(130);  // several pages
  Slides()[7].Description = QStringLiteral("A caption far longer than its column");
  Slides()[9].PicturePath = QStringLiteral("/home/me/holiday pictures/beach at sunset.jpg");
  const QString pdf = box.Home() + "/sheet.pdf";
  answers = {platform::MsgYes};
  bool asked = false;
  AnswerFileDialog(pdf, &asked);
  bool liveWhilePrinting = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!Button(4)->isEnabled() && forms::BusyPointerShown()) liveWhilePrinting = true;
  });
  watch.start(1);
  Press(4);
  watch.stop();
  EXPECT_TRUE(asked) << "the user is asked for the PDF file";
  ASSERT_EQ(messages.size(), 1u) << messages.back().text.toStdString();
  EXPECT_EQ(messages[0].text, QStringLiteral("Print slide show data?"));
  EXPECT_EQ(messages[0].title, QStringLiteral("Print"));
  EXPECT_EQ(messages[0].icon, platform::MsgIcon::Question);
  EXPECT_EQ(messages[0].defaultButton, 2);
  EXPECT_TRUE(liveWhilePrinting) << "the window's events went on while the sheet printed";
  EXPECT_FALSE(forms::BusyPointerShown());
  EXPECT_TRUE(Button(4)->isEnabled());

  const QStringList printed = PdfLines(pdf);
  const QStringList expected = Trimmed(editors::DataSheetLines(Slides(), QDateTime::currentDateTime()));
  ASSERT_FALSE(printed.isEmpty());
  EXPECT_TRUE(QRegularExpression(R"(^\d\d:\d\d:\d\d \d\d-\d\d-\d\d\d\d$)").match(printed[0]).hasMatch())
      << printed[0].toStdString();
  ASSERT_EQ(printed.size(), expected.size());
  for (int i = 1; i < expected.size(); ++i) EXPECT_EQ(printed[i], expected[i]) << "line " << i + 1;
}

TEST_F(PrintTest, NoMeansNothingAndACancelledFileDialogPrintsNothing) {
  OpenShow(3);
  Press(4);  // the default answer is No
  EXPECT_EQ(messages.size(), 1u);
  answers = {platform::MsgYes};
  bool asked = false;
  AnswerFileDialog({}, &asked);
  Press(4);
  EXPECT_TRUE(asked);
  EXPECT_EQ(messages.size(), 2u) << "a cancelled file dialog is no error";
  EXPECT_FALSE(forms::BusyPointerShown());
  EXPECT_EQ(ProgramFiles(), QStringList{"Show.css"});
}

TEST_F(PrintTest, AFailedPrintSaysPrinterErrorWithTheReasonAndTheEditorGoesOn) {
  OpenShow(400);
  answers = {platform::MsgYes};
  bool asked = false;
  // A file that takes the start of the document and then no more.
  const QString full = box.Home() + "/full.pdf";
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), full));
  AnswerFileDialog(full, &asked);
  Press(4);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].text, QStringLiteral("Error 61: Disk full."));
  EXPECT_EQ(messages[1].title, QStringLiteral("Printer Error"));
  EXPECT_EQ(messages[1].icon, platform::MsgIcon::Exclamation);
  EXPECT_FALSE(forms::BusyPointerShown());
  EXPECT_TRUE(Button(4)->isEnabled());
  EXPECT_TRUE(editor->isVisible());
}

TEST_F(PrintTest, APdfFileThatCannotBeWrittenGivesTheReason) {
  struct Case {
    QString path;
    int error;
    const char* text;
  };
  const Case cases[] = {
      {box.Home() + "/missing/sheet.pdf", 76, "Path not found"},
      {box.Write("plain", "x") + "/sheet.pdf", 76, "Path not found"},
      {QStringLiteral("/dev/full"), 61, "Disk full"},
      {box.Home() + "/sheet.pdf", 0, ""},
  };
  const QStringList lines = editors::DataSheetLines(Slides(), QDateTime::currentDateTime()) + QStringList(3000, "x");
  for (const Case& c : cases) {
    const editors::PrintResult r = editors::PrintLines(lines, {{}, c.path});
    EXPECT_EQ(r.Error, c.error) << c.path.toStdString();
    EXPECT_EQ(r.Text, QString::fromLatin1(c.text)) << c.path.toStdString();
  }
}
