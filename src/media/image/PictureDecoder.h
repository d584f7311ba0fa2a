#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>

#include "DecodeResult.h"
#include "PictureFormat.h"
#include "media/FxPicture.h"

namespace vp::controls::image {

struct DecodeRequest {
  // A picture larger than this is decoded (JPEG: by libjpeg's DCT scaling) or shrunk to the
  // largest size that fits inside it, keeping its shape; empty keeps the natural size.
  QSize fitSize;
  // Resolution at which a metafile's natural size is measured.
  double dotsPerInch = 96;
  const CancelFlag* cancel = nullptr;
};

struct Decoded {
  FxPicture picture;  // natural size as stored; the pixels may be smaller (see fitSize)
  int status = LoadReadError;
  PictureFormat format = PictureFormat::Unknown;
};

// Loads a picture file of any supported format, told by its content. Safe to call from any
// thread. Status 0 or one of -1, -2, -6, -7, -8.
Decoded DecodePictureFile(const QString& path, const DecodeRequest& request = {});

// For tests: called on the decoding thread with the path before the file is looked at, so that a
// test can hold a load there as a slow disk would. Empty removes it.
void SetBeforeFileDecode(std::function<void(const QString& path)> hook);

// The same for a file's bytes already in memory.
Decoded DecodePictureData(const QByteArray& data, const DecodeRequest& request = {});

// The largest size of `natural`'s shape inside `fit` (never larger than `natural`).
QSize FitInside(QSize natural, QSize fit);

}  // namespace vp::controls::image
