#include "ControlForm.h"

#include <QWindow>

#include "HostWindowWatch.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/ScreenMetrics.h"

namespace vp::saver {

namespace x11 = platform::x11;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

ControlForm::ControlForm(x11::WindowId parentWindow, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), parentWindow_(parentWindow) {
  setObjectName("ControlForm");
  setWindowTitle("Quorvane Software Demo");
  setFixedSize(TwipsToPixelsX(2520), TwipsToPixelsY(1875));
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  setPalette(p);
  QFont formFont("MS Sans Serif");
  formFont.setPointSizeF(9.75);
  formFont.setBold(true);
  setFont(formFont);

  label_ = std::make_unique<controls::FxLabel>();
  label_->setObjectName("FXLabel1");
  label_->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  label_->setCaption("Vuemont");
  QFont labelFont("Arial", 18);
  labelFont.setBold(true);
  label_->setFont(labelFont);
  // The preview is a little screen: light text on black.
  label_->setBackColor(Qt::black);
  label_->Move(0, TwipsToPixelsY(45), TwipsToPixelsX(2175), TwipsToPixelsY(1185));
  connect(label_.get(), &controls::FxLabel::Notify, this, &ControlForm::FXLabel1_Notify);

  timer1_.setInterval(kTimerInterval);
  connect(&timer1_, &QTimer::timeout, this, &ControlForm::Timer1_Timer);
}

ControlForm::~ControlForm() { Unload(); }

void ControlForm::Load() {
  loaded_ = true;
  // Our stand-in for the message hook: the host's destruction, as soon as the server tells it.
  watch_ = new HostWindowWatch(parentWindow_, this);
  connect(watch_, &HostWindowWatch::Gone, this, &ControlForm::HostClosed);

  // A host larger than the desktop gets the label at the desktop's size in its middle: the
  // label's effects draw at its whole size.
  const QRect place = platform::DrawingPlaceIn(x11::ClientSize(parentWindow_));
  label_->Move(place.x(), place.y(), place.width(), place.height());
  if (x11::WindowExists(parentWindow_)) {
    label_->winId();  // the label's own X window, made a child of the host's below
    host_.reset(QWindow::fromWinId(parentWindow_));
    label_->windowHandle()->setParent(host_.get());
    label_->Move(place.x(), place.y(), place.width(), place.height());
    label_->show();
  }
  previewing_ = true;
  timer1_.start();
}

void ControlForm::Unload() {
  if (!loaded_) return;
  loaded_ = false;
  previewing_ = false;
  timer1_.stop();
  delete watch_;
  watch_ = nullptr;
  // The label's window is a child of the host's: it goes before the host's stand-in does.
  label_.reset();
  host_.reset();
  emit Unloaded();
}

void ControlForm::Timer1_Timer() {
  if (previewing_ && x11::WindowExists(parentWindow_)) {
    timer1_.stop();
    label_->setEffectEnabled(false);
    label_->setLabelEffect(RandomEffect());
    label_->setEffectEnabled(true);
    label_->Refresh();
    platform::DoEvents();
  } else {
    Unload();
  }
}

void ControlForm::FXLabel1_Notify() {
  // Once the host has gone, the tick that unloads is already due: an effect ending meanwhile
  // must not put it off.
  if (loaded_ && previewing_) timer1_.start();
}

void ControlForm::HostClosed() {
  if (!loaded_ || !previewing_) return;
  previewing_ = false;
  if (label_) label_->setEffectEnabled(false);
  // The next tick unloads; an effect that was playing no longer holds the timer back.
  timer1_.start();
}

int ControlForm::RandomEffect() {
  random_.seed(static_cast<std::mt19937::result_type>(platform::Timer() * 1000.0));
  const double rnd = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
  return static_cast<int>(kEffectCount * rnd + 1);
}

}  // namespace vp::saver
