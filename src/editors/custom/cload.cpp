#include "cload.h"

#include "ShowNameBox.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "forms/HubFlags.h"
#include "showdata/CustomShowFile.h"
#include "showdata/SlideList.h"

namespace vp::dialogs {
namespace {

const ShowNameLayout kLayout{
    QStringLiteral("cload"), QStringLiteral("Load Vuemont"), {204, 270},
    {6, 6, 193, 17},         {6, 24, 193, 158},              {6, 190, 193, 17},
    {6, 210, 193, 21},       {6, 237, 79, 28},               {120, 237, 79, 28},
    QStringLiteral("Load Vuemont as:")};

// What a load overwrites, put back when the file turns out unreadable: a failed load must not
// leave the editor with half of another show under that show's name.
struct LoadedState {
  showdata::SlideList Slides = showdata::CurrentSlideList();
  QString ActiveShowName = core::CurrentSettings().ActiveShowName;
  QString FileSignature = core::App().FileSignature;
  std::array<showdata::ReservedValue, showdata::ReservedHeaderCount> Reserved = showdata::ReservedHeader();

  void Restore() const {
    showdata::CurrentSlideList() = Slides;
    core::CurrentSettings().ActiveShowName = ActiveShowName;
    core::App().FileSignature = FileSignature;
    showdata::ReservedHeader() = Reserved;
  }
};

}  // namespace

cload::cload(QWidget* parent) : ShowNameDialog(parent, kLayout) {}

void cload::Ok() {
  const QString name = Text1->text();
  if (name.size() < 2) return;
  const LoadedState before;
  core::CurrentSettings().ActiveShowName = FileNameOf(name);
  if (showdata::LoadCustomShow() != 0) {
    before.Restore();
    return;
  }
  forms::Hub().SavedShowName = core::CurrentSettings().ActiveShowName;
  loaded_ = true;
  Unload();
}

}  // namespace vp::dialogs
