/*
 * Holds the editor's single shared state, created on first use.
 */
#include "EditorView.h"

namespace vp::editors {

EditorState& Editor() {
  static EditorState state;
  return state;
}

}  // namespace vp::editors
