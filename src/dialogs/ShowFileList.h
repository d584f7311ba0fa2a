#pragma once
#include <QFutureWatcher>
#include <QListWidget>
#include <QStringList>

class QLabel;

namespace vp::dialogs {

// The file list of the show-file dialogs: the files of one folder that match a pattern, listed off
// the user-interface thread. Click gives the clicked name.
class ShowFileList : public QListWidget {
  Q_OBJECT

 public:
  ShowFileList(QWidget* parent, const QString& pattern);

  // Lists `folder`; false, keeping the folder it had, when it is not a readable folder.
  bool SetPath(const QString& folder);
  QString Path() const { return path_; }  // ends in "/" unless empty
  QString Pattern() const { return pattern_; }
  QString SelectedName() const;
  bool Listing() const { return listing_; }

 signals:
  void FileClicked(const QString& name);
  void Listed();

 private:
  void Fill();

  QString pattern_;
  QString path_;
  QFutureWatcher<QStringList> watcher_;
  bool listing_ = false;  // until the list shows what was found
};

// Shows the list's folder and pattern in `label`, shortened in the middle when the label is too
// narrow for it (the whole text stays its tool tip and accessible name).
void ShowPattern(QLabel* label, const ShowFileList& list);

}  // namespace vp::dialogs
