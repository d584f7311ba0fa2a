// Any bytes as a custom show: the reader gives 0 with a whole slide list, or an error number
// after its one message, never a fault; a show it read saves and reads back as the same slides
// (but for the double quotes the file form cannot hold).
#include <cstdint>
#include <cstdlib>

#include "ShowFileFuzz.h"
#include "core/Settings.h"
#include "showdata/CustomShowFile.h"
#include "showdata/SlideList.h"

namespace {

// The file form has no way to hold a double quote in a text: it is written as two single ones.
QString AsWritten(const QString& text) { return QString(text).replace('"', "''"); }

// `b` is `a` written and read back.
bool SameSlides(const vp::showdata::SlideList& a, const vp::showdata::SlideList& b) {
  if (a.SlideCount != b.SlideCount) return false;
  for (int n = 1; n <= a.SlideCount; ++n) {
    const vp::showdata::Slide &x = a[n], &y = b[n];
    if (AsWritten(x.PicturePath) != y.PicturePath || AsWritten(x.Description) != y.Description || x.Delay != y.Delay ||
        x.Effect != y.Effect || x.Speed != y.Speed || AsWritten(x.AudioPath) != y.AudioPath || x.AudioLoop != y.AudioLoop)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vp::showdata;
  vp::core::CurrentSettings().ActiveShowName = "FUZZ.CSS";
  vp::fuzz::PlaceShowFile("FUZZ.CSS", data, size);
  CurrentSlideList().Clear();
  const int result = LoadCustomShow();
  if ((result != 0) != (vp::fuzz::MessagesShown() == 1) || vp::fuzz::MessagesShown() > 1) std::abort();
  if (result != 0) return 0;
  const SlideList read = CurrentSlideList();
  if (SaveCustomShow() != 0) std::abort();
  CurrentSlideList().Clear();
  if (LoadCustomShow() != 0 || !SameSlides(read, CurrentSlideList())) std::abort();
  return 0;
}
