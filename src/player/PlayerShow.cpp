#include "PlayerShow.h"

#include <utility>

#include "Discovery.h"
#include "core/Settings.h"
#include "showdata/CustomShowFile.h"
#include "showdata/RandomShow.h"
#include "showdata/SlideList.h"

namespace vp::player {
namespace {

const showdata::Slide* SlideAt(int index) {
  const showdata::SlideList& list = showdata::CurrentSlideList();
  // Slots are 1-based, so the vector needs SlideCount + 1 entries; checking its size too guards
  // against a count larger than the storage.
  if (index < 1 || index > list.SlideCount || index >= int(list.Slides.size())) return nullptr;
  return &list[index];
}

}  // namespace

bool PlayerShow::Load(NoPictures whenNone) {
  random_ = core::CurrentSettings().RandomFlag == 1;
  toldNoPictures_ = false;
  pictures_.Clear();
  audio_.clear();
  if (random_) {
    showdata::LoadRandomShow();
    DiscoverFiles(whenNone);
    toldNoPictures_ = PictureList().Count() < 1;
    // The lists belong to this run: nothing of them stays behind in the process.
    pictures_ = std::exchange(PictureList(), PathList());
    const PathList audio = std::exchange(player::AudioList(), PathList());
    for (const QString& path : audio.Paths()) audio_ << path;
    return loaded_ = true;
  }
  return loaded_ = showdata::LoadCustomShow() == 0;
}

int PlayerShow::PictureCount() const {
  // After a failed load the shared list may still hold slides, so its count is not used.
  if (!loaded_) return 0;
  return random_ ? pictures_.Count() : showdata::CurrentSlideList().SlideCount;
}

QString PlayerShow::PicturePath(int index) const {
  if (random_) return index >= 1 && index <= pictures_.Count() ? pictures_[index] : QString();
  const showdata::Slide* s = SlideAt(index);
  return s ? s->PicturePath : QString();
}

int PlayerShow::DisplayTime(int index) const {
  // One delay serves the whole random show, so the index is not checked here.
  if (random_) return showdata::CurrentRandomShow().PictureDelay;
  const showdata::Slide* s = SlideAt(index);
  return s ? s->Delay : 0;
}

QString PlayerShow::Description(int index) const {
  // A random show skips the lookup, so slides left in the shared list cannot leak into it.
  const showdata::Slide* s = random_ ? nullptr : SlideAt(index);
  return s ? s->Description : QString();
}

int PlayerShow::Effect(int index) const {
  const showdata::Slide* s = random_ ? nullptr : SlideAt(index);
  return s ? s->Effect : 0;
}

int PlayerShow::Speed(int index) const {
  const showdata::Slide* s = random_ ? nullptr : SlideAt(index);
  return s ? s->Speed : 0;
}

QString PlayerShow::AudioPath(int index) const {
  const showdata::Slide* s = random_ ? nullptr : SlideAt(index);
  return s ? s->AudioPath : QString();
}

int PlayerShow::AudioLoop(int index) const {
  const showdata::Slide* s = random_ ? nullptr : SlideAt(index);
  return s ? s->AudioLoop : 0;
}

int PlayerShow::LoopAudio() const { return random_ ? showdata::CurrentRandomShow().LoopAudio : 0; }

}  // namespace vp::player
