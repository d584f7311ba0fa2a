#pragma once
#include <QImage>
#include <QSize>

#include "Border.h"
#include "DecodeResult.h"
#include "media/FxPicture.h"

namespace vp::controls::image {

// How the picture sits in the control: 1 at its natural size from the top left corner (cut off
// where the control ends), 2 stretched to fill the space inside the border.
enum SizeModeCode { SizeNatural = 1, SizeStretch = 2 };

// The control's whole area as it is to be shown: black where the picture does not reach, the
// picture placed by `sizeMode` (scaled here, once), and the border. Premultiplied ARGB.
// `area` is in the screen's own pixels; `scale` is how many of them make one pixel of the
// window (the picture's natural size and the border's widths count in those). A metafile
// stretched to the area stops being drawn once `cancel` is set.
QImage ComposeArea(const FxPicture& picture, QSize area, int sizeMode, const BorderStyle& border, double scale = 1.0,
                   const CancelFlag* cancel = nullptr);

// A black area of `size`, premultiplied ARGB.
QImage BlackArea(QSize size);

// A black area of `size` to be read, not written: every one of the same size alive at the same
// time shares one set of pixels (which go with the last of them); a write gives the writer a
// copy of its own. For the black a clearing ends on or a first picture starts from.
QImage SharedBlackArea(QSize size);

}  // namespace vp::controls::image
