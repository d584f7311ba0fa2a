/*
 * Shortens a long text before layout by keeping equally long pieces of its start and end.
 */
#include "CaptionText.h"

#include <QFontMetrics>
#include <algorithm>

namespace vp::player {

QString TextThatCanShow(const QString& text, const QFont& font, int width) {
  const QFontMetrics fm(font);
  int narrowest = fm.horizontalAdvance(QLatin1Char(' '));
  for (const QChar c : QStringLiteral(".,:;'!|ilIj")) narrowest = std::min(narrowest, fm.horizontalAdvance(c));
  // With width 100 and a narrowest advance of 4, half is 13, so texts up to 26 units stay whole.
  const qsizetype half = std::max(1, width) / std::max(1, narrowest) / 2 + 1;
  if (text.size() <= 2 * half) return text;
  QString start = text.left(half), end = text.right(half);
  if (start.back().isHighSurrogate()) start.chop(1);
  if (end.front().isLowSurrogate()) end.remove(0, 1);
  return start + end;
}

}  // namespace vp::player
