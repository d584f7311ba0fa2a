#pragma once
#include <QStyledItemDelegate>

class QListWidget;

namespace vp::dialogs {

// Shows the entries of a list of paths that are wider than the list shortened in the middle with
// their last part whole ("/home/ann/Pic…/Holiday"), never cut at the list's edge; the whole path
// is the entry's tool tip. The entries themselves keep the whole paths.
class PathListDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit PathListDelegate(QListWidget* list);

  // What entry `index` shows in the list's present width.
  QString Shown(const QModelIndex& index) const;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  int Room() const;

  QListWidget* list_;
};

}  // namespace vp::dialogs
