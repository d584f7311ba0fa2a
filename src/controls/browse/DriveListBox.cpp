/*
 * Shows the available drives in a combo box and maps a folder to the entry that holds it. Only
 * activation by the user raises Change; SetDrive and RefreshDrives alter the list and the choice
 * with this widget's signals blocked.
 */
#include "DriveListBox.h"

#include <QSignalBlocker>

#include "Drives.h"

namespace vp::controls {

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  RefreshDrives();
  SetDrive(QStringLiteral("/"));
  connect(this, &QComboBox::activated, this, [this](int) { emit Change(); });
}

QString DriveListBox::Drive() const { return currentText(); }

void DriveListBox::SetDrive(const QString& folder) {
  QStringList drives;
  for (int i = 0; i < count(); ++i) drives << itemText(i);
  const QString drive = DriveOf(folder, drives);
  const QSignalBlocker quiet(this);
  int index = findText(drive, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) {
    addItem(drive);
    index = count() - 1;
  }
  setCurrentIndex(index);
}

void DriveListBox::RefreshDrives() {
  const QString chosen = Drive();
  const QSignalBlocker quiet(this);
  clear();
  addItems(AvailableDrives());
  // If the chosen volume is gone, SetDrive falls back to its longest remaining ancestor:
  // "/mnt/usb" becomes "/" when nothing nearer is listed.
  if (!chosen.isEmpty()) SetDrive(chosen);
}

void DriveListBox::showPopup() {
  RefreshDrives();
  QComboBox::showPopup();
}

}  // namespace vp::controls
