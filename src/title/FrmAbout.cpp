/*
 * Shows the about box, whose parts appear in a chain driven by effect labels and one timer.
 * Activate shows the title, the title's Notify starts the credits, and from then on each credit's
 * Notify starts hold_, whose timeout brings in the next credit. position_ and shown_ carry the
 * place in the cycle between these calls.
 */
#include "FrmAbout.h"

#include <QPainter>
#include <QPushButton>

#include "controls/FxLabel.h"
#include "forms/Controls.h"
#include "forms/HubPicture.h"
#include "forms/Style.h"
#include "platform/Events.h"

namespace vp::dialogs {
namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// The title screen's picture under a light veil, so that the pure red and blue credit lines
// read well on it.
QImage Veiled(QImage picture) {
  QPainter p(&picture);
  // An alpha of 170 out of 255 makes the result two thirds white: a black pixel becomes a grey of
  // about 170.
  p.fillRect(picture.rect(), QColor(255, 255, 255, 170));
  return picture;
}

}  // namespace

const std::vector<CreditLine>& CreditLines() {
  static const std::vector<CreditLine> lines = {
      {QStringLiteral("Vuemont Plexa 5.2 for Linux"), kRed, 1500, 9},
      {QStringLiteral("Slide shows, presentations and a screen saver"), kBlue, 1500, 15},
      {QStringLiteral("The program supports JPEG GIF BMP TIF DIB JIF WMF PCX PGA WPG file formats"), kBlue, 2500, 1},
      {QStringLiteral("113 transition effects, borders, captions and sound"), kRed, 1500, 22},
      {QStringLiteral("Built with C++, Qt and SDL"), kBlue, 1500, 19},
      {QStringLiteral("Thank you for using Vuemont Plexa!"), kRed, 2000, 13},
  };
  return lines;
}

FrmAbout::FrmAbout(QWidget* parent) : Form(parent, QStringLiteral("FrmAbout")) {
  setWindowTitle(QStringLiteral("About...."));
  SetOuterSize(401, 375);
  SetBackground(Qt::black);
  using forms::AddEffectLabel;
  using forms::Font;
  const QString arial = QStringLiteral("Arial");
  FXLabel3 = AddEffectLabel(this, "FXLabel3", QString(), rect(), Font(arial, 8), {});
  FXLabel3->setBackColor(Qt::black);
  FXLabel1 = AddEffectLabel(this, "FXLabel1", "Vuemont PLEXA", {12, 12, 371, 236},
                            Font(QStringLiteral("Times New Roman"), 30, true, true),
                            {QColor(255, 215, 64), 6, 0, 2});
  FXLabel1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // A child of FXLabel1, so it cannot be seen before the title is, whatever its own visibility.
  fxLblCredits = AddEffectLabel(FXLabel1, "fxLblCredits", QString(), {12, 70, 347, 150}, Font(arial, 12, true), {});
  fxLblCredits->setWordWrap(true);
  FXLabel2 = AddEffectLabel(this, "FXLabel2", "Copyright Vuemont Plexa developers", {12, 262, 371, 20},
                            Font(arial, 9), {QColor(200, 200, 200), 0});
  Command1 = forms::AddButton(this, "Command1", "OK", {299, 306, 84, 30}, forms::FormFont());
  Command1->hide();
  SetCancelButton(Command1);
  connect(Command1, &QPushButton::clicked, this, &FrmAbout::Unload);
  connect(FXLabel1, &controls::FxLabel::Notify, this, &FrmAbout::FXLabel1_Notify);
  connect(fxLblCredits, &controls::FxLabel::Notify, this, &FrmAbout::fxLblCredits_Notify);
  // Single shot, because each credit has its own hold time and Notify starts the timer afresh for
  // it.
  hold_.setSingleShot(true);
  connect(&hold_, &QTimer::timeout, this, &FrmAbout::NextCredit);
}

void FrmAbout::Load() {
  fxLblCredits->setBackgroundPicture(Veiled(forms::HubPicture()));
  position_ = 0;
}

void FrmAbout::Activate() {
  update();
  FXLabel3->setVisible(true);
  FXLabel3->Refresh();
  Command1->setVisible(true);
  FXLabel2->setVisible(true);
  FXLabel2->BringToFront();
  FXLabel1->BringToFront();
  FXLabel1->setVisible(true);
  FXLabel1->BringToFront();
}

void FrmAbout::FXLabel1_Notify() {
  // Only the first Notify finds the credits hidden; a later one must not call NextCredit, which
  // would cut short the line on show.
  if (fxLblCredits->isHidden()) {
    NextCredit();
    fxLblCredits->setVisible(true);
    fxLblCredits->BringToFront();
  }
  FXLabel1->setEffectEnabled(false);
}

void FrmAbout::fxLblCredits_Notify() {
  // The label has no display time of its own: the line stays for its time after its effect.
  if (shown_ >= 0) hold_.start(CreditLines()[size_t(shown_)].HoldMs);
}

void FrmAbout::NextCredit() {
  const CreditLine& line = CreditLines()[position_];
  fxLblCredits->setCaption(line.Text);
  fxLblCredits->setTextColor(line.Colour);
  fxLblCredits->setLabelEffect(line.Effect);
  // Kept apart from position_, which has already moved on when Notify asks for the hold time:
  // after the last of the six lines shown_ is 5 and position_ is 0. It is set before Refresh, so a
  // Notify raised from there would find the right line.
  shown_ = int(position_);
  position_ = (position_ + 1) % CreditLines().size();
  fxLblCredits->Refresh();
}

}  // namespace vp::dialogs
