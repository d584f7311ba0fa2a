#pragma once
#include "forms/Form.h"

class QCheckBox;
class QListWidget;
class QPushButton;

namespace vp::dialogs {

// The name of the information file, looked up in the program folder, then in the program's data.
inline const QString kInfoFileName = QStringLiteral("info.txt");
// How much of it is listed; a larger file is cut there with a note.
inline constexpr qint64 kLargestInfoText = 256 * 1024;

// The information box: the lines of "info.txt", and a check box to stop showing it.
class infoshow : public forms::Form {
  Q_OBJECT

 public:
  explicit infoshow(QWidget* parent = nullptr);

  QListWidget* List1;
  QCheckBox* Check1;
  QPushButton* SSCommand1;

 protected:
  void Load() override;

 private:
  void SSCommand1_Click();
};

}  // namespace vp::dialogs
