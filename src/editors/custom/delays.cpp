/*
 * Edits the display time of a slide: Load puts the slide's present delay in the box, and Ok writes
 * the box's value back to that slide or to the whole show, then marks the delay column for the
 * opener to redraw.
 */
#include "delays.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "options/DelayBox.h"
#include "options/DialogLabels.h"
#include "SlideEdits.h"
#include "forms/Controls.h"
#include "forms/HelpWindow.h"
#include "forms/Style.h"

namespace vp::dialogs {

delays::delays(QWidget* parent, int slide) : Form(parent, QStringLiteral("delays")), slide_(slide) {
  setWindowTitle(QStringLiteral("Number of seconds to display picture"));
  SetOuterSize(330, 150);
  const QFont font = forms::FormFont();
  Label1 = forms::AddLabel(this, QStringLiteral("Label1"), QString(), {8, 8, 308, 18}, font);
  Label1->setAlignment(Qt::AlignCenter);
  delay_ = new DelayBox(this, {104, 36, 52, 32}, {156, 36, 17, 32});
  Text1 = delay_->Text1;
  VScroll1 = delay_->VScroll1;
  Check1 = forms::AddCheck(this, QStringLiteral("Check1"), QStringLiteral("Copy to all"), {184, 42, 120, 20}, font);
  SSCommand1.Add(0, forms::AddButton(this, {}, QStringLiteral("&Ok"), {62, 86, 92, 28}, font));
  SSCommand1.Add(1, forms::AddButton(this, {}, QStringLiteral("&Help"), {170, 86, 92, 28}, font));
  SSCommand1(0)->setDefault(true);
  SSCommand1.OnClick(this, [this](int index) {
    if (index == 0) Ok();
    else forms::ShowHelp(QStringLiteral("Delay"), this);
  });
}

delays::~delays() = default;

void delays::Load() {
  const showdata::SlideList& list = showdata::CurrentSlideList();
  // Without such a slide the label stays empty and the box keeps its starting value.
  if (!IsSlide(list, slide_)) return;
  ShowPath(Label1, list[slide_].PicturePath);
  delay_->SetValue(list[slide_].Delay);
}

void delays::Ok() {
  showdata::SlideList& list = showdata::CurrentSlideList();
  // The slide must exist even for "Copy to all"; otherwise the window closes with nothing written
  // or marked.
  if (IsSlide(list, slide_)) {
    const auto value = static_cast<std::int16_t>(delay_->Value());
    // Slides count from 1, so the loop runs up to and including SlideCount.
    if (Check1->isChecked())
      for (int n = 1; n <= list.SlideCount; ++n) list[n].Delay = value;
    else
      list[slide_].Delay = value;
    Changes.Mark(SlideColumn::Delay);
  }
  Unload();
}

}  // namespace vp::dialogs
