#pragma once
#include <QIcon>
#include <QString>

#include "EditorCommand.h"

namespace vp::editors {

// The pictures of the editor's five buttons without a caption (border, view picture, play audio,
// print, help), drawn here, and the names that stand for them; nothing for the other commands.
QIcon ButtonPicture(EditorCommand command);
QString ButtonPictureName(EditorCommand command);

}  // namespace vp::editors
