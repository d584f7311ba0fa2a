#pragma once
#include <QImage>
#include <QSize>

namespace vp::tools {

// Two photo-like pictures made up here (gradients, shapes and grain), different everywhere,
// so that every part of a transition shows: a landscape at sunset and a city at night.
QImage SunsetPicture(QSize size);
QImage NightCityPicture(QSize size);

}  // namespace vp::tools
