#pragma once
#include <QByteArray>
#include <QByteArrayView>

namespace vp::controls::image {

// True when `data` starts with a bitmap information header of its own (a DIB as the clipboard
// holds it, without the 14-byte file header of a BMP file).
bool LooksLikeHeaderlessDib(QByteArrayView data);

// The same bitmap as a BMP file: the file header it lacks, put in front. Empty when the header
// sizes do not fit the data.
QByteArray WrapHeaderlessDib(QByteArrayView data);

}  // namespace vp::controls::image
