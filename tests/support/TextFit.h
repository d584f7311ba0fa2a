#pragma once
#include <QString>
#include <vector>

class QWidget;

namespace vp::test {

// Every text of `root` and of the widgets under it that would show with it that is not seen whole:
// a label, button, check box, option button, group-box title, one-line text box, or one of our
// own drawn controls, whose text (mnemonic '&' removed) needs more room than its control gives
// inside the style's margins, or is drawn where its parent cuts it off (or, inside a group box,
// over the box's frame or title). A control we draw ourselves takes part by offering the
// properties "caption" (QString) and "textBounds" (QRect, where its characters stand in the
// control's own coordinates).
// One readable line per problem, naming the control by its object names from `root` down; empty
// when every text fits.
std::vector<QString> TextFitProblems(QWidget* root);

// The same problems as one text, a line each, for a test's failure message.
QString TextFitReport(QWidget* root);

}  // namespace vp::test
