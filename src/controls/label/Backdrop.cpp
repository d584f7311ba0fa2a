/*
 * Paints a decorative night scene into a new image, layer upon layer: gradient sky, aurora
 * ribbons, blurred lights, stars, then a warm glow and darkened edges. One Dice object is handed
 * through the ribbons, lights and stars, so each layer's look depends on how many numbers the
 * earlier ones drew; an added or removed draw changes everything after it. The layers also share
 * the painter, whose composition mode GenerateBackdrop switches between them and whose pen and
 * brush carry over from one to the next.
 */
#include "Backdrop.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cstdint>

namespace vp::controls::label {

namespace {

// A small fixed random sequence, so the picture never changes between runs.
class Dice {
 public:
  // A linear congruential step that relies on unsigned 64-bit wrap-around. The top 53 bits fit a
  // double exactly, so the result can be 0 but never reaches 1.
  double Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return double(state_ >> 11) / double(1ull << 53);
  }
  double Between(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  uint64_t state_ = 0x5EED0F5A11A7ull;
};

QColor WithAlpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

const std::array<QColor, 4> kGlow = {QColor(48, 224, 192), QColor(160, 96, 255), QColor(255, 95, 168),
                                     QColor(64, 144, 255)};

void Sky(QPainter& p, QSizeF s) {
  QLinearGradient sky(0, 0, s.width(), s.height());
  sky.setColorAt(0.0, QColor(10, 15, 44));
  sky.setColorAt(0.45, QColor(27, 17, 80));
  sky.setColorAt(0.75, QColor(58, 13, 74));
  sky.setColorAt(1.0, QColor(7, 31, 51));
  p.fillRect(QRectF(QPointF(0, 0), s), sky);
}

// A curtain of aurora light: rays hang from a wavy line and fade downwards, their length and
// brightness drifting along it; a faint glow follows the line itself.
void Ribbon(QPainter& p, QSizeF s, int index, Dice& dice) {
  const double w = s.width(), h = s.height(), unit = std::min(w, h);
  // The three ribbons sit at 22, 39 and 56 percent of the height.
  const double base = h * (0.22 + 0.17 * index), amp = unit * dice.Between(0.05, 0.11);
  const double f1 = dice.Between(0.6, 1.4), f2 = dice.Between(1.8, 3.2), ph = dice.Between(0, 2 * M_PI);
  const double g1 = dice.Between(2, 5), g2 = dice.Between(7, 13), gp = dice.Between(0, 2 * M_PI);
  const auto curve = [&](double x) {
    return base + amp * std::sin(2 * M_PI * f1 * x / w + ph) + amp * 0.35 * std::sin(2 * M_PI * f2 * x / w);
  };
  const QColor colour = kGlow[index % kGlow.size()];
  const double reach = unit * dice.Between(0.12, 0.22);
  // Caps the work at about 640 rays however wide the image is: 1920 pixels give strides of 3.
  const double stride = std::max(1.0, w / 640);
  p.setPen(Qt::NoPen);
  for (double x = 0; x < w; x += stride) {
    const double u = x / w;
    // The two waves take at most 0.45 from 0.55, so swell stays between about 0.1 and 1 and a ray
    // never shrinks to nothing or turns upside down.
    const double swell = 0.55 + 0.3 * std::sin(2 * M_PI * g1 * u + gp) + 0.15 * std::sin(2 * M_PI * g2 * u);
    const double y = curve(x), length = reach * swell;
    QLinearGradient ray(0, y - length * 0.15, 0, y + length);
    ray.setColorAt(0, WithAlpha(colour, 0));
    ray.setColorAt(0.15, WithAlpha(colour.lighter(125), int(105 * swell)));
    ray.setColorAt(0.45, WithAlpha(colour, int(50 * swell)));
    ray.setColorAt(1, WithAlpha(colour, 0));
    p.fillRect(QRectF(x, y - length * 0.15, stride, length * 1.15), ray);
  }
  // The path is open, and drawPath would fill it if a brush were set. Ribbons therefore have to be
  // drawn before Lights, which leaves its brush on the painter.
  QPainterPath line;
  for (int i = 0; i <= 96; ++i) {
    const double x = w * i / 96.0;
    i == 0 ? line.moveTo(x, curve(x)) : line.lineTo(x, curve(x));
  }
  // Each pass is narrower and stronger than the one before. Under the additive mode they pile up
  // to an alpha of about 60 in the middle (5 + 7 + 9 + 11 + 13 + 15) and thin out towards the
  // edges.
  for (int pass = 0; pass < 6; ++pass) {
    p.setPen(QPen(WithAlpha(colour, 5 + pass * 2), unit * 0.05 * (1 - pass / 6.0) + 1, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(line);
  }
}

void Lights(QPainter& p, QSizeF s, Dice& dice) {
  const double unit = std::min(s.width(), s.height());
  for (int i = 0; i < 36; ++i) {
    const QPointF c(dice.Between(0, s.width()), dice.Between(0, s.height()));
    const double r = unit * dice.Between(0.015, 0.085);
    // The modulo keeps the index inside the array even if rounding brought the drawn number up to
    // the size itself.
    const QColor colour = kGlow[size_t(dice.Between(0, kGlow.size())) % kGlow.size()];
    QRadialGradient g(c, r);
    g.setColorAt(0, WithAlpha(colour.lighter(130), int(dice.Between(40, 95))));
    g.setColorAt(0.7, WithAlpha(colour, 18));
    g.setColorAt(1, WithAlpha(colour, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
  }
}

void Stars(QPainter& p, QSizeF s, Dice& dice) {
  p.setPen(Qt::NoPen);
  // One star for every 9000 square pixels within fixed limits: 1920 by 1080 gives 230, while 100
  // by 100 is raised to 40.
  const int count = int(std::clamp(s.width() * s.height() / 9000, 40.0, 400.0));
  for (int i = 0; i < count; ++i) {
    const QPointF c(dice.Between(0, s.width()), dice.Between(0, s.height()));
    const double r = dice.Between(0.4, 1.5);
    p.setBrush(QColor(255, 250, 235, int(dice.Between(50, 210))));
    p.drawEllipse(c, r, r);
  }
}

void Shine(QPainter& p, QSizeF s) {
  const double unit = std::min(s.width(), s.height());
  QRadialGradient warm(QPointF(s.width() * 0.72, s.height() * 0.22), unit * 0.65);
  warm.setColorAt(0, QColor(255, 236, 210, 46));
  warm.setColorAt(1, QColor(255, 236, 210, 0));
  p.fillRect(QRectF(QPointF(0, 0), s), warm);
  // The radius is half the diagonal, so the darkening is strongest exactly in the corners.
  QRadialGradient vignette(QPointF(s.width() / 2, s.height() / 2), std::hypot(s.width(), s.height()) / 2);
  vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
  vignette.setColorAt(1, QColor(0, 0, 0, 170));
  p.fillRect(QRectF(QPointF(0, 0), s), vignette);
}

}  // namespace

QImage GenerateBackdrop(QSize size) {
  // An empty or negative size becomes one pixel, which gives the painter a valid image and keeps
  // Ribbon from dividing by a zero width. The new pixels are uninitialised until Sky covers them
  // all.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  const QSizeF s = image.size();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Dice dice;
  Sky(p, s);
  p.setCompositionMode(QPainter::CompositionMode_Plus);
  for (int i = 0; i < 3; ++i) Ribbon(p, s, i, dice);
  p.setCompositionMode(QPainter::CompositionMode_Screen);
  Lights(p, s, dice);
  // Normal blending has to be back before Shine, because black laid on in Screen mode changes
  // nothing and the dark edges would vanish.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  Stars(p, s, dice);
  Shine(p, s);
  return image;
}

}  // namespace vp::controls::label
