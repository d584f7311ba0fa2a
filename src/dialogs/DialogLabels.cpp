/*
 * Makes the dialogs' dark-blue effect labels and writes shortened paths into labels. The
 * shortening uses the label's font and width at the time of the call, so both must be set before
 * ShowPath, and a later resize needs another call.
 */
#include "DialogLabels.h"

#include <QFontMetrics>
#include <QLabel>

#include "controls/FxLabel.h"

namespace vp::dialogs {
namespace {

// Room the label keeps free beside its text (its margins, a frame).
constexpr int kSlack = 8;

QString Fitted(const QWidget* label, const QString& path) {
  // A label 458 pixels wide leaves 450 for the text; one narrower than the slack gets 0 instead of
  // a negative width.
  return QFontMetrics(label->font()).elidedText(path, Qt::ElideMiddle, std::max(0, label->width() - kSlack));
}

void Describe(QWidget* label, const QString& path) {
  label->setToolTip(path);
  label->setAccessibleName(path);
}

}  // namespace

controls::FxLabel* AddFxLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                              const QFont& font) {
  auto* label = new controls::FxLabel(parent);
  label->setObjectName(name);
  label->setFont(font);
  label->setTextColor(QColor(0, 0, 128));
  label->setGeometry(place);
  label->setCaption(text);
  return label;
}

void ShowPath(QLabel* label, const QString& path) {
  // Otherwise a path with something like "<b>" in it could be taken for rich text.
  label->setTextFormat(Qt::PlainText);
  label->setText(Fitted(label, path));
  Describe(label, path);
}

void ShowPath(controls::FxLabel* label, const QString& path) {
  label->setCaption(Fitted(label, path));
  Describe(label, path);
}

}  // namespace vp::dialogs
