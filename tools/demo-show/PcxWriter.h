#pragma once
#include <QByteArray>
#include <QImage>

namespace vp::demo {

// A 24-bit PCX file (version 5, three colour planes per line, run-length coded).
QByteArray WritePcx(const QImage& image);

}  // namespace vp::demo
