#pragma once
#include "forms/ControlArray.h"
#include "forms/Form.h"

class QLabel;
class QPushButton;

namespace vp::controls {
class FileListBox;
}

namespace vp::dialogs {


// "Delete Vuemont": deletes a show file of ProgramFolder after "Are you sure?". Deleting the active
// show makes the active name "EMPTY"; the show in memory stays.
class frmremove : public forms::Form {
  Q_OBJECT

 public:
  explicit frmremove(QWidget* parent = nullptr);

  QLabel* Label1;
  controls::FileListBox* File1;
  forms::ControlArray<QPushButton> SSCommand1{QStringLiteral("SSCommand1")};  // 0 "&Ok", 1 "&Cancel"

  QString DeletedName() const { return deleted_; }

 protected:
  void Load() override;

 private:
  void Command(int index);
  void Remove();

  QString deleted_;
};

}  // namespace vp::dialogs
