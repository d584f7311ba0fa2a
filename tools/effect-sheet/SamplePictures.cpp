/*
 * Paints two pictures with QPainter in layers from back to front, so later shapes hide what lies
 * under them. Positions are mostly fractions of width and height, which keeps the composition at
 * other sizes. Ridge supplies outlines that FillBelowRidge turns into hills, and AddGrain finishes
 * a picture once its painter has ended. The random generators have fixed seeds, so the same build
 * repeats the same picture for the same size.
 */
#include "SamplePictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace vp::tools {
namespace {

// A ridge line: smooth random heights summed over several octaves, as fractions of the height.
std::vector<double> Ridge(int width, double base, double roughness, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> value(-1, 1);
  // One value more than the width, because FillBelowRidge also reads x == width. Larger values lie
  // lower in the picture.
  std::vector<double> heights(size_t(width) + 1, base);
  double amplitude = roughness;
  // Each pass halves the knot spacing and the amplitude: width 480 gives periods 160, 80, 40, 20,
  // 10, 5 and 2. The amplitudes sum to less than twice the roughness, so base 0.45 with roughness
  // 0.09 stays between 0.27 and 0.63.
  for (int period = std::max(width / 3, 2); period >= 2; period /= 2, amplitude *= 0.5) {
    // At x == width the index is width / period and its right neighbour is read too, hence two
    // extra knots: 480 / 160 uses knots 0 to 4.
    std::vector<double> knots(size_t(width / period) + 2);
    for (auto& k : knots) k = value(rng);
    for (int x = 0; x <= width; ++x) {
      const double at = double(x) / period, f = at - std::floor(at);
      // This blend has zero slope at both knots, so the outline has no corners there; f = 0.25
      // gives 0.15625.
      const double smooth = f * f * (3 - 2 * f);
      const size_t i = size_t(at);
      heights[size_t(x)] += amplitude * (knots[i] * (1 - smooth) + knots[i + 1] * smooth);
    }
  }
  return heights;
}

void FillBelowRidge(QPainter& painter, QSize size, const std::vector<double>& ridge, const QBrush& brush) {
  QPainterPath path(QPointF(0, size.height()));
  for (int x = 0; x <= size.width(); ++x) path.lineTo(x, ridge[size_t(x)] * size.height());
  path.lineTo(size.width(), size.height());
  path.closeSubpath();
  painter.fillPath(path, brush);
}

// Film grain: a little noise on every pixel.
void AddGrain(QImage& image, int strength, uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> noise(-strength, strength);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // One value for all three channels makes the grain grey rather than coloured.
      const int n = noise(rng);
      auto add = [n](int c) { return std::clamp(c + n, 0, 255); };
      row[x] = qRgb(add(qRed(row[x])), add(qGreen(row[x])), add(qBlue(row[x])));
    }
  }
}

// AddGrain relies on this canvas: it casts rows to 32-bit pixels and writes them back with full
// alpha, which fits a premultiplied image only while it is opaque.
QImage Canvas(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  return image;
}

}  // namespace

QImage SunsetPicture(QSize size) {
  QImage image = Canvas(size);
  const double w = size.width(), h = size.height();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, h * 0.62);
  sky.setColorAt(0, QColor(22, 34, 92));
  sky.setColorAt(0.55, QColor(190, 90, 120));
  sky.setColorAt(1, QColor(255, 176, 80));
  painter.fillRect(QRectF(0, 0, w, h), sky);

  const QPointF sun(w * 0.68, h * 0.34);
  QRadialGradient glow(sun, h * 0.45);
  glow.setColorAt(0, QColor(255, 240, 190, 230));
  glow.setColorAt(0.12, QColor(255, 210, 120, 200));
  glow.setColorAt(1, QColor(255, 160, 80, 0));
  painter.fillRect(QRectF(0, 0, w, h), glow);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 246, 214));
  painter.drawEllipse(sun, h * 0.06, h * 0.06);

  // The hills are filled down to the bottom edge; the lake painted next covers them from 0.66 of
  // the height.
  FillBelowRidge(painter, size, Ridge(size.width(), 0.45, 0.09, 3), QColor(92, 70, 120));
  FillBelowRidge(painter, size, Ridge(size.width(), 0.55, 0.06, 5), QColor(52, 58, 76));

  QLinearGradient lake(0, h * 0.66, 0, h);
  lake.setColorAt(0, QColor(240, 150, 90));
  lake.setColorAt(1, QColor(30, 40, 90));
  painter.fillRect(QRectF(0, h * 0.66, w, h * 0.34), lake);
  painter.setPen(QPen(QColor(255, 220, 160, 150), std::max(1.0, h / 300)));
  std::mt19937 rng(9);
  std::uniform_real_distribution<double> any(0, 1);
  for (int i = 0; i < 60; ++i) {  // the sun's glitter on the ripples
    // y runs from 0.68 h to 0.98 h and the spread grows with it from 0.012 h to 0.192 h, so the
    // glitter widens towards the viewer.
    const double y = h * (0.68 + 0.3 * any(rng)), spread = (y - h * 0.66) * 0.6, x = sun.x() + spread * (any(rng) - 0.5);
    painter.drawLine(QPointF(x - w * 0.02, y), QPointF(x + w * 0.02, y));
  }
  FillBelowRidge(painter, size, Ridge(size.width(), 0.9, 0.05, 8), QColor(20, 30, 22));
  // The painter must let go of the image before AddGrain writes to its rows directly.
  painter.end();
  AddGrain(image, 10, 17);
  return image;
}

QImage NightCityPicture(QSize size) {
  QImage image = Canvas(size);
  const double w = size.width(), h = size.height();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, w * 0.3, h);
  sky.setColorAt(0, QColor(10, 70, 80));
  sky.setColorAt(0.6, QColor(60, 20, 90));
  sky.setColorAt(1, QColor(130, 40, 60));
  painter.fillRect(QRectF(0, 0, w, h), sky);

  // Lights, towers and windows share this generator, so one extra draw changes everything painted
  // after it.
  std::mt19937 rng(21);
  std::uniform_real_distribution<double> any(0, 1);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < 40; ++i) {  // out-of-focus lights
    const QPointF at(w * any(rng), h * any(rng) * 0.7);
    const double r = h * (0.03 + 0.08 * any(rng));
    const QColor tint = QColor::fromHsvF(float(any(rng)), 0.6f, 1.0f, 0.35f);
    QRadialGradient light(at, r);
    light.setColorAt(0, tint);
    // The tint stays flat out to 0.8 of the radius and then fades, which gives a disc with a soft
    // rim instead of a glow.
    light.setColorAt(0.8, tint);
    light.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setBrush(light);
    painter.drawEllipse(at, r, r);
  }

  // Each step moves x by 0.045 to 0.115 of the width, so the loop ends after 9 to 23 towers; the
  // last may be cut off at the right edge.
  double x = 0;
  while (x < w) {  // a skyline of towers with lit windows
    const double width = w * (0.04 + 0.07 * any(rng)), top = h * (0.3 + 0.45 * any(rng));
    QLinearGradient wall(x, 0, x + width, 0);
    wall.setColorAt(0, QColor(16, 18, 34));
    wall.setColorAt(1, QColor(40, 36, 60));
    painter.fillRect(QRectF(x, top, width, h - top), wall);
    // Below a width of 320 the cell stays at 2 pixels, so windows do not vanish; at 480 it is 3.
    const double cell = std::max(2.0, w / 160);
    for (double wy = top + cell; wy < h - cell; wy += cell * 2) {
      for (double wx = x + cell * 0.6; wx < x + width - cell; wx += cell * 1.6) {
        if (any(rng) < 0.45) painter.fillRect(QRectF(wx, wy, cell * 0.8, cell), QColor(255, 214, 120, 220));
      }
    }
    x += width + w * 0.005;
  }
  QLinearGradient street(0, h * 0.88, 0, h);
  street.setColorAt(0, QColor(70, 40, 40));
  street.setColorAt(1, QColor(200, 120, 60));
  painter.fillRect(QRectF(0, h * 0.88, w, h * 0.12), street);
  painter.end();
  AddGrain(image, 8, 23);
  return image;
}

}  // namespace vp::tools
