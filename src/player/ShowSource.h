#pragma once
#include <QString>

namespace vp::player {

// What the scheduler needs to know of the show being played: the picture list (1-based) and
// the display time of each picture.
class ShowSource {
 public:
  virtual ~ShowSource() = default;
  virtual bool IsRandomShow() const = 0;
  virtual int PictureCount() const = 0;
  virtual QString PicturePath(int index) const = 0;
  // Seconds the picture stays up (before presentation mode's own rule).
  virtual int DisplayTime(int index) const = 0;
};

}  // namespace vp::player
