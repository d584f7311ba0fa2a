/*
 * Paints the paths of a list widget shortened to the list's width and shows the whole path as a
 * tool tip. Shown does the shortening for the painting, while the model's data stays untouched, so
 * code that reads the entries gets full paths.
 */
#include "PathList.h"

#include <QHelpEvent>
#include <QListWidget>
#include <QToolTip>

#include "options/DialogLabels.h"

namespace vp::dialogs {
namespace {

// The entry's own margins inside the list.
constexpr int kMargins = 8;

}  // namespace

// The list becomes the parent and so frees the delegate; setItemDelegate alone does not take
// ownership.
PathListDelegate::PathListDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {
  list->setItemDelegate(this);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setTextElideMode(Qt::ElideNone);
}

// A viewport 126 wide leaves 118 for the text; the lower bound of 0 covers a list narrower than
// its margins.
int PathListDelegate::Room() const { return std::max(0, list_->viewport()->width() - kMargins); }

QString PathListDelegate::Shown(const QModelIndex& index) const {
  return FitPath(QFontMetrics(list_->font()), index.data(Qt::DisplayRole).toString(), Room());
}

QSize PathListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // As wide as the list, never wider: the list does not scroll sideways.
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  size.setWidth(std::min(size.width(), list_->viewport()->width()));
  return size;
}

void PathListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Replaced after the base call, which would otherwise overwrite it with the full text.
  option->text = Shown(index);
}

bool PathListDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) {
  if (event->type() == QEvent::ToolTip && index.isValid()) {
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace vp::dialogs
