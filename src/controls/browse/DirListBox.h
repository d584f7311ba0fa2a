#pragma once
#include <QListView>
#include <QString>

#include "BrowseListModel.h"
#include "FolderReader.h"

namespace vp::controls {

// The folder list of a browser: the current folder with its ancestors from "/" down, open,
// then its subfolders (hidden ones left out), closed. A single click (or the arrow keys)
// selects an entry and raises Click; a double click or Enter opens it (Change). Subfolders are
// listed beside the user-interface thread and shown in slices.
class DirListBox : public QListView {
  Q_OBJECT

 public:
  explicit DirListBox(QWidget* parent = nullptr);

  // The current folder ("/" or a path without a final "/").
  QString Path() const { return path_; }
  // Opens `folder` (relative paths from the current one). False, and nothing changes, when it
  // cannot be read (the drive is not ready, the folder is gone or closed to us). Change
  // follows a successful change of folder.
  bool SetPath(const QString& folder);
  // Opens `folder`, or the nearest ancestor of it that can be read (else the home folder, else "/").
  void SetPathOrNearest(const QString& folder);

  // Entries: 0 .. ListCount() - 1; ListIndex() the selected one (-1 for none).
  int ListCount() const;
  QString List(int index) const;
  int ListIndex() const;
  // Selects an entry as a click would, raising Click.
  void SetListIndex(int index);
  // The folder of the selected entry; the current folder when none is selected.
  QString SelectedFolder() const;
  // Subfolders are still being listed.
  bool Filling() const;

 signals:
  void Change();
  void Click();
  // The subfolders of the current folder are all listed.
  void Filled();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowFolder();
  void OpenEntry(const QModelIndex& index);

  BrowseListModel model_;
  FolderReader reader_;
  QString path_ = QStringLiteral("/");
  int currentRow_ = 0;
};

}  // namespace vp::controls
