#pragma once

namespace vp::editors {

// The custom editor's 25 commands; each value is the index of its button in `SSCommand1`.
enum class EditorCommand : int {
  Options = 0,
  Border = 1,
  ViewPicture = 2,
  PlayAudio = 3,
  Print = 4,
  Help = 5,
  ReplacePicture = 6,  // the "Picture" column heading
  Description = 7,
  Delay = 8,           // "Del"
  SlideEffect = 9,     // "Video Effect && Speed"
  SlideAudio = 10,     // "Audio"
  Loop = 11,           // "Lp"
  AddPictures = 12,
  DeleteSlide = 13,
  InsertPicture = 14,
  Swap = 15,
  Preview = 16,
  Reset = 17,
  LoadShow = 18,
  SaveShow = 19,
  SaveAndExit = 20,
  DeleteShowFile = 21,
  TestRun = 22,
  Cancel = 23,
  ChooseEffects = 24,
};

constexpr int ButtonIndex(EditorCommand command) { return static_cast<int>(command); }

}  // namespace vp::editors
