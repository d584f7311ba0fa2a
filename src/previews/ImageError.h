#pragma once
#include <QString>

class QWidget;

namespace vp::previews {

// The text for a picture that could not be loaded, by the image control's LoadStatus.
QString ImageErrorText(int loadStatus);

// The message for a picture that could not be loaded: titled "File error.", OK only.
void ShowImageError(int loadStatus, QWidget* parent = nullptr);

}  // namespace vp::previews
