#pragma once
#include <QString>
#include <cstdint>
#include <vector>

namespace vp::showdata {

// One slide of a custom show.
struct Slide {
  QString PicturePath;       // full path of the picture
  QString Description;       // caption; may be empty
  std::int16_t Delay = 0;    // seconds on the screen
  std::int16_t Effect = 0;   // row of the effect catalogue (114 = "Random Effect")
  std::int16_t Speed = 0;    // speed given to the image control (unused for 114)
  QString AudioPath;         // WAV or MID file, "Sound Off", or empty for none
  std::int16_t AudioLoop = 0;// 1 = repeat while the slide is shown
};

// The custom show in memory: slides 1 to SlideCount. Slot 0 of `Slides` is never used, and
// `Slides` always has at least SlideCount + 1 slots, so slide n is Slides[n].
struct SlideList {
  static constexpr int MaxSlides = 32767;  // slide numbers are 16-bit

  int SlideCount = 0;
  std::vector<Slide> Slides = std::vector<Slide>(1);

  Slide& operator[](int n) { return Slides[static_cast<std::size_t>(n)]; }
  const Slide& operator[](int n) const { return Slides[static_cast<std::size_t>(n)]; }

  // Makes sure there are at least `count` + 1 slots, keeping every slide.
  void EnsureSlots(int count);
  // Empties the show (SlideCount 0, only slot 0 left).
  void Clear();
};

// The process's custom show.
SlideList& CurrentSlideList();

// Adds one empty slide (texts empty, numbers 0) at the end, keeping every slide. At 32767 slides
// the list cannot grow: returns false and changes nothing. The add and insert dialogs grow the
// list this way before they fill or move its slides.
bool GrowSlideList(SlideList& list);
// The same for the process's custom show.
bool GrowSlideList();

}  // namespace vp::showdata
