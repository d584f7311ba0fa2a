/*
 * Builds a fixed-size box with a list, a tick box and one button, and fills the list from a text
 * file when the form loads. The button's handler stores the tick in the shared settings before it
 * unloads the form, so the choice outlives this window.
 */
#include "infoshow.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include "core/Settings.h"
#include "forms/Controls.h"
#include "forms/DataFiles.h"
#include "forms/Style.h"
#include "forms/TextFiles.h"
#include "platform/Events.h"

namespace vp::dialogs {

infoshow::infoshow(QWidget* parent) : Form(parent, QStringLiteral("infoshow")) {
  setWindowTitle(QStringLiteral("Vuemont Plexa 5.2 Information"));
  SetOuterSize(438, 310);
  List1 = new QListWidget(this);
  List1->setObjectName(QStringLiteral("List1"));
  List1->setGeometry(6, 6, 420, 228);
  List1->setFont(forms::Font(QStringLiteral("Arial"), 9, true));
  List1->setWordWrap(true);
  List1->setAccessibleName(QStringLiteral("Information"));
  // Only the Base colour changes on a copy of the list's palette; its other colours stay.
  QPalette white = List1->palette();
  white.setColor(QPalette::Base, Qt::white);
  List1->setPalette(white);
  Check1 = forms::AddCheck(this, "Check1", "Don't show this information again", {8, 248, 280, 22}, forms::FormFont());
  SSCommand1 = forms::AddButton(this, "SSCommand1", "&Ok", {336, 244, 90, 30}, forms::FormFont());
  connect(SSCommand1, &QPushButton::clicked, this, &infoshow::SSCommand1_Click);
  // Esc closes the box as its one button does, keeping the tick if the user set it.
  SetCancelButton(SSCommand1);
}

void infoshow::Load() {
  platform::DoEvents();
  const QString path = forms::FindProgramFile(kInfoFileName);
  const forms::TextLines text = forms::ReadTextLines(path, kLargestInfoText);
  // A failed open puts the reason in the list itself, so the box can still be read and closed.
  if (!text.Opened) {
    List1->addItem(QStringLiteral("The information file %1 could not be read: it is neither in %2 nor in %3.")
                       .arg(kInfoFileName, core::CurrentSettings().ProgramFolder, forms::ProgramDataFolder()));
    return;
  }
  List1->addItems(text.Lines);
  // The limit is in bytes: 262144 / 1024 gives the 256 KB named in the note.
  if (text.Truncated)
    List1->addItem(QStringLiteral("(%1 goes on; only its first %2 KB are shown here.)")
                       .arg(QFileInfo(path).fileName())
                       .arg(kLargestInfoText / 1024));
}

void infoshow::SSCommand1_Click() {
  // Without the tick nothing is written, so InfoBox keeps its stored value.
  if (Check1->isChecked()) {
    core::CurrentSettings().InfoBox = 1;
    core::SaveSettings();
    platform::DoEvents();
  }
  Unload();
}

}  // namespace vp::dialogs
