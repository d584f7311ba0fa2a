/*
 * Lets the user pick one listed show file and deletes it once a Yes/No question has been answered
 * with Yes. Load fills the list and greys Ok until a file is clicked; both buttons then lead to
 * Command, which closes the dialog whatever the answer was. Remove does the deletion and keeps the
 * name in deleted_, which stays empty when nothing was asked for.
 */
#include "frmremove.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "ButtonState.h"
#include "ShowFiles.h"
#include "controls/browse/FileListBox.h"
#include "core/Settings.h"
#include "forms/Controls.h"
#include "forms/HubFlags.h"
#include "forms/Style.h"
#include "platform/MessageBox.h"

namespace vp::dialogs {

frmremove::frmremove(QWidget* parent) : Form(parent, QStringLiteral("frmremove"), forms::FormKind::Dialog) {
  setWindowTitle(QStringLiteral("Delete Vuemont"));
  SetOuterSize(205 + forms::kFrameWidth, 205 + forms::kFrameHeight);
  const QFont plain = forms::Font(QStringLiteral("Arial"), 8.25);
  Label1 = forms::AddLabel(this, QStringLiteral("Label1"), {}, {6, 6, 195, 17}, plain);
  Label1->setAlignment(Qt::AlignCenter);
  File1 = new controls::FileListBox(this);
  File1->setObjectName(QStringLiteral("File1"));
  File1->setGeometry(6, 26, 193, 144);
  File1->setFont(plain);
  SSCommand1.Add(0, forms::AddButton(this, {}, QStringLiteral("&Ok"), {6, 177, 88, 25}, forms::FormFont()));
  SSCommand1.Add(1, forms::AddButton(this, {}, QStringLiteral("&Cancel"), {111, 177, 88, 25}, forms::FormFont()));
  SetCancelButton(SSCommand1(1));
  SSCommand1.OnClick(this, [this](int i) { Command(i); });
  connect(File1, &controls::FileListBox::Click, this, [this] { SetButtonState(SSCommand1(0), true); });
}

void frmremove::Load() {
  ListShowFiles(File1);
  ShowListPattern(Label1, *File1);
  SetButtonState(SSCommand1(0), false);
}

void frmremove::Command(int index) {
  // The question comes up for Ok only: for Cancel the index test fails first and the message box
  // is not evaluated.
  if (index == 0 && platform::MessageBox(QStringLiteral("Are you sure?"), QStringLiteral("Delete Vuemont"),
                                         platform::MsgIcon::Critical, platform::MsgButtons::YesNo,
                                         2) == platform::MsgYes)
    Remove();
  Unload();
}

void frmremove::Remove() {
  const QString name = File1->FileName();
  if (name.isEmpty()) return;
  QFile::remove(ListedFilePath(*File1, name));  // a file that will not go is not reported
  // Set whether or not the file went, so a name here tells which deletion was confirmed.
  deleted_ = name;
  core::Settings& s = core::CurrentSettings();
  // Compared without regard to case, so deleting "Holiday" also counts as deleting an active show
  // stored as "HOLIDAY".
  if (name.compare(s.ActiveShowName, Qt::CaseInsensitive) == 0) {
    s.ActiveShowName = QStringLiteral("EMPTY");
    forms::Hub().SavedShowName = QStringLiteral("EMPTY");
  }
}

}  // namespace vp::dialogs
