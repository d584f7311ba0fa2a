#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "forms/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace vp::dialogs {

// The three notices of the options, with their exact texts.
QString SuperFineNotice();
QString RandomOrderNotice();
QString CancelModeNotice();

// The slider's percentage text: a blank, the number and "%".
QString PercentText(int percent);

// The global options. Each option writes its setting the moment it is chosen; "Ok" reads the
// check box and saves every setting. There is no cancel.
class frmoptions : public forms::Form {
  Q_OBJECT

 public:
  explicit frmoptions(QWidget* parent = nullptr);

  QGroupBox* Frame(int i) const { return frames_[size_t(i)]; }
  // Option1 .. Option15 by their number.
  QRadioButton* Option(int number) const;
  QSlider* Slider1;
  QLabel* Label1;  // the percentage
  QLabel* Image1;  // the small picture of the presentation frame
  QCheckBox* Check1;
  QLabel* CancelLabel;
  QPushButton* SSCommand1;  // "Help"
  QPushButton* SSCommand2;  // "Edit Border"
  QPushButton* SSCommand3;  // "Ok"
  QPushButton* SSCommand4;  // "Edit Password"

  bool OptionsLoading() const { return optionsLoading_; }

 protected:
  void Load() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddChoice(QWidget* frame, int number, const QString& text, const QRect& px, std::function<void()> action);
  void Select(int number);
  void Notice(const QString& title, const QString& text);
  void Slider1_Change(int position);
  void Option6_MouseUp();
  void EditPassword();
  void EditBorder();
  void Ok();

  std::vector<QGroupBox*> frames_;
  std::vector<QRadioButton*> options_;  // index = option number, 0 unused
  bool optionsLoading_ = false;
  bool randomNoticeShown_ = false;
};

}  // namespace vp::dialogs
