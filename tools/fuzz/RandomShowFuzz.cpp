// Any bytes as the random show's file: a read with messages and a quiet look agree on what the
// file holds, and a show read whole saves and reads back the same (but for the double quotes
// the file form cannot hold).
#include <cstdint>
#include <cstdlib>

#include "ShowFileFuzz.h"
#include "showdata/RandomShow.h"

namespace {

bool Same(const vp::showdata::RandomShowConfig& a, const vp::showdata::RandomShowConfig& b) {
  return a.LoopAudio == b.LoopAudio && a.ShowFileNames == b.ShowFileNames && a.RandomReserved == b.RandomReserved &&
         a.PictureDelay == b.PictureDelay && a.PictureSubfolders == b.PictureSubfolders &&
         a.AudioSubfolders == b.AudioSubfolders && a.PictureFolders == b.PictureFolders &&
         a.AudioFolders == b.AudioFolders;
}

// `b` is `a` written and read back: the file form has no way to hold a double quote in a
// folder's name, which is written as two single ones.
bool SameAsWritten(vp::showdata::RandomShowConfig a, const vp::showdata::RandomShowConfig& b) {
  for (QStringList* folders : {&a.PictureFolders, &a.AudioFolders})
    for (QString& folder : *folders) folder.replace('"', "''");
  return Same(a, b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vp::showdata;
  vp::fuzz::PlaceShowFile(kRandomShowFileName, data, size);
  CurrentRandomShow() = DefaultRandomShow();
  const std::optional<RandomShowConfig> peeked = PeekRandomShow(vp::fuzz::FolderPath());
  LoadRandomShow();
  if (peeked.has_value() != (vp::fuzz::MessagesShown() == 0)) std::abort();
  if (!peeked) return 0;
  if (!Same(*peeked, CurrentRandomShow())) std::abort();
  if (SaveRandomShow() != 0) std::abort();
  const RandomShowConfig read = CurrentRandomShow();
  CurrentRandomShow() = DefaultRandomShow();
  LoadRandomShow();
  if (vp::fuzz::MessagesShown() != 0 || !SameAsWritten(read, CurrentRandomShow())) std::abort();
  return 0;
}
