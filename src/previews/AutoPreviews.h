#pragma once

namespace vp::previews {

// The "Auto preview" boxes of the picture dialogs (0 clear, 1 set), remembered between openings
// for the whole run: of the add dialog, of the replace-picture dialog, and of the two
// description dialogs. The insert dialog's box is not remembered.
struct AutoPreviewMemory {
  int AddAutoPreview = 0;
  int ReplaceAutoPreview = 0;
  int DescAutoPreview = 0;
  int DescEditAutoPreview = 0;
};

AutoPreviewMemory& AutoPreviews();

}  // namespace vp::previews
