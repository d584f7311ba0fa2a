/*
 * Shows the matching files of one folder and turns mouse and key input into Click and DblClick.
 * SetPath, SetPattern and Refresh lead to the private List, which empties the model and hands the
 * folder to the reader. The rows come back later through Ready and go into the model, whose Filled
 * is passed on; until then, counts and names cover only the rows that have arrived.
 */
#include "FileListBox.h"

#include <QKeyEvent>

#include "Drives.h"

namespace vp::controls {
namespace {

QStringList Wildcards(const QString& pattern) {
  QStringList out;
  for (const QString& part : pattern.split(';', Qt::SkipEmptyParts)) {
    // " *.gif; ;*.jpg" gives "*.gif" and "*.jpg"; a pattern with no wildcard left matches no file.
    const QString w = part.trimmed();
    if (!w.isEmpty()) out << w;
  }
  return out;
}

bool MatchesAny(const QString& name, const QStringList& wildcards) {
  for (const QString& w : wildcards)
    if (platform::WildcardMatch(name, w)) return true;
  return false;
}

}  // namespace

FileListBox::FileListBox(QWidget* parent) : QListView(parent) {
  setModel(&model_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextElideMode(Qt::ElideRight);
  connect(this, &QListView::clicked, this, [this] { emit Click(); });
  connect(this, &QListView::doubleClicked, this, [this] { emit DblClick(); });
  connect(&model_, &BrowseListModel::Filled, this, &FileListBox::Filled);
  connect(&reader_, &FolderReader::Ready, this, [this](const QString& folder, std::vector<BrowseRow> rows) {
    if (folder == path_) model_.AppendLater(std::move(rows));
  });
}

bool FileListBox::MatchesPattern(const QString& name, const QString& pattern) {
  return MatchesAny(name, Wildcards(pattern));
}

void FileListBox::SetPath(const QString& folder) {
  // A relative path is resolved against the folder listed before or, with none yet, against the
  // working directory.
  path_ = CleanFolder(folder, path_);
  List();
  emit PathChange();
}

void FileListBox::SetPattern(const QString& pattern) {
  pattern_ = pattern;
  emit PatternChange();
  if (!path_.isEmpty()) List();
}

void FileListBox::Refresh() {
  if (!path_.isEmpty()) List();
}

void FileListBox::List() {
  model_.Reset({});
  // The wildcards are captured by value because the lambda runs on another thread and must not
  // touch this widget.
  reader_.Read(path_, [wildcards = Wildcards(pattern_)](const QString&, const std::vector<platform::DirEntry>& entries) {
    std::vector<BrowseRow> rows;
    for (const platform::DirEntry& e : entries)
      if (e.isFile && !e.name.startsWith('.') && MatchesAny(e.name, wildcards)) rows.push_back({e.name, {}, 0, BrowseRow::File});
    return rows;
  });
}

void FileListBox::SetMultiSelect(bool extended) {
  setSelectionMode(extended ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

int FileListBox::ListCount() const { return model_.Count(); }

QString FileListBox::List(int index) const {
  return index >= 0 && index < model_.Count() ? model_.Row(index).text : QString();
}

bool FileListBox::Selected(int index) const { return selectionModel()->isSelected(model_.index(index)); }

int FileListBox::ListIndex() const {
  const QModelIndex current = currentIndex();
  // In extended selection the current entry can be unselected, for instance after a Ctrl+click on
  // it, so being current is not enough.
  if (current.isValid() && selectionModel()->isSelected(current)) return current.row();
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.back().row();
}

void FileListBox::SetListIndex(int index) {
  // Every index out of range, not just -1, clears the selection, and no Click follows.
  if (index < 0 || index >= model_.Count()) {
    clearSelection();
    return;
  }
  selectionModel()->setCurrentIndex(model_.index(index), QItemSelectionModel::ClearAndSelect);
  emit Click();
}

QString FileListBox::FileName() const { return List(ListIndex()); }

QStringList FileListBox::SelectedNames() const {
  QStringList names;
  for (int i = 0; i < model_.Count(); ++i)
    if (Selected(i)) names << List(i);
  return names;
}

bool FileListBox::Filling() const { return reader_.Busy() || model_.Filling(); }

void FileListBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter acts as a double click only when an entry is selected; either way the key does not
    // reach the base class.
    if (ListIndex() >= 0) emit DblClick();
    return;
  }
  const QModelIndex before = currentIndex();
  QListView::keyPressEvent(event);
  // Arrow keys or type-ahead that move to another entry raise Click, as the mouse would; a key
  // that leaves the current entry alone does not.
  if (currentIndex() != before) emit Click();
}

}  // namespace vp::controls
