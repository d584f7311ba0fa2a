#pragma once
#include <QString>

namespace vp::forms {

// The folder of the files that come with the program (help file, information text): the
// installed data folder beside the programs (<prefix>/share/vuemont-plexa/), which the build
// mirrors in its own folder. Ends in "/".
QString ProgramDataFolder();
// Puts the data folder elsewhere (tests look at a program without its shipped files); empty
// goes back to the folder beside the programs.
void SetProgramDataFolder(const QString& folder);

// A file of the program's own: first in the program folder (found without regard to case),
// then in the program's data folder. Empty when neither holds it.
QString FindProgramFile(const QString& name);

}  // namespace vp::forms
