/*
 * Shows one picture in a window of its own. Load sets the busy pointer and a waiting text; the
 * first Activate then runs ShowPicture, which loads the file, fits it into the box and puts its
 * path in the label. ShowPicture processes events between its steps, so the window may be
 * destroyed while it runs. The hub's DrawingBusy flag is shared with code outside this window.
 */
#include "cpic.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "DrawAndWait.h"
#include "FitPicture.h"
#include "ImageError.h"
#include "controls/FxImage.h"
#include "forms/Controls.h"
#include "forms/HubFlags.h"
#include "forms/Style.h"
#include "forms/Waits.h"
#include "platform/Events.h"

namespace vp::previews {
namespace {

// The picture's box, in twips.
constexpr int kBoxTop = 30, kBoxLeft = 30, kBoxHeight = 3735, kBoxWidth = 5835;

}  // namespace

cpic::cpic(QWidget* parent, QString picturePath) : Form(parent, QStringLiteral("cpic")), path_(std::move(picturePath)) {
  setWindowTitle(QStringLiteral("Picture"));
  SetOuterSize(402, 335);
  FXImage1 = new controls::FxImage(this);
  FXImage1->setObjectName(QStringLiteral("FXImage1"));
  FXImage1->setGeometry(forms::Twips(30, 60, 5835, 3735));
  Label1 = forms::AddLabel(this, QStringLiteral("Label1"), QString(), {4, 256, 388, 18}, forms::Font("Arial", 8.25, true));
  Label1->setAlignment(Qt::AlignCenter);
  SSCommand1 = forms::AddButton(this, QStringLiteral("SSCommand1"), QStringLiteral("Ok"), {158, 280, 80, 24},
                                forms::FormFont());
  SetCancelButton(SSCommand1);
  connect(SSCommand1, &QPushButton::clicked, this, &cpic::Unload);
  connect(FXImage1, &controls::FxImage::Notify, this, [] { forms::Hub().DrawingBusy = false; });
}

// ShowPicture returns early when the window goes away, skipping its own pointer reset, so the busy
// pointer set in Load is undone here.
cpic::~cpic() { forms::SetNormalPointer(); }

void cpic::SetLabel(const QString& text) {
  // A long path keeps both ends; the whole of it stays readable as the label's tool tip.
  Label1->setText(Label1->fontMetrics().elidedText(text, Qt::ElideMiddle, Label1->width()));
  Label1->setToolTip(text);
  Label1->setAccessibleName(text);
}

void cpic::Load() {
  forms::SetBusyPointer();
  SetLabel(QStringLiteral("Loading picture..."));
  FXImage1->setVisible(true);
}

void cpic::Activate() {
  // The picture is drawn when the window first comes up; a later activation (after a message
  // box, say) leaves it as it is.
  if (shown_) return;
  // Set before the call: ShowPicture processes events, and an activation arriving then would
  // otherwise start a second load.
  shown_ = true;
  ShowPicture();
}

void cpic::ShowPicture() {
  // Becomes null once the window is deleted; after that no member may be touched, hence the test
  // after each step that can run events.
  QPointer<cpic> self(this);
  platform::DoEvents();
  if (!self) return;
  FXImage1->setEffectSpeed(0);
  FXImage1->setTransitionEffect(0);
  FXImage1->setEffectGrain(2);
  platform::DoEvents();
  if (!self) return;
  forms::Hub().DrawingBusy = true;
  FXImage1->setVisible(false);
  FXImage1->setSizeMode(1);
  FXImage1->setFileName(path_);
  if (!self) return;
  if (FXImage1->loadStatus() != 0) {
    // Nothing is drawn after a failed load, so the flag is cleared here, before the message box
    // opens, without relying on Notify.
    forms::Hub().DrawingBusy = false;
    ShowImageError(FXImage1->loadStatus(), this, path_);
  } else {
    SetLabel(path_);
    platform::DoEvents();
    if (!self) return;
    PlaceFitted(FXImage1, kBoxTop, kBoxLeft, kBoxHeight, kBoxWidth);
    platform::DoEvents();
    if (!self) return;
    DrawAndWait([this] { FXImage1->setVisible(true); });
  }
  if (!self) return;
  forms::SetNormalPointer();
  platform::DoEvents();
}

}  // namespace vp::previews
