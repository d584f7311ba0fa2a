#pragma once
#include <QTimer>
#include <QWidget>
#include <memory>
#include <random>

#include "controls/FxLabel.h"
#include "platform/X11Display.h"

class QWindow;

namespace vp::saver {

class HostWindowWatch;

// The preview: a form that never shows itself and lends its label to the host's preview
// window, where "Vuemont" plays one random label effect after another. When the host window
// is destroyed (or was never there) the next tick unloads the form.
class ControlForm : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kTimerInterval = 2100;  // ms of rest after each effect
  static constexpr int kEffectCount = 36;      // effects 1 to 36 of the label

  explicit ControlForm(platform::x11::WindowId parentWindow, QWidget* parent = nullptr);
  ~ControlForm() override;

  // Lends the label to the host window, filling its client area as it is now.
  void Load();
  // Ends the preview: the label goes, Unloaded is raised once.
  void Unload();

  // The handlers, callable by tests as the events would call them.
  void Timer1_Timer();
  void FXLabel1_Notify();
  // The host window has been destroyed (the close message of the old message hook).
  void HostClosed();

  bool Previewing() const { return previewing_; }
  bool IsLoaded() const { return loaded_; }
  platform::x11::WindowId ParentWindow() const { return parentWindow_; }
  controls::FxLabel* FXLabel1() const { return label_.get(); }
  QTimer* Timer1() { return &timer1_; }

 signals:
  void Unloaded();

 private:
  int RandomEffect();

  platform::x11::WindowId parentWindow_;
  // The label is a window of its own: it lives inside the host's window, not inside the form.
  std::unique_ptr<controls::FxLabel> label_;
  std::unique_ptr<QWindow> host_;  // the host's window as Qt sees it
  HostWindowWatch* watch_ = nullptr;
  QTimer timer1_;
  std::mt19937 random_;
  bool previewing_ = false;
  bool loaded_ = false;
};

}  // namespace vp::saver
