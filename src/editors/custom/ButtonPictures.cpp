/*
 * Paints the icons of five editor buttons in code and gives the matching names. ButtonPicture
 * prepares a transparent pixmap and a painter, then lets the command choose one drawing helper.
 * Each helper works in the 32 by 32 square and starts from a fresh painter.
 */
#include "ButtonPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vp::editors {
namespace {

constexpr int kSize = 32;
const QColor kInk{0, 0, 128};

// Sets no brush: a new painter has none, so both frames stay hollow.
void DrawBorder(QPainter& p) {
  p.setPen(QPen(kInk, 3));
  p.drawRect(4, 6, 24, 20);
  p.setPen(QPen(QColor(128, 128, 128), 2));
  p.drawRect(9, 11, 14, 10);
}

// Painted from back to front: sky, hills, sun, and the frame last so that it covers the edges of
// the fills.
void DrawPicture(QPainter& p) {
  p.fillRect(4, 6, 24, 20, QColor(160, 200, 255));
  QPainterPath hills;
  hills.moveTo(4, 26);
  hills.lineTo(12, 14);
  hills.lineTo(18, 21);
  hills.lineTo(22, 17);
  hills.lineTo(28, 26);
  hills.closeSubpath();
  p.fillPath(hills, QColor(0, 128, 0));
  p.setBrush(QColor(255, 220, 0));
  p.setPen(Qt::NoPen);
  p.drawEllipse(20, 8, 5, 5);
  // Without this the frame's rectangle would be filled with the sun's yellow.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kInk, 1));
  p.drawRect(4, 6, 24, 20);
}

void DrawNote(QPainter& p) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(kInk);
  p.drawEllipse(7, 20, 7, 5);
  p.drawEllipse(19, 17, 7, 5);
  // The stems stand at the right edges of the heads, 7 + 7 = 14 and 19 + 7 = 26, and the thicker
  // beam joins their tops.
  p.drawLine(14, 22, 14, 7);
  p.drawLine(26, 19, 26, 4);
  p.setPen(QPen(kInk, 3));
  p.drawLine(14, 7, 26, 4);
}

// The order makes the overlaps: the body hides the lower edge of the back sheet, and the front
// sheet lies over the body.
void DrawPrinter(QPainter& p) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(Qt::white);
  p.drawRect(9, 4, 14, 10);
  p.setBrush(QColor(128, 128, 128));
  p.drawRect(4, 13, 24, 10);
  p.setBrush(Qt::white);
  p.drawRect(9, 19, 14, 9);
  p.drawLine(11, 23, 21, 23);
  p.drawLine(11, 26, 19, 26);
}

void DrawHelp(QPainter& p) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(255, 255, 200));
  p.drawEllipse(4, 4, 24, 24);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(18);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRect(4, 4, 24, 24), Qt::AlignCenter, QStringLiteral("?"));
}

}  // namespace

QIcon ButtonPicture(EditorCommand command) {
  QPixmap pixmap(kSize, kSize);
  // A new pixmap has undefined contents, so it is cleared before painting.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (command) {
    case EditorCommand::Border: DrawBorder(p); break;
    case EditorCommand::ViewPicture: DrawPicture(p); break;
    case EditorCommand::PlayAudio: DrawNote(p); break;
    case EditorCommand::Print: DrawPrinter(p); break;
    case EditorCommand::Help: DrawHelp(p); break;
    default: break;
  }
  // Painting must have ended before the pixmap is copied into the icon.
  p.end();
  return QIcon(pixmap);
}

QString ButtonPictureName(EditorCommand command) {
  switch (command) {
    case EditorCommand::Border: return QStringLiteral("Border");
    case EditorCommand::ViewPicture: return QStringLiteral("View picture");
    case EditorCommand::PlayAudio: return QStringLiteral("Play audio");
    case EditorCommand::Print: return QStringLiteral("Print");
    case EditorCommand::Help: return QStringLiteral("Help");
    default: return {};
  }
}

}  // namespace vp::editors
