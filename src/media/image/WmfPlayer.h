#pragma once
#include <QByteArrayView>
#include <QPainter>
#include <QRectF>

#include "DecodeResult.h"
#include "WmfRecords.h"

namespace vp::controls::image::wmf {

// Plays the records of a metafile onto `painter`, the logical rectangle `frame` filling
// `target` (device pixels of the painter). Records it does not know, or whose parameters do not
// fit, are passed over; every read stays inside the record, and what one record may make the
// painter do is bounded. Stops after `budgetMs` of playing, or when `cancel` is set, so that
// no file can hold the caller up for long.
void Play(QByteArrayView data, const Layout& layout, const QRectF& frame, QPainter& painter, const QRectF& target,
          const CancelFlag* cancel = nullptr, int budgetMs = 5000);

// The logical rectangle a metafile without a placeable header draws in: its first window, or
// where it draws when it sets none. `windowFound` tells which.
QRectF FindFrame(QByteArrayView data, const Layout& layout, bool& windowFound, int& mapMode);

}  // namespace vp::controls::image::wmf
