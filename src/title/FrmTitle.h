#pragma once
#include <QString>

#include "forms/ControlArray.h"
#include "forms/Form.h"

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vp::controls {
class FxLabel;
class FxShape;
}  // namespace vp::controls

namespace vp::title {

// The note file of the program folder and how much of it is read.
inline const QString kNoteFileName = QStringLiteral("data.sld");
inline constexpr qint64 kLargestNoteFile = 64 * 1024;
// The first field of a line as the old list input read it: up to a comma or the line end,
// surrounding blanks and double quotes removed (a quoted field may hold commas).
QString FirstField(const QString& line);
// The note shown at the bottom of the title screen: the first field of "data.sld" in the
// program folder; empty when the file is missing or empty.
QString ReadTitleNote(const QString& programFolder);

// The title screen, the configuration hub: chooses the kind of show and the custom show, opens
// the editors, runs the show, and opens help, options and the about box. The system's screen
// saver stays off while it is open.
class FrmTitle : public forms::Form {
  Q_OBJECT

 public:
  explicit FrmTitle(QWidget* parent = nullptr);
  ~FrmTitle() override;

  void RefreshShowType();
  void FillShowList();

  forms::ControlArray<QPushButton> Help{QStringLiteral("Help")};
  QGroupBox* SSFrame1;
  QRadioButton* Option1;  // "Random"
  QRadioButton* Option2;  // "Custom"
  QGroupBox* SSFrame2;
  QComboBox* Combo1;
  QPushButton* SSCommand1;  // "Delete Slide Show"
  QPushButton* SSCommand2;  // "Edit New Slide Show"
  QPushButton* SSCommand3;  // "Run Slide Show"
  QPushButton* SSCommand4;  // "Edit Slide Show"
  controls::FxShape* FXShape5;
  controls::FxLabel* FXLabel4;  // "Vuemont"
  controls::FxLabel* FXLabel5;  // "PLEXA!"
  controls::FxLabel* FXLabel3;  // credits
  controls::FxLabel* sitetext;  // the note

  QString TitleNote;
  // The information box is still to come in this run.
  bool InfoBoxPending() const { return infoPending_; }

 protected:
  void Load() override;
  void Activate() override;

 private:
  void Option1_Click();
  void Option2_Click();
  void Combo1_Click();
  void SetShowButtons(bool hasShow);
  void FXShape5_Notify();
  void FXLabel4_Notify();
  void ShowInfoBoxOnce();
  void FXLabel5_Notify();
  void EditShow();                 // SSCommand4
  void EditNewShow();              // SSCommand2
  // Shows the title screen again after an editor closed, with its show type and a pending information box.
  void BackFromEditor();
  void DeleteShow();               // SSCommand1
  void RunShow();                  // SSCommand3
  void Help_Click(int index);
  void ExitSteps();
  // Opens an editor and waits until it has closed; false when this build has none.
  bool OpenEditorAndWait(bool random);

  bool infoPending_ = false;
  int exitStep_ = -1;  // what a termination signal does while the title screen is open
};

}  // namespace vp::title
