#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <functional>

namespace vp::showdata {

// The custom-show file: ProgramFolder + ActiveShowName (found without regard to case), in the
// field form of ShowFields.h.
//   line 1:  FileSignature, the six reserved header values, SlideCount
//   then one line per slide: PicturePath, Description, Delay, Effect, Speed, AudioPath, AudioLoop
// Every operation returns 0 on success or the error number, after showing its own message with
// the program's standard title.

// A reserved header value, kept as the last file read held it and written back unchanged, byte
// for byte (empty in every file the program writes itself).
struct ReservedValue {
  QByteArray bytes;
  bool quoted = false;  // stood in double quotes
};
inline constexpr int ReservedHeaderCount = 6;
std::array<ReservedValue, ReservedHeaderCount>& ReservedHeader();

// The path of the active show's file.
QString CustomShowPath();

// Reads the active show into CurrentSlideList(); FileSignature takes the file's first field.
// The file cannot be opened: a message with the error text alone; the list is unchanged.
// A file of more than 32 MB: "The custom Vuemont file " + ActiveShowName + " is too large to be
// loaded (more than 32 MB)."; nothing is read and the list is unchanged.
// A truncated or malformed file: "The custom Vuemont file " + ActiveShowName + " is corrupt!   "
// + the error text; what was read before the failure stays in memory (callers treat the show as
// not loaded). The slides are stored as they are read, so a header that claims more slides than
// the file holds costs no memory ahead.
int LoadCustomShow();

// Writes CurrentSlideList() to the active show's file. The file is replaced atomically: a failed
// save leaves the previous file as it was. Failure: "Error Saving data " + the error text.
int SaveCustomShow();

// Writes a show of one slide, slide `n` of CurrentSlideList(), to the active show's file; same
// replacement and message. A slide number outside the list saves nothing ("Subscript out of range").
int SaveSingleSlide(int n);

}  // namespace vp::showdata
