#pragma once
#include <QString>
#include <QStringList>

#include "showdata/SlideList.h"

namespace vp::dialogs {

// The slides one run of the add dialog created: First .. Last (Last 0 when none).
struct AddedRange {
  int First = 0;
  int Last = 0;
  bool Any() const { return First > 0 && Last > 0; }
  int Count() const { return Any() ? Last - First + 1 : 0; }
};

// A new slide for a picture: no effect, the speed given (the catalogue's speed of effect 0), no
// audio.
showdata::Slide PictureSlide(const QString& path, const QString& description, int delay, int speed);

// How many of `wanted` new slides still fit into the show (slide numbers are 16-bit).
int SlidesThatFit(const showdata::SlideList& list, int wanted);

// One slide per path, with `delay` and `speed`: appended after the last slide when `before` is
// 0, otherwise inserted before slide `before`, whose slides move up with all their fields. Paths
// beyond what the show can hold are left out. Returns the slides created.
AddedRange AddPictureSlides(showdata::SlideList& list, const QStringList& paths, int before, int delay, int speed);

// Slides `a` and `b` exchange all seven fields.
void SwapSlides(showdata::SlideList& list, int a, int b);

// Whether `n` names a slide of the show.
inline bool IsSlide(const showdata::SlideList& list, int n) { return n >= 1 && n <= list.SlideCount; }

}  // namespace vp::dialogs
