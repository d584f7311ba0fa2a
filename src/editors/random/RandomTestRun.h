#pragma once

namespace vp::showdata {
struct RandomShowConfig;
}

namespace vp::editors {

// Plays the random show held in memory as an editor's test. The accepted "vuemonts.rss" is set
// aside as "zxz.rss", the tested configuration is written in its place and played, and then the
// accepted file goes back, byte for byte and under its own name; a show that had no file has
// none afterwards. That holds when the save fails (the player does not start), when the folders
// hold no picture (the player's message is shown and the test ends there, instead of the whole
// program) and however the show ends. The tested values stay in memory.
void TestRandomShow();

// Whether the picture folders of `config` hold a picture the player would show (with their
// subfolders when its switch is on). The folders are searched beside the user-interface thread.
bool FindsAnyPicture(const showdata::RandomShowConfig& config);

}  // namespace vp::editors
