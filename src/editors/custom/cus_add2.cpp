/*
 * Lets the user pick a picture file and type a description, then writes both into one slide of the
 * list in memory. The shared chooser form supplies the file browser and preview; this code gives
 * it a layout, adds the text box and four buttons, and turns the choice into an edit. Load shows
 * the picture the slide has now, Ok stores the new one and marks the changed columns, and Cancel
 * leaves the slide as it was.
 */
#include "cus_add2.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "ButtonState.h"
#include "options/DialogLabels.h"
#include "SlideEdits.h"
#include "controls/FxLabel.h"
#include "forms/Controls.h"
#include "forms/HelpWindow.h"
#include "forms/Style.h"
#include "previews/AutoPreviews.h"

namespace vp::dialogs {
namespace {

PictureChooserDesign ReplaceDesign() {
  PictureChooserDesign d;
  d.name = QStringLiteral("cus_add2");
  d.caption = QStringLiteral("Select new picture");
  d.outerWidth = 438;
  d.outerHeight = 252;
  d.browser = {{4, 24, 140, 22}, {4, 48, 140, 92}, {148, 24, 138, 116}, true};
  d.image = forms::Twips(4380, 390, 2055, 1665);
  d.box = {360, 4380, 1665, 2055};
  d.autoPreview = {292, 164, 135, 18};
  d.rules = {&previews::AutoPreviews().ReplaceAutoPreview, kLightGreyText, kGreyText, kDarkBlueText, true, false};
  d.plainClickClears = true;
  return d;
}

}  // namespace

cus_add2::cus_add2(QWidget* parent, int slide) : PictureChooserForm(parent, ReplaceDesign()), slide_(slide) {
  const QFont font = forms::FormFont();
  FXLabel1 = AddFxLabel(this, QStringLiteral("FXLabel1"), QString(), {4, 2, 424, 20}, font);
  const DescriptionBox description = AddDescriptionBox({4, 144, 282, 18}, {4, 162, 282, 24});
  Label1 = description.label;
  Text1 = description.text;
  Text1->installEventFilter(this);
  const QString captions[] = {QStringLiteral("&Ok"), QStringLiteral("&Cancel"), QStringLiteral("&Preview"),
                              QStringLiteral("&Help")};
  // Four buttons 100 wide at a step of 106, so they start at 6, 112, 218 and 324 with gaps of 6.
  for (int i = 0; i < 4; ++i) AddCommand(i, captions[i], {6 + 106 * i, 194, 100, 28});
  UsePreviewButton(2);
  SetCancelButton(SSCommand1(1));
  SSCommand1.OnClick(this, [this](int index) {
    switch (index) {
      case 0: Ok(); break;
      case 1: CloseRemembering(); break;
      case 2: PreviewSelected(); break;
      default: forms::ShowHelp(QStringLiteral("Custom"), this); break;
    }
  });
}

cus_add2::~cus_add2() = default;

void cus_add2::Load() {
  PictureChooserForm::Load();
  const showdata::SlideList& list = showdata::CurrentSlideList();
  // A slide number outside the list shows an empty path.
  ShowPath(FXLabel1, IsSlide(list, slide_) ? list[slide_].PicturePath : QString());
}

bool cus_add2::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the description box does nothing.
  if (watched == Text1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  return PictureChooserForm::eventFilter(watched, event);
}

void cus_add2::Ok() {
  QString path;
  // A refused choice leaves the window open; an accepted but empty path closes it with the slide
  // unchanged.
  if (!TakeChoice(path)) return;
  showdata::SlideList& list = showdata::CurrentSlideList();
  if (!path.isEmpty() && IsSlide(list, slide_)) {
    list[slide_].PicturePath = path;
    list[slide_].Description = Text1->text();
    // Names just the two columns written above, so that the grid need redraw no more than those.
    Changes.Mark(SlideColumn::Picture).Mark(SlideColumn::Description);
  }
  Unload();
}

}  // namespace vp::dialogs
