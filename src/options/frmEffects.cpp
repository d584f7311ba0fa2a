/*
 * Shows a grid of tick boxes, one per effect, and previews an effect when its box is ticked. Load
 * copies the speed setting, builds the catalogue and then the grid from the stored selection;
 * Checkbox_Click drives the preview with the working speed. The box number is the effect number
 * throughout, from the catalogue to the stored flags. The selection and the speed are stored only
 * in Accept, which reads the boxes and radio buttons back.
 */
#include "frmEffects.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "controls/FxImage.h"
#include "core/Settings.h"
#include "forms/Controls.h"
#include "forms/HubPicture.h"
#include "forms/Style.h"
#include "platform/Events.h"
#include "platform/ScreenMetrics.h"
#include "showdata/EffectCatalogue.h"
#include "showdata/EffectSelection.h"

namespace vp::dialogs {
namespace {

using showdata::BlankEffectRow;
using showdata::EffectCount;

// The grid, in twips: each box's top and left from its row and column (both from 1).
constexpr int kGridTop = 10, kRowStep = 242, kGridLeft = 100, kColumnStep = 1700;
// Smaller than the steps, so neighbours do not overlap: 2 twips remain between rows and 200
// between columns.
constexpr int kBoxWidth = 1500, kBoxHeight = 240;

QFont BoxFont() { return forms::Font("MS Sans Serif", 8.25); }

struct SpeedOption {
  int adjuster;
  const char* text;
};
// Option1, Option2, Option3.
constexpr SpeedOption kSpeedOptions[] = {{3, "Slow"}, {2, "Normal"}, {1, "Fast"}};

}  // namespace

frmEffects::frmEffects(QWidget* parent) : Form(parent, QStringLiteral("frmEffects")) {
  setWindowTitle(QStringLiteral("Select effects to be used by the RANDOM VUEMONT and RANDOM EFFECT in CUSTOM vuemont."));
  SetOuterSize(628, 447);
  // Taking number 0 here lets the grid start at 1, in step with the effect numbers.
  Checkbox.Add(0, forms::AddCheck(this, QString(), QString(), forms::Twips(kGridLeft, kGridTop, kBoxWidth, kBoxHeight),
                                  BoxFont()))
      ->setVisible(false);

  FXImage1 = new controls::FxImage(this);
  FXImage1->setObjectName(QStringLiteral("FXImage1"));
  FXImage1->setGeometry(450, 286, platform::TwipsToPixelsX(2550), platform::TwipsToPixelsY(1890));

  const QFont font = forms::FormFont();
  Label1 = forms::AddLabel(this, QStringLiteral("Label1"), QStringLiteral("Random Effect Speed"), {284, 386, 150, 15}, font);
  // Addresses of the members, so the loop can fill them. The order must match kSpeedOptions, which
  // Load and Accept read by the same index.
  QRadioButton** options[] = {&Option1, &Option2, &Option3};
  const QRect optionRects[] = {{284, 402, 46, 18}, {332, 402, 62, 18}, {398, 402, 48, 18}};
  for (int i = 0; i < 3; ++i) {
    *options[i] = forms::AddOption(this, QStringLiteral("Option%1").arg(i + 1), QLatin1String(kSpeedOptions[i].text),
                                   optionRects[i], forms::Font("MS Sans Serif", 8.25));
    const int adjuster = kSpeedOptions[i].adjuster;
    // clicked answers only the user, so the setChecked in Load does not come through here. The
    // setting itself waits for Accept.
    connect(*options[i], &QRadioButton::clicked, this, [this, adjuster] { SpeedWorkingCopy = adjuster; });
  }

  struct ButtonRow {
    QPushButton** button;
    const char* name;
    const char* text;
    QRect rect;
  };
  const ButtonRow buttons[] = {
      {&SSCommand1, "SSCommand1", "Select All", {6, 394, 70, 24}},
      {&SSCommand2, "SSCommand2", "De-Select All", {80, 394, 84, 24}},
      {&SSCommand3, "SSCommand3", "Ok", {168, 394, 50, 24}},
      {&SSCommand4, "SSCommand4", "Cancel", {222, 394, 56, 24}},
  };
  for (const ButtonRow& b : buttons)
    *b.button = forms::AddButton(this, QLatin1String(b.name), QLatin1String(b.text), b.rect, font);
  SetCancelButton(SSCommand4);
  connect(SSCommand1, &QPushButton::clicked, this, &frmEffects::SelectAll);
  connect(SSCommand2, &QPushButton::clicked, this, &frmEffects::DeselectAll);
  connect(SSCommand3, &QPushButton::clicked, this, &frmEffects::Accept);
  connect(SSCommand4, &QPushButton::clicked, this, &frmEffects::Unload);
}

std::array<QRadioButton*, 3> frmEffects::SpeedOptions() const { return {Option1, Option2, Option3}; }

void frmEffects::Load() {
  SpeedWorkingCopy = core::CurrentSettings().Random_Speed_Adjuster;
  // Must come before CreateGrid, which takes the names of the boxes from the catalogue.
  showdata::BuildEffectCatalogue();
  FXImage1->setVisible(false);
  // The preview shows the picture of the title screen's background.
  FXImage1->setPicture(controls::FxPicture(forms::HubPicture()));
  FXImage1->setSizeMode(2);
  CreateGrid();
  // A stored speed other than 1, 2 or 3 ticks none of the options; Accept then leaves the setting
  // alone unless the user has picked one.
  const auto options = SpeedOptions();
  for (int i = 0; i < 3; ++i)
    if (SpeedWorkingCopy == kSpeedOptions[i].adjuster) options[i]->setChecked(true);
  platform::DoEvents();
}

void frmEffects::CreateGrid() {
  const showdata::EffectSelection& selection = showdata::CurrentEffectSelection();
  for (int c = 1; c <= kColumns; ++c)
    for (int r = 1; r <= kRows; ++r) {
      // Counts down each column before moving right: column 2, row 1 is 24 * 1 + 1 = 25, and
      // effect 113 falls at column 5, row 17.
      const int i = kRows * (c - 1) + r;
      QCheckBox* box = Checkbox.Add(
          i, forms::AddCheck(this, QString(), QString(),
                             forms::Twips(kGridLeft + kColumnStep * (c - 1), kGridTop + kRowStep * (r - 1), kBoxWidth,
                                          kBoxHeight),
                             BoxFont()));
      box->setVisible(i <= EffectCount);
      if (i <= EffectCount) {
        box->setText(showdata::EffectAt(i).Name());
        box->setChecked(selection.Entries[i] == 1);
      }
      // Comes after setChecked, because the colour follows the tick.
      SetTextColour(box);
      connect(box, &QCheckBox::clicked, this, [this, i] { Checkbox_Click(i); });
    }
  // Disabling stops clicks, but setChecked still works on a disabled box, so Accept clears this
  // one before it reads the flags.
  QCheckBox* blank = Checkbox(BlankEffectRow);
  blank->setText(QStringLiteral(" not available"));
  blank->setEnabled(false);
}

void frmEffects::Activate() {
  update();
  platform::DoEvents();
  FXImage1->setVisible(true);
}

// Black for ticked, white for not. Styles may paint a box's text from different palette roles, so
// three are set.
void frmEffects::SetTextColour(QCheckBox* box) {
  QPalette p = box->palette();
  const QColor colour = box->isChecked() ? Qt::black : Qt::white;
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    p.setColor(role, colour);
  box->setPalette(p);
}

// Previews the effect just ticked; unticking only recolours the text. Effect, speed and grain must
// be in place before Refresh draws with them.
void frmEffects::Checkbox_Click(int index) {
  QCheckBox* box = Checkbox(index);
  SetTextColour(box);
  if (!box->isChecked()) return;
  const int mode = core::CurrentSettings().mgrain_mode;
  FXImage1->setTransitionEffect(index);
  FXImage1->setEffectSpeed(showdata::RandomEffectSpeed(index, mode, SpeedWorkingCopy));
  FXImage1->setEffectGrain(showdata::EffectAt(index).Grain(mode));
  // The form may be destroyed while Refresh runs; the pointer then turns null and nothing more is
  // done here.
  QPointer<frmEffects> self(this);
  FXImage1->Refresh();
  if (self) platform::DoEvents();
}

void frmEffects::SelectAll() {
  // The preview does not draw while the boxes are ticked, so 113 ticks are not 113 previews.
  FXImage1->setDrawing(false);
  for (int i = 1; i <= EffectCount; ++i) {
    Checkbox(i)->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand; it also recolours the
    // text.
    Checkbox_Click(i);
  }
  FXImage1->setDrawing(true);
}

void frmEffects::DeselectAll() {
  for (int i = 1; i <= EffectCount; ++i) {
    Checkbox(i)->setChecked(false);
    SetTextColour(Checkbox(i));
  }
}

void frmEffects::Accept() {
  Checkbox(BlankEffectRow)->setChecked(false);
  showdata::EffectFlags values{};
  // values[0] stays 0, as the effects are numbered from 1.
  for (int i = 1; i <= EffectCount; ++i) values[i] = Checkbox(i)->isChecked() ? 1 : 0;
  showdata::WriteEffectSelection(values);
  core::Settings& s = core::CurrentSettings();
  const auto options = SpeedOptions();
  for (int i = 0; i < 3; ++i)
    if (options[i]->isChecked()) s.Random_Speed_Adjuster = static_cast<std::int16_t>(kSpeedOptions[i].adjuster);
  core::SaveSettings();
  // Set before Unload, so that code run by the closing already sees it.
  accepted_ = true;
  Unload();
}

}  // namespace vp::dialogs
