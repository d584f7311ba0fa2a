/*
 * Shows a folder below its ancestors and above its subfolders. ShowFolder sets the ancestor rows
 * at once and asks reader_ for the subfolders, which come back through Ready, enter the model by
 * AppendLater and end in Filled. Double click, Enter and callers all open a folder through
 * SetPath, which checks it before changing anything.
 */
#include "DirListBox.h"

#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "Drives.h"
#include "platform/NativePath.h"

namespace vp::controls {
namespace {

constexpr int kIndentPixels = 10;

// Indents each entry by its depth, as a tree would.
class IndentDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    o.rect.setLeft(o.rect.left() + Indent(index));
    QStyledItemDelegate::paint(painter, o, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Widened by the same indent that paint() takes off the left, so the text keeps its room.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(Indent(index), 0);
  }

 private:
  static int Indent(const QModelIndex& index) {
    // An entry at depth 3 starts 30 pixels in.
    return kIndentPixels * index.data(BrowseListModel::DepthRole).toInt();
  }
};

// "/" and each folder down to `folder`, open.
std::vector<BrowseRow> AncestorRows(const QString& folder) {
  std::vector<BrowseRow> rows{{QStringLiteral("/"), QStringLiteral("/"), 0, BrowseRow::OpenFolder}};
  QString path;
  int depth = 0;
  // "/usr/lib" gives "/" at depth 0, "/usr" at 1 and "/usr/lib" at 2; for "/" itself the loop adds
  // nothing.
  for (const QString& part : folder.split('/', Qt::SkipEmptyParts)) {
    path += '/' + part;
    rows.push_back({part, path, ++depth, BrowseRow::OpenFolder});
  }
  return rows;
}

}  // namespace

DirListBox::DirListBox(QWidget* parent) : QListView(parent) {
  setModel(&model_);
  setItemDelegate(new IndentDelegate(this));
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextElideMode(Qt::ElideRight);
  connect(this, &QListView::clicked, this, [this] { emit Click(); });
  connect(this, &QListView::doubleClicked, this, &DirListBox::OpenEntry);
  connect(&model_, &BrowseListModel::Filled, this, &DirListBox::Filled);
  connect(&reader_, &FolderReader::Ready, this, [this](const QString& folder, std::vector<BrowseRow> rows) {
    // A listing can arrive after the user has moved on; one for another folder is dropped.
    if (folder == path_) model_.AppendLater(std::move(rows));
  });
  ShowFolder();
}

bool DirListBox::SetPath(const QString& folder) {
  // `folder` may refer to a path inside a model row, which ShowFolder destroys, so only this
  // cleaned copy is used from here on.
  const QString clean = CleanFolder(folder, path_);
  if (!IsReadableFolder(clean)) return false;
  const bool changed = clean != path_;
  path_ = clean;
  ShowFolder();
  // Raised after ShowFolder, so receivers already see the new path and rows. Opening the current
  // folder again lists it afresh without Change.
  if (changed) emit Change();
  return true;
}

void DirListBox::SetPathOrNearest(const QString& folder) {
  QString f = CleanFolder(folder.isEmpty() ? QDir::currentPath() : folder, path_);
  // From "/a/b/c" this tries "/a/b/c", "/a/b", "/a" and "/", stopping at the first that opens.
  for (;;) {
    if (SetPath(f)) return;
    if (f == QLatin1String("/")) break;
    f = ParentFolder(f);
  }
  if (!SetPath(QDir::homePath())) SetPath(QStringLiteral("/"));
}

void DirListBox::ShowFolder() {
  std::vector<BrowseRow> rows = AncestorRows(path_);
  // The current folder is the last ancestor row: for "/usr/lib" that is row 2, and its subfolders
  // get depth 3.
  currentRow_ = static_cast<int>(rows.size()) - 1;
  const int depth = currentRow_ + 1;
  model_.Reset(std::move(rows));
  setCurrentIndex(model_.index(currentRow_));
  // The callback takes the depth by value and touches no member, since the listing runs beside the
  // user-interface thread.
  reader_.Read(path_, [depth](const QString& folder, const std::vector<platform::DirEntry>& entries) {
    std::vector<BrowseRow> children;
    for (const platform::DirEntry& e : entries)
      if (e.isDirectory && !e.name.startsWith('.'))
        children.push_back({e.name, platform::JoinPath(folder, e.name), depth, BrowseRow::ClosedFolder});
    return children;
  });
}

int DirListBox::ListCount() const { return model_.Count(); }

QString DirListBox::List(int index) const {
  return index >= 0 && index < model_.Count() ? model_.Row(index).path : QString();
}

int DirListBox::ListIndex() const {
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.front().row();
}

void DirListBox::SetListIndex(int index) {
  if (index < 0 || index >= model_.Count()) {
    // An index out of range clears the selection and raises no Click.
    clearSelection();
    return;
  }
  setCurrentIndex(model_.index(index));
  // Selecting from code does not raise the view's own clicked signal, so Click is emitted here,
  // even when the entry was already selected.
  emit Click();
}

QString DirListBox::SelectedFolder() const {
  const int i = ListIndex();
  return i < 0 ? path_ : List(i);
}

bool DirListBox::Filling() const { return reader_.Busy() || model_.Filling(); }

void DirListBox::OpenEntry(const QModelIndex& index) {
  if (index.isValid()) SetPath(model_.Row(index.row()).path);
}

void DirListBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    OpenEntry(currentIndex());
    return;
  }
  // Comparing the index before and after the key tells a move from a key that changed nothing,
  // such as Up on the first row.
  const QModelIndex before = currentIndex();
  QListView::keyPressEvent(event);
  if (currentIndex() != before) emit Click();
}

}  // namespace vp::controls
