/*
 * Keeps the option buttons of one frame exclusive and leaves one Tab stop among them, worked out
 * again on each toggle and each added option.
 */
#include "OptionGroup.h"

#include <QRadioButton>

namespace vp::forms {

OptionGroup::OptionGroup(QWidget* frame) : QButtonGroup(frame) {
  setObjectName(QStringLiteral("OptionGroup"));
  setExclusive(true);
  connect(this, &QButtonGroup::buttonToggled, this, &OptionGroup::MoveTabStop);
}

OptionGroup* OptionGroup::Of(QWidget* frame) {
  // Direct children only, so that the group of a nested frame is not taken for this frame's.
  if (auto* group = frame->findChild<OptionGroup*>(QString(), Qt::FindDirectChildrenOnly)) return group;
  return new OptionGroup(frame);
}

void OptionGroup::AddOption(QRadioButton* option) {
  addButton(option);
  MoveTabStop();
}

void OptionGroup::MoveTabStop() {
  const QList<QAbstractButton*> options = buttons();
  if (options.isEmpty()) return;
  QAbstractButton* stop = checkedButton() ? checkedButton() : options.front();
  for (QAbstractButton* option : options) {
    const int policy = option->focusPolicy();
    // Only the Tab bit changes; an option keeps its click focus.
    option->setFocusPolicy(Qt::FocusPolicy(option == stop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
  }
}

}  // namespace vp::forms
