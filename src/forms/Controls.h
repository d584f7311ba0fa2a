#pragma once
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vp::controls {
class FxLabel;
}

namespace vp::forms {

// A rectangle given in twips (1/1440 inch), in pixels through the screen's pixel size.
QRect Twips(int left, int top, int width, int height);

// Names a control, places it (pixels) and gives it its own font.
template <typename T>
T* Place(T* control, const QString& name, const QRect& px, const QFont& font) {
  control->setObjectName(name);
  control->setFont(font);
  control->setGeometry(px);
  return control;
}

// The standard controls, each named, placed (pixels) and given its own font, so that no control
// takes a form's large font by accident. The 3-D buttons, check boxes and frames of the old
// windows are Qt's own, so screen readers and the accessibility bus see them with their text.
QPushButton* AddButton(QWidget* parent, const QString& name, const QString& text, const QRect& px,
                       const QFont& font);
QCheckBox* AddCheck(QWidget* parent, const QString& name, const QString& text, const QRect& px,
                    const QFont& font);
QRadioButton* AddOption(QWidget* parent, const QString& name, const QString& text, const QRect& px,
                        const QFont& font);
QGroupBox* AddFrame(QWidget* parent, const QString& name, const QString& title, const QRect& px,
                    const QFont& font);
QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, const QRect& px,
                 const QFont& font);

// An effect label as the old windows placed them: hidden, transparent, with its caption, font,
// text colour and reveal effect (0 = none) that plays when it is shown.
struct EffectLook {
  QColor colour = Qt::white;
  int effect = 0;
  int pace = 0;   // EffectParam1: about 1 s at 0
  int grain = 2;  // EffectParam2
};
controls::FxLabel* AddEffectLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& px,
                                  const QFont& font, const EffectLook& look);

}  // namespace vp::forms
