/*
 * Steps through a run of slides, storing one description at each Step. position_ counts from 1 for
 * the counter while EditedSlide() holds the number in the show, so both move together: with First
 * at 4, the second picture reads as 2 in the counter and is slide 5.
 */
#include "desc.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "forms/Controls.h"
#include "forms/Style.h"
#include "previews/AutoPreviews.h"

namespace vp::dialogs {

desc::desc(QWidget* parent, AddedRange added)
    : DescriptionForm(parent, {QStringLiteral("desc"), QStringLiteral("Enter descriptions for selected pictures"),
                               QStringLiteral("Please enter a description of this picture to be displayed during "
                                              "the slide show"),
                               QStringLiteral("&Next"),
                               {510, 180, 2115, 2685},
                               &previews::AutoPreviews().DescAutoPreview}),
      added_(added) {
  Label1 = forms::AddLabel(this, QStringLiteral("Label1"), QStringLiteral("Editing 0 / 0"), {kRightColumn, 32, 262, 20},
                           forms::Font(QStringLiteral("Arial"), 9.75, true));
}

desc::~desc() = default;

QString desc::CounterText(int position, int total) {
  return QStringLiteral("Editing  %1 /  %2").arg(position).arg(total);
}

void desc::Load() {
  position_ = 1;
  Text1->clear();
  EditSlide(added_.First);
  ShowPosition();
  DescriptionForm::Load();
}

void desc::ShowPosition() {
  const int total = added_.Count();
  Label1->setText(CounterText(position_, total));
  // On the last picture the "Next" caption becomes "Ok"; with a single picture it does so at once.
  if (position_ >= total) SSCommand1(1)->setText(QStringLiteral("Ok"));
}

void desc::Step() {
  StoreDescription();
  Text1->clear();
  // StoreDescription has run by now, so the last slide's text is taken before the window closes.
  if (EditedSlide() >= added_.Last) {
    Close();
    return;
  }
  EditSlide(EditedSlide() + 1);
  ++position_;
  ShowPosition();
  if (Check1->isChecked()) PreviewEditedSlide();
}

}  // namespace vp::dialogs
