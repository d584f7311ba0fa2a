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

}  // namespace vp::controls::image
