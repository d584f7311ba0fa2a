#pragma once
#include <QImage>
#include <QSize>
#include <cstdint>

namespace vp::bench {

// A picture with gradients and noise, so that nothing about it is cheaper than a photo.
QImage NoisyPicture(QSize size, uint32_t seed, QImage::Format format = QImage::Format_RGB32);

}  // namespace vp::bench
