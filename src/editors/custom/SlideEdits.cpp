/*
 * Creates, inserts and swaps slides in a show without touching any window. Slides are numbered
 * from 1, and the limit on their number is applied before the list grows.
 */
#include "SlideEdits.h"

#include <algorithm>
#include <utility>

namespace vp::dialogs {

using showdata::Slide;
using showdata::SlideList;

Slide PictureSlide(const QString& path, const QString& description, int delay, int speed) {
  Slide s;
  s.PicturePath = path;
  s.Description = description;
  s.Delay = static_cast<std::int16_t>(delay);
  s.Effect = 0;
  s.Speed = static_cast<std::int16_t>(speed);
  return s;
}

int SlidesThatFit(const SlideList& list, int wanted) {
  // With 3 places free, 5 wanted slides give 3. A negative wish counts as 0, which also keeps
  // clamp's upper bound from falling below its lower one.
  return std::clamp(SlideList::MaxSlides - list.SlideCount, 0, std::max(0, wanted));
}

// Inserting 2 pictures before slide 2 of 5 moves slides 2..5 to 4..7, fills 2 and 3 and returns
// {2, 3}. A `before` outside 1..5 appends instead.
AddedRange AddPictureSlides(SlideList& list, const QStringList& paths, int before, int delay, int speed) {
  const int n = SlidesThatFit(list, int(paths.size()));
  if (n == 0) return {};
  const int oldCount = list.SlideCount;
  const bool inserting = before >= 1 && before <= oldCount;
  const int first = inserting ? before : oldCount + 1;
  for (int i = 0; i < n; ++i) showdata::GrowSlideList(list);
  // The slides from `first` on move up by n in one pass, each keeping its seven fields together.
  if (inserting) std::move_backward(list.Slides.begin() + first, list.Slides.begin() + oldCount + 1,
                                    list.Slides.begin() + oldCount + n + 1);
  for (int i = 0; i < n; ++i) list[first + i] = PictureSlide(paths[i], QString(), delay, speed);
  return {first, first + n - 1};
}

void SwapSlides(SlideList& list, int a, int b) {
  if (!IsSlide(list, a) || !IsSlide(list, b) || a == b) return;
  std::swap(list[a], list[b]);
}

}  // namespace vp::dialogs
