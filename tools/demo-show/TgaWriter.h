#pragma once
#include <QByteArray>
#include <QImage>

namespace vp::demo {

// A Truevision TGA file: 24-bit true colour, run-length coded, rows from the top.
QByteArray WriteTga(const QImage& image);

}  // namespace vp::demo
