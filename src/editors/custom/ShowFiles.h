#pragma once
#include <QString>

class QLabel;

namespace vp::controls {
class FileListBox;
}

namespace vp::dialogs {

// The show files of ProgramFolder in a file list: "*.css" of that folder. A folder that cannot be
// listed leaves the list at the folder it had.
void ListShowFiles(controls::FileListBox* list);
// The list's folder and pattern in `label`, shortened in the middle when the label is too narrow
// (the whole text stays its tool tip and accessible name).
void ShowListPattern(QLabel* label, const controls::FileListBox& list);
// The path of `name` in the list's folder.
QString ListedFilePath(const controls::FileListBox& list, const QString& name);

}  // namespace vp::dialogs
