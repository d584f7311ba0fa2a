#pragma once
#include <QFont>
#include <QString>

namespace vp::player {

// The text with its middle taken out, down to what a label `width` pixels wide could show at
// most (were every character as narrow as the font's narrowest): done before anything lays the
// text out, so that a caption of any length costs no more than one that fills the label. Its
// start and its end stay, for the shortening in the middle that follows; no character is cut in
// two. A text that could fit comes back as it is.
QString TextThatCanShow(const QString& text, const QFont& font, int width);

}  // namespace vp::player
