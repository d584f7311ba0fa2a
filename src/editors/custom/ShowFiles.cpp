/*
 * Points a file list at the saved shows and turns its folder into text and paths. The label and
 * path helpers read the list's current folder, so the list has to be set up first.
 */
#include "ShowFiles.h"

#include <QFileInfo>
#include <QLabel>

#include "controls/browse/FileListBox.h"
#include "core/Settings.h"

namespace vp::dialogs {
namespace {

// Only the root folder normally ends in a slash: "/" stays "/", while "/shows" becomes "/shows/".
QString WithSlash(const QString& folder) { return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'); }

}  // namespace

void ListShowFiles(controls::FileListBox* list) {
  list->SetPattern(QStringLiteral("*.css"));
  const QFileInfo folder(core::CurrentSettings().ProgramFolder);
  if (folder.isDir() && folder.isReadable()) list->SetPath(folder.filePath());
}

void ShowListPattern(QLabel* label, const controls::FileListBox& list) {
  const QString pattern = WithSlash(list.Path()) + list.Pattern();
  label->setText(label->fontMetrics().elidedText(pattern, Qt::ElideMiddle, label->width() - 2));
  label->setToolTip(pattern);
  label->setAccessibleName(pattern);
}

QString ListedFilePath(const controls::FileListBox& list, const QString& name) { return WithSlash(list.Path()) + name; }

}  // namespace vp::dialogs
