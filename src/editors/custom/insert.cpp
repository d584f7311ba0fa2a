/*
 * Inserts one picture slide, with its description, into the show in memory. The constructor lays
 * out the shared picture chooser from InsertDesign and adds the description box and three buttons;
 * Ok then takes the chosen path from the base class, inserts the slide and closes.
 */
#include "insert.h"

#include <QLabel>
#include <QLineEdit>

#include "ButtonState.h"
#include "SlideEdits.h"
#include "core/Settings.h"
#include "forms/Controls.h"
#include "forms/Style.h"
#include "showdata/EffectCatalogue.h"

namespace vp::dialogs {
namespace {

PictureChooserDesign InsertDesign() {
  PictureChooserDesign d;
  d.name = QStringLiteral("insert");
  d.caption = QStringLiteral("Insert Picture");
  d.outerWidth = 437;
  d.outerHeight = 250;
  d.browser = {{4, 4, 140, 22}, {4, 28, 140, 110}, {148, 4, 138, 134}, false};
  d.image = forms::Twips(4380, 360, 2055, 1695);
  d.box = {360, 4380, 1695, 2055};
  d.autoPreview = {292, 4, 135, 18};
  // Not remembered; it greys or lights the Preview button and previews nothing by itself.
  d.rules = {nullptr, kLightGreyText, kLightGreyText, kLightCyanText, false, false};
  d.plainClickClears = false;
  return d;
}

}  // namespace

insert::insert(QWidget* parent, int currentSlide, int delay)
    : PictureChooserForm(parent, InsertDesign()), currentSlide_(currentSlide), delay_(delay) {
  const DescriptionBox description = AddDescriptionBox({4, 142, 282, 18}, {4, 160, 423, 24});
  Label1 = description.label;
  Text1 = description.text;
  const QString captions[] = {QStringLiteral("&Ok"), QStringLiteral("&Cancel"), QStringLiteral("&Preview")};
  // The buttons are 100 wide at a step of 106, so they start at x = 60, 166 and 272.
  for (int i = 0; i < 3; ++i) AddCommand(i, captions[i], {60 + 106 * i, 192, 100, 28});
  UsePreviewButton(2);
  SetCancelButton(SSCommand1(1));
  SSCommand1.OnClick(this, [this](int index) {
    switch (index) {
      case 0: Ok(); break;
      case 1: CloseRemembering(); break;
      default: PreviewSelected(); break;
    }
  });
}

insert::~insert() = default;

void insert::Ok() {
  QString path;
  // A refused choice returns with the dialog still open; an accepted but empty path closes it and
  // adds nothing.
  if (!TakeChoice(path)) return;
  if (!path.isEmpty()) {
    showdata::SlideList& list = showdata::CurrentSlideList();
    // A slide number that the list does not hold is passed on as 0.
    const int before = IsSlide(list, currentSlide_) ? currentSlide_ : 0;
    const int speed = showdata::EffectAt(0).DefaultSpeed(core::CurrentSettings().mgrain_mode);
    const AddedRange added = AddPictureSlides(list, {path}, before, delay_, speed);
    // The description can be written only once the slide exists, at the index the insertion
    // reports; the grid is marked as changed only in that case.
    if (added.Any()) {
      list[added.First].Description = Text1->text();
      Changes.Grid = true;
    }
  }
  Unload();
}

}  // namespace vp::dialogs
