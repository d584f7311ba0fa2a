/*
 * Filters show names twice: each key press is checked before the line edit sees it, and a
 * validator covers text arriving by other ways, such as a paste.
 */
#include "ShowNameBox.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace vp::dialogs {

ShowNameBox::ShowNameBox(QWidget* parent) : QLineEdit(parent) {
  setObjectName(QStringLiteral("Text1"));
  setAccessibleName(QStringLiteral("Show name"));
  setMaxLength(255);
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9]*")), this));
}

bool ShowNameBox::Accepts(QChar c) {
  const char16_t u = c.unicode();
  return u == u'\b' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
}

void ShowNameBox::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Esc and Delete can carry a control character as their text, so they are let through by key
  // code; otherwise the filter would discard them.
  const bool typesNothing = event->key() == Qt::Key_Escape || event->key() == Qt::Key_Delete || text.isEmpty();
  if (!typesNothing && !(text.size() == 1 && Accepts(text.front()))) {
    event->accept();  // discarded, as if never typed
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace vp::dialogs
