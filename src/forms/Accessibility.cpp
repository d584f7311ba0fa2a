/*
 * Gives Qt's accessibility layer interfaces for the controls that draw themselves.
 * InstallControlAccessibility registers ControlFactory once, and Qt then calls it with a class
 * name and an object. A null answer means this factory does not handle that name.
 */
#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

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
      // A name set on the widget wins; otherwise the caption is read at each query, so it cannot
      // go stale.
      const QString own = widget()->accessibleName();
      return own.isEmpty() ? static_cast<controls::FxLabel*>(widget())->caption() : own;
    }
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* ControlFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  // The match on the class name is what makes the static_cast valid.
  if (className == QLatin1String("vp::controls::FxLabel"))
    return new LabelAccessible(static_cast<controls::FxLabel*>(object));
  if (className == QLatin1String("vp::controls::FxShape") || className == QLatin1String("vp::controls::FxImage"))
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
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
