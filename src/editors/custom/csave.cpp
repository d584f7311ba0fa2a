/*
 * Saves the show under the name typed in the box and reports the outcome in two places: Saved() on
 * the window, and SaveAborted and SavedShowName on the hub.
 */
#include "csave.h"

#include "ShowNameBox.h"
#include "core/Settings.h"
#include "forms/HubFlags.h"
#include "showdata/CustomShowFile.h"

namespace vp::dialogs {
namespace {

const ShowNameLayout kLayout{
    QStringLiteral("csave"), QStringLiteral("Save Vuemont"), {205, 263},
    {6, 6, 195, 17},         {6, 26, 193, 158},              {6, 190, 193, 17},
    {8, 210, 193, 21},       {9, 234, 79, 25},               {123, 234, 79, 25},
    QStringLiteral("Save Vuemont as:")};

}  // namespace

csave::csave(QWidget* parent) : ShowNameDialog(parent, kLayout) {}

void csave::Ok() {
  const QString name = Text1->text();
  if (!name.isEmpty()) {
    // SaveCustomShow is given no name, so the setting comes first; SavedShowName follows once the
    // save returns 0.
    core::CurrentSettings().ActiveShowName = FileNameOf(name);
    if (showdata::SaveCustomShow() != 0) {
      forms::Hub().SaveAborted = true;
    } else {
      forms::Hub().SavedShowName = core::CurrentSettings().ActiveShowName;
      saved_ = true;
    }
  }
  Unload();
}

void csave::Cancel() {
  forms::Hub().SaveAborted = true;
  Unload();
}

}  // namespace vp::dialogs
