// Any bytes as the effect selection: entry 51 stays off, "no effect enabled" says what the
// entries say, and a selection read saves and reads back the same.
#include <cstdint>
#include <cstdlib>

#include "ShowFileFuzz.h"
#include "showdata/EffectSelection.h"

namespace {

bool NoneEnabled(const vp::showdata::EffectSelection& s) {
  for (int e = 1; e <= vp::showdata::EffectCount; ++e)
    if (s.Enabled(e)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vp::showdata;
  vp::fuzz::PlaceShowFile(kEffectSelectionFileName, data, size);
  LoadEffectSelection();
  const EffectSelection read = CurrentEffectSelection();
  if (read.Entries[BlankEffectRow] != 0 || read.NoEffectEnabled != NoneEnabled(read)) std::abort();
  if (WriteEffectSelection(read.Entries) != 0 || vp::fuzz::MessagesShown() != 0) std::abort();
  LoadEffectSelection();
  if (CurrentEffectSelection().Entries != read.Entries) std::abort();
  return 0;
}
