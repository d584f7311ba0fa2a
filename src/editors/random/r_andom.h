#pragma once
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <vector>

#include "controls/browse/DirListBox.h"
#include "controls/browse/DriveListBox.h"
#include "controls/browse/FileListBox.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace vp::controls {
class FxLabel;
class FxShape;
class FxSnd;
}  // namespace vp::controls

namespace vp::dialogs {
class FolderBrowser;
class DelayBox;
}  // namespace vp::dialogs

namespace vp::editors {

// "Random Slide Show Editor": the folders the random show draws its pictures (pane 0, upper
// half) and its sounds (pane 1, lower half) from, their subfolder switches, the picture delay
// and the two switches; browsing, previews, a test in the player, the effect selection and the
// global options. Opened modeless by the title screen with Hub().EditorOpen set, which it
// clears on closing.
class r_andom : public forms::Form {
  Q_OBJECT

 public:
  r_andom();
  ~r_andom() override;

  static constexpr int kPanes = 2;

  QPushButton* SSCommand1;  // "Help"
  QPushButton* SSCommand2;  // "Global Options"
  QPushButton* SSCommand3;  // "Choose Effects"
  QPushButton* SSCommand4;  // "Test Slide Show"
  forms::ControlArray<controls::FxLabel> FXLabel1{QStringLiteral("FXLabel1")};
  forms::ControlArray<controls::DriveListBox> Drive1{QStringLiteral("Drive1")};
  forms::ControlArray<controls::DirListBox> Dir1{QStringLiteral("Dir1")};
  forms::ControlArray<controls::FileListBox> File1{QStringLiteral("File1")};
  forms::ControlArray<QPushButton> SSCommand7{QStringLiteral("SSCommand7")};  // preview
  forms::ControlArray<QListWidget> List1{QStringLiteral("List1")};
  forms::ControlArray<QPushButton> SSCommand5{QStringLiteral("SSCommand5")};  // "Add"
  forms::ControlArray<QPushButton> SSCommand6{QStringLiteral("SSCommand6")};  // "Delete"
  forms::ControlArray<QCheckBox> Check1{QStringLiteral("Check1")};
  QLabel* Label1;  // "subdirectories" of pane 0
  QLabel* Label2;  // "subdirectories" of pane 1
  QCheckBox* SSCheck1;  // "Loop Audio Files"
  QCheckBox* SSCheck2;  // "Show Filenames"
  controls::FxLabel* FXLabel11;
  QLineEdit* Text1;
  QScrollBar* VScroll1;
  QLabel* Label3;
  QPushButton* SSCommand8;  // "&Ok"
  QPushButton* SSCommand9;  // "&Cancel"
  QLabel* Label4;           // the help line
  controls::FxSnd* FXSnd1;
  controls::FxShape* FXShape1;
  controls::FxShape* FXShape2;

 protected:
  void Load() override;
  void Activate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void CreateTopRow();
  void CreatePane(int i);
  void CreateOptionsColumn();
  void SetHelpLines();

  void AddFolder(int i);
  void DeleteFolders(int i);
  void EnableAcceptAndTest();
  void Preview(int i);
  void PreviewAudio(const QString& path);
  void StopPreviewSound();
  void RememberFolders();
  void CollectIntoShow();
  void Accept();
  void Cancel();
  void TestShow();
  void GlobalOptions();
  void ChooseEffects();
  void Close();

  // The drive, folder and file lists of each pane, working together.
  std::array<dialogs::FolderBrowser*, kPanes> browsers_{};
  std::vector<std::pair<QWidget*, QString>> helpLines_;
  dialogs::DelayBox* delay_;
  bool testing_ = false;
};

// Shows the random editor modeless for the title screen, which has set Hub().EditorOpen.
r_andom* OpenRandomEditor();

}  // namespace vp::editors
