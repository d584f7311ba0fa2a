#pragma once
#include <QThreadPool>

namespace vp::controls::image {

// The threads that decode and draw pictures for the image controls, beside whatever else
// uses Qt's global pool. Work waits here while every thread is busy.
QThreadPool& DecodePool();

}  // namespace vp::controls::image
