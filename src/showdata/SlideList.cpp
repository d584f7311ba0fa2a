/*
 * Keeps the process's one custom show and grows or empties it, always leaving one slot more than
 * there are slides.
 */
#include "SlideList.h"

namespace vp::showdata {
namespace {
SlideList gSlides;
}  // namespace

SlideList& CurrentSlideList() { return gSlides; }

void SlideList::EnsureSlots(int count) {
  const std::size_t needed = static_cast<std::size_t>(count < 0 ? 0 : count) + 1;
  if (Slides.size() < needed) Slides.resize(needed);
}

void SlideList::Clear() {
  SlideCount = 0;
  Slides.assign(1, Slide());
}

bool GrowSlideList() { return GrowSlideList(gSlides); }

bool GrowSlideList(SlideList& list) {
  if (list.SlideCount >= SlideList::MaxSlides) return false;
  ++list.SlideCount;
  list.EnsureSlots(list.SlideCount);
  // EnsureSlots never shrinks, so this slot may already exist with old contents; the assignment
  // makes the new slide empty.
  list[list.SlideCount] = Slide();
  return true;
}

}  // namespace vp::showdata
