// The editor's commands that open the slide dialogs, and the grid after each: adding, inserting,
// replacing, describing, timing, sound and swapping.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "EditorFixture.h"
#include "Waits.h"
#include "controls/browse/DirListBox.h"
#include "controls/browse/FileListBox.h"
#include "editors/custom/Add_files.h"
#include "editors/custom/Swap.h"
#include "editors/custom/cus_add2.h"
#include "editors/custom/delays.h"
#include "editors/custom/desc.h"
#include "editors/custom/desc_2.h"
#include "editors/custom/insert.h"
#include "editors/custom/wav.h"
#include "forms/Waits.h"
#include "previews/cpic.h"

using namespace vp;

namespace {

// Runs the editor's commands against real picture files. Press() and the cell clicks open dialogs
// modally, so a test sets `respond` beforehand; the dialog is played from there while the command
// is still running, and the grid is checked once it has returned. Rows and columns of the grid
// count from 0 but slides from 1, so row 1 shows slide 2.
class SlideCommandTest : public test::EditorTest {
 public:
  void SetUp() override {
    // The base has to come first, because the lines below write into its sandbox and change the
    // application state.
    EditorTest::SetUp();
    pictures = box.Home() + "/pictures";
    QDir().mkpath(pictures);
    QImage picture(48, 32, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // One image under three names is enough, as the tests tell the files apart by name. The sorted
    // order matters: Beach, Forest and Harbour are list rows 0, 1 and 2.
    for (const char* name : {"Beach.jpg", "Forest.jpg", "Harbour.jpg"}) picture.save(pictures + "/" + name);
    // The length is given because the bytes contain zeros, at which a plain string would end. The
    // file lies in the pictures folder too, yet the picture lists are expected to hold three
    // files, so they must leave it out.
    box.Write(pictures + "/Surf.wav", QByteArray("RIFF\x24\0\0\0WAVE", 12));
    core::App().LastPictureFolder = pictures;
    core::App().LastAudioFolder = pictures;
    // Each modal form is noted by its object name before it is played, so `opened` is right even
    // when no `respond` is set.
    forms::SetModalResponder([this](forms::Form& f) {
      opened << f.objectName();
      if (respond) respond(f);
    });
  }

  // Waits until a dialog's file list has listed `count` files.
  static void Listed(controls::FileListBox* files, int count) {
    ASSERT_TRUE(test::WaitFor("the listing of " + std::to_string(count) + " files", 10,
                              [&] { return !files->Filling() && files->ListCount() == count; }));
  }
  QString Picture(const char* name) const { return pictures + "/" + name; }

  QString pictures;
  // Object names of the modal forms, in the order in which they opened.
  QStringList opened;
  // Plays the user in each form that opens; may be left empty.
  std::function<void(forms::Form&)> respond;
};

TEST_F(SlideCommandTest, PicturesAddedToANewShowSelectTheFirstRowAndEnableTheCommands) {
  Open(QStringLiteral("NEW EDIT"));
  // One command opens two dialogs in turn, so the responder tells them apart by type. The second
  // one runs while the command is still busy, which lets it look at the grid halfway through.
  respond = [this](forms::Form& f) {
    if (auto* add = qobject_cast<dialogs::Add_files*>(&f)) {
      Listed(add->File1, 3);
      add->Check1->setChecked(true);
      add->SSCommand1(1)->click();  // "Add All"
    } else if (auto* d = qobject_cast<dialogs::desc*>(&f)) {
      EXPECT_EQ(Cell(2, 0)->CellText(), "..ctures/Harbour.jpg") << "the grid shows the new slides meanwhile";
      d->Text1->setText("On the coast");
      // Button 3 copies the text to the whole show, which is why the check below finds it in row 1
      // as well, though the dialog stood at the first new slide.
      d->SSCommand1(3)->click();
    }
  };
  Press(12);
  EXPECT_EQ(opened, QStringList({"Add_files", "desc"}));
  ASSERT_EQ(Slides().SlideCount, 3);
  EXPECT_EQ(View().AddState, 2);
  // The same slide twice: number 1 in the view's state and row 0 in the grid.
  EXPECT_EQ(View().CurrentSlide, 1);
  EXPECT_EQ(SelectedRows(), std::vector<int>{0});
  EXPECT_EQ(editor->FXLabel1->caption(), QStringLiteral("Pictures in slide show = 3"));
  EXPECT_EQ(Cell(1, 1)->CellText(), "On the coast");
  EXPECT_EQ(Cell(1, 2)->CellText(), " 15");
  EXPECT_TRUE(Button(22)->isEnabled()) << "a show with slides can be tested";
}

TEST_F(SlideCommandTest, EachColumnCommandOpensItsDialogAndTheGridShowsTheChange) {
  struct Case {
    const char* what;
    bool doubleClick;
    int button, column;  // the heading button, or the column double-clicked on row 1
    const char* dialog;
    std::function<void(forms::Form&)> act;
    int cellColumn;
    QString cell;
  };
  // The field that a row doesn't use, `button` or `column`, is 0. The picture cell shows the
  // shortened path: two dots and its last 18 characters, "ictures/Forest.jpg".
  const Case cases[] = {
      {"picture", false, 6, 0, "cus_add2",
       [this](forms::Form& f) {
         auto& d = static_cast<dialogs::cus_add2&>(f);
         Listed(d.File1, 3);
         d.File1->SetListIndex(1);
         d.Text1->setText("Pines");
         d.SSCommand1(0)->click();
       },
       0, "..ictures/Forest.jpg"},
      {"description", true, 0, 1, "desc_2",
       [](forms::Form& f) {
         auto& d = static_cast<dialogs::desc_2&>(f);
         d.Text1->setText("Low tide");
         d.SSCommand1(1)->click();
       },
       1, "Low tide"},
      {"delay", true, 0, 2, "delays",
       [](forms::Form& f) {
         auto& d = static_cast<dialogs::delays&>(f);
         d.Text1->setText("42");
         d.SSCommand1(0)->click();
       },
       2, " 42"},
      {"audio", false, 10, 0, "wav",
       [](forms::Form& f) {
         auto& d = static_cast<dialogs::wav&>(f);
         d.SSCommand1(0)->click();  // "Sound Off"
       },
       5, "Sound Off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each round starts with a new editor and a new show, so changes made by an earlier dialog
    // can't satisfy a later check.
    delete editor.data();
    opened.clear();
    OpenShow(4);
    // Makes slide 2 current. Using the second row and not the first shows that the command follows
    // the selection.
    ClickCell(1, 0);
    respond = c.act;
    // Read before the command runs, as the reference for the row that must not change.
    const QString untouched = Cell(0, c.cellColumn)->CellText();
    if (c.doubleClick)
      DoubleClickCell(1, c.column);
    else
      Press(c.button);
    EXPECT_EQ(opened, QStringList{c.dialog});
    EXPECT_EQ(Cell(1, c.cellColumn)->CellText(), c.cell);
    EXPECT_EQ(Cell(0, c.cellColumn)->CellText(), untouched) << "only the current slide changed";
    EXPECT_TRUE(Button(10)->isEnabled()) << "the audio button is enabled again";
  }
}

TEST_F(SlideCommandTest, ThePictureButtonShowsTheCurrentSlidesPictureInThePictureWindow) {
  OpenShow(3);
  // The path is replaced in memory so that slide 2 names a picture that exists in the sandbox.
  Slides()[2].PicturePath = Picture("Harbour.jpg");
  ClickCell(1, 0);
  QString label;
  respond = [&label](forms::Form& f) {
    auto& window = static_cast<previews::cpic&>(f);
    // The label is read after the busy pointer has gone, when the drawing is done.
    ASSERT_TRUE(test::WaitFor("the picture window's drawing", 10, [] { return !forms::BusyPointerShown(); }));
    label = window.Label1->text();
    window.SSCommand1->click();
  };
  Press(2);
  EXPECT_EQ(opened, QStringList{"cpic"});
  EXPECT_EQ(label, Picture("Harbour.jpg"));
}

TEST_F(SlideCommandTest, InsertAndSwapRedrawTheGridAndKeepTheHighlightedRow) {
  OpenShow(10);
  // Row 3 is slide 4. The new slide takes that place and the old slide 4 moves to row 4, so the
  // highlight stays put while the slide under it changes.
  ClickCell(3, 0);
  respond = [this](forms::Form& f) {
    auto& d = static_cast<dialogs::insert&>(f);
    Listed(d.File1, 3);
    d.File1->SetListIndex(0);
    d.Text1->setText("Sand");
    d.SSCommand1(0)->click();
  };
  Press(14);
  ASSERT_EQ(Slides().SlideCount, 11);
  EXPECT_EQ(SelectedRows(), std::vector<int>{3});
  EXPECT_EQ(Cell(3, 0)->CellText(), "..pictures/Beach.jpg") << "the highlighted row shows the new slide";
  EXPECT_EQ(Cell(3, 1)->CellText(), "Sand");
  EXPECT_EQ(Cell(3, 2)->CellText(), " 10") << "an inserted slide shows for the editor's default delay";
  EXPECT_EQ(Cell(4, 1)->CellText(), MadeSlide(4).Description);
  EXPECT_TRUE(editor->VScroll1->isEnabled()) << "eleven slides scroll";
  EXPECT_EQ(editor->VScroll1->maximum(), 2);

  respond = [](forms::Form& f) {
    auto& s = static_cast<dialogs::Swap&>(f);
    // List row 0 is slide 1, which changes places with the inserted slide 4.
    s.List1->setCurrentRow(0);
    s.SSCommand1(0)->click();
  };
  Press(15);
  EXPECT_EQ(SelectedRows(), std::vector<int>{3});
  EXPECT_EQ(Cell(3, 1)->CellText(), MadeSlide(1).Description) << "the row shows the slide from the chosen place";
  EXPECT_EQ(Cell(0, 1)->CellText(), "Sand");
  // Checks the slides themselves as well, so a grid that was merely redrawn in another order
  // wouldn't pass.
  EXPECT_EQ(Slides()[1].PicturePath, Picture("Beach.jpg"));
}

}  // namespace
