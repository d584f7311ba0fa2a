#pragma once
#include <QByteArray>
#include <QImage>

namespace vp::demo {

// A GIF89a file of one picture: reduced to 256 colours with error diffusion, LZW-coded.
QByteArray WriteGif(const QImage& image);

}  // namespace vp::demo
