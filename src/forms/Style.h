#pragma once
#include <QFont>
#include <QString>

namespace vp::forms {

// One widget style for every window (Qt's Fusion with the light grey of the old windows), so
// the fixed layouts look the same on every desktop. Installed once per process.
void InstallFormStyle();

// A font by its old name ("Arial", "MS Sans Serif", "Times New Roman", "Courier New"), size in
// points at 96 dpi. The size is set in pixels so that fixed layouts keep their proportions
// whatever dpi the desktop reports; a desktop scale factor scales text and layout together.
QFont Font(const QString& family, double points, bool bold = false, bool italic = false);

// The form font of the dialogs: Arial 8.25 bold.
QFont FormFont();

}  // namespace vp::forms
