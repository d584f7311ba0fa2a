/*
 * Draws a splash whose labels appear as a chain: activation reveals the background, and each
 * label's Notify reveals the one connected after it. The window is held through a guarded pointer
 * that turns null once the window is deleted, so the free functions work whether or not a splash
 * exists.
 */
#include "loading.h"

#include <QPointer>

#include "controls/FxLabel.h"
#include "forms/Controls.h"
#include "forms/HubPicture.h"
#include "forms/Style.h"
#include "platform/Events.h"

namespace vp::dialogs {
namespace {

constexpr int kEffectNone = 0;
constexpr int kEffectTitle = 7;

QPointer<loading> gSplash;

// The background covers the whole form, so a label has to be raised to be seen over it.
void Reveal(controls::FxLabel* label) {
  label->setVisible(true);
  label->BringToFront();
  platform::DoEvents();
}

}  // namespace

loading::loading(QWidget* parent) : Form(parent, QStringLiteral("loading")) {
  setWindowTitle(QStringLiteral("Vuemont Plexa"));
  SetOuterSize(447, 284);
  SetBackground(QColor(0, 0, 128));
  using forms::AddEffectLabel;
  using forms::Font;
  const QString arial = QStringLiteral("Arial");
  // The background takes the form's size at this point, so SetOuterSize has to come first.
  FXLabel1 = AddEffectLabel(this, "FXLabel1", QString(), rect(), Font(arial, 8), {});
  FXLabel1->setBackgroundPicture(forms::HubPicture());
  // The splash lasts about a second: only the name takes its time to arrive, the lines below
  // it follow at once.
  FXLabel2 = AddEffectLabel(this, "FXLabel2", "Vuemont", {10, 8, 421, 76},
                            Font(QStringLiteral("Times New Roman"), 44, true, true),
                            {QColor(255, 215, 64), kEffectTitle, 0, 2});
  FXLabel6 = AddEffectLabel(this, "FXLabel6", "Screen Saver, Multimedia Presentations, Slide Shows",
                            {10, 96, 421, 22}, Font(arial, 10, true), {QColor(255, 255, 255), kEffectNone});
  FXLabel3 = AddEffectLabel(this, "FXLabel3", "32-bit PLEXA Version 5.2", {10, 126, 421, 30},
                            Font(arial, 14, true), {QColor(255, 255, 0), kEffectNone});
  FXLabel4 = AddEffectLabel(this, "FXLabel4", "Pictures, effects and sound, made for Linux",
                            {10, 168, 421, 20}, Font(arial, 9), {QColor(192, 220, 255), kEffectNone});
  FXLabel5 = AddEffectLabel(this, "FXLabel5", "Now loading...please wait.", {10, 214, 421, 24},
                            Font(arial, 11, true), {QColor(255, 255, 255), kEffectNone});
  // The chain runs 1, 2, 6, 3, 4, 5, from top to bottom on screen rather than by number.
  RevealAfter(FXLabel1, FXLabel2);
  RevealAfter(FXLabel2, FXLabel6);
  RevealAfter(FXLabel6, FXLabel3);
  RevealAfter(FXLabel3, FXLabel4);
  RevealAfter(FXLabel4, FXLabel5);
}

// With the form as context the connection ends when the form goes. A label that raises no Notify
// stops the chain there.
void loading::RevealAfter(controls::FxLabel* done, controls::FxLabel* next) {
  connect(done, &controls::FxLabel::Notify, this, [next] { Reveal(next); });
}

void loading::Activate() { Reveal(FXLabel1); }

void ShowSplash() {
  if (!gSplash) gSplash = new loading;
  gSplash->show();
}

void UnloadSplash() {
  if (gSplash) gSplash->Unload();
}

// A splash that is unloading but not yet deleted counts as not shown.
bool SplashShown() { return gSplash && !gSplash->IsUnloading(); }

}  // namespace vp::dialogs
