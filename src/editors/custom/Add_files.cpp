/*
 * Builds the dialog that turns picture files into slides of the current show, and runs it with the
 * description dialog that can follow. Both add buttons lead to AddFiles, which looks the chosen
 * names up on disk, hands the files still there to AddPictureSlides, reports what was left out and
 * unloads the form. The results stay in the form's public fields, and RunAddPictures copies them
 * out while the modal object still exists. The delay box and the two options must therefore be
 * read before Unload.
 */
#include "Add_files.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

#include "ButtonState.h"
#include "options/DelayBox.h"
#include "controls/browse/FileListBox.h"
#include "core/Settings.h"
#include "desc.h"
#include "forms/Controls.h"
#include "forms/HelpWindow.h"
#include "forms/ModalRun.h"
#include "forms/Style.h"
#include "forms/Waits.h"
#include "platform/MessageBox.h"
#include "previews/AutoPreviews.h"
#include "showdata/EffectCatalogue.h"

namespace vp::dialogs {
namespace {

constexpr int kStartDelay = 15;

PictureChooserDesign AddDesign() {
  PictureChooserDesign d;
  d.name = QStringLiteral("Add_files");
  d.caption = QStringLiteral("Add pictures to slide show");
  d.outerWidth = 437;
  d.outerHeight = 220;
  d.browser = {{4, 4, 140, 22}, {4, 28, 140, 108}, {148, 4, 138, 132}, true};
  d.image = forms::Twips(4350, 420, 2055, 1665);
  // These are the four numbers of the line above with each pair swapped, so a change to one line
  // needs the same change in the other.
  d.box = {420, 4350, 1665, 2055};
  d.autoPreview = {292, 6, 135, 18};
  // The address of AddAutoPreview lets the state of the box outlive the dialog. The last two
  // values make a click on the box preview at once, but not a box that is already set at load.
  d.rules = {&previews::AutoPreviews().AddAutoPreview, kGreyText, kGreyText, kDarkBlueText, true, false};
  d.plainClickClears = true;
  return d;
}

// The paths of `names` in the browser's folder, and those of them that have gone since they
// were listed.
struct Chosen {
  QStringList present;
  QStringList missing;
};

// Sorts the names into two lists of full paths, each in the order of `names`. A path that now
// belongs to a folder counts as missing too, because isFile is false for it.
Chosen Check(const FolderBrowser& browser, const QStringList& names) {
  Chosen c;
  c.present.reserve(names.size());
  for (const QString& name : names) {
    const QString path = browser.FullPath(name);
    (QFileInfo(path).isFile() ? c.present : c.missing) << path;
  }
  return c;
}

}  // namespace

Add_files::Add_files(QWidget* parent, int currentSlide) : PictureChooserForm(parent, AddDesign()), currentSlide_(currentSlide) {
  const QFont font = forms::FormFont();
  File1->SetMultiSelect(true);
  Option1 = forms::AddOption(this, QStringLiteral("Option1"), QStringLiteral("Insert"), {4, 142, 64, 20}, font);
  Option2 = forms::AddOption(this, QStringLiteral("Option2"), QStringLiteral("Append"), {70, 142, 76, 20}, font);
  Check1 = forms::AddCheck(this, QStringLiteral("Check1"), QStringLiteral("Edit descriptions"), {148, 142, 138, 20},
                           font);
  auto* label = forms::AddLabel(this, QStringLiteral("Label1"), QStringLiteral("Picture(s) delay:"),
                                {288, 144, 88, 18}, font);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  delay_ = new DelayBox(this, {378, 138, 38, 28}, {416, 138, 13, 28});
  Text1 = delay_->Text1;
  VScroll1 = delay_->VScroll1;
  Text1->setAccessibleName(QStringLiteral("Picture(s) delay:"));
  label->setBuddy(Text1);

  const struct {
    int index;
    QString caption;
  } buttons[] = {{0, QStringLiteral("Add &File(s)")}, {1, QStringLiteral("&Add All")}, {2, QStringLiteral("&Cancel")},
                 {3, QStringLiteral("&Preview")}, {4, QStringLiteral("&Help")}};
  // The index also gives the place: a step of 85 leaves 4 pixels between buttons 81 wide, so
  // button 2 starts at 174 and button 4 ends at 425.
  for (const auto& b : buttons) AddCommand(b.index, b.caption, {4 + 85 * b.index, 168, 81, 24});
  UsePreviewButton(3);
  // The buttons have to be in SSCommand1 before one of them can be looked up here.
  SetCancelButton(SSCommand1(2));
  SSCommand1.OnClick(this, [this](int index) {
    switch (index) {
      case 0: AddFiles(false); break;
      case 1: AddFiles(true); break;
      case 2: CloseRemembering(); break;
      case 3: PreviewSelected(); break;
      default: forms::ShowHelp(QStringLiteral("Custom"), this); break;
    }
  });
}

Add_files::~Add_files() = default;

void Add_files::Load() {
  PictureChooserForm::Load();
  delay_->SetValue(kStartDelay);
  Option2->setChecked(true);
  // Insert needs a slide to insert before, so an empty show leaves only Append, set just above.
  Option1->setEnabled(showdata::CurrentSlideList().SlideCount > 0);
}

void Add_files::AddFiles(bool all) {
  // The form can be destroyed during the calls below, for example while a message is open, so
  // `self` is tested before members are used again.
  QPointer<Add_files> self(this);
  const int delay = delay_->Value();
  RememberFolder();
  forms::SetBusyPointer();
  const QStringList names = all ? Browser()->AllNames() : File1->SelectedNames();
  if (!self) return;
  const Chosen chosen = Check(*Browser(), names);
  forms::SetNormalPointer();

  showdata::SlideList& list = showdata::CurrentSlideList();
  // Position 0 in the call below stands for appending. It is also used when Insert is chosen but
  // currentSlide_ is no slide of the list.
  const bool inserting = Option1->isChecked() && IsSlide(list, currentSlide_);
  const int speed = showdata::EffectAt(0).DefaultSpeed(core::CurrentSettings().mgrain_mode);
  Added = AddPictureSlides(list, chosen.present, inserting ? currentSlide_ : 0, delay, speed);
  if (Added.Any()) Changes.Grid = true;
  ReportMissingPictures(chosen.missing, this);
  if (!self) return;
  // Fewer slides than files present means that the list ran full: with 10 files present and 4
  // slides added, the message names 6. Missing files are not in this count, as they were reported
  // before.
  if (Added.Count() < chosen.present.size())
    platform::MessageBox(QStringLiteral("A slide show holds at most %1 pictures: %2 of them were not added.")
                             .arg(showdata::SlideList::MaxSlides)
                             .arg(chosen.present.size() - Added.Count()),
                         windowTitle());
  if (!self) return;
  // With no slide added there is nothing to describe, so the check box alone is not enough.
  EditDescriptions = Check1->isChecked() && Added.Any();
  Unload();
}

AddOutcome RunAddPictures(QWidget* owner, int currentSlide, const std::function<void(const SlideChanges&)>& redraw) {
  AddOutcome outcome;
  QPointer<QWidget> guard(owner);
  bool describe = false;
  {
    // The inner block destroys the add dialog before the view is redrawn and the next dialog
    // opens, hence the copies into `outcome` and `describe`.
    forms::Modal<Add_files> add(owner, currentSlide);
    if (!add.Run()) return outcome;
    outcome.Added = add->Added;
    outcome.Changes = add->Changes;
    describe = add->EditDescriptions;
  }
  if (redraw) redraw(outcome.Changes);
  // A null owner is allowed, so an empty guard means a destroyed owner only if there was one to
  // begin with.
  if (!describe || (owner && !guard)) return outcome;
  forms::Modal<desc> descriptions(owner, outcome.Added);
  if (!descriptions.Run()) return outcome;
  // The caller gets the columns of both dialogs combined, while the redraw below is given just the
  // second dialog's changes, the first having been drawn already.
  outcome.Changes.Columns |= descriptions->Changes.Columns;
  if (redraw) redraw(descriptions->Changes);
  return outcome;
}

}  // namespace vp::dialogs
