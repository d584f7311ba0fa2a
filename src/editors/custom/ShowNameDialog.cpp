/*
 * Builds the list, name box and buttons that the show-name dialogs have in common and keeps them
 * in step. Picking a file writes its name into the box, and each change of the box sets whether Ok
 * is enabled. What Ok does is left to the derived dialog, reached by the button or by a double
 * click.
 */
#include "ShowNameDialog.h"

#include <QLabel>
#include <QPushButton>

#include "ButtonState.h"
#include "ShowFiles.h"
#include "ShowNameBox.h"
#include "controls/browse/FileListBox.h"
#include "forms/Controls.h"
#include "forms/Style.h"

namespace vp::dialogs {
namespace {

QFont PlainArial() { return forms::Font(QStringLiteral("Arial"), 8.25); }

QLabel* PatternLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place) {
  QLabel* label = forms::AddLabel(parent, name, text, place, PlainArial());
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

ShowNameDialog::ShowNameDialog(QWidget* parent, const ShowNameLayout& layout)
    : Form(parent, layout.Name, forms::FormKind::Dialog) {
  setWindowTitle(layout.Caption);
  // The layout gives the client area, so the frame is added to get the outer size.
  SetOuterSize(layout.Client.width() + forms::kFrameWidth, layout.Client.height() + forms::kFrameHeight);
  Label1 = PatternLabel(this, QStringLiteral("Label1"), {}, layout.Label1);
  File1 = new controls::FileListBox(this);
  File1->setObjectName(QStringLiteral("File1"));
  File1->setGeometry(layout.File1);
  File1->setFont(PlainArial());
  Label2 = PatternLabel(this, QStringLiteral("Label2"), layout.Label2Text, layout.Label2);
  Text1 = new ShowNameBox(this);
  Text1->setGeometry(layout.Text1);
  Text1->setFont(PlainArial());
  SSCommand1 = forms::AddButton(this, QStringLiteral("SSCommand1"), QStringLiteral("&Ok"), layout.Ok, forms::FormFont());
  SSCommand2 =
      forms::AddButton(this, QStringLiteral("SSCommand2"), QStringLiteral("&Cancel"), layout.Cancel, forms::FormFont());
  SetCancelButton(SSCommand2);
  // Drops the four characters of ".css", so "beach.css" becomes "beach"; FileNameOf adds them
  // again. Setting the text also enables Ok, through textChanged.
  connect(File1, &controls::FileListBox::Click, this, [this] { Text1->setText(File1->FileName().chopped(4)); });
  // A double click (or Enter) on a file takes it at once, as Ok does.
  connect(File1, &controls::FileListBox::DblClick, this, [this] {
    // Without a file name there is nothing to take, and Ok must not run on whatever the box held
    // before.
    if (File1->FileName().isEmpty()) return;
    Text1->setText(File1->FileName().chopped(4));
    Ok();
  });
  connect(Text1, &QLineEdit::textChanged, this, &ShowNameDialog::NameChanged);
  connect(SSCommand1, &QPushButton::clicked, this, [this] { Ok(); });
  connect(SSCommand2, &QPushButton::clicked, this, [this] { Cancel(); });
}

void ShowNameDialog::Load() {
  ListShowFiles(File1);
  // Comes after ListShowFiles, because the label shows the folder and pattern that call has set.
  ShowListPattern(Label1, *File1);
  // An empty box sends no textChanged on opening, so Ok is disabled here explicitly.
  SetButtonState(SSCommand1, false);
  // A name typed at once goes into the name box.
  Text1->setFocus();
}

void ShowNameDialog::NameChanged() { SetButtonState(SSCommand1, !Text1->text().isEmpty()); }

}  // namespace vp::dialogs
