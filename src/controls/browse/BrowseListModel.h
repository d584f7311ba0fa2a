#pragma once
#include <QAbstractListModel>
#include <QString>
#include <QTimer>
#include <vector>

namespace vp::controls {

// One entry of a folder or file list.
struct BrowseRow {
  enum Kind { File, OpenFolder, ClosedFolder };
  QString text;   // what the list shows
  QString path;   // full path (folders); empty for files
  int depth = 0;  // indentation level (folders)
  Kind kind = File;
};

// The rows of a browser list. Long listings are added in slices from the event loop, each
// slice stopping after a few milliseconds, so that a folder of tens of thousands of entries
// never holds the window up.
class BrowseListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // A slice adds rows until this much time has passed (then yields to the event loop).
  static constexpr int kSliceMilliseconds = 8;

  explicit BrowseListModel(QObject* parent = nullptr);

  // Replaces every row at once and drops the rows still pending.
  void Reset(std::vector<BrowseRow> rows);
  // Adds rows at the end in slices (after any still pending); Filled() follows.
  void AppendLater(std::vector<BrowseRow> rows);
  bool Filling() const { return sliceTimer_.isActive() || next_ < pending_.size(); }

  const BrowseRow& Row(int row) const { return rows_[static_cast<std::size_t>(row)]; }
  int Count() const { return static_cast<int>(rows_.size()); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  static constexpr int DepthRole = Qt::UserRole + 1;
  static constexpr int PathRole = Qt::UserRole + 2;

 signals:
  void Filled();

 private:
  void FillSlice();

  std::vector<BrowseRow> rows_;
  std::vector<BrowseRow> pending_;
  std::size_t next_ = 0;
  QTimer sliceTimer_;
};

}  // namespace vp::controls
