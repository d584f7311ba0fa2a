#pragma once
#include <QRect>
#include <QSize>

#include "forms/Form.h"

class QLabel;
class QPushButton;

namespace vp::controls {
class FileListBox;
}

namespace vp::dialogs {

class ShowNameBox;

// Where the controls of a show-name dialog stand (pixels) and what it says.
struct ShowNameLayout {
  QString Name;     // form name
  QString Caption;
  QSize Client;
  QRect Label1, File1, Label2, Text1, Ok, Cancel;
  QString Label2Text;
};

// What the load and the save dialogs share: the list of the show files of ProgramFolder, the
// name box under it, and OK, enabled while the box holds a name.
class ShowNameDialog : public forms::Form {
  Q_OBJECT

 public:
  ShowNameDialog(QWidget* parent, const ShowNameLayout& layout);

  QLabel* Label1;
  controls::FileListBox* File1;
  QLabel* Label2;
  ShowNameBox* Text1;
  QPushButton* SSCommand1;  // "&Ok"
  QPushButton* SSCommand2;  // "&Cancel"

  // The show file a name stands for.
  static QString FileNameOf(const QString& showName) { return showName + QStringLiteral(".css"); }

 protected:
  void Load() override;
  virtual void Ok() = 0;
  virtual void Cancel() { Unload(); }

 private:
  void NameChanged();
};

}  // namespace vp::dialogs
