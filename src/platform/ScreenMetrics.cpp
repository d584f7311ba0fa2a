/*
 * Answers questions about the display: pixel size in twips, colour depth, whether painting works,
 * and how large a drawing may be. The screen is read afresh on each call, with a fixed answer when
 * there is none, so the calls need no order. DisplayCanBeDrawnOn does more than read: it creates a
 * hidden window and replaces the message handler for a moment.
 */
#include "ScreenMetrics.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace vp::platform {
namespace {

int PixelSize(bool horizontal) {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  QScreen* screen = app ? QGuiApplication::primaryScreen() : nullptr;
  const double dpi = screen ? (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96.0;
  // At 96 dpi this is 15 and at 144 dpi 10. Above 2880 dpi it rounds to 0, and the next line
  // returns 15 instead, since the twips conversions divide by the result.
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

bool DisplayCanBeDrawnOn() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !QGuiApplication::primaryScreen()) return true;
  // Ask the window system for what every window paints into, on a window that is never shown;
  // its complaints about a failed drawing are the answer, not news for the user.
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QWindow probe;
  probe.setFlags(Qt::Window | Qt::FramelessWindowHint);
  probe.resize(1, 1);
  probe.create();
  QBackingStore store(&probe);
  store.resize(QSize(1, 1));
  const QRegion one(0, 0, 1, 1);
  // The paint device is asked for between beginPaint and endPaint, the span in which Qt keeps it
  // valid.
  store.beginPaint(one);
  const QPaintDevice* device = store.paintDevice();
  const bool drawable = device && device->paintEngine() != nullptr;
  store.endPaint();
  // The handler belongs to the whole process, so every path after the swap has to reach this line.
  qInstallMessageHandler(previous);
  return drawable;
}

QString UndrawableDisplayMessage(const QString& program) {
  return program + ": cannot draw on this display: it has " + QString::number(DisplayDepth()) +
         " bits per pixel, and at least 15 are needed (16 or 24 bits per pixel, for Xvfb: -screen 0 1024x768x24).";
}

}  // namespace vp::platform

namespace vp::platform {

QRect DrawingPlaceIn(QSize host) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize desktop = screen ? screen->virtualSize() : QSize(3840, 2160);
  // A 5000 x 1000 host on a 1920 x 1080 desktop gives 1920 x 1000 at (1540, 0); an empty host
  // still gives 1 x 1.
  const QSize size = host.boundedTo(desktop).expandedTo(QSize(1, 1));
  return QRect(QPoint(std::max(0, (host.width() - size.width()) / 2), std::max(0, (host.height() - size.height()) / 2)),
               size);
}

}  // namespace vp::platform
