/*
 * Turns an image control's load status into a sentence and shows it in a message box, with the
 * picture's path on a second line when one is given.
 */
#include "ImageError.h"

#include "media/LoadStatus.h"
#include "platform/MessageBox.h"

namespace vp::previews {

QString ImageErrorText(int loadStatus) {
  switch (loadStatus) {
    case controls::LoadNotFound:
      return QStringLiteral("Picture file not found.");
    case controls::LoadUnknownType:
      return QStringLiteral("Image file type unknown.");
    case controls::LoadLockFailed:
      return QStringLiteral("Cannot lock memory.");
    // Any status without a case of its own ends here, LoadOk included, so callers test for success
    // first.
    default:
      return QStringLiteral("Error reading the file.");
  }
}

void ShowImageError(int loadStatus, QWidget* parent, const QString& path) {
  const QString text = ImageErrorText(loadStatus) + (path.isEmpty() ? QString() : QLatin1Char('\n') + path);
  platform::MessageBox({text, QStringLiteral("File error.")}, parent);
}

}  // namespace vp::previews
