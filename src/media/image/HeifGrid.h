#pragma once
#include <QByteArrayView>
#include <QSize>

namespace vp::controls::image {

// The size a HEIF file's primary picture declares for its grid of tiles, read from the file's
// boxes (pitm, iinf, iloc, idat); empty when the primary picture is no grid or the boxes cannot
// be read. libheif puts the tiles together at this size, whatever the picture's "ispe" says.
QSize HeifGridSize(QByteArrayView file);

}  // namespace vp::controls::image
