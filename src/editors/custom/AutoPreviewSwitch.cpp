/*
 * Keeps a check box, its remembered state and the Preview button in step. Load applies the
 * remembered state and leaves previewing to the caller, while a user's click stores the new state
 * and can preview directly.
 */
#include "AutoPreviewSwitch.h"

#include <QCheckBox>

#include "ButtonState.h"

namespace vp::dialogs {

AutoPreviewSwitch::AutoPreviewSwitch(QCheckBox* box, QAbstractButton* previewButton, AutoPreviewRules rules,
                                     std::function<void()> preview)
    : QObject(box), box_(box), button_(previewButton), rules_(rules), preview_(std::move(preview)) {
  // Only the user's clicks count: setting the box at load does not preview by itself.
  connect(box_, &QCheckBox::clicked, this, &AutoPreviewSwitch::Clicked);
}

bool AutoPreviewSwitch::Load() {
  // Only the value 1 counts as set.
  const bool set = rules_.Memory && *rules_.Memory == 1;
  box_->setChecked(set);
  // A clear box leaves the button as it was.
  if (set) SetButtonState(button_, false, kDarkBlueText, rules_.LoadDisabledText);
  return set && rules_.PreviewAtLoad;
}

bool AutoPreviewSwitch::IsSet() const { return box_->isChecked(); }

void AutoPreviewSwitch::Clicked(bool set) {
  if (rules_.Memory) *rules_.Memory = set ? 1 : 0;
  if (!set) {
    SetButtonState(button_, true, rules_.ClearedEnabledText);
    return;
  }
  SetButtonState(button_, false, kDarkBlueText, rules_.SetDisabledText);
  if (rules_.PreviewWhenSet && preview_) preview_();
}

}  // namespace vp::dialogs
