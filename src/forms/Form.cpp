#include "Form.h"

#include <QPointer>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "FreshWindowClicks.h"
#include "Style.h"
#include "platform/MonitorAreas.h"

namespace vp::forms {
namespace {

Qt::WindowFlags FlagsFor(FormKind kind) {
  // A caption and nothing else: no system menu, no minimise, maximise or close box.
  Qt::WindowFlags base = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  return base | (kind == FormKind::MainWindow ? Qt::Window : Qt::Dialog);
}

bool Usable(const QAbstractButton* button) { return button && button->isEnabled() && button->isVisible(); }

// Scroll bars and sliders of their own are controls the keyboard must reach; Qt leaves scroll
// bars out of the Tab order. Those of a list or text box belong to it and stay out.
void GiveSlidersTabStops(QWidget* window) {
  for (QAbstractSlider* slider : window->findChildren<QAbstractSlider*>()) {
    bool ofAScrollArea = false;
    for (QWidget* w = slider->parentWidget(); w && w != window && !ofAScrollArea; w = w->parentWidget())
      ofAScrollArea = qobject_cast<QAbstractScrollArea*>(w) != nullptr;
    if (!ofAScrollArea && !(slider->focusPolicy() & Qt::TabFocus)) slider->setFocusPolicy(Qt::StrongFocus);
  }
}

}  // namespace

Form::Form(QWidget* parent, const QString& name, FormKind kind) : QDialog(parent, FlagsFor(kind)) {
  InstallFormStyle();
  setObjectName(name);
  setModal(false);
  setSizeGripEnabled(false);
  // The program's "is any window loaded" test reads this (a hidden form still counts).
  setProperty("vpLoaded", true);
  SetBackground(kLightGrey);
  setFont(FormFont());
}

Form::~Form() = default;

void Form::SetOuterSize(int width, int height) {
  setFixedSize(width - kFrameWidth, height - kFrameHeight);
}

void Form::SetBackground(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::Window, colour);
  setPalette(p);
  setAutoFillBackground(true);
}

void Form::CentreOnScreen() {
  platform::CentreOnPrimaryMonitor(this, size() + QSize(kFrameWidth, kFrameHeight));
}

void Form::EnsureLoaded() {
  if (loaded_ || loading_) return;
  loading_ = true;
  CentreOnScreen();
  Load();
  GiveSlidersTabStops(this);
  loading_ = false;
  loaded_ = true;
}

void Form::SetCaptionless() {
  setWindowFlag(Qt::WindowTitleHint, false);
  ownBorder_ = true;
  update();
}

void Form::Unload() {
  if (unloading_) return;
  if (!QueryUnload()) return;
  unloading_ = true;
  setProperty("vpLoaded", false);
  hide();
  done(QDialog::Accepted);  // ends a modal run of it
  emit Unloaded();
  // Unloaded from a nested event loop (a handler of its own waiting for a drawing), the form
  // is still on the stack: it goes once what holds it has returned.
  if (deletionHolds_ > 0)
    deletePending_ = true;
  else
    deleteLater();
}

void Form::ReleaseDeletion(bool deleteWhenUnloaded) {
  if (--deletionHolds_ == 0 && deletePending_ && deleteWhenUnloaded) deleteLater();
}

bool Form::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && loaded_ && !unloading_ && !activating_) {
    // Its owner may still delete it outright while Activate runs the events.
    const QPointer<Form> self(this);
    activating_ = true;
    HoldDeletion();
    const bool handled = QDialog::event(e);
    if (self) Activate();
    if (!self) return handled;
    activating_ = false;
    ReleaseDeletion();
    return handled;
  }
  return QDialog::event(e);
}

void Form::showEvent(QShowEvent* e) {
  if (isWindow()) FreshWindowClicks::NoteShown(this);
  EnsureLoaded();
  QDialog::showEvent(e);
  // A window the user has just opened takes the input, also where no window manager hands it
  // over (a bare X server); its Activate depends on it.
  if (isWindow()) activateWindow();
}

void Form::closeEvent(QCloseEvent* e) {
  // No window menu: only the window's own buttons (through Unload) close it.
  if (unloading_) {
    e->accept();
    return;
  }
  e->ignore();
}

void Form::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    if (Usable(cancelButton_)) cancelButton_->click();
    e->accept();
    return;
  }
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && PressFocusedButton()) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

bool Form::PressFocusedButton() {
  // The buttons are not auto-default: that would make the first button of every window its
  // default, which Enter in a text box would then press.
  auto* focused = qobject_cast<QPushButton*>(focusWidget());
  if (!Usable(focused) || focused->isCheckable()) return false;
  focused->click();
  return true;
}

void Form::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  if (!ownBorder_) return;
  QPainter p(this);
  p.setPen(QColor(0, 0, 0));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Form::reject() {
  // Esc and the window manager's close request come here; both go through the cancel button.
  if (Usable(cancelButton_)) cancelButton_->click();
}

}  // namespace vp::forms
