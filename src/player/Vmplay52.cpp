#include "Vmplay52.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <utility>

#include "FrmNoFiles.h"
#include "HiddenForm.h"
#include "HostWatch.h"
#include "MouseCheck.h"
#include "PasswordFrame.h"
#include "PlayerState.h"
#include "RunPlayer.h"
#include "ScreenCovers.h"
#include "SoundLink.h"
#include "controls/FxImage.h"
#include "controls/FxLabel.h"
#include "core/AppState.h"
#include "core/Entry.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "forms/ModalRun.h"
#include "platform/Clock.h"
#include "platform/Cursor.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"
#include "platform/ProfileFile.h"
#include "platform/MonitorAreas.h"
#include "platform/Registry.h"
#include "platform/ScreenMetrics.h"
#include "platform/ScreenSaverSwitch.h"
#include "platform/SurfaceIdleInhibit.h"
#include "platform/WindowSystem.h"
#include "platform/WindowFinder.h"
#include "showdata/EffectCatalogue.h"
#include "showdata/Random.h"

namespace vp::player {
namespace {

using platform::DoEvents;

bool TestMode() { return core::App().TestMode; }
bool PresentationMode() { return core::CurrentSettings().Presentation_Mode == 1; }

// The form whose sound link "end_program" goes through.
const Vmplay52* gEndProgramHookOwner = nullptr;

QFont BoldFont(const QString& family, double points) {
  QFont font(family);
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

// Keyboard and pointer go to `window` alone; true when both are held.
bool GrabInput(QWindow* window) {
  if (!window || !window->isVisible()) return false;
  if (platform::OnWayland()) return true;  // no client has a global grab there: nothing to hold
  const bool keyboard = window->setKeyboardGrabEnabled(true);
  const bool pointer = window->setMouseGrabEnabled(true);
  return keyboard && pointer;
}

QString Point(double x, double y) {
  return "(" + core::NumberText(long(std::lround(x))) + "," + core::NumberText(long(std::lround(y))) + ")";
}

}  // namespace

// The marker that tells other processes a player is showing, held while the form is shown,
// and, under Wayland, the compositor's idle inhibit on the form's surface.
struct ShownMarker {
  platform::CaptionMarker marker{core::kPlayerCaption};
  std::unique_ptr<platform::SurfaceIdleInhibit> surfaceInhibit;

  // Once the form's surface exists (after its show event).
  void InhibitIdleOn(QWindow* window) {
    if (surfaceInhibit || !platform::OnWayland()) return;
    surfaceInhibit = std::make_unique<platform::SurfaceIdleInhibit>(window);
    core::Trace(surfaceInhibit->Held() ? QStringLiteral("Idle inhibit held on the show's surface")
                                       : QStringLiteral("The compositor offers no idle inhibit for the show's surface"));
  }

  ~ShownMarker() {
    if (surfaceInhibit && surfaceInhibit->Held()) core::Trace(QStringLiteral("Idle inhibit on the show's surface released"));
  }
};

Vmplay52::Vmplay52(PlayerLaunch launch)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      FXImage1(new controls::FxImage(this)),
      FXLabel1(new controls::FxLabel(this)),
      FXLabelBadFile(new controls::FxLabel(this)),
      Frame1(new PasswordFrame(this)),
      Sound(std::make_unique<SoundLink>(this)),
      Hidden(new HiddenForm),
      launch_(std::move(launch)) {
  setObjectName(QStringLiteral("vmplay52"));
  setWindowTitle(core::kPlayerCaption);
  setProperty("vpLoaded", true);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
  setFont(BoldFont(QStringLiteral("Arial"), 27));
  setMouseTracking(true);
  if (const QRect monitor = platform::PrimaryMonitorArea(); !monitor.isEmpty()) setGeometry(monitor);

  FXImage1->setObjectName(QStringLiteral("FXImage1"));
  FXImage1->setVisible(false);
  FXLabel1->setObjectName(QStringLiteral("FXLabel1"));
  FXLabel1->setFont(BoldFont(QStringLiteral("Times New Roman"), 12));
  FXLabel1->setTextColor(Qt::white);
  FXLabel1->setVisible(false);
  FXLabelBadFile->setObjectName(QStringLiteral("FXLabelBadFile"));
  FXLabelBadFile->setFont(BoldFont(QStringLiteral("Arial"), 12));
  FXLabelBadFile->setTextColor(Qt::white);
  FXLabelBadFile->setVisible(false);

  Tick.setObjectName(QStringLiteral("Tick"));
  Tick.setInterval(50);  // the load sets 500 ms
  connect(&Tick, &QTimer::timeout, this, [this] {
    if (saverRunning_ && !grabbed_) ClaimScreenSaverRunning();  // another client held the input
    // The sound program learns the show's mode before the first slide's sound.
    if (scheduler_ && startSent_) scheduler_->TickStep();
  });
  Timer1.setObjectName(QStringLiteral("Timer1"));
  Timer1.setInterval(60000);
  connect(&Timer1, &ClockTimer::Timer, this, &Vmplay52::ResumeShow);

  connect(FXImage1, &controls::FxImage::MouseMove, this,
          [this](int, int, int x, int y) { MouseMoveOnImage(x, y); });
  connect(FXImage1, &controls::FxImage::Click, this, &Vmplay52::Click);
  connect(Frame1->Text1, &QLineEdit::textChanged, this, &Vmplay52::Text1_Change);
  connect(Frame1->Text1, &QLineEdit::returnPressed, this, [this] {
    DoEvents();
    Command1_Click();
  });
  connect(Frame1->Command1, &QPushButton::clicked, this, &Vmplay52::Command1_Click);
  connect(Frame1->Command2, &QPushButton::clicked, this, &Vmplay52::ResumeShow);

  SlideHost& host = *this;
  renderer_ = std::make_unique<SlideRenderer>(
      SlideControls{this, FXImage1, Hidden->FXImage1, FXLabel1, FXLabelBadFile}, show_, host);

  host_ = std::make_unique<HostWatch>(launch_.EmbedInto);
  connect(host_.get(), &HostWatch::EndRequested, this, &Vmplay52::EndNow);
  if (launch_.EmbedInto != 0) {
    // Drawn inside the host's window: made its child, filling it.
    winId();
    if (QWindow* hostWindow = QWindow::fromWinId(launch_.EmbedInto)) windowHandle()->setParent(hostWindow);
    connect(host_.get(), &HostWatch::HostResized, this, &Vmplay52::CoverScreen);
  }

  core::SetEndProgramSoundHook([this] {
    Sound->SetCommand(QStringLiteral("end_program"));
    Sound->Flush();
  });
  gEndProgramHookOwner = this;
}

Vmplay52::~Vmplay52() {
  // A later run may already have put its own link in place.
  if (gEndProgramHookOwner == this) {
    core::SetEndProgramSoundHook({});
    gEndProgramHookOwner = nullptr;
  }
  qApp->removeEventFilter(this);
  if (Hidden) delete Hidden;
}

void Vmplay52::Load() {
  PlayerState& p = Player();
  const core::Settings& s = core::CurrentSettings();
  ResetPlayerForRun();

  // 1-2: the system's password switch; a screen-saver run claims the input once shown.
  p.UsePassword = int(platform::ParseLeadingInt(
      platform::ReadRegistryString(platform::kDesktopKey, platform::kUsePasswordValue)));
  saverRunning_ = OwnsScreen();
  DoEvents();
  p.PasswordAccepted = false;
  p.FirstLoad = true;
  // A test run and presentation mode never ask; the stored password itself stays as it is.
  p.RunPassword = (RunFlags().TestRun != 0 || s.Presentation_Mode != 0) ? QString() : s.SaverPassword;
  Tick.stop();
  InitPlayerFlags();

  if (launch_.StartSound) StartSoundProgram(Sound->ClientArguments(), Sound->OffReason());
  platform::WaitSeconds(0);

  DoEvents();
  showdata::BuildEffectCatalogue();
  p.FirstSlide = true;
  p.NextReady = true;
  showdata::SeedRandomFromClock();

  FXLabel1->setVisible(false);
  FXImage1->setVisible(false);
  FXImage1->setCancelInput(s.CancelMode);

  // A bevel narrower than 1 is drawn 1 wide and switched off for this run.
  p.InnerBevelSize = s.InnerBevelSize < 1 ? 1 : s.InnerBevelSize;
  p.InnerBevelStyle = s.InnerBevelSize < 1 ? 0 : s.InnerBevelStyle;
  p.OuterBevelSize = s.OuterBevelSize < 1 ? 1 : s.OuterBevelSize;
  p.OuterBevelStyle = s.OuterBevelSize < 1 ? 0 : s.OuterBevelStyle;

  LoadShow();
  SlideStage& stage = *this;
  scheduler_ = std::make_unique<SlideScheduler>(
      show_, stage,
      SchedulerOptions{.PresentationMode = PresentationMode(), .ShuffleCustomShow = s.C_Random != 0,
                       .PassLimit = launch_.PassLimit});

  // A show without pictures, or one that could not be loaded (it holds none), says so and ends
  // at the first tick.
  if (show_.PictureCount() < 1) {
    p.StopRequested = true;
    p.UsePassword = 0;
    FrmNoFiles noFiles;
    // A screen-saver run holds the input from its start, while this window shows too.
    QTimer grab;
    connect(&grab, &QTimer::timeout, &noFiles, [&] {
      if (GrabInput(noFiles.windowHandle())) grab.stop();
    });
    if (saverRunning_) grab.start(50);
    if (!show_.ToldNoPictures()) noFiles.exec();
    Tick.setInterval(500);
    Tick.start();
    DoEvents();
    return;
  }

  if (OwnsScreen()) setWindowFlag(Qt::WindowStaysOnTopHint, true);
  p.PictureIndex = 0;
  CoverScreen();

  DoEvents();
  const int bits = platform::DisplayDepth();
  p.ColourCount = bits >= 62 ? (1LL << 62) : (1LL << bits);
  core::Trace("Display supports " + core::NumberText(long(p.ColourCount)) + " colors");

  qApp->installEventFilter(this);  // key preview: the form sees every key first
  if (OwnsScreen()) {
    covers_ = std::make_unique<ScreenCovers>();
    connect(covers_.get(), &ScreenCovers::PrimaryChanged, this, &Vmplay52::CoverScreen);
    raise();
    activateWindow();
    platform::HideMouseCursor();
  }
  platform::SetSaverActive(false);
  Tick.setInterval(500);
  Tick.start();
  // The first pass's order is drawn (for a large show that is many draws) and the first
  // picture's decode started while the first tick's interval runs.
  scheduler_->ReadyFirstPicture();
}

bool Vmplay52::OwnsScreen() const { return !TestMode() && launch_.EmbedInto == 0; }

void Vmplay52::HideCursorIfOwningScreen() {
  if (OwnsScreen()) platform::HideMouseCursor();
}

bool Vmplay52::LoadShow() {
  if (show_.Load(launch_.EndProgramWithoutPictures ? NoPictures::EndProgram : NoPictures::Return)) return true;
  platform::MessageBox(core::CurrentSettings().ActiveShowName + " was not able to be loaded!");
  Player().StopRequested = true;
  return false;
}

void Vmplay52::CoverScreen() {
  if (launch_.EmbedInto != 0) {
    // The show's pictures and frames are of the form's size: a host larger than the desktop
    // gets the show at the desktop's size in its middle.
    setGeometry(platform::DrawingPlaceIn(host_->HostSize()));
  } else if (platform::OnWayland()) {
    // A Wayland client cannot place itself: the compositor gives a fullscreen toplevel the
    // whole of the output it is asked for. A test run is a window of the output's size.
    setScreen(QGuiApplication::primaryScreen());
    if (OwnsScreen())
      setWindowState(windowState() | Qt::WindowFullScreen);
    else if (QScreen* primary = QGuiApplication::primaryScreen())
      resize(primary->size());
  } else if (const QRect monitor = platform::PrimaryMonitorArea(); !monitor.isEmpty()) {
    setGeometry(monitor);
  }
}

void Vmplay52::showEvent(QShowEvent* event) {
  if (launch_.EmbedInto == 0) forms::StandOverModalDialog(this);
  QWidget::showEvent(event);
  // The show takes the keys when it shows, also over a box left open and without a window
  // manager to hand them over.
  if (launch_.EmbedInto == 0) activateWindow();
  if (activated_) return;
  activated_ = true;
  marker_ = std::make_unique<ShownMarker>();
  QTimer::singleShot(0, this, [this] {
    if (marker_) marker_->InhibitIdleOn(windowHandle());
  });
  if (saverRunning_) ClaimScreenSaverRunning();
  // Activate: the sound program learns the show's mode once the form is up.
  QTimer::singleShot(0, this, &Vmplay52::SendStartCommand);
}

void Vmplay52::SendStartCommand() {
  if (unloaded_) return;
  platform::WaitSeconds(0);
  const core::Settings& s = core::CurrentSettings();
  Sound->SetCommand(StartCommand(show_.IsRandomShow(), show_.LoopAudio(), s.AudioMix));
  startSent_ = true;
  DoEvents();
  platform::WaitSeconds(0);
}

// The screen-saver-running state: no other window takes keyboard or pointer input.
void Vmplay52::ClaimScreenSaverRunning() {
  if (!isVisible() || grabbed_) return;
  if (platform::OnWayland()) {
    // Wayland gives no client a global grab: the run ends on what reaches its own window.
    core::Trace(QStringLiteral("Input is not grabbed: Wayland has no global grab, the show ends on a key or a mouse movement in its own window"));
    grabbed_ = true;
    return;
  }
  grabbed_ = GrabInput(windowHandle());
}

void Vmplay52::ReleaseScreenSaverRunning() {
  QWindow* window = windowHandle();
  if (window && grabbed_ && !platform::OnWayland()) {
    window->setKeyboardGrabEnabled(false);
    window->setMouseGrabEnabled(false);
  }
  grabbed_ = false;
  saverRunning_ = false;
}

// --- the scheduler's stage --------------------------------------------------------------

void Vmplay52::SetTickEnabled(bool on) {
  if (on)
    Tick.start();
  else
    Tick.stop();
}

int Vmplay52::PreloadPicture(const QString& path, bool cancellable) {
  return renderer_->PreloadPicture(path, cancellable);
}

void Vmplay52::PrefetchPicture(const QString& path) { renderer_->PrefetchPicture(path); }

void Vmplay52::LoadSlide(const QString& path, int delay) { renderer_->LoadSlide(path, delay); }

bool Vmplay52::CaptionRunning() const { return renderer_->CaptionRunning(); }

void Vmplay52::WaitForInput() {
  // Events run until the click or the stop that the scheduler waits for wakes the loop.
  QEventLoop loop;
  QEventLoop* const outer = std::exchange(inputWait_, &loop);
  loop.exec();
  inputWait_ = outer;
}

void Vmplay52::WakeInputWait() {
  if (inputWait_) inputWait_->quit();
}

void Vmplay52::StartSlideAudio() {
  const PlayerState& p = Player();
  if (show_.IsRandomShow())
    SendRandomSlideSound(*Sound, show_.AudioList());
  else
    SendCustomSlideSound(*Sound, show_.AudioPath(p.PictureIndex), show_.AudioLoop(p.PictureIndex));
  platform::WaitSeconds(1);
}

void Vmplay52::DisplayStarted() {
  const PlayerState& p = Player();
  emit SlideOnDisplay(p.PictureIndex, p.CurrentPath);
  if (!launch_.SnapshotFolder.isEmpty()) QTimer::singleShot(200, this, &Vmplay52::SaveSnapshot);
}

void Vmplay52::SaveSnapshot() {
  if (unloaded_) return;
  QScreen* s = screen();
  if (!s) return;
  QDir().mkpath(launch_.SnapshotFolder);
  const QString name = QStringLiteral("slide-%1.png").arg(++snapshots_, 3, 10, QLatin1Char('0'));
  QPixmap shot = s->grabWindow(winId());
  // Wayland lets no client read the screen: the form is drawn anew, at its device pixels.
  if (shot.isNull()) shot = grab();
  shot.save(launch_.SnapshotFolder + "/" + name);
}

// --- input --------------------------------------------------------------------------------

void Vmplay52::RequestStop() {
  Hidden->FXImage1->setCancelInput(controls::CancelKeyOrMouse);  // a cancellable preload ends now
  Player().StopRequested = true;
  TakeStopAtNextTick();
}

// A stop is taken at the next tick. Should the tick have been left off (a drawing that never
// reported its end), the stop starts it again: input always ends the run. The password prompt
// keeps it off on purpose.
void Vmplay52::TakeStopAtNextTick() {
  WakeInputWait();
  if (!unloaded_ && !ending_ && !Frame1->isVisible() && !Tick.isActive()) Tick.start();
}

bool Vmplay52::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !unloaded_) {
    // A key travels from the focus widget up to the form; it is seen once, at its first stop.
    QWidget* first = QApplication::focusWidget();
    if (!first || first->window() != this) first = this;
    if (watched == first) {
      const auto* key = static_cast<QKeyEvent*>(event);
      KeyDown(key->key());
      if (!key->text().isEmpty()) KeyPress();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Vmplay52::KeyDown(int) {
  // Every key ends the show; control keys are not passed on as characters, but what the key
  // types still reaches the password box.
  Player().StopRequested = true;
  TakeStopAtNextTick();
}

void Vmplay52::KeyPress() {
  RequestStop();
  DoEvents();
}

void Vmplay52::mouseMoveEvent(QMouseEvent* event) {
  const QPointF pos = event->position();
  MouseMoveOnForm(pos.x() * platform::PixelSizeX(), pos.y() * platform::PixelSizeY());
  QWidget::mouseMoveEvent(event);
}

void Vmplay52::MouseMoveOnForm(double x, double y) {
  PlayerState& p = Player();
  MouseVerdict verdict = CheckMouseMove(p.FormOrigin, x, y, PresentationMode(), false);
  if (verdict == MouseVerdict::Ignored) return;
  FollowMouse(p.ImageOrigin, x, y);
  if (verdict == MouseVerdict::First) {
    core::Trace("First Mouse Movement " + Point(x, y));
    verdict = MouseVerdict::Continue;
  }
  if (verdict == MouseVerdict::Jump) RequestStop();
  if (verdict == MouseVerdict::Continue)
    core::Trace("Mouse Movement in vmplay52 form " + Point(x, y) + ", Continuing");
}

void Vmplay52::MouseMoveOnImage(int px, int py) {
  PlayerState& p = Player();
  // The traces give the position on the picture; the origins hold positions on the form, so
  // that a movement from the picture onto the margin around it is judged by the step it made.
  const double x = double(px) * platform::PixelSizeX();
  const double y = double(py) * platform::PixelSizeY();
  const double formX = double(px + FXImage1->x()) * platform::PixelSizeX();
  const double formY = double(py + FXImage1->y()) * platform::PixelSizeY();
  MouseVerdict verdict = CheckMouseMove(p.ImageOrigin, formX, formY, PresentationMode(), true);
  if (verdict == MouseVerdict::Ignored) return;
  FollowMouse(p.FormOrigin, formX, formY);
  if (verdict == MouseVerdict::First) {
    core::Trace("First Mouse Movement " + Point(x, y));
    verdict = MouseVerdict::Continue;
  }
  if (verdict == MouseVerdict::Jump) {
    core::Trace("past mousecheck in fximage1 " + Point(x, y) + ", Terminating");
    RequestStop();
    DoEvents();
  }
  if (verdict == MouseVerdict::Continue)
    core::Trace("Mouse Movement in fximage1 " + Point(x, y) + ", Continuing");
}

void Vmplay52::FollowMouse(MouseOrigin& origin, double formX, double formY) {
  if (!origin.IsSet()) return;
  origin.X = formX;
  origin.Y = formY;
}

void Vmplay52::mouseReleaseEvent(QMouseEvent* event) {
  if (rect().contains(event->position().toPoint())) Click();
  QWidget::mouseReleaseEvent(event);
}

void Vmplay52::Click() {
  Player().AdvanceClicked = true;
  WakeInputWait();
}

void Vmplay52::closeEvent(QCloseEvent* event) {
  // The form has no close box; a close from outside ends the run the normal way.
  if (!unloaded_) {
    event->ignore();
    EndNow();
    return;
  }
  QWidget::closeEvent(event);
}

// --- the password prompt ------------------------------------------------------------------

void Vmplay52::OpenPasswordPrompt() {
  PlayerState& p = Player();
  Frame1->Text1->clear();
  platform::ShowMouseCursor();
  DoEvents();
  Frame1->Label2->hide();
  Timer1.setEnabled(true);
  DoEvents();
  FXImage1->setTransitionEffect(0);
  Frame1->LayOut();
  Frame1->move((width() - Frame1->width()) / 2, (height() - Frame1->height()) / 2);
  Frame1->show();
  Frame1->raise();
  activateWindow();
  Frame1->Text1->setFocus();
  DoEvents();
  p.StopRequested = false;
  p.FormOrigin.Reset();
  p.ImageOrigin.Reset();
  DoEvents();
}

void Vmplay52::Text1_Change() {
  PlayerState& p = Player();
  Frame1->Label2->hide();
  if (!Frame1->isVisible() || Frame1->Text1->text().toUpper() != p.RunPassword.toUpper()) return;
  Timer1.setEnabled(false);
  p.PasswordAccepted = true;
  Frame1->hide();
  DoEvents();
  p.StopRequested = true;
  DoEvents();
  Tick.start();  // the next tick runs the end sequence
  HideCursorIfOwningScreen();
  DoEvents();
  DoEvents();
}

void Vmplay52::Command1_Click() {
  Frame1->Text1->clear();
  DoEvents();
  Frame1->Label2->show();
  DoEvents();
}

void Vmplay52::ResumeShow() {
  PlayerState& p = Player();
  Timer1.setEnabled(false);
  p.PasswordAccepted = false;
  Frame1->hide();
  p.StopRequested = false;
  Hidden->FXImage1->setCancelInput(controls::CancelNone);
  FXImage1->setCancelInput(core::CurrentSettings().CancelMode);
  if (scheduler_) scheduler_->Resume();  // NextReady, not Busy
  DoEvents();
  p.FormOrigin.Reset();
  p.ImageOrigin.Reset();
  Tick.start();
  HideCursorIfOwningScreen();
  DoEvents();
}

void Vmplay52::EndNow() {
  if (unloaded_) return;
  PlayerState& p = Player();
  p.StopRequested = true;
  p.UsePassword = 0;
  if (Frame1->isVisible()) {
    Timer1.setEnabled(false);
    Frame1->hide();
  }
  WakeInputWait();
  Tick.start();
}

// --- the end of the run -------------------------------------------------------------------

void Vmplay52::RunEndSequence() {
  if (ending_) return;
  ending_ = true;
  Tick.stop();
  platform::ShowMouseCursor();
  core::Trace("vmplay52 done");
  Sound->SetCommand(QStringLiteral("END"));
  DoEvents();
  platform::WaitSeconds(1);
  DoEvents();
  platform::SetSaverActive(true);
  RunFlags().PlayerRunning = false;
  DoEvents();
  Unload();
}

void Vmplay52::Unload() {
  emit Unloading();
  WakeInputWait();
  Tick.stop();
  Timer1.setEnabled(false);
  ReleaseScreenSaverRunning();  // no screen saver runs any more
  qApp->removeEventFilter(this);
  marker_.reset();
  covers_.reset();
  if (Hidden) {
    Hidden->Unload();
    Hidden = nullptr;
  }
  unloaded_ = true;
  setProperty("vpLoaded", false);
  hide();
  deleteLater();
}

}  // namespace vp::player
