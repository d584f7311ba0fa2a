// The dialogs that browse for files: adding, inserting and replacing pictures, and the audio
// dialog; with their previews, remembered switches and the files that go wrong.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "SlideFixture.h"
#include "SoundFixtures.h"
#include "controls/FxImage.h"
#include "controls/FxLabel.h"
#include "media/FxSnd.h"
#include "controls/browse/DirListBox.h"
#include "controls/browse/FileListBox.h"
#include "core/Settings.h"
#include "editors/custom/Add_files.h"
#include "editors/custom/ButtonState.h"
#include "editors/custom/cus_add2.h"
#include "editors/custom/desc.h"
#include "editors/custom/insert.h"
#include "editors/custom/wav.h"
#include "previews/AutoPreviews.h"
#include "showdata/EffectCatalogue.h"

namespace vp::dialogs {
namespace {

using test::SameSlide;

// Each test stores a lambda in `respond` that plays the user inside a modal dialog, then runs the
// dialog through forms::Modal. What the lambda must report is copied to locals; the slide list,
// `messages` and the dialog's own results are checked after Run() returns.
class PictureDialogTest : public test::SlideDialogTest {
 protected:
  void SetUp() override {
    SlideDialogTest::SetUp();
    // SDL's dummy driver needs no sound device. SDL reads the variable when its audio starts, so
    // it has to be set before a dialog plays anything.
    qputenv("SDL_AUDIODRIVER", "dummy");
    // The memory is shared by the whole program, so a switch left on by one test would otherwise
    // still be on in the next.
    previews::AutoPreviews() = previews::AutoPreviewMemory();
    // The tests address these files by list row, in name order: a.jpg is row 0, b.bmp 1, c.jpg 2
    // and d.jpg 3. Another file here would shift the rows and the count of 4 that most tests wait
    // for.
    folder = PictureFolder({"a.jpg", "b.bmp", "c.jpg", "d.jpg"});
    // The dialogs open in this folder, which is why most tests can wait for the listing without
    // setting a path first.
    core::App().LastPictureFolder = folder;
  }

  // Waits until the file list has listed `count` files.
  static void WaitListed(controls::FileListBox* files, int count) {
    // Both conditions matter: the count alone could be met in the middle of a listing, and
    // Filling() alone is also false for a finished listing of another folder.
    WaitFor([&] { return !files->Filling() && files->ListCount() == count; }, "the file list's listing");
  }
  // Selects the files named, as clicks with Ctrl held would.
  static void Select(controls::FileListBox* files, const QStringList& names) {
    // The Select flag used below only adds to the selection, so what an earlier call selected must
    // be cleared first.
    files->clearSelection();
    for (int i = 0; i < files->ListCount(); ++i)
      if (names.contains(files->List(i)))
        files->selectionModel()->setCurrentIndex(files->model()->index(i, 0), QItemSelectionModel::Select);
    // Emitted once, after the whole selection stands, so that the dialog reacts to the final set
    // of files. An empty `names` gives a click with nothing selected.
    emit files->Click();
  }
  // Builds the path exactly as the slides are expected to store it, because the tests compare
  // paths as plain strings.
  QString At(const QString& name) const { return folder + "/" + name; }
  QStringList Opened() const { return QStringList(opened.begin(), opened.end()); }

  QString folder;
};

// ---- Add_files -------------------------------------------------------------------------------

struct AddCase {
  const char* what;
  // `count` is the size of the show beforehand; `current` is the slide number handed to the
  // dialog, counted from 1, with 0 for an empty show.
  int count, current;
  // `insert` clicks Option1, otherwise the initial "Append" stays. `all` presses button 1 instead
  // of button 0, so `chosen` can be empty then.
  bool insert, all;
  QStringList chosen;
  int delay;
  std::vector<QString> pictures;  // afterwards, slide by slide: a file name, or "#n" for old slide n
};

// Runs the dialog once per case and compares the whole show afterwards, so that old slides are
// checked for their new positions as well as the new slides for their contents.
TEST_F(PictureDialogTest, AddingCreatesOneSlidePerFileWithTheBoxsDelay) {
  const AddCase cases[] = {
      {"append three onto five", 5, 2, false, false, {"a.jpg", "c.jpg", "d.jpg"}, 22,
       {"#1", "#2", "#3", "#4", "#5", "a.jpg", "c.jpg", "d.jpg"}},
      {"insert two before slide 4 of 6", 6, 4, true, false, {"b.bmp", "d.jpg"}, 9,
       {"#1", "#2", "#3", "b.bmp", "d.jpg", "#4", "#5", "#6"}},
      {"add all to an empty show", 0, 0, false, true, {}, 15, {"a.jpg", "b.bmp", "c.jpg", "d.jpg"}},
  };
  // The expected speed further down is DefaultSpeed(1), with the same 1 as here; change both
  // together.
  core::CurrentSettings().mgrain_mode = 1;
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.what);
    MakeShow(c.count);
    // Opening somewhere other than `folder` gives the last check its meaning: LastPictureFolder
    // can equal `folder` only if the dialog stored it.
    core::App().LastPictureFolder = QDir::homePath();
    bool insertOffered = false;
    respond = [&](forms::Form& f) {
      auto& d = static_cast<Add_files&>(f);
      insertOffered = d.Option1->isEnabled();
      EXPECT_TRUE(d.Option2->isChecked()) << "\"Append\" is chosen at first";
      EXPECT_EQ(d.Text1->text(), "15");
      d.Dir1->SetPath(folder);
      WaitListed(d.File1, 4);
      Select(d.File1, c.chosen);
      d.Text1->setText(QString::number(c.delay));
      if (c.insert) d.Option1->click();
      // Button 1 adds every listed file, button 0 only the selected ones.
      d.SSCommand1(c.all ? 1 : 0)->click();
    };
    forms::Modal<Add_files> add(nullptr, c.current);
    ASSERT_TRUE(add.Run());
    EXPECT_EQ(insertOffered, c.count > 0) << "\"Insert\" needs a slide to insert before";
    ASSERT_EQ(showdata::CurrentSlideList().SlideCount, int(c.pictures.size()));
    // Slide numbers start at 1, so 0 stands for "no new slide seen yet".
    int first = 0, last = 0;
    for (int n = 1; n <= int(c.pictures.size()); ++n) {
      const QString& want = c.pictures[n - 1];
      // "#n" asks for old slide n, unchanged in every field, at its new place. When two files go
      // in before slide 4 of 6, "#4" is the sixth entry, so SlideAt(6) must equal Numbered(4).
      if (want.startsWith('#')) {
        EXPECT_TRUE(SameSlide(SlideAt(n), Numbered(want.mid(1).toInt()))) << "slide " << n;
        continue;
      }
      // Collects the range that Added must report: 6 to 8 for the append case, 4 to 5 for the
      // insert case and 1 to 4 for the empty show.
      if (!first) first = n;
      last = n;
      EXPECT_EQ(SlideAt(n).PicturePath, At(want)) << n;
      EXPECT_EQ(SlideAt(n).Delay, c.delay);
      EXPECT_EQ(SlideAt(n).Effect, 0);
      EXPECT_EQ(SlideAt(n).Speed, showdata::EffectAt(0).DefaultSpeed(1));
      EXPECT_EQ(SlideAt(n).Description, "");
      EXPECT_EQ(SlideAt(n).AudioPath, "");
    }
    EXPECT_EQ(add->Added.First, first);
    EXPECT_EQ(add->Added.Last, last);
    EXPECT_TRUE(add->Changes.Grid);
    EXPECT_EQ(core::App().LastPictureFolder, folder) << "the next picture dialog opens where this one closed";
  }
}

// RunAddPictures runs the add dialog and, if Check1 is set and slides were added, the description
// dialog after it. One `respond` therefore serves both forms and tells them apart by type.
TEST_F(PictureDialogTest, EditDescriptionsLeadsToTheDescriptionsOfTheNewSlidesOnly) {
  struct Case {
    const char* what;
    QStringList chosen;
    QStringList dialogs;
  } cases[] = {
      {"two files chosen", {"b.bmp", "c.jpg"}, {"Add_files", "desc"}},
      {"nothing chosen", {}, {"Add_files"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeShow(3);
    // Emptied for each case, since Opened() is compared with the dialogs of that case alone.
    opened.clear();
    QString counter, firstPath;
    respond = [&](forms::Form& f) {
      if (auto* d = qobject_cast<Add_files*>(&f)) {
        WaitListed(d->File1, 4);
        Select(d->File1, c.chosen);
        d->Check1->setChecked(true);
        d->SSCommand1(0)->click();
      } else if (auto* e = qobject_cast<desc*>(&f)) {
        counter = e->Label1->text();
        // The label shows a picture, so its path is read from the accessible name.
        firstPath = e->FXLabel2->accessibleName();
        e->Text1->setText("Rocks");
        e->SSCommand1(3)->click();
      }
    };
    const AddOutcome outcome = RunAddPictures(nullptr, 1);
    EXPECT_EQ(Opened(), c.dialogs);
    // With nothing chosen, Ok adds no slide, and the description dialog does not open even though
    // Check1 is set.
    if (c.chosen.isEmpty()) {
      EXPECT_FALSE(outcome.Added.Any());
      EXPECT_EQ(showdata::CurrentSlideList().SlideCount, 3);
      continue;
    }
    // The count is 2, the new slides, and not 5, the whole show. The doubled spaces belong to the
    // expected text.
    EXPECT_EQ(counter, "Editing  1 /  2");
    EXPECT_EQ(firstPath, At("b.bmp"));
    EXPECT_EQ(outcome.Added.First, 4);
    EXPECT_EQ(outcome.Added.Last, 5);
    EXPECT_TRUE(outcome.Changes.Grid);
    // The outcome joins the changes of both dialogs: the grid from adding, the description column
    // from editing.
    EXPECT_TRUE(outcome.Changes.Has(SlideColumn::Description));
    // All five slides must read "Rocks", the three old ones included, although the counter covers
    // only the two new ones.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(SlideAt(n).Description, "Rocks") << n;
  }
}

TEST_F(PictureDialogTest, FilesThatVanishBeforeTheyAreAddedAreReportedAndLeftOut) {
  MakeShow(1);
  respond = [&](forms::Form& f) {
    auto& d = static_cast<Add_files&>(f);
    WaitListed(d.File1, 4);
    // Removed after the listing and right before the button, so the dialog still works from a list
    // that names c.jpg. A failing ASSERT here leaves only the lambda, not the test.
    ASSERT_TRUE(QFile::remove(At("c.jpg")));
    d.SSCommand1(1)->click();
  };
  forms::Modal<Add_files> add(nullptr, 1);
  ASSERT_TRUE(add.Run());
  // One old slide plus four listed files less the missing one makes 4; the files after c.jpg must
  // still be added.
  ASSERT_EQ(showdata::CurrentSlideList().SlideCount, 4);
  EXPECT_EQ(SlideAt(2).PicturePath, At("a.jpg"));
  EXPECT_EQ(SlideAt(3).PicturePath, At("b.bmp"));
  EXPECT_EQ(SlideAt(4).PicturePath, At("d.jpg"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Picture file not found.\n" + At("c.jpg"));
  EXPECT_EQ(messages[0].title, "File error.");
}

TEST_F(PictureDialogTest, APictureThatCannotBeLoadedIsReportedAndTheDialogGoesOn) {
  // The two bad files fail at different stages: this one is not recognised as a picture at all,
  // while the next is recognised but cannot be read to its end. That is why two different messages
  // are expected.
  sandbox->Write(At("broken.jpg"), "this is no picture at all");
  sandbox->Write(At("cut.jpg"), QByteArray::fromHex("ffd8ffe000104a464946"));
  MakeShow(2);
  respond = [&](forms::Form& f) {
    auto& d = static_cast<Add_files&>(f);
    // Four pictures from the fixture and the two bad files make 6.
    WaitListed(d.File1, 6);
    // With this box set, each Select below starts a preview through the Click it emits.
    d.Check2->click();
    for (const char* name : {"broken.jpg", "cut.jpg", "a.jpg"}) {
      Select(d.File1, {name});
      // Each preview must finish before the next name is selected, or the messages could not be
      // matched to their files by position.
      WaitFor([&] { return !d.Preview()->Busy(); }, "the preview");
      EXPECT_TRUE(d.FXImage1->isVisibleTo(&d)) << name << ": the preview box is shown again";
    }
    EXPECT_EQ(d.FXImage1->fileName(), At("a.jpg"));
    EXPECT_GT(d.FXImage1->pictureWidth(), 0);
    // Only a.jpg is still selected, so a single slide is added to the two.
    d.SSCommand1(0)->click();
  };
  forms::Modal<Add_files> add(nullptr, 1);
  ASSERT_TRUE(add.Run());
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].text, "Image file type unknown.\n" + At("broken.jpg"));
  EXPECT_EQ(messages[1].text, "Error reading the file.\n" + At("cut.jpg"));
  EXPECT_EQ(messages[1].title, "File error.");
  EXPECT_EQ(showdata::CurrentSlideList().SlideCount, 3) << "the dialog still adds after the failed previews";
}

// ---- "Auto preview" ----------------------------------------------------------------------------

TEST_F(PictureDialogTest, AutoPreviewIsRememberedByTheAddAndReplaceDialogsButNotByInsert) {
  MakeShow(2);
  struct Seen {
    bool set = false, previewEnabled = true;
    QColor previewText;
  };
  // Opens the dialog of `kind` twice: the first time the box is clicked on; what the second
  // opening shows is returned.
  auto twice = [&](const char* kind) {
    Seen seen;
    for (int round = 0; round < 2; ++round) {
      respond = [&, round](forms::Form& f) {
        auto& d = static_cast<PictureChooserForm&>(f);
        WaitListed(d.File1, 4);
        if (round == 0) {
          // A file is selected first, so that setting the box has something to preview.
          d.File1->SetListIndex(0);
          d.Check2->click();
          WaitFor([&] { return !d.Preview()->Busy(); }, "the preview");
        } else {
          // The preview button is number 3 in Add_files and number 2 in the other two dialogs.
          seen = {d.Check2->isChecked(), d.SSCommand1(d.SSCommand1.Has(3) && QString(kind) == "add" ? 3 : 2)->isEnabled(),
                  ButtonTextColour(d.SSCommand1(QString(kind) == "add" ? 3 : 2))};
        }
        QTest::keyClick(&d, Qt::Key_Escape);
      };
      // The dialog type is a template argument, so the name has to select one of three separate
      // calls.
      if (QString(kind) == "add") forms::Modal<Add_files>(nullptr, 1).Run();
      if (QString(kind) == "replace") forms::Modal<cus_add2>(nullptr, 1).Run();
      if (QString(kind) == "insert") forms::Modal<insert>(nullptr, 1, 10).Run();
    }
    return seen;
  };
  const Seen add = twice("add");
  EXPECT_TRUE(add.set);
  EXPECT_FALSE(add.previewEnabled);
  EXPECT_EQ(add.previewText, kGreyText);
  // The memory is not reset after "add", which shows that the two dialogs remember separately:
  // with a shared switch the box would open set, the first click would clear it, and the second
  // opening would show it clear.
  const Seen replace = twice("replace");
  EXPECT_TRUE(replace.set);
  EXPECT_FALSE(replace.previewEnabled);
  // Light grey is the colour when the dialog opens with the switch already on; a click on the box
  // gives kGreyText instead, as the next test expects.
  EXPECT_EQ(replace.previewText, kLightGreyText);
  const Seen inserted = twice("insert");
  EXPECT_FALSE(inserted.set);
  EXPECT_TRUE(inserted.previewEnabled);
}

TEST_F(PictureDialogTest, TheAutoPreviewBoxGreysThePreviewButtonAndPreviewsOnEachClick) {
  MakeShow(2);
  struct Case {
    const char* kind;
    QColor setText, clearedText;
    // Whether setting the box previews the file that is already selected, without a further click
    // on the list.
    bool previewsWhenSet;
    // Whether selecting a file while the box is clear empties the preview; otherwise the previous
    // picture stays.
    bool plainClickClears;
  } cases[] = {
      {"add", kGreyText, kDarkBlueText, true, true},
      {"replace", kGreyText, kDarkBlueText, true, true},
      {"insert", kLightGreyText, kLightCyanText, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // click() toggles the box, so the steps below count on it being clear when the dialog opens.
    previews::AutoPreviews() = previews::AutoPreviewMemory();
    respond = [&](forms::Form& f) {
      auto& d = static_cast<PictureChooserForm&>(f);
      QPushButton* preview = d.SSCommand1(QString(c.kind) == "add" ? 3 : 2);
      WaitListed(d.File1, 4);
      d.File1->SetListIndex(0);
      d.Check2->click();
      WaitFor([&] { return !d.Preview()->Busy(); }, "the preview");
      EXPECT_FALSE(preview->isEnabled());
      EXPECT_EQ(ButtonTextColour(preview), c.setText);
      EXPECT_EQ(d.FXImage1->fileName(), c.previewsWhenSet ? At("a.jpg") : QString());
      d.File1->SetListIndex(1);
      WaitFor([&] { return !d.Preview()->Busy(); }, "the preview");
      EXPECT_EQ(d.FXImage1->fileName(), At("b.bmp")) << "a click previews while the box is set";
      d.Check2->click();
      EXPECT_TRUE(preview->isEnabled());
      EXPECT_EQ(ButtonTextColour(preview), c.clearedText);
      // The box is clear again, so no preview starts and there is nothing to wait for. The box is
      // either empty or still shows b.bmp.
      d.File1->SetListIndex(2);
      EXPECT_EQ(d.FXImage1->fileName(), c.plainClickClears ? QString() : At("b.bmp"));
      // The button previews the selected row, 2, which is c.jpg.
      preview->click();
      WaitFor([&] { return !d.Preview()->Busy(); }, "the preview");
      EXPECT_EQ(d.FXImage1->fileName(), At("c.jpg"));
      QTest::keyClick(&d, Qt::Key_Escape);
    };
    if (QString(c.kind) == "add") forms::Modal<Add_files>(nullptr, 1).Run();
    if (QString(c.kind) == "replace") forms::Modal<cus_add2>(nullptr, 1).Run();
    if (QString(c.kind) == "insert") forms::Modal<insert>(nullptr, 1, 10).Run();
  }
}

// ---- insert and cus_add2 ------------------------------------------------------------------------

TEST_F(PictureDialogTest, InsertPutsOneDescribedSlideBeforeTheCurrentOne) {
  MakeShow(3);
  respond = [&](forms::Form& f) {
    auto& d = static_cast<insert&>(f);
    WaitListed(d.File1, 4);
    d.File1->SetListIndex(2);
    d.Text1->setText("Harbour at dusk");
    d.SSCommand1(0)->click();
  };
  // 2 is the current slide and 10 the delay that the new slide must get.
  forms::Modal<insert> dialog(nullptr, 2, 10);
  ASSERT_TRUE(dialog.Run());
  ASSERT_EQ(showdata::CurrentSlideList().SlideCount, 4);
  EXPECT_TRUE(SameSlide(SlideAt(1), Numbered(1)));
  EXPECT_EQ(SlideAt(2).PicturePath, At("c.jpg"));
  EXPECT_EQ(SlideAt(2).Description, "Harbour at dusk");
  EXPECT_EQ(SlideAt(2).Delay, 10);
  EXPECT_EQ(SlideAt(2).Effect, 0);
  EXPECT_EQ(SlideAt(2).AudioPath, "");
  EXPECT_TRUE(SameSlide(SlideAt(3), Numbered(2)));
  EXPECT_TRUE(SameSlide(SlideAt(4), Numbered(3)));
  EXPECT_TRUE(dialog->Changes.Grid);
}

// Presses Ok twice in one opening: first on a file that has just been deleted, which must report
// it and stay open, then with nothing selected, which must close without a change.
TEST_F(PictureDialogTest, WithoutAFileOkChangesNothingAndAVanishedFileKeepsTheDialogOpen) {
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "cus_add2" : "insert");
    MakeShow(3);
    messages.clear();
    bool stayedOpen = false;
    respond = [&](forms::Form& f) {
      auto& d = static_cast<PictureChooserForm&>(f);
      WaitListed(d.File1, 4);
      d.File1->SetListIndex(3);
      ASSERT_TRUE(QFile::remove(At("d.jpg")));
      d.SSCommand1(0)->click();
      // Has to be read between the two presses, because the second one closes the dialog.
      stayedOpen = !d.IsUnloading();
      // The list must have dropped d.jpg before the selection is cleared; a later relisting could
      // disturb it.
      WaitListed(d.File1, 3);
      d.File1->SetListIndex(-1);
      d.SSCommand1(0)->click();
    };
    if (replace) {
      forms::Modal<cus_add2> dialog(nullptr, 2);
      ASSERT_TRUE(dialog.Run());
      EXPECT_FALSE(dialog->Changes.Any());
    } else {
      forms::Modal<insert> dialog(nullptr, 2, 10);
      ASSERT_TRUE(dialog.Run());
      EXPECT_FALSE(dialog->Changes.Any());
    }
    EXPECT_TRUE(stayedOpen);
    // Only the vanished file is reported; Ok without a selection says nothing.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Picture file not found.\n" + At("d.jpg"));
    ASSERT_EQ(showdata::CurrentSlideList().SlideCount, 3);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(SameSlide(SlideAt(n), Numbered(n))) << n;
    // Puts the deleted picture back, as the second pass waits for four files again.
    PictureFolder({"d.jpg"});
  }
}

TEST_F(PictureDialogTest, ReplacingKeepsTheSlidesTimingEffectAndSound) {
  // The empty description matters too: it must overwrite the old text, not leave it in place.
  for (const QString& description : {QStringLiteral("New caption"), QString()}) {
    SCOPED_TRACE(description.toStdString());
    MakeShow(3);
    QString shown;
    respond = [&](forms::Form& f) {
      auto& d = static_cast<cus_add2&>(f);
      shown = d.FXLabel1->accessibleName();
      WaitListed(d.File1, 4);
      d.File1->SetListIndex(1);
      d.Text1->setText(description);
      QTest::keyClick(d.Text1, Qt::Key_Return);
      EXPECT_FALSE(d.IsUnloading()) << "Enter in the description box does nothing";
      d.SSCommand1(0)->click();
    };
    forms::Modal<cus_add2> dialog(nullptr, 3);
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(shown, Numbered(3).PicturePath);
    // Starts from the untouched slide and alters just the two fields that may change, so SameSlide
    // also catches a change to any other field it compares.
    showdata::Slide expected = Numbered(3);
    expected.PicturePath = At("b.bmp");
    expected.Description = description;
    EXPECT_TRUE(SameSlide(SlideAt(3), expected));
    EXPECT_TRUE(dialog->Changes.Has(SlideColumn::Picture));
    EXPECT_TRUE(dialog->Changes.Has(SlideColumn::Description));
    EXPECT_FALSE(dialog->Changes.Has(SlideColumn::Delay));
  }
}

// ---- wav ----------------------------------------------------------------------------------------

class AudioDialogTest : public PictureDialogTest {
 protected:
  void SetUp() override {
    PictureDialogTest::SetUp();
    // Listed by name, the three files below are fake.wav in row 0, surf.wav in row 1 and tune.mid
    // in row 2.
    sounds = sandbox->Home() + "/sounds";
    sandbox->Write(sounds + "/surf.wav", test::SineWav(440, 0.5, 0.2));
    sandbox->Write(sounds + "/tune.mid", test::SingleNoteMidi(0, 60, 0.5));
    // The extension gets the file listed, but its contents are no sound, so it fails only when it
    // is opened.
    sandbox->Write(sounds + "/fake.wav", "not a sound");
    core::App().LastAudioFolder = sounds;
  }
  QString sounds;
};

// Each case presses one button with slide 3 as the current slide, then checks all three slides, so
// a change that reaches too many or too few of them shows up.
TEST_F(AudioDialogTest, TheButtonsSetTheSoundOfTheCurrentSlideOrOfEverySlide) {
  struct Case {
    const char* what;
    int button;
    bool copyToAll, loop;
    int file;  // list row clicked first, -1 none
    // "<unchanged>" means that the slides keep their sound; a name ending in .wav or .mid gets the
    // folder put before it; other text is expected exactly as written.
    QString audio;
    // Can differ from `loop`: "Sound Off" and an emptied sound store 0 even when the loop box is
    // set.
    int audioLoop;
    bool changes, remembersFolder;
  } cases[] = {
      {"sound off", 0, false, true, -1, "Sound Off", 0, true, false},
      {"sound off to all", 0, true, false, -1, "Sound Off", 0, true, false},
      {"clear sound", 1, false, false, -1, "", 0, true, false},
      {"clear sound to all", 1, true, true, -1, "", 0, true, false},
      {"cancel", 2, true, true, 1, "<unchanged>", 0, false, true},
      {"ok with a looping file", 3, false, true, 1, "surf.wav", 1, true, true},
      {"ok with a file to all", 3, true, false, 2, "tune.mid", 0, true, true},
      {"ok without a file", 3, true, true, -1, "<unchanged>", 0, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeShow(3);
    // Starts outside `sounds`, so the final check can tell a remembered folder from an untouched
    // one.
    core::App().LastAudioFolder = sandbox->Home();
    QString played;
    bool loopShown = false;
    respond = [&](forms::Form& f) {
      auto& d = static_cast<wav&>(f);
      loopShown = d.Check2->isChecked();
      d.Dir1->SetPath(sounds);
      WaitListed(d.File1, 3);
      d.Check2->setChecked(c.loop);
      d.Check1->setChecked(c.copyToAll);
      if (c.file >= 0) d.File1->SetListIndex(c.file);
      // Read straight after the selection, since a click on a file plays it at once and leaving
      // the dialog clears the name.
      played = d.FXSnd1->fileName();
      d.SSCommand1(c.button)->click();
    };
    forms::Modal<wav> dialog(nullptr, 3);
    ASSERT_TRUE(dialog.Run());
    EXPECT_TRUE(loopShown) << "slide 3 loops its sound";
    for (int n = 1; n <= 3; ++n) {
      // The current slide, 3, is always among those touched, slides 1 and 2 only with "copy to
      // all"; Cancel, and Ok without a file, touch none.
      const bool touched = c.audio != "<unchanged>" && (c.copyToAll || n == 3);
      const QString audio = c.audio.endsWith(".wav") || c.audio.endsWith(".mid") ? sounds + "/" + c.audio : c.audio;
      EXPECT_EQ(SlideAt(n).AudioPath, touched ? audio : Numbered(n).AudioPath) << n;
      EXPECT_EQ(SlideAt(n).AudioLoop, touched ? c.audioLoop : Numbered(n).AudioLoop) << n;
    }
    EXPECT_EQ(dialog->Changes.Has(SlideColumn::Audio), c.changes);
    EXPECT_EQ(dialog->Changes.Has(SlideColumn::Loop), c.changes);
    // The cases use only rows 1 and 2, so a row other than 1 means tune.mid.
    EXPECT_EQ(played, c.file >= 0 ? sounds + "/" + (c.file == 1 ? "surf.wav" : "tune.mid") : QString());
    EXPECT_EQ(core::App().LastAudioFolder, c.remembersFolder ? sounds : sandbox->Home())
        << "Ok and Cancel remember the folder for the next opening";
    EXPECT_EQ(dialog->FXSnd1->fileName(), QString()) << "every way out stops the sound";
  }
}

TEST_F(AudioDialogTest, AFileThatIsNoSoundIsNeitherPlayedNorStored) {
  MakeShow(2);
  bool stayedOpen = false;
  QString played;
  respond = [&](forms::Form& f) {
    auto& d = static_cast<wav&>(f);
    WaitListed(d.File1, 3);
    d.File1->SetListIndex(0);  // fake.wav
    played = d.FXSnd1->fileName();
    // Ok checks the selected file again, hence a second message, and must refuse to close. Cancel
    // then ends the dialog.
    d.SSCommand1(3)->click();
    stayedOpen = !d.IsUnloading();
    EXPECT_TRUE(d.SSCommand1(3)->isEnabled()) << "Ok can be pressed again";
    d.SSCommand1(2)->click();
  };
  forms::Modal<wav> dialog(nullptr, 1);
  ASSERT_TRUE(dialog.Run());
  EXPECT_EQ(played, QString());
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(messages.size(), 2u) << "one message for the click, one for Ok";
  EXPECT_EQ(messages[0].text, "fake.wav is not a sound that can be played (WAV or MIDI).");
  EXPECT_EQ(messages[0].title, "Audio (.wav, .mid)");
  EXPECT_TRUE(SameSlide(SlideAt(1), Numbered(1)));
}

// A click on the file list that leaves no file of more than three characters selected (a click
// beside the names) plays nothing and says nothing.
TEST_F(AudioDialogTest, AClickThatSelectsNoFilePlaysNothing) {
  MakeShow(1);
  // A starting text that is not empty proves that the lambda ran; an empty string would pass the
  // check below by itself.
  QString played = QStringLiteral("not looked at");
  respond = [&](forms::Form& f) {
    auto& d = static_cast<wav&>(f);
    WaitListed(d.File1, 3);
    d.File1->SetListIndex(-1);
    // Emitted by hand so that the click handler surely runs with no row selected.
    emit d.File1->Click();
    played = d.FXSnd1->fileName();
    d.SSCommand1(2)->click();
  };
  forms::Modal<wav> dialog(nullptr, 1);
  ASSERT_TRUE(dialog.Run());
  EXPECT_EQ(played, QString());
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

}  // namespace
}  // namespace vp::dialogs
