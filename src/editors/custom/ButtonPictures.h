#pragma once
#include <QIcon>
#include <QString>

namespace vp::editors {

// The pictures of the editor's five buttons without a caption (1 border, 2 view picture, 3 play
// audio, 4 print, 5 help), drawn here, and the names that stand for them.
QIcon ButtonPicture(int index);
QString ButtonPictureName(int index);

}  // namespace vp::editors
