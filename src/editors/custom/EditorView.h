#pragma once
#include <cstdint>

namespace vp::editors {

// The custom editor's grid cursor, one for the whole run.
struct EditorView {
  std::int16_t FirstVisible = 1;    // slide shown in grid row 0 (the scroll bar's value)
  std::int16_t HighlightedRow = 0;  // grid row 0..9 painted as current; scrolling leaves it
  std::int16_t PreviousRow = 0;     // row painted selected, to repaint normal next; below 0: none
  std::int16_t CurrentSlide = 0;    // FirstVisible + HighlightedRow; 0 while the show is empty
  std::int16_t AddState = 0;        // 0 empty, 1 pictures just added to an empty show, 2 a slide is current

  static constexpr std::int16_t kNoRowAfterReset = -9;
};

// The editor's process-wide values.
struct EditorState {
  EditorView View;
  std::int16_t DefaultDelay = 10;  // delay of inserted slides and of a cleared slot
};

EditorState& Editor();
inline EditorView& CurrentEditorView() { return Editor().View; }
// Puts the editor's values back as a new process has them.
inline void ResetEditorState() { Editor() = EditorState(); }

}  // namespace vp::editors
