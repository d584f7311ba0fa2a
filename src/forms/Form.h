#pragma once
#include <QColor>
#include <QDialog>
#include <QRect>
#include <QString>

class QAbstractButton;

namespace vp::forms {

// How a window sits on the desktop.
enum class FormKind {
  Dialog,      // modal when run through RunModal, over its owner
  MainWindow,  // the title screen and the editors: a window of their own in the task bar
};

// The outer frame of a fixed single-border window at 96 dpi: three pixels each side and a
// 19-pixel caption. Window sizes are given as outer sizes; Qt sizes the client area.
inline constexpr int kFrameWidth = 6;
inline constexpr int kFrameHeight = 25;

// Every window of the program: a fixed border, no window menu (a window closes through its own
// buttons only), its background, centred on the screen when it loads. Load runs once, before
// the window is first shown; Activate runs every time it becomes the active window.
class Form : public QDialog {
  Q_OBJECT

 public:
  Form(QWidget* parent, const QString& name, FormKind kind = FormKind::Dialog);
  ~Form() override;

  // Outer size in pixels at 96 dpi, frame included.
  void SetOuterSize(int width, int height);
  void SetBackground(const QColor& colour);
  void CentreOnScreen();

  // Runs Load once (the first show does it too).
  void EnsureLoaded();
  bool IsLoaded() const { return loaded_; }
  // Closes the window for good; it is deleted at the next turn of the event loop, or, while
  // held, once released. Any modal run of it returns.
  void Unload();
  bool IsUnloading() const { return unloading_; }
  // Held while a modal run or an Activate of the form is on the stack: an unload from a loop
  // nested inside them must not delete it under them.
  void HoldDeletion() { ++deletionHolds_; }
  // With `deleteWhenUnloaded` false, an unload meanwhile leaves the deleting to the releaser.
  void ReleaseDeletion(bool deleteWhenUnloaded = true);

  // Esc presses this button (the window's cancel button); without one Esc does nothing.
  void SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }

 signals:
  void Unloaded();

 protected:
  virtual void Load() {}
  virtual void Activate() {}
  // Asked before an unload; false keeps the window.
  virtual bool QueryUnload() { return true; }

  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  bool loaded_ = false;
  bool loading_ = false;
  bool unloading_ = false;
  bool activating_ = false;
  int deletionHolds_ = 0;
  bool deletePending_ = false;
  QAbstractButton* cancelButton_ = nullptr;
};

// The standard light grey of the windows.
inline const QColor kLightGrey{192, 192, 192};

}  // namespace vp::forms
