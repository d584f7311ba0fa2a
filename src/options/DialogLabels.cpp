#include "DialogLabels.h"

#include <QFontMetrics>
#include <QLabel>

#include "controls/FxLabel.h"

namespace vp::dialogs {
namespace {

// Room the label keeps free beside its text (its margins, a frame).
constexpr int kSlack = 8;

QString Fitted(const QWidget* label, const QString& path) {
  return FitPath(QFontMetrics(label->font()), path, std::max(0, label->width() - kSlack));
}

void Describe(QWidget* label, const QString& path) {
  label->setToolTip(path);
  label->setAccessibleName(path);
}

}  // namespace

QString FitPath(const QFontMetrics& metrics, const QString& path, int width) {
  if (metrics.horizontalAdvance(path) <= width) return path;
  const QString ellipsis(QChar(0x2026));
  const int cut = int(path.lastIndexOf(QLatin1Char('/')));
  const QString tail = path.mid(cut);  // "/name", or the whole of a path without folders
  if (cut <= 0 || metrics.horizontalAdvance(ellipsis + tail) > width)
    return metrics.elidedText(path.mid(cut + 1), Qt::ElideMiddle, width);
  // As much of the start as fits before the kept last part.
  int keep = cut;
  while (keep > 0 && metrics.horizontalAdvance(path.left(keep) + ellipsis + tail) > width) --keep;
  return path.left(keep) + ellipsis + tail;
}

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
  label->setTextFormat(Qt::PlainText);
  label->setText(Fitted(label, path));
  Describe(label, path);
}

void ShowPath(controls::FxLabel* label, const QString& path) {
  label->setCaption(Fitted(label, path));
  Describe(label, path);
}

}  // namespace vp::dialogs
