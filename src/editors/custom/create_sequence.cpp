/*
 * Runs the custom slide show editor's window: a grid showing a stretch of the slide list, a scroll
 * bar and a set of command buttons built from one table. The slide list, the view state and the
 * active show name live outside the window and are shared with its dialogs and test runs. A button
 * press, a double-click on a cell or Enter in a cell ends in SSCommand1_Click, which looks the
 * command up and runs its method. Methods that change slides then redraw the columns concerned,
 * and those that change the slide count also call UpdateButtonStates. Commands can let events run,
 * so several check that the window still exists before touching it again.
 */
#include "create_sequence.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "ButtonPictures.h"
#include "DataSheet.h"
#include "EditorView.h"
#include "GridCell.h"
#include "HelpTexts.h"
#include "SheetPrinter.h"
#include "TestRuns.h"
#include "controls/FxLabel.h"
#include "controls/FxShape.h"
#include "media/FxSnd.h"
#include "core/Settings.h"
#include "Add_files.h"
#include "ButtonState.h"
#include "cload.h"
#include "csave.h"
#include "options/DialogLabels.h"
#include "options/FrmBorder.h"
#include "frmremove.h"
#include "Swap.h"
#include "cus_add2.h"
#include "delays.h"
#include "desc_2.h"
#include "effects.h"
#include "options/frmEffects.h"
#include "options/frmoptions.h"
#include "insert.h"
#include "wav.h"
#include "forms/Controls.h"
#include "forms/HelpWindow.h"
#include "forms/HubFlags.h"
#include "forms/ModalRun.h"
#include "forms/Style.h"
#include "forms/Waits.h"
#include "platform/Events.h"
#include "platform/FileList.h"
#include "platform/MessageBox.h"
#include "previews/cpic.h"
#include "showdata/CustomShowFile.h"
#include "showdata/EffectCatalogue.h"
#include "showdata/SlideList.h"

namespace vp::editors {
namespace {

using dialogs::SetButtonState;
using platform::MsgButtons;
using platform::MsgIcon;

// Dark blue serves the labels and ordinary buttons, magenta marks Preview once there are slides,
// and dark red marks Cancel.
const QColor kDarkBlue{0, 0, 128};
const QColor kMagenta{128, 0, 128};
const QColor kDarkRed{128, 0, 0};

// Grid geometry in twips.
constexpr int kRowTop = 1170, kRowStep = 315, kRowHeight = 285;
// Horizontal place of a grid column in twips; the vertical place comes from the row constants, so
// the columns of a row line up.
struct ColumnPlace {
  int left, width;
  Qt::Alignment alignment;
};
// Kept apart from the data columns because the slide-number cells are indexed after all data
// cells.
constexpr ColumnPlace kRowNumberPlace{0, 420, Qt::AlignHCenter};
// Indexed by the numeric value of GridColumn, as is kColumnCommand below, so the order here must
// follow that enumeration.
constexpr ColumnPlace kColumnPlaces[kGridColumns] = {
    {450, 1545, Qt::AlignLeft},     {2025, 1545, Qt::AlignLeft},   {3600, 510, Qt::AlignHCenter},
    {4140, 1545, Qt::AlignHCenter}, {5715, 510, Qt::AlignHCenter}, {6255, 1545, Qt::AlignLeft},
    {7830, 510, Qt::AlignHCenter}};
// The command of each column's heading (the effect and speed columns share one).
constexpr EditorCommand kColumnCommand[kGridColumns] = {
    EditorCommand::ReplacePicture, EditorCommand::Description, EditorCommand::Delay, EditorCommand::SlideEffect,
    EditorCommand::SlideEffect,    EditorCommand::SlideAudio,  EditorCommand::Loop};
// Data cells are numbered row by row: with seven columns, cell 16 is row 2, column 2, both counted
// from 0. The slide-number cells follow, so an index from this value on means "number of row index
// - kRowNumberCell".
constexpr int kRowNumberCell = kGridColumns * kGridRows;
// Name of the Qt property that carries a cell's index from BuildGrid to eventFilter.
constexpr char kCellIndex[] = "cellIndex";

// Returns a reference, so assigning a fresh EditorView through it resets the state for everyone
// who reads it.
EditorView& View() { return CurrentEditorView(); }
showdata::SlideList& Slides() { return showdata::CurrentSlideList(); }
QString& ActiveShowName() { return core::CurrentSettings().ActiveShowName; }

// "EMPTY", in either case, stands for a show that has no file name yet.
bool IsEmptyName(const QString& name) { return name.compare(QStringLiteral("EMPTY"), Qt::CaseInsensitive) == 0; }

// Callers compare the answer with platform::MsgYes, so anything else counts as a refusal.
int Ask(const QString& text, const QString& title, MsgIcon icon) {
  return platform::MessageBox(text, title, icon, MsgButtons::YesNo, 2);
}

}  // namespace

// Every command in the order its button is built (and Tab reaches it): caption (empty for a
// picture), place in twips, whether it needs a slide, whether its button is off while the
// command's window is open, and what it does.
const create_sequence::CommandButton create_sequence::kCommands[] = {
    {EditorCommand::Options, "Options", {4635, 45, 960, 600}, false, true, &create_sequence::OpenOptions},
    {EditorCommand::Border, "", {5715, 45, 660, 615}, false, true, &create_sequence::OpenBorder},
    {EditorCommand::ViewPicture, "", {6480, 45, 645, 615}, true, true, &create_sequence::ViewPicture},
    {EditorCommand::PlayAudio, "", {7245, 45, 645, 615}, true, false, &create_sequence::PlayAudio},
    {EditorCommand::Print, "", {8010, 45, 660, 615}, true, false, &create_sequence::PrintDataSheet},
    {EditorCommand::Help, "", {8775, 45, 660, 615}, false, false, &create_sequence::OpenHelp},
    {EditorCommand::ReplacePicture, "Picture", {450, 810, 1545, 330}, true, false, &create_sequence::ReplacePicture},
    {EditorCommand::Description, "Description", {2025, 810, 1545, 330}, true, false, &create_sequence::EditDescription},
    {EditorCommand::Delay, "Del", {3600, 810, 510, 330}, true, false, &create_sequence::EditDelay},
    {EditorCommand::SlideEffect, "Video Effect && Speed", {4140, 810, 2085, 330}, true, true,
     &create_sequence::ChooseSlideEffect},
    {EditorCommand::SlideAudio, "Audio", {6255, 810, 1545, 330}, true, true, &create_sequence::ChooseSlideAudio},
    {EditorCommand::Loop, "Lp", {7830, 810, 510, 330}, true, false, &create_sequence::ToggleLoop},
    {EditorCommand::AddPictures, "Add", {8640, 810, 825, 555}, false, false, &create_sequence::AddPictures},
    {EditorCommand::DeleteSlide, "Delete", {8640, 1395, 825, 555}, true, false, &create_sequence::DeleteSlide},
    {EditorCommand::InsertPicture, "Insert", {8640, 1980, 825, 555}, true, false, &create_sequence::InsertPicture},
    {EditorCommand::Swap, "Swap", {8640, 2565, 825, 555}, true, false, &create_sequence::SwapSlides},
    {EditorCommand::Preview, "Preview", {8640, 3150, 825, 555}, true, true, &create_sequence::Preview},
    {EditorCommand::Reset, "Reset", {8640, 3735, 825, 555}, true, false, &create_sequence::ResetShow},
    {EditorCommand::ChooseEffects, "Choose Effects", {0, 4410, 1815, 465}, false, true, &create_sequence::ChooseEffects},
    {EditorCommand::LoadShow, "Load", {1890, 4410, 1185, 465}, false, false, &create_sequence::LoadShow},
    {EditorCommand::SaveShow, "Save", {3150, 4410, 1185, 465}, true, false, &create_sequence::SaveShow},
    {EditorCommand::SaveAndExit, "Save && Exit", {4410, 4410, 1185, 465}, true, false, &create_sequence::SaveAndExit},
    {EditorCommand::DeleteShowFile, "Delete", {5670, 4410, 1185, 465}, true, false, &create_sequence::DeleteShowFile},
    {EditorCommand::TestRun, "Test", {6930, 4410, 1230, 465}, true, false, &create_sequence::TestRun},
    {EditorCommand::Cancel, "Cancel", {8235, 4410, 1230, 465}, false, false, &create_sequence::Close},
};

// Returns null for an index that has no row in the table. The pointer leads into a static table,
// so it stays valid even if the window is deleted while the command runs.
const create_sequence::CommandButton* create_sequence::FindCommand(int index) {
  for (const CommandButton& b : kCommands)
    if (ButtonIndex(b.command) == index) return &b;
  return nullptr;
}

// Usable only after AddCommand has built the button.
QPushButton* create_sequence::Button(EditorCommand command) const { return SSCommand1(ButtonIndex(command)); }

// The order matters at the end: mouse tracking is switched on for the children that exist by then,
// so a control built later would need it set separately.
create_sequence::create_sequence(QWidget* parent)
    : Form(parent, QStringLiteral("create_sequence"), forms::FormKind::MainWindow) {
  // The window deletes itself once closed, which is why commands that let events run keep a
  // QPointer to it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Custom Slide Show Editor"));
  // Fifteen twips make a pixel here: 9480 / 15 = 632 by 5175 / 15 = 345 pixels inside, plus the
  // frame.
  SetOuterSize(9480 / 15 + forms::kFrameWidth, 5175 / 15 + forms::kFrameHeight);
  setMouseTracking(true);
  BuildTopRow();
  BuildGrid();
  BuildSideAndBottomButtons();
  Label2 = forms::AddLabel(this, QStringLiteral("Label2"), kBareFormHelp, forms::Twips(0, 4905, 9465, 255),
                           forms::Font(QStringLiteral("Arial"), 8.25));
  Label2->setFrameStyle(QFrame::Box | QFrame::Plain);
  // Keeps help texts from being read as markup.
  Label2->setTextFormat(Qt::PlainText);
  FXSnd1 = new controls::FxSnd(this);
  FXSnd1->setObjectName(QStringLiteral("FXSnd1"));
  // No Esc button: the editor closes through "Save && Exit" or "Cancel" only, so that a key
  // pressed by mistake never throws the show away.
  SSCommand1.OnClick(this, [this](int i) { SSCommand1_Click(i); });
  // Without tracking, Qt reports moves only while a button is held, and the help line would not
  // follow the mouse.
  for (QWidget* child : findChildren<QWidget*>()) child->setMouseTracking(true);
}

create_sequence::~create_sequence() = default;

// Builds the labels and the two dividing lines; the buttons of the top row come from the command
// table later.
void create_sequence::BuildTopRow() {
  const QFont bold = forms::Font(QStringLiteral("Arial"), 8.25, true);
  auto makeLabel = [this, &bold](const QString& name, const QString& caption, const QRect& place) {
    auto* label = new controls::FxLabel(this);
    label->setObjectName(name);
    label->setFont(bold);
    label->setTextColor(kDarkBlue);
    label->setCaption(caption);
    label->Move(place.x(), place.y(), place.width(), place.height());
    return label;
  };
  FXLabel1 = makeLabel(QStringLiteral("FXLabel1"), QStringLiteral("Pictures in presentation=0"),
                       forms::Twips(0, 45, 2580, 600));
  FXLabel1->setWordWrap(true);
  FXLabel2 = makeLabel(QStringLiteral("FXLabel2"), QStringLiteral("File="), forms::Twips(2700, 45, 1815, 600));
  FXLabel1->installEventFilter(this);
  FXLabel2->installEventFilter(this);
  FXLabel3 = makeLabel(QStringLiteral("FXLabel3"), QStringLiteral("Pos"), forms::Twips(45, 810, 375, 330));
  for (int i : {0, 1}) {
    auto* line = FXShape1.Add(i, new controls::FxShape(this));
    line->setShapeStyle(controls::FxShape::Line);
    line->setLineColor(QColor(128, 128, 128));
    const QRect place = i == 0 ? forms::Twips(0, 720, 9600, 60) : forms::Twips(0, 4320, 9465, 60);
    line->Move(place.x(), place.y(), place.width(), place.height());
  }
}

// Creates the cells empty; their texts come from RefreshGrid and their focus policy from
// UpdateFocusCell.
void create_sequence::BuildGrid() {
  const QFont font = forms::Font(QStringLiteral("Arial"), 8.25);
  auto addCell = [this, &font](int index, const ColumnPlace& place, int row) {
    auto* cell = Label1.Add(index, new GridCell(this, place.alignment));
    cell->setFont(font);
    cell->setGeometry(forms::Twips(place.left, kRowTop + kRowStep * row, place.width, kRowHeight));
    // The event filter sees just the widget, so the cell carries its own index.
    cell->setProperty(kCellIndex, index);
    cell->installEventFilter(this);
    // An empty show has nothing to select, so no cell takes the focus until there are slides.
    cell->setFocusPolicy(Qt::NoFocus);
    // The remainder is a column for data cells only. With seven columns and ten rows, number cell
    // 70 would give column 0, hence the test against kRowNumberCell below.
    const int column = index % kGridColumns;
    if (index < kRowNumberCell && (column == int(GridColumn::Picture) || column == int(GridColumn::Audio)))
      cell->SetShowsPaths(true);
  };
  for (int row = 0; row < kGridRows; ++row) {
    for (int c = 0; c < kGridColumns; ++c) addCell(kGridColumns * row + c, kColumnPlaces[c], row);
    addCell(kRowNumberCell + row, kRowNumberPlace, row);
  }
  VScroll1 = new QScrollBar(Qt::Vertical, this);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  VScroll1->setAccessibleName(QStringLiteral("Slides"));
  VScroll1->setGeometry(forms::Twips(8370, 810, 240, 3480));
  // The bar's value is the number of the slide in the top row, so it starts at 1, not 0.
  VScroll1->setRange(1, 1);
  // UpdateButtonStates enables it when the show has more than ten slides.
  VScroll1->setEnabled(false);
  // Reached by Tab (a click leaves the focus where it was, and a scroll by the mouse moves it on).
  VScroll1->setFocusPolicy(Qt::TabFocus);
  // Connected last: setRange above moves the value from 0 to 1, which would otherwise call
  // ScrollChanged while the window is still being built.
  connect(VScroll1, &QScrollBar::valueChanged, this, &create_sequence::ScrollChanged);
}

// Builds one button from its table row and files it under the command's index, by which Button()
// and SSCommand1_Click find it again.
QPushButton* create_sequence::AddCommand(const CommandButton& command) {
  const QString caption = QString::fromLatin1(command.caption);
  // The table keeps its places in twips inside a QRect, so the four numbers are taken out and
  // converted here.
  const QRect place = forms::Twips(command.place.left(), command.place.top(), command.place.width(),
                                   command.place.height());
  auto* button =
      SSCommand1.Add(ButtonIndex(command.command), forms::AddButton(this, {}, caption, place, forms::FormFont()));
  // An empty caption means a picture button. It has no text of its own, so its name goes into the
  // tooltip and to screen readers.
  if (caption.isEmpty()) {
    button->setIcon(ButtonPicture(command.command));
    button->setIconSize(place.size() - QSize(12, 12));
    button->setAccessibleName(ButtonPictureName(command.command));
    button->setToolTip(ButtonPictureName(command.command));
  }
  SetButtonState(button, true, command.command == EditorCommand::Cancel ? kDarkRed : kDarkBlue);
  return button;
}

// Covers the top row and the column headings too, since they stand in the same table.
void create_sequence::BuildSideAndBottomButtons() {
  for (const CommandButton& b : kCommands) AddCommand(b);
}

// ---- load and activation ----

void create_sequence::Load() {
  // View state and slide list are not members of the window, so whatever an earlier session left
  // in them is cleared first.
  EditorView& v = View();
  v = EditorView{};
  Slides().Clear();
  // InsertPicture hands this delay to its dialog, and DeleteSlide gives it to the slot it empties
  // at the end of the list.
  Editor().DefaultDelay = 10;
  showdata::BuildEffectCatalogue();
  // While this is set, a change of the scroll bar does not send the focus to Cancel.
  loading_ = true;
  // A reference to the setting itself, so the assignment further down changes the active show name
  // for the whole program.
  QString& name = ActiveShowName();
  const bool isNew = name.compare(QStringLiteral("NEW EDIT"), Qt::CaseInsensitive) == 0;
  // What the title screen had chosen: for a new show it kept its choice aside first.
  titleChoice_ = isNew ? forms::Hub().SavedShowName : name;
  if (!IsEmptyName(name) && !isNew) {
    if (showdata::LoadCustomShow() == 0)
      SelectFirstSlide();
    else
      Slides().Clear();  // what a broken file left behind is not a show
  }
  // "NEW EDIT" is a request, not a file name, and must be gone before the label is written. Opened
  // with "NEW EDIT" active and "A.CSS" saved, the editor keeps "A.CSS" in titleChoice_, makes
  // "EMPTY" active and shows a bare "File=".
  if (isNew) name = QStringLiteral("EMPTY");
  ShowFileLabel();
  UpdateButtonStates();
  loading_ = false;
}

void create_sequence::Activate() {
  platform::DoEvents();
  forms::SetNormalPointer();
}

// ---- the grid ----

void create_sequence::WriteColumnCells(GridColumn column) {
  // Slides count from 1, rows from 0. With FirstVisible 5 and 12 slides, row 7 shows slide 12 and
  // row 8 would be slide 13, so it is blanked; this also wipes texts left by a longer show.
  const showdata::SlideList& list = Slides();
  const int c = static_cast<int>(column);
  for (int row = 0; row < kGridRows; ++row) {
    const int n = View().FirstVisible + row;
    Label1(kGridColumns * row + c)->SetCellText(n >= 1 && n <= list.SlideCount ? CellText(list[n], column) : QString());
  }
}

// Follows the same rule as the data cells: rows past the last slide show no number.
void create_sequence::WriteRowNumbers() {
  const int count = Slides().SlideCount;
  for (int row = 0; row < kGridRows; ++row) {
    const int n = View().FirstVisible + row;
    Label1(kRowNumberCell + row)->SetCellText(n >= 1 && n <= count ? SignedNumber(n) : QString());
  }
}

// The picture column brings the slide numbers and the count label with it, so refreshing that
// column is enough after a scroll or a change of the slide count.
void create_sequence::RefreshColumn(GridColumn column) {
  WriteColumnCells(column);
  if (column != GridColumn::Picture) return;
  WriteRowNumbers();
  const QString count = QStringLiteral("Pictures in slide show =") + SignedNumber(Slides().SlideCount);
  // Scrolling comes through here as well while the count stays the same; the label is then left
  // alone.
  if (FXLabel1->caption() != count) FXLabel1->setCaption(count);
}

void create_sequence::RefreshGrid() {
  for (int c = 0; c < kGridColumns; ++c) RefreshColumn(static_cast<GridColumn>(c));
}

// Set View().HighlightedRow before calling: UpdateFocusCell takes the Tab cell from the view, not
// from `row`. A row outside the grid is ignored.
void create_sequence::PaintRowSelected(int row) {
  if (row < 0 || row >= kGridRows) return;
  for (int c = 0; c < kGridColumns; ++c) Label1(kGridColumns * row + c)->SetSelected(true);
  UpdateFocusCell();
}

// Makes the grid a single Tab stop. The cell at the highlighted row and focusColumn_ accepts Tab
// and clicks, the others clicks only; row 2 and column 3 of seven give cell 17. Without slides no
// cell takes the focus.
void create_sequence::UpdateFocusCell() {
  const bool any = Slides().SlideCount > 0;
  const int focusCell = kGridColumns * View().HighlightedRow + focusColumn_;
  for (int i = 0; i < kRowNumberCell; ++i)
    Label1(i)->setFocusPolicy(!any ? Qt::NoFocus : i == focusCell ? Qt::StrongFocus : Qt::ClickFocus);
}

// Rows outside the grid are ignored, so callers may pass a row from the view without checking it.
void create_sequence::PaintRowNormal(int row) {
  if (row < 0 || row >= kGridRows) return;
  for (int c = 0; c < kGridColumns; ++c) Label1(kGridColumns * row + c)->SetSelected(false);
}

// Fits the range to the slide count: 25 slides give 1 to 16, and at 16 the grid shows slides 16 to
// 25. If the range shrinks below the current value, Qt lowers the value and, unless signals are
// blocked, ScrollChanged moves the view along.
void create_sequence::SetupScrollBar() {
  // A disabled bar keeps its old range, so UpdateButtonStates enables it before calling here.
  if (!VScroll1->isEnabled()) return;
  platform::DoEvents();
  // A range that never ends below its start: a show of ten slides or fewer has nothing to scroll.
  VScroll1->setRange(1, std::max(1, Slides().SlideCount - 9));
  VScroll1->setSingleStep(1);
  VScroll1->setPageStep(10);
}

// Runs on a change of the bar's value, whether it comes from the user, from MoveToSlide or from a
// shrinking range.
void create_sequence::ScrollChanged(int value) {
  EditorView& v = View();
  v.FirstVisible = static_cast<std::int16_t>(value);
  // The highlight keeps its place on screen and the current slide changes under it: value 6 with
  // highlighted row 2 makes slide 8 current.
  v.CurrentSlide = Slides().SlideCount > 0 ? static_cast<std::int16_t>(value + v.HighlightedRow) : 0;
  RefreshGrid();
  // A scroll by the mouse sends the focus to Cancel; the keyboard's stays where it works.
  if (!loading_ && !keyMove_ && !VScroll1->hasFocus()) Button(EditorCommand::Cancel)->setFocus();
  platform::DoEvents();
}

// Puts selection and view back to the top after a load or the first pictures; with no slides it
// leaves nothing selected.
void create_sequence::SelectFirstSlide() {
  EditorView& v = View();
  // Both rows are unpainted before the view is overwritten, since their numbers are lost
  // afterwards.
  PaintRowNormal(v.PreviousRow);
  PaintRowNormal(v.HighlightedRow);
  const bool any = Slides().SlideCount > 0;
  // AddState is 0 without slides, 1 when AddPictures has just filled an empty show, and 2 once a
  // selection is in place.
  v.AddState = any ? 2 : 0;
  v.HighlightedRow = 0;
  v.FirstVisible = 1;
  v.PreviousRow = 0;
  v.CurrentSlide = any ? 1 : 0;
  if (any) PaintRowSelected(0);
  // Blocks the bar's signals to the end of the method, covering the range change in SetupScrollBar
  // too. Otherwise ScrollChanged would run in the middle and could move the focus to Cancel.
  const QSignalBlocker quiet(VScroll1);
  VScroll1->setValue(1);
  RefreshGrid();
  SetupScrollBar();
}

// Call this after the slide count may have changed; it sets the buttons, the cells' focus and the
// scroll bar from the count.
void create_sequence::UpdateButtonStates() {
  const int count = Slides().SlideCount;
  for (const CommandButton& b : kCommands)
    if (b.needsSlide) SetButtonState(Button(b.command), count > 0, kDarkBlue);
  UpdateFocusCell();
  if (count == 0) {
    VScroll1->setEnabled(false);
    return;
  }
  // Must follow the loop, which has just given Preview the ordinary dark blue.
  SetButtonState(Button(EditorCommand::Preview), true, kMagenta);
  SetButtonState(Button(EditorCommand::Cancel), true, kDarkRed);
  // Enabled before SetupScrollBar, which does nothing on a disabled bar.
  VScroll1->setEnabled(count > 10);
  if (count > 10) {
    SetupScrollBar();
    platform::DoEvents();
  }
}

void create_sequence::ShowFileLabel() {
  const QString name = ActiveShowName();
  const QString shown = IsEmptyName(name) ? QString() : name.toUpper();
  const QString caption = QStringLiteral("File=") + shown;
  // Leaves eight pixels of the label's width unused by the text.
  const int room = FXLabel2->width() - 8;
  // One line while it fits; a longer name takes the second line, in a smaller type if it must,
  // and only a name too long even for that loses its middle.
  QFont font = forms::Font(QStringLiteral("Arial"), 8.25, true);
  QString text;
  // Each size is tried with the whole caption on one line first, then with the name on a line of
  // its own. The loop stops at the first size where one of them fits uncut; if none does, the
  // shortened name at 6 points remains.
  for (double points : {8.25, 7.5, 6.75, 6.0}) {
    font.setPointSizeF(points);
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(caption) <= room) {
      text = caption;
      break;
    }
    text = QStringLiteral("File=\n") + dialogs::FitPath(metrics, shown, room);
    if (metrics.horizontalAdvance(shown) <= room) break;
  }
  FXLabel2->setFont(font);
  FXLabel2->setCaption(text);
  // The full caption stays available here even when the visible text has lost its middle.
  FXLabel2->setAccessibleName(caption);
  FXLabel2->setToolTip(caption);
}

// Selects the slide of the clicked row. With seven columns and ten rows, data cell 23 gives 23 / 7
// = row 3, and number cell 73 gives 73 - 70 = row 3 as well.
void create_sequence::CellClicked(int index) {
  const int count = Slides().SlideCount;
  if (count == 0) return;
  // A slide number selects its row as a data cell of the row does.
  const int row = index >= kRowNumberCell ? index - kRowNumberCell : index / kGridColumns;
  EditorView& v = View();
  // Rows below the last slide are blank, and a click there leaves the selection as it is.
  if (v.FirstVisible + row > count) return;
  if (v.PreviousRow >= 0) PaintRowNormal(v.PreviousRow);
  v.HighlightedRow = static_cast<std::int16_t>(row);
  PaintRowSelected(row);
  v.PreviousRow = static_cast<std::int16_t>(row);
  v.CurrentSlide = static_cast<std::int16_t>(v.FirstVisible + row);
  // A click on a slide number names no data column, so the previous one is kept.
  if (index < kRowNumberCell) focusColumn_ = index % kGridColumns;
  // Needed again although PaintRowSelected has called it, because focusColumn_ may have changed
  // since.
  UpdateFocusCell();
}

// Returns true when the key was used, which makes eventFilter swallow it; other keys go on to
// normal handling.
bool create_sequence::GridKey(int index, const QKeyEvent& key) {
  const int count = Slides().SlideCount;
  if (index >= kRowNumberCell || count == 0) return false;
  // The focus may have reached this cell by other means than the arrow keys, so its column is
  // taken over first.
  focusColumn_ = index % kGridColumns;
  UpdateFocusCell();
  const EditorView& v = View();
  const int n = v.CurrentSlide, first = v.FirstVisible;
  switch (key.key()) {
    // The moves may run past either end, since MoveToSlide limits both the slide and the first
    // visible row.
    case Qt::Key_Up: MoveToSlide(n - 1, first); break;
    case Qt::Key_Down: MoveToSlide(n + 1, first); break;
    case Qt::Key_PageUp: MoveToSlide(n - kGridRows, first - kGridRows); break;
    case Qt::Key_PageDown: MoveToSlide(n + kGridRows, first + kGridRows); break;
    case Qt::Key_Home: MoveToSlide(1, 1); break;
    case Qt::Key_End: MoveToSlide(count, count - (kGridRows - 1)); break;
    case Qt::Key_Left:
    case Qt::Key_Right:
      // Stops at the outer columns instead of wrapping; the move to the same slide then carries
      // the focus to the new column.
      focusColumn_ = std::clamp(index % kGridColumns + (key.key() == Qt::Key_Left ? -1 : 1), 0, kGridColumns - 1);
      MoveToSlide(n, first);
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter does what the heading button of the cell's column does.
      if (n >= 1 && n <= count) SSCommand1_Click(ButtonIndex(kColumnCommand[index % kGridColumns]));
      break;
    default: return false;
  }
  return true;
}

// Selects slide n with `first` as the wished top row. There must be at least one slide, because
// std::clamp needs a lower bound not above the upper; GridKey checks this.
void create_sequence::MoveToSlide(int n, int first) {
  const int count = Slides().SlideCount;
  n = std::clamp(n, 1, count);
  // Keeps slide n in view and the last page full. Page Down from slide 18 with slide 11 on top, 25
  // slides and ten rows, asks for 28 and 21: n becomes 25, first is cut to 16, and the highlight
  // lands on row 9.
  first = std::min(std::clamp(first, std::max(1, n - (kGridRows - 1)), n), std::max(1, count - (kGridRows - 1)));
  const int row = n - first;
  EditorView& v = View();
  if (v.PreviousRow >= 0) PaintRowNormal(v.PreviousRow);
  v.HighlightedRow = static_cast<std::int16_t>(row);
  v.PreviousRow = static_cast<std::int16_t>(row);
  PaintRowSelected(row);
  // setValue calls ScrollChanged at once, which uses the highlighted row set above. keyMove_ stops
  // it from sending the focus to Cancel.
  if (VScroll1->value() != first) {
    keyMove_ = true;
    VScroll1->setValue(first);
    keyMove_ = false;
  }
  // Set here as well because ScrollChanged does not run when the bar already stood at `first`.
  v.FirstVisible = static_cast<std::int16_t>(first);
  v.CurrentSlide = static_cast<std::int16_t>(n);
  Label1(kGridColumns * row + focusColumn_)->setFocus(Qt::OtherFocusReason);
}

void create_sequence::CellDoubleClicked(int index) {
  // The click before it selected the row already; selecting again is harmless and covers a
  // double-click that comes without it.
  CellClicked(index);
  // A slide number selects its row but has no command of its own.
  if (index >= kRowNumberCell || Slides().SlideCount == 0) return;
  // CellClicked ignores a blank row, so without this test the command would open for the slide
  // still selected elsewhere.
  if (View().FirstVisible + index / kGridColumns > Slides().SlideCount) return;
  SSCommand1_Click(ButtonIndex(kColumnCommand[index % kGridColumns]));
}

// ---- help line ----

void create_sequence::SetHelp(const QString& text) {
  // A null text means "leave the line as it is". Equal text is skipped because mouse moves arrive
  // in quick succession.
  if (!text.isNull() && Label2->text() != text) Label2->setText(text);
}

// Button texts stand in the help table at the button's index and column texts from 24 on, so
// column 2 reads entry 26. "Choose Effects" and the slide numbers have texts of their own.
QString create_sequence::HelpFor(QObject* watched) const {
  if (watched == this) return kBareFormHelp;
  if (watched == FXLabel1) return kPictureCountHelp;
  if (watched == FXLabel2) return kFileLabelHelp;
  for (const auto& [index, cell] : Label1.Members())
    if (cell == watched) return index >= kRowNumberCell ? kRowNumberHelp : HelpTexts()[24 + index % kGridColumns];
  for (const auto& [index, button] : SSCommand1.Members())
    if (button == watched) return index == ButtonIndex(EditorCommand::ChooseEffects) ? kChooseEffectsHelp : HelpTexts()[index];
  return {};  // the scroll bar and "Pos" leave the help line as it is
}

void create_sequence::mouseMoveEvent(QMouseEvent* event) {
  // Moves over a child that does not take them come here: the help of what is under the mouse.
  // A disabled control passes the mouse to the form, as the bare form does; the scroll bar and
  // "Pos" leave the line as it is.
  QWidget* under = childAt(event->position().toPoint());
  const bool keeps = under && (under == VScroll1 || VScroll1->isAncestorOf(under) || under == FXLabel3);
  if (!keeps) SetHelp(under && under->isEnabled() ? HelpFor(under) : kBareFormHelp);
  Form::mouseMoveEvent(event);
}

bool create_sequence::eventFilter(QObject* watched, QEvent* event) {
  // The two labels take their mouse moves themselves.
  if ((watched == FXLabel1 || watched == FXLabel2) && event->type() == QEvent::MouseMove) SetHelp(HelpFor(watched));
  // Null for the two labels and anything else that is not a grid cell; such events end in the base
  // class below.
  auto* cell = qobject_cast<GridCell*>(watched);
  if (cell && event->type() == QEvent::KeyPress &&
      GridKey(cell->property(kCellIndex).toInt(), *static_cast<QKeyEvent*>(event)))
    return true;
  const bool release = event->type() == QEvent::MouseButtonRelease;
  const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
  if (!cell || !(release || doubleClick)) return Form::eventFilter(watched, event);
  auto* mouse = static_cast<QMouseEvent*>(event);
  // A release after dragging off the cell, or with another mouse button, selects nothing.
  if (mouse->button() != Qt::LeftButton || !cell->rect().contains(mouse->position().toPoint())) return false;
  const int index = cell->property(kCellIndex).toInt();
  if (release)
    CellClicked(index);
  else
    CellDoubleClicked(index);
  // A double-click is used up here, while a release goes on to the cell itself.
  return doubleClick;
}

// ---- commands ----

void create_sequence::SSCommand1_Click(int index) {
  // Stops a sound started by PlayAudio before the next command runs, whichever command that is.
  FXSnd1->setFileName(QString());
  FXSnd1->Command(controls::FxSnd::StopCommand);
  platform::DoEvents();
  const CommandButton* command = FindCommand(index);
  if (!command) return;
  const auto run = [this, command] { (this->*command->run)(); };
  // Commands marked this way have their button off while they run, so a second press cannot start
  // them again.
  if (command->offWhileOpen)
    WithButtonDisabled(index, run);
  else
    run();
}

void create_sequence::OpenOptions() { forms::Modal<dialogs::frmoptions>(this).Run(); }

void create_sequence::OpenBorder() { forms::Modal<dialogs::FrmBorder>(this).Run(); }

void create_sequence::OpenHelp() { forms::ShowHelp(QStringLiteral("Custom"), this); }

void create_sequence::ChooseEffects() { forms::Modal<dialogs::frmEffects>(this).Run(); }

void create_sequence::ReplacePicture() {
  platform::DoEvents();
  RunSlideDialog<dialogs::cus_add2>(int(View().CurrentSlide));
  platform::DoEvents();
}

void create_sequence::EditDescription() { RunSlideDialog<dialogs::desc_2>(int(View().CurrentSlide)); }

void create_sequence::EditDelay() { RunSlideDialog<dialogs::delays>(int(View().CurrentSlide)); }

void create_sequence::ChooseSlideAudio() { RunSlideDialog<dialogs::wav>(int(View().CurrentSlide)); }

// Runs the command with its button off. The window may close and delete itself meanwhile, taking
// the button along, so `self` is tested before the button is touched.
void create_sequence::WithButtonDisabled(int index, const std::function<void()>& command) {
  QPointer<create_sequence> self(this);
  QPushButton* button = SSCommand1(index);
  button->setEnabled(false);
  command();
  if (!self) return;
  button->setEnabled(true);
  platform::DoEvents();
}

void create_sequence::PlayAudio() {
  const int n = View().CurrentSlide;
  if (Slides().SlideCount == 0 || n < 1 || n > Slides().SlideCount) return;
  // The path plays as stored; only its comparisons ignore case.
  const QString path = Slides()[n].AudioPath;
  const QString upper = path.toUpper();
  // Paths of three characters or fewer and "SOUND OFF" in any case count as no audio and lead to
  // the message below.
  if (path.size() > 3 && upper != QLatin1String("SOUND OFF")) {
    // Chosen by the ending alone: "tune.wav" plays as wave audio, and any other ending goes to the
    // MIDI device.
    FXSnd1->setDeviceKind(upper.endsWith(QLatin1String("WAV")) ? controls::FxSnd::WaveAudio : controls::FxSnd::Midi);
    FXSnd1->setSwitch20(true);
    // Plays once here, whatever the slide's own AudioLoop says.
    FXSnd1->setLoop(false);
    FXSnd1->setFileName(path);
    return;
  }
  platform::MessageBox(QStringLiteral("No Audio File!"), QStringLiteral("Audio (.wav, .mid)"));
}

void create_sequence::ViewPicture() {
  const int n = View().CurrentSlide;
  if (n < 1 || n > Slides().SlideCount) return;
  forms::Modal<previews::cpic>(this, Slides()[n].PicturePath).Run();
}

void create_sequence::ChooseSlideEffect() {
  const int n = View().CurrentSlide;
  if (n < 1 || n > Slides().SlideCount) return;
  const showdata::Slide& slide = Slides()[n];
  forms::Modal<dialogs::effects> chooser(this, dialogs::EffectChoice{slide.PicturePath, slide.Effect, slide.Speed});
  if (!chooser.Run() || !chooser->Accepted) return;
  // With twelve slides and slide 5 current, copying to all covers 1 to 12; otherwise the range is
  // just 5 to 5.
  const int first = chooser->CopyToAll ? 1 : n, last = chooser->CopyToAll ? Slides().SlideCount : n;
  for (int i = first; i <= last; ++i) {
    Slides()[i].Effect = static_cast<std::int16_t>(chooser->ChosenEffect);
    Slides()[i].Speed = static_cast<std::int16_t>(chooser->ChosenSpeed);
  }
  RefreshColumn(GridColumn::Effect);
  RefreshColumn(GridColumn::Speed);
}

void create_sequence::ToggleLoop() {
  const int n = View().CurrentSlide;
  if (n < 1 || n > Slides().SlideCount) return;
  // A reference into the list, so the change is stored at once; any value other than 0 turns to 0.
  std::int16_t& loop = Slides()[n].AudioLoop;
  loop = loop == 0 ? 1 : 0;
  RefreshColumn(GridColumn::Loop);
}

// Opens a dialog that edits slides and redraws what it reports. Dialog must have a `Changes`
// member, which is read only when Run() returns true.
template <typename Dialog, typename... Args>
void create_sequence::RunSlideDialog(Args... args) {
  forms::Modal<Dialog> dialog(this, args...);
  if (dialog.Run()) ApplyChanges(dialog->Changes);
}

// Column bits are taken in grid column order; the assertion checks their number, not their order.
void create_sequence::ApplyChanges(const dialogs::SlideChanges& changes) {
  static_assert(dialogs::kSlideColumns == kGridColumns, "one grid column per slide field");
  // A change of the whole grid may include the slide count, so the scroll range is fitted too.
  if (changes.Grid) {
    RefreshGrid();
    SetupScrollBar();
    return;
  }
  for (int c = 0; c < kGridColumns; ++c)
    if (changes.Columns.test(c)) RefreshColumn(static_cast<GridColumn>(c));
}

void create_sequence::AddPictures() {
  // Guards both the callback, which can come while pictures are still being added, and the steps
  // after it.
  QPointer<create_sequence> self(this);
  // The grid shows the new slides while their descriptions are asked for.
  const dialogs::AddOutcome added = dialogs::RunAddPictures(
      this, View().CurrentSlide, [self](const dialogs::SlideChanges& changes) {
        if (self) self->ApplyChanges(changes);
      });
  if (!self) return;
  // Only an empty show jumps to its first slide. Adding three pictures to one takes AddState from
  // 0 to 1, and SelectFirstSlide then makes it 2; later additions find 2 and keep the selection.
  if (added.Added.Any() && View().AddState == 0) View().AddState = 1;
  UpdateButtonStates();
  if (View().AddState == 1) SelectFirstSlide();
}

void create_sequence::InsertPicture() {
  RunSlideDialog<dialogs::insert>(int(View().CurrentSlide), int(Editor().DefaultDelay));
  // An insertion can bring the show past ten slides, and the scroll bar has to be enabled here
  // before it gets a range.
  UpdateButtonStates();
}

void create_sequence::SwapSlides() {
  RunSlideDialog<dialogs::Swap>(int(View().CurrentSlide));
  RefreshGrid();
}

void create_sequence::DeleteSlide() {
  showdata::SlideList& list = Slides();
  const int count = list.SlideCount;
  EditorView& v = View();
  if (count == 0 || v.CurrentSlide < 1 || v.CurrentSlide > count) return;
  // Later slides move down one place and the selection keeps its number: deleting 3 of 5 leaves
  // the old slide 4 as number 3, still selected.
  if (v.CurrentSlide < count) {
    for (int n = v.CurrentSlide + 1; n <= count; ++n) list[n - 1] = list[n];
  } else {
    list[count] = showdata::Slide{};
    list[count].Delay = Editor().DefaultDelay;
    // With ten slides or fewer nothing scrolls, so the highlight itself goes up a row. In a longer
    // show SetupScrollBar does it: deleting slide 12 of 12 with 3 on top cuts the range to 2, and
    // ScrollChanged makes 2 + 9 = 11 current.
    if (count < 11) {
      PaintRowNormal(v.HighlightedRow);
      --v.HighlightedRow;
      --v.CurrentSlide;
      v.PreviousRow = v.HighlightedRow;
      if (v.HighlightedRow >= 0) PaintRowSelected(v.HighlightedRow);
    }
  }
  list.SlideCount = count - 1;
  // Nothing is left to select, so the view starts afresh; `v` is a reference, and this resets the
  // shared state.
  if (list.SlideCount == 0) {
    PaintRowNormal(0);
    v = EditorView{};
    v.PreviousRow = EditorView::kNoRowAfterReset;
  }
  // Must come before UpdateButtonStates. Going from 11 slides to 10, the bar is still enabled and
  // returns to 1; disabled first, it would keep its old range and position.
  SetupScrollBar();
  UpdateButtonStates();
  RefreshGrid();
}

void create_sequence::Preview() {
  QPointer<create_sequence> self(this);
  // The run saves the whole show, plays the one slide and reads the show back into the list, so
  // the grid is redrawn afterwards.
  PreviewSlide(View().CurrentSlide);
  if (!self) return;
  RefreshGrid();
  show();
  platform::DoEvents();
}

void create_sequence::TestRun() {
  QPointer<create_sequence> self(this);
  // TestShow puts the active name back before it returns, so the file label needs no update.
  TestShow();
  if (!self) return;
  RefreshGrid();
  show();
  platform::DoEvents();
}

void create_sequence::ResetShow() {
  if (Ask(QStringLiteral("Reset slide show and lose all information?"), QStringLiteral("Reset slide show"),
          MsgIcon::Critical) == platform::MsgYes) {
    // Done before the view is replaced, while the highlighted row is still known.
    PaintRowNormal(View().HighlightedRow);
    View() = EditorView{};
    View().PreviousRow = EditorView::kNoRowAfterReset;
    Slides().Clear();
    // titleChoice_ is left alone, so Cancel after a reset still returns to the title screen's
    // show.
    ActiveShowName() = QStringLiteral("EMPTY");
    forms::Hub().SavedShowName = QStringLiteral("EMPTY");
    ShowFileLabel();
    RefreshGrid();
    // Also has to run before UpdateButtonStates disables the bar, so that it goes back to the top.
    SetupScrollBar();
  }
  UpdateButtonStates();
}

// Asks first only when there are slides to lose.
void create_sequence::LoadShow() {
  const bool confirmed =
      Slides().SlideCount == 0 ||
      Ask(QStringLiteral("You already have a slide show in memory.\n"
                         "Are you sure you want to load a new Vuemont and lose all current data?"),
          QStringLiteral("Load slide show"), MsgIcon::Question) == platform::MsgYes;
  if (confirmed) {
    forms::Modal<dialogs::cload> dialog(this);
    if (!dialog.Run()) return;
    // A dialog closed without a successful load leaves the selection where it was.
    if (dialog->Loaded()) SelectFirstSlide();
  }
  ShowFileLabel();
  UpdateButtonStates();
}

void create_sequence::SaveShow() {
  forms::Modal<dialogs::csave> dialog(this);
  if (!dialog.Run()) return;
  // Saving may have given the show another name.
  ShowFileLabel();
}

// A named show is saved under its name without asking; an unnamed one goes through the save
// dialog. A failed or aborted save leaves the editor open with its slides.
void create_sequence::SaveAndExit() {
  if (!IsEmptyName(ActiveShowName())) {
    if (showdata::SaveCustomShow() != 0) return;
  } else {
    // Cleared beforehand, since a value left from an earlier dialog would otherwise stop the exit.
    forms::Hub().SaveAborted = false;
    forms::Modal<dialogs::csave> dialog(this);
    if (!dialog.Run()) return;
    ShowFileLabel();
    if (forms::Hub().SaveAborted) return;
  }
  platform::DoEvents();
  forms::Hub().EditorOpen = false;
  Unload();
}

void create_sequence::DeleteShowFile() {
  // Looked up afresh at each call, so the same question can be asked before and after the dialog.
  // An "EMPTY" choice gives an empty path.
  const auto chosenFile = [this] {
    return IsEmptyName(titleChoice_) ? QString()
                                     : platform::FindFileNoCase(core::CurrentSettings().ProgramFolder, titleChoice_);
  };
  // Remembers whether the file was there at all: a choice whose file was already missing is not
  // changed by this command.
  const bool chosenExisted = !chosenFile().isEmpty() && QFileInfo::exists(chosenFile());
  forms::Modal<dialogs::frmremove> dialog(this);
  if (!dialog.Run()) return;
  // The title screen's show deleted here is no choice for a Cancel to go back to.
  if (chosenExisted && !QFileInfo::exists(chosenFile())) titleChoice_ = QStringLiteral("EMPTY");
  ShowFileLabel();
}

// Ends the editor without asking and without saving the slides.
void create_sequence::Close() {
  platform::DoEvents();
  // Cancel leaves the title screen's choice as it was, whatever the editor did with the names
  // meanwhile (tests, loads and saves move them).
  ActiveShowName() = titleChoice_;
  forms::Hub().SavedShowName = titleChoice_;
  forms::Hub().EditorOpen = false;
  platform::DoEvents();
  Unload();
}

void create_sequence::PrintDataSheet() {
  // printing_ is tested besides switching the button off, because UpdateButtonStates can switch
  // the button on again while a print is under way.
  if (printing_ || Ask(QStringLiteral("Print slide show data?"), QStringLiteral("Print"), MsgIcon::Question) !=
                       platform::MsgYes)
    return;
  SheetTarget target;
  if (!ChooseSheetTarget(target, this)) return;
  QPointer<create_sequence> self(this);
  printing_ = true;
  Button(EditorCommand::Print)->setEnabled(false);
  forms::SetBusyPointer();
  platform::DoEvents();
  const PrintResult result = PrintLinesAndWait(DataSheetLines(Slides(), QDateTime::currentDateTime()), target);
  // The pointer is reset even if the window has gone, since it does not belong to the window.
  forms::SetNormalPointer();
  if (self) {
    printing_ = false;
    // Set from the slide count, because the show may have been emptied while printing.
    Button(EditorCommand::Print)->setEnabled(Slides().SlideCount > 0);
  }
  // An error of 0 means the print went through; a failure is reported even when the editor has
  // been closed meanwhile.
  if (result.Error)
    platform::MessageBox(QStringLiteral("Error %1: %2.").arg(result.Error).arg(result.Text),
                         QStringLiteral("Printer Error"), MsgIcon::Exclamation);
}

// The editor deletes itself on closing, so callers must not delete it or use the pointer after
// that.
create_sequence* OpenCustomEditor() {
  auto* editor = new create_sequence;
  editor->show();
  return editor;
}

}  // namespace vp::editors
