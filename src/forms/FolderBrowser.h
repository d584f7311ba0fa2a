#pragma once
#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

namespace vp::controls {
class DirListBox;
class DriveListBox;
class FileListBox;
}  // namespace vp::controls

namespace vp::dialogs {

// Where a dialog puts its drive, folder and file lists, and how they behave.
struct BrowserPlaces {
  QRect Drive;
  QRect Folders;
  QRect Files;
  // A single click on a folder lists its files (the double click opens it in any case).
  bool FolderClickLists = true;
};

// The drive, folder and file lists of a dialog that chooses files, working together: a change
// of folder lists that folder's files; a change of drive opens the drive, and a drive that
// cannot be read sends both back, without a message, to the folder the dialog opened in.
class FolderBrowser : public QObject {
  Q_OBJECT

 public:
  FolderBrowser(QWidget* parent, const BrowserPlaces& places, const QString& pattern);

  controls::DriveListBox* Drive1;
  controls::DirListBox* Dir1;
  controls::FileListBox* File1;

  // Opens `folder` (or the nearest folder above it that can be read) in both lists; it is also
  // where a drive that cannot be read sends them back to.
  void Open(const QString& folder);
  // The folder the file list shows.
  QString Folder() const;
  // The full path of `name` in the file list's folder.
  QString FullPath(const QString& name) const;
  // The full path of the selected file.
  QString SelectedPath() const;

  // Every name of the file list, in list order, once its listing has finished (events are
  // processed meanwhile; empty when the window went away).
  QStringList AllNames();

 private:
  void DriveChanged();

  QString home_;
};

}  // namespace vp::dialogs
