#include "ScreenMetrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vp::platform {
namespace {

int PixelSize(bool horizontal) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  QScreen* screen = app ? QGuiApplication::primaryScreen() : nullptr;
  const double dpi = screen ? (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
  const long size = std::lround(1440.0 / (dpi > 0 ? dpi : 96.0));
  return size > 0 ? int(size) : 15;
}

}  // namespace

int PixelSizeX() { return PixelSize(true); }
int PixelSizeY() { return PixelSize(false); }
int TwipsToPixelsX(double twips) { return int(std::lround(twips / PixelSizeX())); }
int TwipsToPixelsY(double twips) { return int(std::lround(twips / PixelSizeY())); }

int DisplayDepth() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  QScreen* screen = app ? QGuiApplication::primaryScreen() : nullptr;
  return screen ? screen->depth() : 24;
}

}  // namespace vp::platform
