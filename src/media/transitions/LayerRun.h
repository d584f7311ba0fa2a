#pragma once
#include <QImage>
#include <QRegion>
#include <cstdint>
#include <vector>

#include "EffectTable.h"
#include "PixelOps.h"
#include "StepRun.h"

namespace vp::controls::transitions {

// A picture placed on the frame with nearest-pixel maps: row i of `dst` shows source row
// rows[i], column j source column cols[j] (or colStart + j when `cols` is empty, a straight copy).
struct Layer {
  const QImage* image = nullptr;  // nullptr paints black
  QRect dst;                      // on the frame; may reach outside it
  std::vector<int> rows;
  std::vector<int> cols;
  int colStart = 0;
  std::vector<uint16_t> shade;    // brightness (256 = as is) per row of dst, or per column
  bool shadeRows = true;
};

// Where a motion family puts the pictures at progress p, bottom layer first, over `Base`.
struct Motion {
  const EffectLook& look;
  const QImage& from;
  const QImage& to;
  const QImage* Base() const;  // what shows where no layer is; nullptr is black
  void LayOut(double p, std::vector<Layer>& layers) const;
};

// Motions redraw, in each frame, all but what shows a picture at its own place as it did in the
// frame before (the base where no layer was or is, the part of a blind already unrolled): the
// base where no layer is, and where layers overlap the last of them.
class LayerRun : public StepRun {
 public:
  // The most layers a motion lays out at once.
  static constexpr int kMostLayers = 4;
  // The columns [x0, x1) of a frame row that one layer paints (or, with no layer, the base).
  struct Cover { int x0, x1; const Layer* layer; };
  // Where a frame shows `image` (nullptr: black) at the picture's own place.
  struct InPlace {
    const QImage* image;
    QRegion where;
  };

  LayerRun(const EffectLook& look, const QImage& from, const QImage& to, int steps);

 protected:
  QRegion Advance(int done, int target, QImage& frame) override;

 private:
  void Paint(const QRect& dirty, QImage& frame);
  // Rows [first, end) of the columns [left, right): bands of one frame may run at once.
  void PaintRows(int left, int right, int first, int end, QImage& frame, Store store) const;
  // Columns [x0, x1) of frame row y where no layer is, written from `to` on.
  void PaintBase(uint32_t* to, int y, int x0, int x1, Store store) const;
  void UseNarrowCopies(Layer& layer) const;
  // What the layers laid out now, and the base, show in place.
  std::vector<InPlace> ShownInPlace() const;

  EffectLook look_;
  // Copies of the pictures at 1/2, 1/4, ... of their width, for layers that shrink a picture
  // across: reading every source column of a picture shown at a fraction of its width would
  // cost a whole picture's worth of memory traffic per frame.
  std::vector<QImage> narrowFrom_, narrowTo_;
  // A side that is all black (a first picture's or a dissolve's) is drawn as black, with no copies.
  bool fromBlack_ = false, toBlack_ = false;
  std::vector<Layer> layers_;
  std::vector<InPlace> shownBefore_;  // in the frame drawn last
};

}  // namespace vp::controls::transitions
