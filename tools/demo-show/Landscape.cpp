/*
 * Paints back to front onto one image: sky, sun, two hill ridges, lake, ripples and optional
 * trees, each covering part of what came before. One generator seeded from the scene feeds the
 * helpers in turn, so adding or moving a random draw changes what is drawn after it. Positions and
 * sizes are mostly shares of the picture, and the grain comes last, on the finished pixels.
 */
#include "Landscape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <random>

namespace vp::demo {
namespace {

// A ridge line: a sum of a few sines with random phases plus fine noise.
QPainterPath Ridge(std::mt19937& rng, QSizeF size, double base, double height, double roughness) {
  std::uniform_real_distribution<double> phase(0, 2 * M_PI), noise(-1, 1);
  const double p1 = phase(rng), p2 = phase(rng), p3 = phase(rng);
  QPainterPath path(QPointF(0, size.height()));
  const int steps = 240;
  for (int i = 0; i <= steps; ++i) {
    const double x = size.width() * i / steps;
    const double t = double(i) / steps;
    // The weights add up to 1, so the line stays within height plus roughness of base. y grows
    // downwards, hence the minus signs.
    const double y = base - height * (0.55 * std::sin(t * 3.1 + p1) + 0.3 * std::sin(t * 7.3 + p2) +
                                      0.15 * std::sin(t * 17.9 + p3)) -
                     roughness * noise(rng);
    path.lineTo(x, y);
  }
  // Down to the bottom corner and back, so the fill covers everything below the ridge.
  path.lineTo(size.width(), size.height());
  path.closeSubpath();
  return path;
}

void PaintTrees(QPainter& p, std::mt19937& rng, QSizeF size, double groundY, QColor colour) {
  std::uniform_real_distribution<double> where(0, 1);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  for (int i = 0; i < 40; ++i) {
    const double x = where(rng) * size.width();
    const double h = size.height() * (0.04 + 0.06 * where(rng));
    const double w = h * 0.35;
    const double y = groundY + size.height() * 0.02 * where(rng);
    QPolygonF tree;
    tree << QPointF(x, y - h) << QPointF(x - w / 2, y) << QPointF(x + w / 2, y);
    p.drawPolygon(tree);
  }
}

void AddGrain(QImage& img, std::mt19937& rng) {
  std::normal_distribution<double> grain(0, 3.0);
  for (int y = 0; y < img.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      // One offset for all three channels changes the brightness and hardly the tint; the clamp
      // keeps 254 + 3 at 255 instead of wrapping to 1.
      const int d = int(std::lround(grain(rng)));
      const QRgb c = line[x];
      line[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                     std::clamp(qBlue(c) + d, 0, 255));
    }
  }
}

}  // namespace

QImage PaintLandscape(const Scene& scene, QSize size) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(scene.skyHorizon);  // a ridge may dip below the sky's edge: nothing there is unset
  std::mt19937 rng(scene.seed);
  const QSizeF s = size;
  const double horizon = s.height() * 0.62;
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, horizon);
  sky.setColorAt(0, QColor(scene.skyTop));
  sky.setColorAt(1, QColor(scene.skyHorizon));
  p.fillRect(QRectF(0, 0, s.width(), horizon + 2), sky);

  const QPointF sun(s.width() * scene.sunX, s.height() * scene.sunY);
  const double r = std::min(s.width(), s.height()) * 0.06;
  QRadialGradient glow(sun, r * 6);
  QColor halo(scene.sun);
  halo.setAlpha(150);
  glow.setColorAt(0, halo);
  // The rim is fully transparent and the gradient continues that beyond its radius, so filling the
  // whole sky leaves no visible edge.
  halo.setAlpha(0);
  glow.setColorAt(1, halo);
  p.fillRect(QRectF(0, 0, s.width(), horizon), glow);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(scene.sun));
  p.drawEllipse(sun, r, r);

  p.setBrush(QColor(scene.farHills));
  p.drawPath(Ridge(rng, s, horizon - s.height() * 0.08, s.height() * 0.10, s.height() * 0.004));
  p.setBrush(QColor(scene.nearHills));
  p.drawPath(Ridge(rng, s, horizon, s.height() * 0.06, s.height() * 0.003));

  // The lake mirrors the sky and the sun, darker and broken by ripples.
  const QRectF lake(0, horizon + s.height() * 0.03, s.width(), s.height() - horizon);
  QLinearGradient water(0, lake.top(), 0, lake.bottom());
  water.setColorAt(0, QColor(scene.skyHorizon).darker(115));
  water.setColorAt(1, QColor(scene.water));
  // At height 600 the lake runs from 390 to 618, past the lower edge, where the painter clips it.
  // It hides the foot of both hill fills.
  p.fillRect(lake, water);
  std::uniform_real_distribution<double> u(0, 1);
  QColor ripple(scene.sun);
  for (int i = 0; i < 90; ++i) {
    // The power crowds the ripples towards the far shore: a draw of 0.5 lands a third of the way
    // down.
    const double y = lake.top() + lake.height() * std::pow(u(rng), 1.6);
    // The band reaches this far to each side of the sun, from 1.5 sun radii at the far shore to
    // 5.5 at the near end.
    const double spread = r * (1.5 + 4 * (y - lake.top()) / lake.height());
    const double x = sun.x() + (u(rng) - 0.5) * spread * 2;
    ripple.setAlpha(int(60 + 120 * u(rng)));
    p.setPen(QPen(ripple, std::max(1.0, s.height() / 400)));
    p.drawLine(QPointF(x - spread * 0.3 * u(rng), y), QPointF(x + spread * 0.3 * u(rng), y));
  }
  if (scene.trees) PaintTrees(p, rng, s, lake.top(), QColor(scene.nearHills).darker(140));
  // The painter must let go of the image before its pixels are written directly.
  p.end();
  AddGrain(img, rng);
  return img;
}

}  // namespace vp::demo
