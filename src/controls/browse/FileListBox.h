#pragma once
#include <QListView>
#include <QString>
#include <QStringList>

#include "BrowseListModel.h"
#include "FolderReader.h"

namespace vp::controls {

// The file list of a browser: the normal files of one folder that match its pattern
// ("*.gif;*.jpg;..." : any of the ';'-separated wildcards, without regard to case), hidden
// files left out, in name order. The folder is listed beside the user-interface thread and the
// names are shown in slices, so that a folder of tens of thousands of files never holds the
// window up; Filled follows when all are in.
class FileListBox : public QListView {
  Q_OBJECT

 public:
  explicit FileListBox(QWidget* parent = nullptr);

  // The listed folder ("/" or without a final "/"). Setting it lists that folder (an
  // unreadable one lists nothing) and raises PathChange.
  QString Path() const { return path_; }
  void SetPath(const QString& folder);
  QString Pattern() const { return pattern_; }
  // Raises PatternChange and lists the folder again.
  void SetPattern(const QString& pattern);
  // Lists the folder again.
  void Refresh();

  // One file at a time (the default) or extended multiple selection.
  void SetMultiSelect(bool extended);

  // Entries 0 .. ListCount() - 1.
  int ListCount() const;
  QString List(int index) const;
  bool Selected(int index) const;
  // The selected entry (the last one clicked when several are); -1 for none.
  int ListIndex() const;
  // Selects an entry as a click would (alone), raising Click; -1 clears the selection.
  void SetListIndex(int index);
  // The name of the selected file; empty when none is selected.
  QString FileName() const;
  // Every selected name, in list order.
  QStringList SelectedNames() const;
  bool Filling() const;

  // Whether `name` matches one of the ';'-separated wildcards of `pattern`, without regard to case.
  static bool MatchesPattern(const QString& name, const QString& pattern);

 signals:
  void Click();
  void DblClick();
  void PathChange();
  void PatternChange();
  void Filled();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void List();

  BrowseListModel model_;
  FolderReader reader_;
  QString path_;
  QString pattern_ = QStringLiteral("*.*");
};

}  // namespace vp::controls
