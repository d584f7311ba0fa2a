/*
 * Shows a slide's picture with a transition effect and lets the user try others, handing back an
 * effect and a speed. Activate loads and draws the picture once, then selects the slide's row;
 * after that clicks, arrow keys and "Preview" go through List1_Click, which sets effect, grain and
 * speed and redraws. Accept copies the choice into public fields for the opener, and the slide
 * list is not touched here. Several steps let events run, so the window may be gone when they
 * return; a QPointer to it is tested before members are used again.
 */
#include "effects.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>

#include "controls/FxImage.h"
#include "core/Settings.h"
#include "forms/Controls.h"
#include "forms/HubFlags.h"
#include "forms/Style.h"
#include "forms/Waits.h"
#include "platform/Events.h"
#include "previews/DrawAndWait.h"
#include "previews/FitPicture.h"
#include "previews/ImageError.h"
#include "showdata/EffectCatalogue.h"
#include "showdata/Random.h"

namespace vp::dialogs {
namespace {

using showdata::RandomEffectRow;

// The picture's box, in twips.
constexpr int kBoxTop = 390, kBoxLeft = 60, kBoxHeight = 5220, kBoxWidth = 7230;
constexpr int kMaxSpeed = 200;

int Mode() { return core::CurrentSettings().mgrain_mode; }
int SpeedOf(int effect) { return showdata::EffectAt(effect).DefaultSpeed(Mode()); }
int GrainOf(int effect) { return showdata::EffectAt(effect).Grain(Mode()); }

}  // namespace

// Row 0 of the list stands for Random, so the effects sit one row further down: row 1 is effect 0,
// row 5 is effect 4.
int EffectOfPosition(int position) { return position == 0 ? RandomEffectRow : position - 1; }

// The reverse: effect 4 gives row 5. A number below 0 or above RandomEffectRow gives -1, which
// SelectPosition ignores.
int PositionOfEffect(int effect) {
  if (effect == RandomEffectRow) return 0;
  return effect >= 0 && effect < RandomEffectRow ? effect + 1 : -1;
}

// Draws again until the row is not the blank effect, so a random preview does not land on that
// one.
int PickAnyEffect() {
  for (;;) {
    showdata::SeedRandomFromClock();
    const int r = showdata::RandomIndex(showdata::EffectCount);
    if (r != showdata::BlankEffectRow) return r;
  }
}

effects::effects(QWidget* parent, EffectChoice slide) : Form(parent, QStringLiteral("effects")), slide_(std::move(slide)) {
  setWindowTitle(QStringLiteral("Choose effect style"));
  SetOuterSize(616, 403);
  const QFont font = forms::FormFont();
  const QFont small = forms::Font("MS Sans Serif", 8.25);
  Label1 = forms::AddLabel(this, QStringLiteral("Label1"), QStringLiteral("?"), {4, 4, 602, 18}, font);
  Label1->setAlignment(Qt::AlignCenter);
  FXImage1 = new controls::FxImage(this);
  FXImage1->setObjectName(QStringLiteral("FXImage1"));
  FXImage1->setGeometry(forms::Twips(60, 390, 7245, 5115));

  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setGeometry(494, 26, 112, 144);
  List1->setFont(small);
  List1->setAccessibleName(QStringLiteral("Effects"));
  List1->installEventFilter(this);
  connect(List1, &QListWidget::itemClicked, this, &effects::List1_Click);

  Label2 = forms::AddLabel(this, QStringLiteral("Label2"), QStringLiteral("Speed of effect *"), {494, 173, 112, 15}, small);
  Label5 = forms::AddLabel(this, QStringLiteral("Label5"), QString(), {494, 188, 112, 24}, forms::Font("Arial", 13.5, true));
  Label5->setAlignment(Qt::AlignCenter);
  HScroll1 = new QScrollBar(Qt::Horizontal, this);
  HScroll1->setObjectName(QStringLiteral("HScroll1"));
  HScroll1->setAccessibleName(QStringLiteral("Speed of effect"));
  HScroll1->setGeometry(494, 214, 112, 16);
  HScroll1->setRange(0, kMaxSpeed);
  HScroll1->setPageStep(10);
  // Moving the bar changes just the label; the picture takes the new speed at the next
  // List1_Click.
  connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { Label5->setText(QString::number(v)); });

  SSCommand1.Add(0, forms::AddButton(this, QString(), QStringLiteral("&Preview"), {494, 234, 112, 24}, font));
  Check1 = forms::AddCheck(this, QStringLiteral("Check1"), QStringLiteral("Copy to all"), {494, 262, 112, 18}, small);
  SSCommand1.Add(2, forms::AddButton(this, QString(), QStringLiteral("&Ok"), {494, 284, 54, 24}, font));
  SSCommand1.Add(1, forms::AddButton(this, QString(), QStringLiteral("&Cancel"), {552, 284, 54, 24}, font));
  // No Esc button: Esc is the picture's, it cuts a running preview short ("<ESC> to abort").
  SSCommand1.OnClick(this, [this](int index) {
    if (index == 0) List1_Click();
    if (index == 1) Unload();
    if (index == 2) Accept();
  });

  Label3 = forms::AddLabel(this, QStringLiteral("Label3"),
                           QStringLiteral("* Speed of effect will vary according to size of display area"),
                           {494, 312, 112, 38}, forms::Font("MS Sans Serif", 6.75));
  Label4 = forms::AddLabel(this, QStringLiteral("Label4"), QStringLiteral("<ESC> to abort the effect during redraw"),
                           {494, 350, 112, 27}, forms::Font("MS Sans Serif", 6.75));
  for (QLabel* l : {Label3, Label4}) {
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  connect(FXImage1, &controls::FxImage::Notify, this, [this] {
    forms::Hub().DrawingBusy = false;
    List1->setEnabled(true);
  });
}

// Activate can return early with the busy pointer from Load still set, so it is put back here too.
effects::~effects() { forms::SetNormalPointer(); }

void effects::Load() {
  forms::SetBusyPointer();
  // Uses up the List1_Click that SelectPosition makes in Activate, since the picture has just been
  // drawn there.
  oneShot_ = true;
  FXImage1->setVisible(true);
}

void effects::Activate() {
  // The window is set up when it first comes up; a later activation (after a message box)
  // changes nothing.
  if (activated_) return;
  activated_ = true;
  QPointer<effects> self(this);
  platform::DoEvents();
  if (!self) return;
  Label1->setText(Label1->fontMetrics().elidedText(slide_.PicturePath, Qt::ElideMiddle, Label1->width()));
  Label1->setToolTip(slide_.PicturePath);
  Label1->setAccessibleName(slide_.PicturePath);
  FillList();
  update();
  platform::DoEvents();
  if (!self) return;

  const int e = slide_.Effect;
  if (e == RandomEffectRow) {
    // Random has no effect of its own to draw, so one is picked for the preview with its default
    // speed; the slide's stored speed is not used. The list still shows Random, as lastChosen_
    // comes from e.
    const int r = PickAnyEffect();
    FXImage1->setTransitionEffect(r);
    FXImage1->setEffectGrain(GrainOf(r));
    SetSpeed(SpeedOf(r));
  } else {
    FXImage1->setTransitionEffect(e);
    FXImage1->setEffectGrain(GrainOf(e));
    SetSpeed(slide_.Speed);
  }
  platform::DoEvents();
  if (!self) return;
  ShowSlidePicture();
  if (!self) return;
  lastChosen_ = PositionOfEffect(e);
  SelectPosition(lastChosen_);
  platform::DoEvents();
  if (!self) return;
  forms::SetNormalPointer();
}

void effects::FillList() {
  List1->clear();
  List1->addItem(QStringLiteral("Random Effect"));
  for (int effect = 0; effect < RandomEffectRow; ++effect) List1->addItem(showdata::EffectAt(effect).Name());
}

void effects::ShowSlidePicture() {
  QPointer<effects> self(this);
  forms::Hub().DrawingBusy = true;
  FXImage1->setVisible(false);
  FXImage1->setSizeMode(1);
  FXImage1->setFileName(slide_.PicturePath);
  if (!self) return;
  if (FXImage1->loadStatus() != 0) {
    forms::Hub().DrawingBusy = false;
    previews::ShowImageError(FXImage1->loadStatus(), this, slide_.PicturePath);
    return;
  }
  previews::PlaceFitted(FXImage1, kBoxTop, kBoxLeft, kBoxHeight, kBoxWidth);
  platform::DoEvents();
  if (!self) return;
  previews::DrawAndWait([this] { FXImage1->setVisible(true); });
}

void effects::SetSpeed(int speed) {
  FXImage1->setEffectSpeed(speed);
  HScroll1->setValue(speed);
  // Written here too, because valueChanged stays silent when the bar already holds the value, as
  // with speed 0 at the start.
  Label5->setText(QString::number(HScroll1->value()));
}

void effects::SelectPosition(int position) {
  if (position < 0 || position >= List1->count()) return;
  List1->setCurrentRow(position);
  List1_Click();  // a choice made by code is a click as well
}

// Applies the current row and redraws. With row 3 chosen last, a click on row 5 sets effect 4 at
// its default speed; a second click on row 5 keeps the speed on the bar. Row 0 picks a fresh
// effect and speed each time it is applied.
void effects::List1_Click() {
  if (oneShot_) {
    oneShot_ = false;
    return;
  }
  const int p = List1->currentRow();
  if (p < 0) return;
  if (p != lastChosen_ && p > 0) {
    // Another effect starts from its own speed; the same one again keeps the user's.
    SetSpeed(SpeedOf(p - 1));
    FXImage1->setTransitionEffect(p - 1);
  }
  lastChosen_ = p;
  QPointer<effects> self(this);
  platform::DoEvents();
  if (!self) return;
  if (p > 0) {
    FXImage1->setEffectGrain(GrainOf(p - 1));
    FXImage1->setEffectSpeed(HScroll1->value());
  } else {
    const int r = PickAnyEffect();
    FXImage1->setTransitionEffect(r);
    FXImage1->setEffectGrain(GrainOf(r));
    SetSpeed(SpeedOf(r));
  }
  // No other row can be clicked while the picture draws; the Notify handler also turns the list
  // back on.
  List1->setEnabled(false);
  previews::DrawAndWait([this] { FXImage1->Refresh(); });
  if (!self) return;
  List1->setEnabled(true);
  oneShot_ = false;
}

bool effects::eventFilter(QObject* watched, QEvent* event) {
  // The arrow keys choose as a click does.
  if (watched == List1 && event->type() == QEvent::KeyPress && !keyInList_) {
    const int before = List1->currentRow();
    keyInList_ = true;
    // The key is sent to the list first, so the row is up to date when compared; keyInList_ lets
    // this second pass through the filter. A key that leaves the row alone, such as Up on the top
    // row, draws nothing.
    QCoreApplication::sendEvent(List1, event);
    keyInList_ = false;
    if (List1->currentRow() != before) List1_Click();
    return true;
  }
  return Form::eventFilter(watched, event);
}

void effects::Accept() {
  const int p = List1->currentRow();
  // Without a selected row the window closes with Accepted left as it was.
  if (p >= 0 && List1->currentItem() && List1->currentItem()->isSelected()) {
    Accepted = true;
    // Random is handed back as Random, not as the effect last drawn for it.
    ChosenEffect = EffectOfPosition(p);
    ChosenSpeed = HScroll1->value();
    CopyToAll = Check1->isChecked();
  }
  Unload();
}

}  // namespace vp::dialogs
