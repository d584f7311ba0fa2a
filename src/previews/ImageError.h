#pragma once
#include <QString>

class QWidget;

namespace vp::previews {

// The text for a picture that could not be loaded, by the image control's LoadStatus.
QString ImageErrorText(int loadStatus);

// The message for a picture that could not be loaded: titled "File error.", OK only; the
// picture's path, when given, on a line under the text, so that the user knows which one.
void ShowImageError(int loadStatus, QWidget* parent = nullptr, const QString& path = {});

}  // namespace vp::previews
