/*
 * Shows the program's help text in a single reusable window. ShowHelp locates the file, and Open
 * reads it afresh on each call, brings the window forward and scrolls to the keyword's anchor. If
 * either step fails, a message box names both searched folders.
 */
#include "HelpWindow.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "DataFiles.h"
#include "Style.h"
#include "core/Settings.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"

namespace vp::forms {
namespace {

constexpr qint64 kLargestHelpFile = 4 * 1024 * 1024;

}  // namespace

HelpWindow& HelpWindow::Instance() {
  static QPointer<HelpWindow> window;
  // The QPointer turns null if the window is deleted, so the next call builds a new one instead of
  // returning a dangling reference.
  if (!window) window = new HelpWindow;
  return *window;
}

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window) {
  InstallFormStyle();
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Vuemont Plexa Help"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setProperty("vpNotAForm", true);  // open help never keeps the program running
  browser_ = new QTextBrowser(this);
  browser_->setObjectName(QStringLiteral("HelpText"));
  browser_->setOpenExternalLinks(false);
  browser_->setFont(Font(QStringLiteral("Arial"), 10));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  resize(640, 520);
}

bool HelpWindow::Open(const QString& path, const QString& keyword) {
  QFile file;
  // The size is checked before reading, and a failure returns before the text or keyword shown so
  // far is touched.
  if (!platform::OpenRegularFile(file, path) || file.size() > kLargestHelpFile) return false;
  const QString html = QString::fromUtf8(file.readAll());
  browser_->setHtml(html);
  keyword_ = keyword;
  show();
  raise();
  activateWindow();
  browser_->scrollToAnchor(keyword);
  return true;
}

void ShowHelp(const QString& keyword, QWidget* parent) {
  const QString path = FindProgramFile(kHelpFileName);
  // With an empty path the window is not even created.
  if (!path.isEmpty() && HelpWindow::Instance().Open(path, keyword)) return;
  // The three-argument arg fills the markers in one pass, so a percent sign in a folder name is
  // not taken for a marker.
  platform::MessageBox(
      platform::MessageRequest{
          QStringLiteral("The help file %1 could not be opened.\nIt was looked for in %2 and in %3.")
              .arg(kHelpFileName, core::CurrentSettings().ProgramFolder, ProgramDataFolder()),
          QStringLiteral("Vuemont Plexa Help"), platform::MsgIcon::Exclamation},
      parent);
}

}  // namespace vp::forms
