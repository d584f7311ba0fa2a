#pragma once
#include <QString>

namespace vp::player {

// Why a picture could not be loaded, by the image control's load status (empty for a status
// without a text of its own).
QString LoadErrorReason(int status);

// The text of the error label for a failed load.
QString LoadErrorCaption(int status, const QString& path, int pictureCount);

}  // namespace vp::player
