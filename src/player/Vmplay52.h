#pragma once
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "ClockTimer.h"
#include "PlayerLaunch.h"
#include "PlayerState.h"
#include "PlayerShow.h"
#include "Scheduler.h"
#include "SlideRenderer.h"

class QEventLoop;

namespace vp::controls {
class FxImage;
class FxLabel;
}  // namespace vp::controls

namespace vp::player {

class HiddenForm;
class HostWatch;
struct ShownMarker;
class PasswordFrame;
class ScreenCovers;
class SoundLink;

// The full-screen player form "vuemont running".
class Vmplay52 : public QWidget, private SlideStage, private SlideHost {
  Q_OBJECT

 public:
  explicit Vmplay52(PlayerLaunch launch);
  ~Vmplay52() override;

  // Form Load: the start sequence.
  void Load();
  // True once the end sequence has unloaded the form.
  bool Unloaded() const { return unloaded_; }

  // The password prompt (Frame1) and how it is left.
  void OpenPasswordPrompt() override;
  void ResumeShow();
  // Ends the run at the next tick without asking for the password (SIGTERM, the host window
  // went away).
  void EndNow();

  // Controls of the form.
  QTimer Tick;
  ClockTimer Timer1;
  controls::FxImage* FXImage1;
  controls::FxLabel* FXLabel1;
  controls::FxLabel* FXLabelBadFile;
  PasswordFrame* Frame1;
  std::unique_ptr<SoundLink> Sound;  // the two item labels
  HiddenForm* Hidden;                // its FXImage1 is the preload buffer

  const SlideRenderer& Renderer() const { return *renderer_; }

 signals:
  // A slide's display time has begun (its transition and caption are complete).
  void SlideOnDisplay(int pictureIndex, const QString& path);
  void Unloading();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // SlideStage
  void SetTickEnabled(bool on) override;
  int PreloadPicture(const QString& path, bool cancellable) override;
  void PrefetchPicture(const QString& path) override;
  void LoadSlide(const QString& path, int delay) override;
  bool CaptionRunning() const override;
  void WaitForInput() override;
  void RunEndSequence() override;
  // SlideHost
  void StartSlideAudio() override;
  void DisplayStarted() override;

  // A screen-saver run owns the screen: on top, cursor hidden, input grabbed. A run with "/t"
  // or inside a host's window leaves all three alone.
  bool OwnsScreen() const;
  void HideCursorIfOwningScreen();
  void SendStartCommand();
  bool LoadShow();
  void CoverScreen();
  void ClaimScreenSaverRunning();
  void ReleaseScreenSaverRunning();
  void RequestStop();
  void TakeStopAtNextTick();
  // Ends a WaitForInput in progress: the scheduler looks at the click and stop flags again.
  void WakeInputWait();

  // Handlers of the form's events and of its controls.
  void KeyDown(int keyCode);
  void KeyPress();
  void MouseMoveOnForm(double xTwips, double yTwips);
  void MouseMoveOnImage(int x, int y);
  // The other surface's origin follows the mouse too (positions on the form, in twips).
  static void FollowMouse(MouseOrigin& origin, double formX, double formY);
  void Click();
  void Text1_Change();
  void Command1_Click();
  void SaveSnapshot();
  void Unload();

  PlayerLaunch launch_;
  PlayerShow show_;
  std::unique_ptr<SlideRenderer> renderer_;
  std::unique_ptr<SlideScheduler> scheduler_;
  std::unique_ptr<HostWatch> host_;
  std::unique_ptr<ShownMarker> marker_;
  std::unique_ptr<ScreenCovers> covers_;  // the other monitors, black during a screen-saver run
  bool saverRunning_ = false;  // claimed the screen-saver-running state (input grabbed)
  bool grabbed_ = false;
  bool activated_ = false;
  bool startSent_ = false;
  bool unloaded_ = false;
  bool ending_ = false;
  int snapshots_ = 0;
  QEventLoop* inputWait_ = nullptr;  // the WaitForInput running
};

}  // namespace vp::player
