#pragma once
#include <QByteArray>

namespace vp::demo {

// A small placeable Windows metafile: a sunset sky in bands, a sun, hills, a house and a lake,
// drawn with brushes, pens, rectangles, ellipses and polygons.
QByteArray WriteDemoMetafile();

}  // namespace vp::demo
