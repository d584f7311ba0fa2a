#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "BrowseListModel.h"
#include "platform/FileList.h"

namespace vp::controls {

// Lists folders beside the user-interface thread: a folder of a hundred thousand entries, or a
// slow volume, never holds the window up. Only the latest request's rows are delivered; those
// of a request overtaken meanwhile are dropped.
class FolderReader : public QObject {
  Q_OBJECT

 public:
  // Turns a folder's entries into list rows; runs beside the user-interface thread, so it must
  // use only what it was given.
  using RowMaker = std::function<std::vector<BrowseRow>(const QString& folder,
                                                        const std::vector<platform::DirEntry>& entries)>;

  explicit FolderReader(QObject* parent = nullptr);
  ~FolderReader() override;

  // Starts listing `folder`; Ready follows from the event loop.
  void Read(const QString& folder, RowMaker makeRows);
  // Drops any request still running.
  void Forget();
  // A request is still out.
  bool Busy() const { return delivered_ != generation_; }

 signals:
  void Ready(const QString& folder, std::vector<vp::controls::BrowseRow> rows);

 private:
  unsigned long generation_ = 0;
  unsigned long delivered_ = 0;
};

}  // namespace vp::controls
