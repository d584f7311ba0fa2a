/*
 * Edits the description of one slide: the constructor fixes which slide, Load fills the box with
 * its text, and Step, which here ends the dialog instead of moving on, stores the text and closes.
 */
#include "desc_2.h"

#include <QLineEdit>

#include "SlideEdits.h"
#include "previews/AutoPreviews.h"

namespace vp::dialogs {

desc_2::desc_2(QWidget* parent, int slide)
    : DescriptionForm(parent, {QStringLiteral("desc_2"), QStringLiteral("Edit description of picture"),
                               QStringLiteral("Please enter a description of this picture to be displayed during "
                                              "the presentation:"),
                               QStringLiteral("&Ok"),
                               {450, 180, 2145, 2685},
                               &previews::AutoPreviews().DescEditAutoPreview}) {
  // Set before Load runs, which reads the number back through EditedSlide().
  EditSlide(slide);
}

desc_2::~desc_2() = default;

void desc_2::Load() {
  const showdata::SlideList& list = showdata::CurrentSlideList();
  if (IsSlide(list, EditedSlide())) Text1->setText(list[EditedSlide()].Description);
  DescriptionForm::Load();
}

void desc_2::Step() {
  StoreDescription();
  Close();
}

}  // namespace vp::dialogs
