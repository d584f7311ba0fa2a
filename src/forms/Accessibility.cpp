#include "Accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include "controls/FxImage.h"
#include "controls/FxLabel.h"
#include "controls/FxShape.h"

namespace vp::forms {
namespace {

class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(controls::FxLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString own = widget()->accessibleName();
      return own.isEmpty() ? static_cast<controls::FxLabel*>(widget())->caption() : own;
    }
    return QAccessibleWidget::text(t);
  }
};

// Option buttons and check boxes as Qt presents them, except that choosing one through the
// accessibility bus returns at once: what the choice starts (a notice, a modal dialog) runs
// after the caller has its answer, so a screen reader never waits on a window it has not read.
class ChoiceAccessible : public QAccessibleWidget {
 public:
  ChoiceAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
      QString caption = Button()->text();
      return caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = Button()->isChecked();
    if (auto* box = qobject_cast<QCheckBox*>(widget())) s.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
    s.pressed = Button()->isDown();
    return s;
  }

  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) {
      names << toggleAction();
      if (role() == QAccessible::CheckBox) names << pressAction();
    }
    return names + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& action) override {
    if (!widget()->isEnabled() || (action != toggleAction() && action != pressAction())) {
      QAccessibleWidget::doAction(action);
      return;
    }
    QTimer::singleShot(0, Button(), [button = QPointer<QAbstractButton>(Button())] {
      if (button && button->isEnabled()) button->click();
    });
  }

 private:
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* ControlFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (className == QLatin1String("vp::controls::FxLabel"))
    return new LabelAccessible(static_cast<controls::FxLabel*>(object));
  if (className == QLatin1String("vp::controls::FxShape") || className == QLatin1String("vp::controls::FxImage"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
  if (className == QLatin1String("QRadioButton"))
    return new ChoiceAccessible(static_cast<QAbstractButton*>(object), QAccessible::RadioButton);
  if (className == QLatin1String("QCheckBox"))
    return new ChoiceAccessible(static_cast<QAbstractButton*>(object), QAccessible::CheckBox);
  return nullptr;
}

}  // namespace

void InstallControlAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(ControlFactory);
}

}  // namespace vp::forms
