#pragma once
#include <QPointer>
#include <QRect>

#include "EditorCommand.h"
#include "GridText.h"
#include "SlideChanges.h"
#include "forms/ControlArray.h"
#include "forms/Form.h"

class QKeyEvent;
class QLabel;
class QPushButton;
class QScrollBar;

namespace vp::controls {
class FxLabel;
class FxShape;
class FxSnd;
}  // namespace vp::controls

namespace vp::editors {

class GridCell;

// The custom show editor "Custom Slide Show Editor": the show in memory row by row in a grid of
// 10 rows by 7 columns with a scroll bar, and 25 command buttons. Opened modeless by the title
// screen with EditorOpen set; clears it when it closes through "Save && Exit" or "Cancel".
class create_sequence : public forms::Form {
  Q_OBJECT

 public:
  explicit create_sequence(QWidget* parent = nullptr);
  ~create_sequence() override;

  // What a dialog changed about the show, redrawn after it returns:
  // the whole grid; one column (the picture column also writes the slide numbers and the count);
  // the scroll range and the buttons after the slide count changed; the first slide made current
  // after slides came into an empty show or a show was loaded.
  void RefreshGrid();
  void RefreshColumn(GridColumn column);
  void SetupScrollBar();
  void UpdateButtonStates();
  void SelectFirstSlide();
  // Redraws what a dialog reports it changed: the columns it names, or the whole grid with the
  // scroll range when slides came in or changed places.
  void ApplyChanges(const dialogs::SlideChanges& changes);

  void PaintRowSelected(int row);
  void PaintRowNormal(int row);
  void ShowFileLabel();

  // Click of button `index` (an EditorCommand): the running sound stops, then the button's
  // command runs.
  void SSCommand1_Click(int index);
  QPushButton* Button(EditorCommand command) const;

  // Grid cells: 7 x row + column for the data cells, 70 + row for the slide numbers.
  forms::ControlArray<GridCell> Label1{QStringLiteral("Label1")};
  forms::ControlArray<QPushButton> SSCommand1{QStringLiteral("SSCommand1")};
  forms::ControlArray<controls::FxShape> FXShape1{QStringLiteral("FXShape1")};
  controls::FxLabel* FXLabel1;  // picture count
  controls::FxLabel* FXLabel2;  // show file
  controls::FxLabel* FXLabel3;  // "Pos"
  QScrollBar* VScroll1;
  QLabel* Label2;  // help line
  controls::FxSnd* FXSnd1;

 protected:
  void Load() override;
  void Activate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void BuildTopRow();
  void BuildGrid();
  void BuildSideAndBottomButtons();
  // One command: its button, where it stands and what it does.
  struct CommandButton {
    EditorCommand command;
    const char* caption;  // empty: the button shows a picture
    QRect place;          // twips
    bool needsSlide;      // enabled only while the show has slides
    bool offWhileOpen;    // the button is off while the command's window is open
    void (create_sequence::*run)();
  };
  static const CommandButton kCommands[];
  static const CommandButton* FindCommand(int index);
  QPushButton* AddCommand(const CommandButton& command);
  void SetHelp(const QString& text);
  QString HelpFor(QObject* watched) const;

  void CellClicked(int index);
  void CellDoubleClicked(int index);
  // The keyboard in the grid: the arrow keys, Page Up/Down, Home and End move the current
  // slide, Left and Right the focused column, Enter runs the focused column's command.
  bool GridKey(int index, const QKeyEvent& key);
  // Makes slide n current with `first` shown at the top as nearly as the show allows; the focus
  // goes to the current slide's cell of the focused column.
  void MoveToSlide(int n, int first);
  // The one cell Tab stops at in the grid: the current slide's cell of the focused column.
  void UpdateFocusCell();
  void ScrollChanged(int value);
  void WriteColumnCells(GridColumn column);
  void WriteRowNumbers();

  // The commands.
  void WithButtonDisabled(int index, const std::function<void()>& command);
  void OpenOptions();
  void OpenBorder();
  void OpenHelp();
  void ChooseEffects();
  // The slide dialogs on the current slide: its picture replaced, its description, delay and sound.
  void ReplacePicture();
  void EditDescription();
  void EditDelay();
  void ChooseSlideAudio();
  template <typename Dialog, typename... Args>
  void RunSlideDialog(Args... args);
  // The picture window on the current slide's picture.
  void ViewPicture();
  // The effect chooser on the current slide; its choice goes to the slide, or to every slide.
  void ChooseSlideEffect();
  void PlayAudio();
  void ToggleLoop();
  void AddPictures();
  void DeleteSlide();
  void InsertPicture();
  void SwapSlides();
  void Preview();
  void ResetShow();
  void LoadShow();
  void SaveShow();
  void SaveAndExit();
  void DeleteShowFile();
  void TestRun();
  void Close();
  void PrintDataSheet();

  bool loading_ = false;
  bool printing_ = false;
  bool keyMove_ = false;  // the grid scrolls for a key: the focus stays in the grid
  int focusColumn_ = 0;
  // The show the title screen had chosen when it opened the editor; Cancel goes back to it.
  QString titleChoice_ = QStringLiteral("EMPTY");
};

// Shows the custom editor modeless for the title screen, which has set Hub().EditorOpen.
create_sequence* OpenCustomEditor();

}  // namespace vp::editors
