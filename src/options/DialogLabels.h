#pragma once
#include <QFont>
#include <QRect>
#include <QString>

class QFontMetrics;
class QLabel;
class QWidget;

namespace vp::controls {
class FxLabel;
}

namespace vp::dialogs {

// An effect label of a dialog: dark-blue text in `font`, placed in pixels.
controls::FxLabel* AddFxLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                              const QFont& font);

// `path` shortened in the middle to `width` pixels of `metrics`, its last part (the file or the
// innermost folder) kept whole: "/home/ann/Pic…/Beach/pal8.bmp". A last part too wide on its own
// loses its own middle, keeping its extension.
QString FitPath(const QFontMetrics& metrics, const QString& path, int width);

// A path in a label narrower than it: both ends kept, the middle elided, so that the text fits;
// the whole path is the label's tool tip and accessible name.
void ShowPath(QLabel* label, const QString& path);
void ShowPath(controls::FxLabel* label, const QString& path);

}  // namespace vp::dialogs
