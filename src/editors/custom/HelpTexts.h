#pragma once
#include <QString>
#include <array>

namespace vp::editors {

// The editor's help line: entry i over button i (0..23), entry 24 + c over a data cell of column c.
const std::array<QString, 31>& HelpTexts();

inline const QString kChooseEffectsHelp =
    QStringLiteral("Click here to choose effects for RANDOM VUEMONT and RANDOM EFFECT used by CUSTOM vuemont.");
inline const QString kRowNumberHelp =
    QStringLiteral("This shows the picture's sequence when it will be displayed during the slide show");
inline const QString kPictureCountHelp = QStringLiteral("This shows how many pictures are currently in the slide show");
inline const QString kFileLabelHelp = QStringLiteral("This shows the filename for the current slide show");
inline const QString kBareFormHelp = QStringLiteral(" ");

}  // namespace vp::editors
