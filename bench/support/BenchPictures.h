#pragma once
#include <QImage>
#include <QSize>
#include <cstdint>

namespace vp::bench {

// A picture with gradients and noise, so that nothing about it is cheaper than a photo.
QImage NoisyPicture(QSize size, uint32_t seed, QImage::Format format = QImage::Format_RGB32);

// Smooth fields of colour with edges and grain, so that a photo coder codes it like a photograph.
QImage PhotoLikePicture(QSize size);

}  // namespace vp::bench
