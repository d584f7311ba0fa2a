/*
 * Wires a drive, a folder and a file list into one chooser through their signals: the drive list
 * steers the folder list, and that steers the file list. Open sets the folder that a failed drive
 * change returns to, so it has to run before the user can pick a drive. Paths are built from the
 * file list's folder, which a single click can move away from the folder list's own path.
 */
#include "FolderBrowser.h"

#include <QPointer>
#include <QWidget>

#include "controls/browse/DirListBox.h"
#include "controls/browse/DriveListBox.h"
#include "controls/browse/Drives.h"
#include "controls/browse/FileListBox.h"
#include "Controls.h"
#include "Style.h"
#include "Waits.h"
#include "platform/NativePath.h"

namespace vp::dialogs {
namespace {

template <typename T>
T* Place(T* control, const QString& name, const QRect& place, const QString& accessibleName) {
  forms::Place(control, name, place, forms::Font(QStringLiteral("Arial"), 8.25));
  control->setAccessibleName(accessibleName);
  return control;
}

}  // namespace

FolderBrowser::FolderBrowser(QWidget* parent, const BrowserPlaces& places, const QString& pattern) : QObject(parent) {
  Drive1 = Place(new controls::DriveListBox(parent), QStringLiteral("Drive1"), places.Drive, QStringLiteral("Drive"));
  Dir1 = Place(new controls::DirListBox(parent), QStringLiteral("Dir1"), places.Folders, QStringLiteral("Folders"));
  File1 = Place(new controls::FileListBox(parent), QStringLiteral("File1"), places.Files, QStringLiteral("Files"));
  File1->SetPattern(pattern);
  connect(Dir1, &controls::DirListBox::Change, this, [this] { File1->SetPath(Dir1->Path()); });
  if (places.FolderClickLists)
    connect(Dir1, &controls::DirListBox::Click, this, [this] { File1->SetPath(Dir1->SelectedFolder()); });
  connect(Drive1, &controls::DriveListBox::Change, this, &FolderBrowser::DriveChanged);
}

void FolderBrowser::Open(const QString& folder) {
  Dir1->SetPathOrNearest(folder);
  // Read back rather than taken from the argument: asked for /a/b/c when only /a can be read,
  // home_ becomes /a.
  home_ = Dir1->Path();
  Drive1->SetDrive(home_);
  File1->SetPath(home_);
}

void FolderBrowser::DriveChanged() {
  if (Dir1->SetPath(Drive1->Drive())) return;
  Drive1->SetDrive(home_);
  Dir1->SetPath(home_);
}

QString FolderBrowser::Folder() const { return File1->Path(); }

QString FolderBrowser::FullPath(const QString& name) const { return platform::JoinPath(Folder(), name); }

QString FolderBrowser::SelectedPath() const { return FullPath(File1->FileName()); }

QStringList FolderBrowser::AllNames() {
  // The wait runs events that may delete the window and this browser with it, so the guard is a
  // local and is tested before the File1 member is read again.
  const QPointer<controls::FileListBox> files = File1;
  forms::WaitForSignal(File1, &controls::FileListBox::Filled, [&files] { return !files->Filling(); });
  if (!files) return {};
  QStringList names;
  names.reserve(File1->ListCount());
  for (int i = 0; i < File1->ListCount(); ++i) names << File1->List(i);
  return names;
}

}  // namespace vp::dialogs
