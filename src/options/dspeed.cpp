/*
 * Lets the user set DissolveSpeed with one scroll bar in a small window without a caption. Load
 * places the window, brings the stored speed into range and sets the bar; from then on each
 * movement writes straight to the current settings. The button merely closes the window, and
 * nothing here saves the settings.
 */
#include "dspeed.h"

#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "controls/FxLabel.h"
#include "core/Settings.h"
#include "forms/Controls.h"
#include "forms/Style.h"
#include "platform/Events.h"

namespace vp::dialogs {
namespace {

constexpr int kFastest = 0, kSlowest = 200;

}  // namespace

dspeed::dspeed(QWidget* options) : Form(options, QStringLiteral("dspeed")), options_(options) {
  SetCaptionless();
  setWindowTitle(QStringLiteral("Block Dissolve Speed"));
  setFixedSize(165 - forms::kFrameWidth, 94 - forms::kFrameWidth);
  const QFont small = forms::Font(QStringLiteral("Arial"), 8.25, true);
  FXLabel1 = forms::AddEffectLabel(this, "FXLabel1", "Block Dissolve Speed", {4, 4, 151, 20},
                                   forms::Font(QStringLiteral("Arial"), 9.75, true), {QColor(0, 0, 128), 0});
  FXLabel3 = forms::AddEffectLabel(this, "FXLabel3", "Fast", {2, 30, 32, 16}, small, {Qt::black, 0});
  FXLabel2 = forms::AddEffectLabel(this, "FXLabel2", "Slow", {125, 30, 32, 16}, small, {Qt::black, 0});
  for (auto* label : {FXLabel1, FXLabel2, FXLabel3}) label->show();
  HScroll1 = new QScrollBar(Qt::Horizontal, this);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  HScroll1->setGeometry(36, 30, 87, 17);
  HScroll1->setRange(kFastest, kSlowest);
  HScroll1->setPageStep(10);
  HScroll1->setAccessibleName(QStringLiteral("Block Dissolve Speed"));
  SSCommand1 = forms::AddButton(this, "SSCommand1", "&Ok", {47, 55, 65, 26}, forms::FormFont());
  connect(HScroll1, &QScrollBar::valueChanged, this,
          [](int value) { core::CurrentSettings().DissolveSpeed = int16_t(value); });
  connect(SSCommand1, &QPushButton::clicked, this, [this] {
    platform::DoEvents();
    Unload();
  });
}

void dspeed::Load() {
  // Measured from the outer corner of the options window, frame included; with no options window
  // the form is not moved.
  if (options_) move(options_->frameGeometry().topLeft() + QPoint(110, 67));
  // A hand-edited speed outside the bar's range becomes its nearest end.
  core::Settings& s = core::CurrentSettings();
  // Written back before the bar is set, as the bar alone would not always correct it: -5 would be
  // held at 0, where a new bar already stands, so no valueChanged would store it. 250 becomes 200.
  s.DissolveSpeed = int16_t(std::clamp<int>(s.DissolveSpeed, kFastest, kSlowest));
  HScroll1->setValue(s.DissolveSpeed);
}

}  // namespace vp::dialogs
