/*
 * Gives the picture dialogs a common base: it builds the browser, preview and check box, and
 * derived dialogs add their buttons and decide when to close. A click in the file list ends in the
 * preview, either shown or cleared. The folder travels between dialogs through the application
 * state, read on load and written back on closing or on taking a choice. A derived dialog must add
 * its Preview button before handing its index to the auto-preview switch.
 */
#include "PictureChooserForm.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "controls/FxImage.h"
#include "controls/browse/FileListBox.h"
#include "core/AppState.h"
#include "forms/Controls.h"
#include "forms/Style.h"
#include "platform/MessageBox.h"
#include "previews/ImageError.h"

namespace vp::dialogs {
namespace {

// More names than this in one message are summed up.
constexpr int kNamesListed = 10;

}  // namespace

// With 12 paths the message names the first ten and ends with "(and 2 more)", which keeps the box
// from outgrowing the screen. An empty list shows nothing, so callers need not test for it.
void ReportMissingPictures(const QStringList& paths, QWidget* parent) {
  if (paths.isEmpty()) return;
  QString text = previews::ImageErrorText(controls::LoadNotFound);
  for (int i = 0; i < paths.size() && i < kNamesListed; ++i) text += QLatin1Char('\n') + paths[i];
  if (paths.size() > kNamesListed) text += QStringLiteral("\n(and %1 more)").arg(paths.size() - kNamesListed);
  platform::MessageBox({text, QStringLiteral("File error.")}, parent);
}

// The design is copied into `design_` because its rules and click behaviour are still needed after
// the constructor returns.
PictureChooserForm::PictureChooserForm(QWidget* parent, const PictureChooserDesign& design)
    : Form(parent, design.name), design_(design) {
  setWindowTitle(design.caption);
  SetOuterSize(design.outerWidth, design.outerHeight);
  browser_ = new FolderBrowser(this, design.browser, kPicturePattern);
  Drive1 = browser_->Drive1;
  Dir1 = browser_->Dir1;
  File1 = browser_->File1;
  FXImage1 = new controls::FxImage(this);
  FXImage1->setObjectName(QStringLiteral("FXImage1"));
  FXImage1->setGeometry(design.image);
  Check2 = forms::AddCheck(this, QStringLiteral("Check2"), QStringLiteral("Auto preview"), design.autoPreview,
                           forms::FormFont());
  preview_ = new previews::PicturePreview(FXImage1, design.box, this);
  connect(File1, &controls::FileListBox::Click, this, &PictureChooserForm::FileClicked);
}

PictureChooserForm::~PictureChooserForm() = default;

QPushButton* PictureChooserForm::AddCommand(int index, const QString& caption, const QRect& place) {
  return SSCommand1.Add(index, forms::AddButton(this, {}, caption, place, forms::FormFont()));
}

// Button `index` must already exist, since it is looked up here. Dialogs that never call this
// leave `autoPreview_` null, which Load allows for.
void PictureChooserForm::UsePreviewButton(int index) {
  autoPreview_ = new AutoPreviewSwitch(Check2, SSCommand1(index), design_.rules, [this] { PreviewSelected(); });
}

void PictureChooserForm::Load() {
  browser_->Open(core::App().LastPictureFolder);
  if (autoPreview_) autoPreview_->Load();
}

void PictureChooserForm::Activate() { FXImage1->Refresh(); }

// The length is that of the bare file name, so "a.b" counts as no choice while "a.bmp" does.
QString PictureChooserForm::ChosenPicture() const {
  const QString name = File1->FileName();
  return name.size() > 3 ? browser_->FullPath(name) : QString();
}

void PictureChooserForm::PreviewSelected() {
  // Without a chosen file there is nothing to show.
  const QString path = ChosenPicture();
  if (!path.isEmpty()) preview_->Show(path);
}

void PictureChooserForm::FileClicked() {
  if (Check2->isChecked())
    PreviewSelected();
  else if (design_.plainClickClears)
    preview_->Clear();
}

void PictureChooserForm::RememberFolder() { core::App().LastPictureFolder = browser_->Folder(); }

// The folder is read before Unload, while the browser is certain to be still in use.
void PictureChooserForm::CloseRemembering() {
  RememberFolder();
  Unload();
}

PictureChooserForm::DescriptionBox PictureChooserForm::AddDescriptionBox(const QRect& label, const QRect& box) {
  DescriptionBox d;
  d.label = forms::AddLabel(this, QStringLiteral("Label1"), QStringLiteral("Enter a description of picture"), label,
                            forms::FormFont());
  d.text = new QLineEdit(this);
  d.text->setObjectName(QStringLiteral("Text1"));
  d.text->setGeometry(box);
  d.text->setFont(forms::Font(QStringLiteral("Arial"), 9.75));
  d.text->setAccessibleName(d.label->text());
  d.label->setBuddy(d.text);
  return d;
}

// True does not mean that a picture was chosen: `path` may be empty, and the caller has to handle
// that case. The folder is remembered even when the result is false.
bool PictureChooserForm::TakeChoice(QString& path) {
  RememberFolder();
  path = ChosenPicture();
  if (path.isEmpty() || QFileInfo(path).isFile()) return true;
  ReportMissingPictures({path}, this);
  File1->Refresh();
  return false;
}

}  // namespace vp::dialogs
