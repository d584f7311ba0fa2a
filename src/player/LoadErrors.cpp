/*
 * Turns a failed load's status into label text, with an empty show taking precedence over status
 * and path.
 */
#include "LoadErrors.h"

#include <array>

#include "platform/NativePath.h"

namespace vp::player {

QString LoadErrorReason(int status) {
  static const std::array<const char*, 7> kReasons = {
      "Cannot find the image file",
      "The image file type is unknown or unable to read file type",
      "Error locking memory",
      "Error dithering the image",
      "Error quantizing the image palette",
      "Error reading the file",
      "Cannot allocate memory for the image",
  };
  // Status -1 gives row 0 and -7 gives row 6; 0 and -8 give -1 and 7, outside the table, so the
  // reason is empty.
  const int row = -status - 1;
  return row >= 0 && row < int(kReasons.size()) ? QString::fromLatin1(kReasons[row]) : QString();
}

QString LoadErrorCaption(int status, const QString& path, int pictureCount) {
  if (pictureCount < 1) return QStringLiteral("The screen saver can not find any pictures to display.");
  return platform::DisplayPath(path) + "  could not be displayed because --  " + LoadErrorReason(status);
}

}  // namespace vp::player
