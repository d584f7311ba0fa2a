#pragma once
#include <QString>

#include "PassOrder.h"

namespace vp::player {

// Where the mouse was at the last movement, in twips on the player form; X at the sentinel
// means unset.
struct MouseOrigin {
  static constexpr double kUnset = -5;
  double X = kUnset;
  double Y = kUnset;
  bool IsSet() const { return X != kUnset; }
  void Reset() { X = Y = kUnset; }
};

// The state of one run of the player, read and written by the form, the scheduler and the
// input handlers. Every run starts from a fresh one; the two flags shared with the windows
// that run the player live apart (RunPlayer.h).
struct PlayerState {
  bool StopRequested = false;   // end (or ask for the password) at the next opportunity
  bool FirstSlide = true;       // the first picture is looked for by its own loop
  bool NextReady = true;        // the preload buffer holds the next picture
  bool Busy = false;            // a tick is between advancing and having preloaded
  bool AdvanceClicked = false;  // presentation mode: a click since the last advance
  bool FirstLoad = true;        // the first slide comes without the dissolve
  long SlideStart = 0;          // whole seconds since midnight when the display time began
  int SlideDelay = 0;           // display time of the current slide, seconds
  int PictureIndex = 0;         // 1-based index into the picture list; 0 before the first
  QString CurrentPath;          // path of PictureIndex's picture
  PassOrder Pictures;           // order of the current pass over the pictures
  PassOrder Audio;              // the same for the random show's sounds
  int LastLoadStatus = 0;       // status of the last preload
  int UsePassword = 0;          // the system's password switch, read at start
  bool PasswordAccepted = false;
  QString RunPassword;          // the password asked in this run (empty: none)
  long long ColourCount = 0;    // colours of the display
  MouseOrigin FormOrigin;       // mouse origin over the form
  MouseOrigin ImageOrigin;      // mouse origin over the picture

  // Border sizes and styles for this run (a bevel below size 1 is switched off).
  int InnerBevelSize = 1, InnerBevelStyle = 0, OuterBevelSize = 1, OuterBevelStyle = 0;
};

// The state of the run in progress; between runs, a fresh one.
PlayerState& Player();

// Busy false, FirstSlide and NextReady true, StopRequested false, both mouse origins unset.
void InitPlayerFlags();

// Puts back the fresh state that a run starts from, and that an in-process run leaves behind.
void ResetPlayerForRun();

}  // namespace vp::player
