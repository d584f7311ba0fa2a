#pragma once

namespace vp::showdata {

// Puts the process's show data back as a new process has it: no slides, the random show's
// defaults, the reserved header values empty and the effect selection unread.
void ResetShowData();

}  // namespace vp::showdata
