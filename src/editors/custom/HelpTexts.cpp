/*
 * Holds the editor's indexed help sentences in one table, built on the first call and shared by
 * every later one. A sentence's position is its key: the first 24 belong to the buttons and the
 * last seven to the data columns, so inserting, removing or moving an entry shifts the help of
 * others.
 */
#include "HelpTexts.h"

namespace vp::editors {

// Callers may hold on to the reference while the program runs, because it names a function-local
// static; C++ builds it once even when threads race for the first call.
const std::array<QString, 31>& HelpTexts() {
  // A data cell of column c reads entry 24 + c, so the Speed column, 4, gets entry 28. One
  // sentence too many does not compile, but one too few does, and leaves an empty string at the
  // end.
  static const std::array<QString, 31> texts = {
      QStringLiteral("Click here to change slide show settings"),
      QStringLiteral("Click here to create a custom border that will be displayed around each picture"),
      QStringLiteral("Click here to view the current picture"),
      QStringLiteral("Click here to play the current audio file"),
      QStringLiteral("Click here to print a slide show data sheet"),
      QStringLiteral("Click here to view vuemont's help file"),
      QStringLiteral("Click here to select a new picture"),
      QStringLiteral("Click here to edit the picture's description"),
      QStringLiteral("Click here to edit the picture's delay"),
      QStringLiteral("Click here to edit the picture's video effect and speed"),
      QStringLiteral("Click here to select an audio file to be played when the picture is displayed"),
      QStringLiteral("Click here to switch between audio looping on or off"),
      QStringLiteral("Click here to add pictures to slide show"),
      QStringLiteral("Click here to delete the current highlighted picture"),
      QStringLiteral("Click here to insert a new picture before the current row"),
      QStringLiteral("Click here to swap the current picture's position with another"),
      QStringLiteral("Click here to preview the current picture in full screen"),
      QStringLiteral("Click here to reset the current slide show and start over"),
      QStringLiteral("Click here to load a previously saved slide show"),
      QStringLiteral("Click here to save the current slide show"),
      QStringLiteral("Click here to save the current slide show and exit"),
      QStringLiteral("Click here to delete a previously saved slide show"),
      QStringLiteral("Click here to test the current slide show in full screen"),
      QStringLiteral("Click here to exit back to the title screen"),
      QStringLiteral("This is the picture's file path"),
      QStringLiteral("This is the picture's description that will be displayed during the slide show"),
      QStringLiteral("This is how long in seconds the picture will be displayed"),
      QStringLiteral("This is the picture's video effect that will be used when the picture is displayed"),
      QStringLiteral("This is the speed of the picture's video effect"),
      QStringLiteral("This is the audio file path that will be played when the picture is shown"),
      QStringLiteral("This shows you if the audio file will loop or only play once when it is played"),
  };
  return texts;
}

}  // namespace vp::editors
