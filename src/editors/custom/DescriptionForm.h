#pragma once
#include <QPushButton>
#include <QString>

#include "SlideChanges.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"
#include "previews/PicturePreview.h"

class QCheckBox;
class QLineEdit;

namespace vp::controls {
class FxImage;
class FxLabel;
}  // namespace vp::controls

namespace vp::dialogs {

class AutoPreviewSwitch;

// What the two description dialogs share: the picture's path at the top, its preview at the
// left, "Auto preview", the prompt, the description box and four buttons: 0 "&Preview",
// 1 (the dialog's own step: next slide or Ok), 2 "&Cancel", 3 "Copy &description to all and
// exit". Enter in the box presses button 1.
class DescriptionForm : public forms::Form {
  Q_OBJECT

 public:
  controls::FxLabel* FXLabel2;  // the picture's path
  controls::FxImage* FXImage1;
  QCheckBox* Check1;            // "Auto preview"
  controls::FxLabel* FXLabel1;  // the prompt
  QLineEdit* Text1;
  forms::ControlArray<QPushButton> SSCommand1{QStringLiteral("SSCommand1")};

  // The descriptions changed (every way out redraws the description column).
  SlideChanges Changes;

 protected:
  struct Design {
    QString name;
    QString caption;
    QString prompt;
    QString stepCaption;     // button 1
    previews::PictureBox box;
    int* memory;             // the remembered "Auto preview" state
  };
  DescriptionForm(QWidget* parent, const Design& design);
  ~DescriptionForm() override;

  // Button 1.
  virtual void Step() = 0;

  void Load() override;
  void Activate() override;
  // Esc is Cancel only while the box is empty: a typed description is never thrown away by it.
  void keyPressEvent(QKeyEvent* event) override;

  // The slide whose description is edited: its path at the top.
  void EditSlide(int n);
  int EditedSlide() const { return slide_; }
  void PreviewEditedSlide();
  // Stores the box's text as the description of the edited slide.
  void StoreDescription();
  void Close();

  // Free room below the picture's path, right of the preview, for the dialog's own controls.
  static constexpr int kRightColumn = 204;

 private:
  void CopyToAllAndExit();

  int slide_ = 0;
  previews::PicturePreview* preview_;
  AutoPreviewSwitch* autoPreview_;
};

}  // namespace vp::dialogs
