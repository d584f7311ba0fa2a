/*
 * Builds the common part of the description dialogs and handles their buttons. A derived dialog
 * picks the slide with EditSlide and supplies Step for button 1; preview and storing then work on
 * the number kept in slide_. The slide list is fetched anew in each method and the number checked
 * against it, so a number that is no slide does nothing. Cancel and the copy button both leave
 * through Close, which marks the description column before unloading.
 */
#include "DescriptionForm.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "AutoPreviewSwitch.h"
#include "ButtonState.h"
#include "options/DialogLabels.h"
#include "SlideEdits.h"
#include "controls/FxImage.h"
#include "controls/FxLabel.h"
#include "forms/Controls.h"
#include "forms/Style.h"
#include "platform/ScreenMetrics.h"

namespace vp::dialogs {
namespace {

// Swallows Enter in the description box and presses the step button instead.
class EnterPresses : public QObject {
 public:
  EnterPresses(QObject* parent, QAbstractButton* button) : QObject(parent), button_(button) {}

 protected:
  // Returning true keeps the key from the line edit and from the dialog's own handling of Enter.
  // The key is swallowed even while the button is disabled, when nothing is pressed.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (button_->isEnabled()) button_->click();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QAbstractButton* button_;
};

// Fractions of a twip are cut off before the conversion.
QRect BoxPixels(const previews::PictureBox& box) {
  return forms::Twips(int(box.Left), int(box.Top), int(box.Width), int(box.Height));
}

}  // namespace

DescriptionForm::DescriptionForm(QWidget* parent, const Design& design) : Form(parent, design.name) {
  setWindowTitle(design.caption);
  SetOuterSize(480, 248);
  const QFont font = forms::FormFont();
  FXLabel2 = AddFxLabel(this, QStringLiteral("FXLabel2"), QString(), {8, 6, 458, 20}, font);
  FXImage1 = new controls::FxImage(this);
  FXImage1->setObjectName(QStringLiteral("FXImage1"));
  FXImage1->setGeometry(BoxPixels(design.box));
  Check1 = forms::AddCheck(this, QStringLiteral("Check1"), QStringLiteral("Auto preview"), {kRightColumn, 58, 150, 20},
                           font);
  FXLabel1 = AddFxLabel(this, QStringLiteral("FXLabel1"), design.prompt, {kRightColumn, 82, 262, 56}, font);
  FXLabel1->setWordWrap(true);
  FXLabel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setGeometry(kRightColumn, 144, 262, 24);
  Text1->setFont(forms::Font(QStringLiteral("Arial"), 9.75));
  Text1->setAccessibleName(QStringLiteral("Description"));

  const struct {
    int index;
    QString caption;
    int left, width;
  } buttons[] = {
      {0, QStringLiteral("&Preview"), 8, 78},
      {1, design.stepCaption, 92, 78},
      {2, QStringLiteral("&Cancel"), 176, 78},
      {3, QStringLiteral("Copy &description to all and exit"), 260, 206},
  };
  for (const auto& b : buttons)
    SSCommand1.Add(b.index, forms::AddButton(this, {}, b.caption, {b.left, 184, b.width, 28}, font));
  // This and the lines below look buttons up by index, so they must follow the loop that adds
  // them.
  SetCancelButton(SSCommand1(2));
  // The form is the filter's parent and deletes it.
  Text1->installEventFilter(new EnterPresses(this, SSCommand1(1)));

  preview_ = new previews::PicturePreview(FXImage1, design.box, this);
  // The two closing flags ask for a preview both when the user sets the box and when it is already
  // set at load.
  autoPreview_ = new AutoPreviewSwitch(Check1, SSCommand1(0),
                                       {design.memory, kLightGreyText, kGreyText, kDarkBlueText, true, true},
                                       [this] { PreviewEditedSlide(); });
  SSCommand1.OnClick(this, [this](int index) {
    switch (index) {
      case 0: PreviewEditedSlide(); break;
      case 1: Step(); break;
      case 2: Close(); break;
      default: CopyToAllAndExit(); break;
    }
  });
}

DescriptionForm::~DescriptionForm() = default;

void DescriptionForm::Load() {
  // The preview of a remembered "Auto preview" runs once the window is up, so that it does not
  // hold the window back while a large picture loads.
  if (autoPreview_->Load()) QTimer::singleShot(0, this, [this] { PreviewEditedSlide(); });
}

void DescriptionForm::Activate() {
  Text1->setFocus();
  FXImage1->Refresh();
}

// With text in the box, Esc is accepted and goes no further. With an empty box it reaches the base
// form like other keys.
void DescriptionForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !Text1->text().isEmpty()) {
    event->accept();
    return;
  }
  Form::keyPressEvent(event);
}

// The number is kept even if it is no slide; the path is then blank.
void DescriptionForm::EditSlide(int n) {
  slide_ = n;
  const showdata::SlideList& list = showdata::CurrentSlideList();
  ShowPath(FXLabel2, IsSlide(list, n) ? list[n].PicturePath : QString());
}

void DescriptionForm::PreviewEditedSlide() {
  const showdata::SlideList& list = showdata::CurrentSlideList();
  if (IsSlide(list, slide_)) preview_->Show(list[slide_].PicturePath);
}

// An empty box is stored as well and clears the slide's description.
void DescriptionForm::StoreDescription() {
  showdata::SlideList& list = showdata::CurrentSlideList();
  if (IsSlide(list, slide_)) list[slide_].Description = Text1->text();
}

// Writes to the edited slide too, so no StoreDescription is needed first. An empty box clears
// every description.
void DescriptionForm::CopyToAllAndExit() {
  showdata::SlideList& list = showdata::CurrentSlideList();
  for (int n = 1; n <= list.SlideCount; ++n) list[n].Description = Text1->text();
  Close();
}

void DescriptionForm::Close() {
  // Marked on Cancel too, since StoreDescription may already have changed slides during earlier
  // steps.
  Changes.Mark(SlideColumn::Description);
  Unload();
}

}  // namespace vp::dialogs
