/*
 * Builds child controls for fixed window layouts. Each Add function creates its widget with the
 * parent as owner and hands it to Place, which sets name, font and geometry, so the returned
 * pointer must not outlive the parent. Rectangles are expected in pixels; Twips converts layouts
 * measured in twips beforehand.
 */
#include "Controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "controls/FxLabel.h"
#include "platform/ScreenMetrics.h"

namespace vp::forms {

QRect Twips(int left, int top, int width, int height) {
  using platform::TwipsToPixelsX;
  using platform::TwipsToPixelsY;
  return {TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height)};
}

QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, const QRect& px,
                       const QFont& font) {
  auto* b = Place(new QPushButton(text, parent), name, px, font);
  // In a QDialog a push button is auto-default unless told otherwise, and Enter would then click
  // it.
  b->setAutoDefault(false);
  return b;
}

QCheckBox* AddCheck(QWidget* parent, const QString& name, const QString& text, const QRect& px,
                    const QFont& font) {
  return Place(new QCheckBox(text, parent), name, px, font);
}

QRadioButton* AddOption(QWidget* parent, const QString& name, const QString& text, const QRect& px,
                        const QFont& font) {
  return Place(new QRadioButton(text, parent), name, px, font);
}

QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& title, const QRect& px,
                    const QFont& font) {
  return Place(new QGroupBox(title, parent), name, px, font);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& px,
                 const QFont& font) {
  return Place(new QLabel(text, parent), name, px, font);
}

controls::FxLabel* AddEffectLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& px,
                                  const QFont& font, const EffectLook& look) {
  auto* label = Place(new controls::FxLabel(parent), name, px, font);
  label->setCaption(caption);
  label->setTextColor(look.colour);
  // An invalid colour stands for no background, which lets the parent show through.
  label->setBackColor(QColor());
  label->setLabelEffect(look.effect);
  label->setEffectParam1(look.pace);
  label->setEffectParam2(look.grain);
  label->setEffectEnabled(true);
  // An explicit hide keeps the label out of sight when its parent is shown; the caller has to show
  // it itself.
  label->hide();
  return label;
}

}  // namespace vp::forms
