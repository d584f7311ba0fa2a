#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QRectF>
#include <memory>

#include "DecodeResult.h"
#include "WmfRecords.h"
#include "media/FxPicture.h"

namespace vp::controls::image {

// True when `data` starts like a Windows metafile (with or without the placeable header).
bool LooksLikeMetafile(QByteArrayView data);

// A Windows metafile kept as its records and played afresh at the size it is shown.
class Metafile : public ScalablePicture {
 public:
  struct Opened {
    std::shared_ptr<const Metafile> metafile;
    int status = LoadReadError;
  };
  // Checks that every record lies within the data and measures the picture at `dotsPerInch`.
  // Status 0, -6 for a broken file, -7 for one too large, -8 when cancelled.
  static Opened Open(QByteArray data, double dotsPerInch, const CancelFlag* cancel = nullptr);

  QSize NaturalSize() const override { return natural_; }
  // On white, as metafiles are drawn on paper.
  QImage Render(QSize size, const CancelFlag* cancel = nullptr) const override;

 private:
  Metafile(QByteArray data, wmf::Layout layout, QRectF frame, QSize natural)
      : data_(std::move(data)), layout_(std::move(layout)), frame_(frame), natural_(natural) {}

  QByteArray data_;
  wmf::Layout layout_;
  QRectF frame_;  // the logical rectangle the picture fills
  QSize natural_;
};

}  // namespace vp::controls::image
