#pragma once
#include <QComboBox>
#include <QString>

namespace vp::controls {

// The drive list of a browser: "/", the home folder and the mounted volumes. The list is read
// again each time it is opened, so a volume mounted meanwhile appears.
class DriveListBox : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveListBox(QWidget* parent = nullptr);

  // The chosen drive (a folder path).
  QString Drive() const;
  // Chooses the drive that `folder` lies on, without Change.
  void SetDrive(const QString& folder);
  // Reads the drives again, keeping the chosen one.
  void RefreshDrives();

  void showPopup() override;

 signals:
  // The user chose another drive.
  void Change();
};

}  // namespace vp::controls
