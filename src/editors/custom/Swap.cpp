/*
 * Lets the user pick a slide from a list and exchanges it with the one the dialog was opened for.
 * Load fills the list from the show in memory, one row per slide in order, so a row converts
 * directly to a slide number. The caller reads the outcome from the public result fields after the
 * dialog closes; they keep their defaults when it is cancelled.
 */
#include "Swap.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "ButtonState.h"
#include "options/DialogLabels.h"
#include "SlideEdits.h"
#include "forms/Controls.h"
#include "forms/Style.h"

namespace vp::dialogs {
namespace {

QString Numbered(int n) { return QStringLiteral(" %1").arg(n); }

}  // namespace

// `slide` is not checked here: for a number outside the show, Load leaves the second label empty
// and DoSwap changes nothing.
Swap::Swap(QWidget* parent, int slide) : Form(parent, QStringLiteral("Swap")), slide_(slide) {
  setWindowTitle(QStringLiteral("Swap positions"));
  SetOuterSize(470, 330);
  const QFont font = forms::FormFont();
  Label1 = forms::AddLabel(this, QStringLiteral("Label1"), QStringLiteral("Current picture:"), {8, 6, 200, 18}, font);
  Label2 = forms::AddLabel(this, QStringLiteral("Label2"), QString(), {8, 24, 448, 18}, font);
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setGeometry(8, 48, 448, 206);
  List1->setFont(forms::Font(QStringLiteral("Arial"), 8.25));
  List1->setUniformItemSizes(true);
  List1->setAccessibleName(QStringLiteral("Slides"));
  SSCommand1.Add(0, forms::AddButton(this, {}, QStringLiteral("&Swap"), {120, 266, 100, 28}, font));
  SSCommand1.Add(1, forms::AddButton(this, {}, QStringLiteral("&Cancel"), {244, 266, 100, 28}, font));
  SetCancelButton(SSCommand1(1));
  SSCommand1.OnClick(this, [this](int index) {
    if (index == 0) DoSwap();
    else Unload();
  });
  // A click, or the keys, choose the slide to change places with.
  connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
    // Swap starts disabled and becomes available with the first selection.
    if (!List1->selectedItems().isEmpty()) SetButtonState(SSCommand1(0), true, kDarkBlueText);
  });
}

Swap::~Swap() = default;

// `n` must be a valid slide number, as it is used as an index unchecked.
QString Swap::ItemText(int n) {
  const showdata::Slide& s = showdata::CurrentSlideList()[n];
  return Numbered(n) + QLatin1Char(' ') + s.PicturePath + QLatin1Char(' ') + s.Description;
}

void Swap::Load() {
  const showdata::SlideList& list = showdata::CurrentSlideList();
  if (IsSlide(list, slide_))
    ShowPath(Label2, Numbered(slide_) + QLatin1Char(' ') + list[slide_].PicturePath);
  QStringList items;
  items.reserve(list.SlideCount);
  // Slide n lands in row n - 1, which DoSwap relies on.
  for (int n = 1; n <= list.SlideCount; ++n) items << ItemText(n);
  List1->addItems(items);
  SetButtonState(SSCommand1(0), false, kDarkBlueText, kGreyText);
}

void Swap::DoSwap() {
  showdata::SlideList& list = showdata::CurrentSlideList();
  const QList<QListWidgetItem*> selected = List1->selectedItems();
  // Row 4 is slide 5; with no selection the result is 0, which IsSlide rejects.
  const int chosen = selected.isEmpty() ? 0 : List1->row(selected.front()) + 1;
  if (IsSlide(list, chosen) && IsSlide(list, slide_)) {
    SwapSlides(list, slide_, chosen);
    SwappedWith = chosen;
    // Choosing the current slide itself leaves the show as it was, so no redraw is asked for,
    // although SwappedWith still names it.
    Changes.Grid = chosen != slide_;
  }
  Unload();
}

}  // namespace vp::dialogs
