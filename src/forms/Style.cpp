/*
 * Sets the look shared by the windows: style, palette and fonts. InstallFormStyle does its work
 * once per process, while Font can be called on its own because it requests the font substitutes
 * itself.
 */
#include "Style.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <cmath>

#include "Accessibility.h"
#include "controls/label/Fonts.h"

namespace vp::forms {

void InstallFormStyle() {
  static bool installed = false;
  // Without a QApplication nothing is marked as installed, so a later call can still do the work.
  if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  installed = true;
  controls::InstallFontSubstitutes();
  InstallControlAccessibility();
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
  QPalette p = QApplication::style()->standardPalette();
  const QColor grey(192, 192, 192);
  p.setColor(QPalette::Window, grey);
  p.setColor(QPalette::Button, grey);
  p.setColor(QPalette::WindowText, Qt::black);
  p.setColor(QPalette::ButtonText, Qt::black);
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::Highlight, QColor(0, 0, 128));
  p.setColor(QPalette::HighlightedText, Qt::white);
  // The calls above set the colour for all groups, so the disabled greys must come after them.
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
  QApplication::setPalette(p);
}

QFont Font(const QString& family, double points, bool bold, bool italic) {
  controls::InstallFontSubstitutes();
  QFont font(family);
  // 8.25 points give 11 pixels and 10 points give 13; the minimum of 1 is there because Qt rejects
  // a pixel size of zero.
  font.setPixelSize(std::max(1, int(std::lround(points * 96.0 / 72.0))));
  font.setBold(bold);
  font.setItalic(italic);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

QFont FormFont() { return Font(QStringLiteral("Arial"), 8.25, true); }

}  // namespace vp::forms
