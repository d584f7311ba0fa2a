/*
 * Checks a folder on the calling thread, then reads its file names on a worker thread and fills
 * the list when the result comes back. SetPath starts a listing, the watcher's finished signal
 * runs Fill, and Fill announces the end with Listed. Until then the list is empty and Listing() is
 * true.
 */
#include "ShowFileList.h"

#include <QFileInfo>
#include <QLabel>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/FileList.h"

namespace vp::dialogs {

ShowFileList::ShowFileList(QWidget* parent, const QString& pattern) : QListWidget(parent), pattern_(pattern) {
  setObjectName(QStringLiteral("File1"));
  setAccessibleName(QStringLiteral("Files"));
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { emit FileClicked(item->text()); });
  connect(&watcher_, &QFutureWatcher<QStringList>::finished, this, &ShowFileList::Fill);
}

bool ShowFileList::SetPath(const QString& folder) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir() || !info.isReadable()) return false;
  path_ = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  clear();
  listing_ = true;
  // The lambda takes copies of the folder and pattern, so the worker never touches the widget. A
  // second SetPath makes the watcher drop the earlier future, whose late result then can't reach
  // Fill.
  watcher_.setFuture(QtConcurrent::run(
      [folder = path_, pattern = pattern_] { return platform::ListFiles(folder, pattern); }));
  return true;
}

QString ShowFileList::SelectedName() const {
  const QList<QListWidgetItem*> items = selectedItems();
  return items.isEmpty() ? QString() : items.first()->text();
}

void ShowFileList::Fill() {
  clear();
  addItems(watcher_.result());
  // Cleared before Listed goes out, so that a slot asking Listing() gets false.
  listing_ = false;
  emit Listed();
}

void ShowPattern(QLabel* label, const ShowFileList& list) {
  const QString pattern = list.Path() + list.Pattern();
  label->setText(label->fontMetrics().elidedText(pattern, Qt::ElideMiddle, label->width() - 2));
  label->setToolTip(pattern);
  label->setAccessibleName(pattern);
}

}  // namespace vp::dialogs
