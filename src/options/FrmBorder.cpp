/*
 * Edits the ten numbers that make up a picture's frame, with a scroll bar for each and a live
 * preview. One table, BorderBars, drives it all: the constructor builds labels and bars from it,
 * and loading, defaults and storing walk it by the same index. A value goes from the settings to a
 * bar in Load, from the bars to the preview through BarValues and ApplyBorder at each change, and
 * back into the settings only on kOk.
 */
#include "FrmBorder.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "controls/FxImage.h"
#include "media/FxPicture.h"
#include "core/Settings.h"
#include "forms/Controls.h"
#include "forms/HelpWindow.h"
#include "forms/HubPicture.h"
#include "forms/Style.h"
#include "platform/Events.h"
#include "player/ColourNumbers.h"

namespace vp::dialogs {
namespace {

using core::Settings;

// Positions in BorderValues. They must keep the row order of BorderBars, as ApplyBorder picks
// values by these names while the loops fill them by row number.
enum Bar { InnerColour1, InnerColour2, InnerStyle, InnerWidth, OuterColour1, OuterColour2, OuterStyle, OuterWidth,
           MiddleColour, MiddleWidth };
// The numbers tie the buttons in SSCommand1 to the switch in SSCommand1_Click; the order on screen
// is a separate matter, set in the constructor.
enum Button { kOk = 0, kCancel = 1, kHelp = 2, kDefaults = 3 };

}  // namespace

// Built on the first call and shared by reference afterwards. The lambdas capture nothing, which
// lets them convert to the plain function pointers Get and Set.
const std::array<BorderBar, kBorderValueCount>& BorderBars() {
  static const std::array<BorderBar, kBorderValueCount> bars = {{
      {"Inner Color 1", 0, 15, 8, [](const Settings& s) { return int(s.InnerBevelColor1); },
       [](Settings& s, int v) { s.InnerBevelColor1 = int16_t(v); }},
      {"Inner Color 2", 0, 15, 15, [](const Settings& s) { return int(s.InnerBevelColor2); },
       [](Settings& s, int v) { s.InnerBevelColor2 = int16_t(v); }},
      {"Inner Style", 0, 2, 1, [](const Settings& s) { return int(s.InnerBevelStyle); },
       [](Settings& s, int v) { s.InnerBevelStyle = v; }},
      {"Inner Width", 1, 30, 12, [](const Settings& s) { return int(s.InnerBevelSize); },
       [](Settings& s, int v) { s.InnerBevelSize = v; }},
      {"Outer Color 1", 0, 15, 8, [](const Settings& s) { return int(s.OuterBevelColor1); },
       [](Settings& s, int v) { s.OuterBevelColor1 = int16_t(v); }},
      {"Outer Color 2", 0, 15, 15, [](const Settings& s) { return int(s.OuterBevelColor2); },
       [](Settings& s, int v) { s.OuterBevelColor2 = int16_t(v); }},
      {"Outer Style", 0, 2, 2, [](const Settings& s) { return int(s.OuterBevelStyle); },
       [](Settings& s, int v) { s.OuterBevelStyle = v; }},
      {"Outer Width", 1, 30, 8, [](const Settings& s) { return int(s.OuterBevelSize); },
       [](Settings& s, int v) { s.OuterBevelSize = v; }},
      {"Middle Color", 0, 15, 1, [](const Settings& s) { return int(s.BorderColor); },
       [](Settings& s, int v) { s.BorderColor = v; }},
      {"Middle Width", 0, 30, 3, [](const Settings& s) { return int(s.BorderSize); },
       [](Settings& s, int v) { s.BorderSize = v; }},
  }};
  return bars;
}

// Raw settings, not limited to the bar ranges; the bars do the limiting when Load hands them the
// values.
BorderValues BorderValuesOf(const Settings& settings) {
  BorderValues values{};
  for (int i = 0; i < kBorderValueCount; ++i) values[size_t(i)] = BorderBars()[size_t(i)].Get(settings);
  return values;
}

BorderValues DefaultBorderValues() {
  BorderValues values{};
  for (int i = 0; i < kBorderValueCount; ++i) values[size_t(i)] = BorderBars()[size_t(i)].Default;
  return values;
}

// Expects v in the row order of BorderBars. It does not call Refresh, so each caller does that
// once the whole set is in place.
void ApplyBorder(controls::FxImage& image, const BorderValues& v) {
  using player::ColourNumber;
  image.setInnerBevelColors(ColourNumber(v[InnerColour1]), ColourNumber(v[InnerColour2]));
  image.setInnerBevelStyle(v[InnerStyle]);
  image.setInnerBevelSize(v[InnerWidth]);
  image.setOuterBevelColors(ColourNumber(v[OuterColour1]), ColourNumber(v[OuterColour2]));
  image.setOuterBevelStyle(v[OuterStyle]);
  image.setOuterBevelSize(v[OuterWidth]);
  image.setBorderColor(ColourNumber(v[MiddleColour]));
  image.setBorderSize(v[MiddleWidth]);
}

FrmBorder::FrmBorder(QWidget* parent) : Form(parent, QStringLiteral("FrmBorder")) {
  setWindowTitle(QStringLiteral("Border Editor"));
  SetOuterSize(489, 386);
  const QFont font = forms::FormFont();
  for (int i = 0; i < kBorderValueCount; ++i) {
    const BorderBar& row = BorderBars()[size_t(i)];
    const int top = 6 + i * 30;
    labels_[size_t(i)] = forms::AddLabel(this, QStringLiteral("Label%1").arg(i + 1), row.Label, {10, top, 150, 14}, font);
    auto* bar = new QScrollBar(Qt::Horizontal, this);
    bar->setObjectName(QStringLiteral("HScroll%1").arg(i + 1));
    bar->setGeometry(10, top + 14, 150, 15);
    bar->setRange(row.Min, row.Max);
    // A page step is a fifth of the range: 3 for colours (15 / 5), 5 for bevel widths (29 / 5
    // rounded down), and at least 1 because a style's 2 / 5 gives 0.
    bar->setPageStep(std::max(1, (row.Max - row.Min) / 5));
    bar->setAccessibleName(QString::fromLatin1(row.Label));
    // Must follow setRange: a new bar stands at 0, so a minimum of 1 moves it and emits
    // valueChanged. BarChanged would then read bars_ entries that are still null and a preview not
    // yet created.
    connect(bar, &QScrollBar::valueChanged, this, &FrmBorder::BarChanged);
    bars_[size_t(i)] = bar;
  }
  FXImage1 = new controls::FxImage(this);
  FXImage1->setObjectName(QStringLiteral("FXImage1"));
  FXImage1->setAccessibleName(QStringLiteral("Border preview"));
  FXImage1->Move(172, 8, 303, 300);
  FXImage1->setSizeMode(2);
  FXImage1->setPicture(controls::FxPicture(forms::HubPicture()));
  const std::pair<int, const char*> buttons[] = {{kHelp, "&Help"}, {kDefaults, "&Defaults"}, {kOk, "&Ok"}, {kCancel, "&Cancel"}};
  int left = 10;
  for (const auto& [index, text] : buttons) {
    SSCommand1.Add(index, forms::AddButton(this, QString(), text, {left, 322, 110, 30}, font));
    // 110 for the button and 8 for the gap, giving lefts of 10, 128, 246 and 364.
    left += 118;
  }
  SSCommand1.OnClick(this, [this](int index) { SSCommand1_Click(index); });
  SetCancelButton(SSCommand1(kCancel));
}

BorderValues FrmBorder::BarValues() const {
  BorderValues values{};
  for (int i = 0; i < kBorderValueCount; ++i) values[size_t(i)] = bars_[size_t(i)]->value();
  return values;
}

void FrmBorder::Load() {
  platform::DoEvents();
  // A hand-edited value outside a bar's range shows at the bar's nearest end.
  const BorderValues stored = BorderValuesOf(core::CurrentSettings());
  for (int i = 0; i < kBorderValueCount; ++i) {
    bars_[size_t(i)]->setValue(stored[size_t(i)]);
    // setValue emits nothing when the bar already stands at the value, so this is called outright.
    // Earlier passes mix new and old positions; the tenth shows the full set.
    BarChanged();
  }
  // Stays hidden until Activate has given it the stored frame.
  FXImage1->setVisible(false);
}

void FrmBorder::Activate() {
  ApplyBorder(*FXImage1, BorderValuesOf(core::CurrentSettings()));
  FXImage1->setVisible(true);
  FXImage1->Refresh();
  platform::WaitSeconds(2);
}

// Applies all ten values, not just the changed one, so it need not know which bar moved.
void FrmBorder::BarChanged() {
  ApplyBorder(*FXImage1, BarValues());
  FXImage1->Refresh();
}

void FrmBorder::SSCommand1_Click(int index) {
  platform::DoEvents();
  switch (index) {
    case kOk: {
      const BorderValues values = BarValues();
      // The bar positions are stored, so a setting outside its range is replaced by the limit the
      // bar showed: an inner width of 40 becomes 30.
      for (int i = 0; i < kBorderValueCount; ++i) BorderBars()[size_t(i)].Set(core::CurrentSettings(), values[size_t(i)]);
      Unload();
      break;
    }
    case kCancel:
      Unload();
      break;
    case kHelp:
      forms::ShowHelp(QStringLiteral("Border"), this);
      break;
    case kDefaults:
      Defaults();
      break;
  }
}

// Moves the bars only; the settings keep their values until kOk, so kCancel still discards the
// defaults. Each bar that moves triggers BarChanged by itself; the last pass sets the ten values
// with drawing off and refreshes once, even when no bar moved.
void FrmBorder::Defaults() {
  const BorderValues defaults = DefaultBorderValues();
  for (int i = 0; i < kBorderValueCount; ++i) bars_[size_t(i)]->setValue(defaults[size_t(i)]);
  FXImage1->setDrawing(false);
  ApplyBorder(*FXImage1, defaults);
  FXImage1->setDrawing(true);
  FXImage1->Refresh();
  platform::WaitSeconds(1);
}

}  // namespace vp::dialogs
