/*
 * Feeds a list view with rows that are added between other events. AppendLater queues them in
 * pending_ and starts a zero-interval timer; FillSlice moves them into rows_, restarts the timer
 * while some are left, and emits Filled at the end.
 */
#include "BrowseListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QStyle>

namespace vp::controls {
namespace {

// Rows added between two looks at the clock.
constexpr std::size_t kRowsPerCheck = 256;

QIcon IconFor(BrowseRow::Kind kind) {
  // Without an application object there is no style to ask for icons.
  if (kind == BrowseRow::File || !qApp) return {};
  return QApplication::style()->standardIcon(kind == BrowseRow::OpenFolder ? QStyle::SP_DirOpenIcon
                                                                           : QStyle::SP_DirClosedIcon);
}

}  // namespace

BrowseListModel::BrowseListModel(QObject* parent) : QAbstractListModel(parent) {
  sliceTimer_.setSingleShot(true);
  sliceTimer_.setInterval(0);
  connect(&sliceTimer_, &QTimer::timeout, this, &BrowseListModel::FillSlice);
}

void BrowseListModel::Reset(std::vector<BrowseRow> rows) {
  // Stopped first, so that no slice of the old listing lands among the new rows and no Filled
  // follows for it.
  sliceTimer_.stop();
  pending_.clear();
  next_ = 0;
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void BrowseListModel::AppendLater(std::vector<BrowseRow> rows) {
  if (next_ >= pending_.size()) {
    pending_ = std::move(rows);
    next_ = 0;
  } else {
    // Rows before next_ are already moved out; they stay in the queue until it is cleared as a
    // whole.
    pending_.insert(pending_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
  }
  // Even an empty listing ends with Filled, from the event loop as a long one would.
  sliceTimer_.start();
}

void BrowseListModel::FillSlice() {
  QElapsedTimer clock;
  clock.start();
  while (next_ < pending_.size() && clock.elapsed() < kSliceMilliseconds) {
    const std::size_t end = std::min(pending_.size(), next_ + kRowsPerCheck);
    // The last row is inclusive: with 512 rows shown and 88 to add, the range is 512 to 599.
    beginInsertRows({}, Count(), Count() + static_cast<int>(end - next_) - 1);
    for (; next_ < end; ++next_) rows_.push_back(std::move(pending_[next_]));
    endInsertRows();
  }
  if (next_ < pending_.size()) {
    sliceTimer_.start();
    return;
  }
  // The queue is emptied before the signal, so a receiver finds Filling() false and may append
  // again.
  pending_.clear();
  next_ = 0;
  emit Filled();
}

int BrowseListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant BrowseListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  const BrowseRow& r = Row(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
      return r.text;
    case Qt::DecorationRole:
      return IconFor(r.kind);
    case DepthRole:
      return r.depth;
    case PathRole:
      return r.path;
    default:
      return {};
  }
}

}  // namespace vp::controls
