/*
 * Writes each radio button and slider choice to the current settings the moment it is made, and
 * saves them in Ok. Load runs the other way, ticking the controls from the settings; as ticking
 * runs the same actions, optionsLoading_ and randomNoticeShown_ keep the notices quiet meanwhile.
 * The border check box is the exception, read only in Ok. Dissolve speed, password and border have
 * modal windows of their own; the speed and border editors change the same settings object, so the
 * save in Ok covers them too.
 */
#include "frmoptions.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>

#include "FrmBorder.h"
#include "dspeed.h"
#include "core/Settings.h"
#include "forms/Controls.h"
#include "forms/HelpWindow.h"
#include "forms/ModalRun.h"
#include "forms/Style.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"
#include "saver/Password.h"

namespace vp::dialogs {
namespace {

// Options are numbered from 1. options_ has one element more than this, so the number is the index
// and element 0 goes unused.
constexpr int kOptionCount = 15;
// The option whose mouse release opens the speed window, through eventFilter.
constexpr int kBlock = 6;

core::Settings& S() { return core::CurrentSettings(); }

// The small picture of the presentation frame: a screen on its stand, showing a picture.
QPixmap PresentationPicture() {
  // The same 44 by 28 as Image1 in the constructor, so the label shows it whole; a change to one
  // needs the other.
  QPixmap pm(44, 28);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(64, 64, 64), 1));
  p.setBrush(QColor(0, 0, 128));
  p.drawRect(QRectF(4.5, 1.5, 35, 21));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 0));
  p.drawEllipse(QRectF(9, 5, 7, 7));
  p.setBrush(QColor(0, 160, 0));
  p.drawPolygon(QPolygonF({{5, 22}, {18, 11}, {28, 18}, {34, 13}, {39, 22}}));
  p.setPen(QPen(QColor(64, 64, 64), 2));
  p.drawLine(QPointF(22, 23), QPointF(22, 27));
  p.drawLine(QPointF(15, 27), QPointF(29, 27));
  return pm;
}

}  // namespace

QString SuperFineNotice() {
  return QStringLiteral("Warning! While Super Fine mode does allow smoother graphic effects ") +
         QStringLiteral("it can also cause some video drivers to cause the system to hang or lock up.") +
         QStringLiteral(" See the HELP file for more information.");
}

QString RandomOrderNotice() {
  return QStringLiteral("Slides will be shown in a RANDOM order during the CUSTOM slide show.");
}

QString CancelModeNotice() {
  return QStringLiteral("Some computers experience a problem because they issue an inadvertant mouse move ") +
         QStringLiteral("which cancels the displaying of the picture effect. If Vuemont is not ") +
         QStringLiteral("displaying your pictures with the effects you have chosen, you should select the ") +
         QStringLiteral("KEY PRESS option. This will tell Vuemont to only cancel the picture effect if a ") +
         QStringLiteral("key is pressed and not if the mouse is moved. (You will still be able to exit ") +
         QStringLiteral("the screen saver by moving the mouse AFTER the picture effect is done drawing).");
}

// The last percent sign has no digit after it, so arg leaves it as text: 70 gives a space and 70%.
QString PercentText(int percent) { return QStringLiteral(" %1%").arg(percent); }

frmoptions::frmoptions(QWidget* parent) : Form(parent, QStringLiteral("frmoptions")), options_(kOptionCount + 1) {
  setWindowTitle(QStringLiteral("Global Options"));
  SetOuterSize(381, 296);
  const QFont font = forms::FormFont();
  struct FramePlace {
    const char* title;
    QRect px;
  };
  // Left column: granularity, dissolve, scaling; right column: presentation, custom order, audio.
  const FramePlace frames[] = {
      {"Effect Granularity", {6, 2, 180, 46}},         {"Picture Dissolve", {6, 50, 180, 46}},
      {"Scale pictures to screen", {6, 98, 180, 76}},  {"Presentation Mode", {190, 2, 179, 46}},
      {"Custom Slide Show Method", {190, 50, 179, 46}}, {"Play Custom Audio Files:", {190, 98, 179, 76}},
  };
  // frames_ keeps the order of the table, and the pointers below pick their frames by that
  // position.
  for (size_t i = 0; i < std::size(frames); ++i)
    frames_.push_back(forms::AddFrame(this, QStringLiteral("SSFrame%1").arg(i + 1), frames[i].title, frames[i].px, font));

  QGroupBox* grain = frames_[0];
  QGroupBox* dissolve = frames_[1];
  QGroupBox* scale = frames_[2];
  QGroupBox* presentation = frames_[3];
  QGroupBox* order = frames_[4];
  QGroupBox* audio = frames_[5];
  // The mode is stored even while loading; only the notice is held back.
  AddChoice(grain, 1, "Super fine", {10, 19, 86, 20}, [this] {
    S().mgrain_mode = 1;
    if (!optionsLoading_) Notice(QStringLiteral("Super Fine Mode"), SuperFineNotice());
  });
  AddChoice(grain, 2, "Normal", {102, 19, 72, 20}, [] { S().mgrain_mode = 0; });
  AddChoice(presentation, 4, "On", {10, 19, 46, 20}, [] { S().Presentation_Mode = 1; });
  AddChoice(presentation, 3, "Off", {124, 19, 48, 20}, [] { S().Presentation_Mode = 0; });
  AddChoice(dissolve, 5, "Off", {8, 19, 50, 20}, [] { S().DissolveType = 0; });
  AddChoice(dissolve, 6, "Block", {60, 19, 58, 20}, [] { S().DissolveType = 1; });
  AddChoice(dissolve, 7, "Effect", {118, 19, 60, 20}, [] { S().DissolveType = 2; });
  AddChoice(order, 8, "Sequential", {10, 19, 92, 20}, [] { S().C_Random = 0; });
  // randomNoticeShown_ swallows one notice: Load sets it when the stored order is already random,
  // the tick that follows clears it, and a later choice by the user shows the text.
  AddChoice(order, 9, "Random", {104, 19, 72, 20}, [this] {
    S().C_Random = 1;
    if (randomNoticeShown_)
      randomNoticeShown_ = false;
    else
      Notice(QStringLiteral("Randomize Custom Slide Show"), RandomOrderNotice());
  });
  AddChoice(scale, 11, "On", {8, 20, 46, 20}, [] { S().Scale_Flag = 1; });
  AddChoice(scale, 10, "Off", {128, 20, 48, 20}, [] { S().Scale_Flag = 0; });
  AddChoice(audio, 12, "Together", {12, 20, 120, 20}, [] { S().AudioMix = 1; });
  AddChoice(audio, 13, "Seperate", {12, 46, 120, 20}, [] { S().AudioMix = 0; });
  // Shared by options 14 and 15, which differ only in the number they store; Load tests for the
  // same 4 and 9.
  const auto cancelMode = [this](int16_t mode) {
    S().CancelMode = mode;
    if (!optionsLoading_) Notice(QStringLiteral("Cancel Effect Mode"), CancelModeNotice());
  };
  // Radio buttons exclude one another within their parent. These two sit on the form itself, so
  // they make a group apart from those in the frames.
  AddChoice(this, 14, "Key is pressed", {24, 215, 140, 20}, [cancelMode] { cancelMode(4); });
  AddChoice(this, 15, "Mouse is moved", {184, 215, 140, 20}, [cancelMode] { cancelMode(9); });

  Label1 = forms::AddLabel(scale, "Label1", PercentText(core::kHighestScreenPercent), {54, 16, 74, 26},
                           forms::Font(QStringLiteral("Arial"), 12, true));
  Label1->setAlignment(Qt::AlignCenter);
  Slider1 = new QSlider(Qt::Horizontal, scale);
  Slider1->setObjectName(QStringLiteral("Slider1"));
  Slider1->setGeometry(8, 46, 164, 24);
  // Ten positions for 10 to 100 percent in steps of ten; Slider1_Change converts.
  Slider1->setRange(0, 9);
  Slider1->setPageStep(1);
  Slider1->setTickPosition(QSlider::TicksBelow);
  Slider1->setAccessibleName(QStringLiteral("Screen percentage"));
  connect(Slider1, &QSlider::valueChanged, this, &frmoptions::Slider1_Change);

  Image1 = forms::AddLabel(presentation, "Image1", QString(), {66, 15, 44, 28}, font);
  Image1->setPixmap(PresentationPicture());
  Image1->setAccessibleName(QStringLiteral("Presentation"));

  Check1 = forms::AddCheck(this, "Check1", "Show border during vuemont", {8, 176, 260, 20}, font);
  CancelLabel = forms::AddLabel(this, "Label2", "Cancel effect during vuemont when:", {8, 197, 300, 17}, font);

  SSCommand1 = forms::AddButton(this, "SSCommand1", "Help", {6, 240, 88, 26}, font);
  SSCommand4 = forms::AddButton(this, "SSCommand4", "Edit Password", {98, 240, 88, 26}, font);
  SSCommand2 = forms::AddButton(this, "SSCommand2", "Edit Border", {190, 240, 88, 26}, font);
  SSCommand3 = forms::AddButton(this, "SSCommand3", "Ok", {282, 240, 88, 26}, font);
  connect(SSCommand1, &QPushButton::clicked, this, [this] { forms::ShowHelp(QStringLiteral("Global Options"), this); });
  connect(SSCommand4, &QPushButton::clicked, this, &frmoptions::EditPassword);
  connect(SSCommand2, &QPushButton::clicked, this, &frmoptions::EditBorder);
  connect(SSCommand3, &QPushButton::clicked, this, &frmoptions::Ok);
  // Needs option 6 to exist, so it comes after the AddChoice calls.
  Option(kBlock)->installEventFilter(this);
}

// Gives null for a number outside 1 to 15.
QRadioButton* frmoptions::Option(int number) const {
  return number >= 1 && number <= kOptionCount ? options_[size_t(number)] : nullptr;
}

// toggled fires for setChecked as well as for clicks, which is how Load gets the actions to run.
// It also fires for the option being switched off, hence the test of on. Picking an option that is
// already ticked toggles nothing and runs no action.
void frmoptions::AddChoice(QWidget* frame, int number, const QString& text, const QRect& px,
                           std::function<void()> action) {
  auto* option = forms::AddOption(frame, QStringLiteral("Option%1").arg(number), text, px, forms::FormFont());
  options_[size_t(number)] = option;
  // Choosing an option (by the user or by Load) runs its action once.
  connect(option, &QRadioButton::toggled, this, [action = std::move(action)](bool on) {
    if (on) action();
  });
}

// number must lie in 1 to 15, the range in which Option returns a button.
void frmoptions::Select(int number) { Option(number)->setChecked(true); }

// Each new tick writes its own value back, so odd stored numbers are normalised: in a fresh window
// an mgrain_mode of 5 ticks option 2, which stores 0.
void frmoptions::Load() {
  optionsLoading_ = true;
  core::Settings& s = S();
  Select(s.mgrain_mode == 1 ? 1 : 2);
  Select(s.Presentation_Mode == 1 ? 4 : 3);
  Check1->setChecked(s.ShowBorder == 1);
  // Outside 10 to 100 (a hand-edited file) the value is brought to the nearest the slider has.
  s.Screen_Percent = std::clamp(s.Screen_Percent, core::kLowestScreenPercent, core::kHighestScreenPercent);
  // The inverse of Slider1_Change, with ties going to the even position: 74 gives 6.4 and so 6, 75
  // gives 6.5 and also 6 (70 percent), 85 gives 7.5 and so 8 (90 percent).
  const int position = int(platform::RoundHalfEven(s.Screen_Percent / 10.0 - 1));
  Slider1->setValue(position);
  // setValue emits nothing when the slider already stands there. At 10 percent the position is 0,
  // where a new slider starts, and without this call the label would keep the highest percentage
  // from the constructor.
  Slider1_Change(Slider1->value());
  Select(s.Scale_Flag == 1 ? 11 : 10);
  // 0, 1 and 2 map to options 5, 6 and 7. Another value ticks nothing here and stays in the
  // settings until the user chooses.
  if (s.DissolveType >= 0 && s.DissolveType <= 2) Select(5 + s.DissolveType);
  // Must come before the tick of option 9, whose action reads it.
  randomNoticeShown_ = s.C_Random == 1;
  Select(s.C_Random == 1 ? 9 : 8);
  Select(s.AudioMix == 1 ? 12 : 13);
  if (s.CancelMode == 4) Select(14);
  if (s.CancelMode == 9) Select(15);
  // Lowered after the last tick and before DoEvents, so a choice the user makes from here on gets
  // its notice.
  optionsLoading_ = false;
  platform::DoEvents();
}

void frmoptions::Notice(const QString& title, const QString& text) {
  platform::MessageBox({text, title, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok}, this);
}

// Position 6 stores 6 * 10 + 10 = 70. The label is set from the stored value, so the two agree.
void frmoptions::Slider1_Change(int position) {
  S().Screen_Percent = position * 10 + 10;
  Label1->setText(PercentText(S().Screen_Percent));
}

// Watches the Block button for a left release inside it. Unlike toggled, this also catches a click
// on the option when it is already ticked, so the speed can be edited again. The event is passed
// on, leaving the button's own handling intact.
bool frmoptions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Option(kBlock) && event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton && Option(kBlock)->rect().contains(mouse->position().toPoint()))
      // After the button has taken its own click.
      QTimer::singleShot(0, this, &frmoptions::Option6_MouseUp);
  }
  return Form::eventFilter(watched, event);
}

// The button stays disabled until the speed window has closed, so further clicks on it cannot open
// a second one meanwhile.
void frmoptions::Option6_MouseUp() {
  QRadioButton* block = Option(kBlock);
  block->setEnabled(false);
  platform::DoEvents();
  S().DissolveType = 1;
  if (!optionsLoading_) {
    forms::Modal<dspeed> speed(this);
    speed.Run();
  }
  block->setEnabled(true);
  platform::DoEvents();
}

void frmoptions::EditPassword() {
  forms::Modal<saver::Password> password(this);
  password.Run();
  platform::DoEvents();
}

void frmoptions::EditBorder() {
  hide();
  {
    // This window is hidden by now, so the editor gets this window's parent as its own. The inner
    // block destroys the editor before show brings the options back.
    forms::Modal<FrmBorder> border(parentWidget());
    border.Run();
  }
  show();
  platform::DoEvents();
}

void frmoptions::Ok() {
  // The check box has no action of its own, so its state must reach the settings before they are
  // saved.
  S().ShowBorder = Check1->isChecked() ? 1 : 0;
  core::SaveSettings();
  platform::DoEvents();
  Unload();
}

}  // namespace vp::dialogs
