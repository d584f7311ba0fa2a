#pragma once
#include <QFont>
#include <QRect>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vp::forms {

// A rectangle given in twips (1/1440 inch), in pixels through the screen's pixel size.
QRect Twips(int left, int top, int width, int height);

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

}  // namespace vp::forms
