#pragma once
#include <QColor>
#include <QObject>
#include <functional>

class QAbstractButton;
class QCheckBox;

namespace vp::dialogs {

// How one dialog's "Auto preview" box behaves.
struct AutoPreviewRules {
  int* Memory = nullptr;         // where the state is remembered between openings; nullptr: not
  QColor LoadDisabledText;       // Preview's text when the box is set as the dialog loads
  QColor SetDisabledText;        // when the user sets the box
  QColor ClearedEnabledText;     // when the user clears it
  bool PreviewWhenSet = true;    // setting the box previews the picture at once
  bool PreviewAtLoad = false;    // a box set at load previews the picture as the dialog opens
};

// The "Auto preview" box of a picture dialog and the Preview button it greys: while the box is
// set, every change of picture previews it and the button is not needed.
class AutoPreviewSwitch : public QObject {
  Q_OBJECT

 public:
  AutoPreviewSwitch(QCheckBox* box, QAbstractButton* previewButton, AutoPreviewRules rules,
                    std::function<void()> preview);

  // The state at load: the remembered one (clear when not remembered). Returns whether the
  // dialog should preview at once.
  bool Load();
  bool IsSet() const;

 private:
  void Clicked(bool set);

  QCheckBox* box_;
  QAbstractButton* button_;
  AutoPreviewRules rules_;
  std::function<void()> preview_;
};

}  // namespace vp::dialogs
