/*
 * Loads and saves the custom show as a sequence of fields: a header with signature, reserved
 * values and slide count, then seven fields for each slide. Loading fills the current slide list
 * in place and keeps the signature and reserved values in shared state, from which a later save
 * writes them back. Saving builds the whole file in memory before it is written. Failures are
 * shown to the user here and also returned as an error number, with 0 for success.
 */
#include "CustomShowFile.h"

#include <QFile>

#include "FileError.h"
#include "ShowFields.h"
#include "SlideList.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "platform/AtomicFile.h"
#include "platform/FileList.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"

namespace vp::showdata {
namespace {

// The most a show's file may hold: far beyond a real show (32767 slides of a few hundred bytes
// each make 10 MB), and little enough that the slides it holds fit any machine's memory.
constexpr qint64 kMaxShowFileBytes = 32 << 20;

// Outlives the load so that a save can repeat these values; ReservedHeader hands out this same
// array, so changes made through it reach the next save.
std::array<ReservedValue, ReservedHeaderCount> gReserved;

int ReadHeader(ShowFieldReader& in, SlideList& list) {
  QString signature;
  if (!in.ReadText(signature)) return in.Error();
  core::App().FileSignature = signature;
  for (ReservedValue& value : gReserved) {
    ReservedValue read;
    // Read into a local first, so a failed read leaves this entry as it was, though the entries
    // before it are already replaced.
    if (!in.ReadBytes(read.bytes, &read.quoted)) return in.Error();
    value = read;
  }
  int count = 0;
  if (!in.ReadCount(count)) return in.Error();
  list.SlideCount = count;
  // Slide n lives in slot n, hence one slot more than the count: for 3 slides a list of 10 slots
  // shrinks to 4. Growing is left to ReadShow.
  if (list.Slides.size() > static_cast<std::size_t>(count) + 1) list.Slides.resize(static_cast<std::size_t>(count) + 1);
  return 0;
}

bool ReadSlide(ShowFieldReader& in, Slide& s) {
  // The order must match WriteSlide field for field. The && chain stops at the first field that
  // fails, leaving the earlier ones already stored in the slide.
  return in.ReadPath(s.PicturePath) && in.ReadText(s.Description) && in.ReadInt16(s.Delay) &&
         in.ReadInt16(s.Effect) && in.ReadInt16(s.Speed) && in.ReadPath(s.AudioPath) && in.ReadInt16(s.AudioLoop);
}

int ReadShow(ShowFieldReader& in, SlideList& list) {
  if (const int error = ReadHeader(in, list)) return error;
  int error = 0;
  for (int n = 1; n <= list.SlideCount; ++n) {
    list.EnsureSlots(n);
    if (!ReadSlide(in, list[n])) {
      error = in.Error();
      break;
    }
  }
  // After an early break the list still has a slot for every slide the header counted, so loops up
  // to SlideCount stay within it.
  list.EnsureSlots(list.SlideCount);
  return error;
}

// The count is a parameter because SaveSingleSlide writes 1 whatever the list holds.
void WriteHeader(ShowFieldWriter& out, int count) {
  out.Text(core::App().FileSignature);
  for (const ReservedValue& value : gReserved) {
    // The flag remembered from reading decides the form, so a value that came in quotes goes out
    // in quotes.
    if (value.quoted)
      out.QuotedBytes(value.bytes);
    else
      out.Verbatim(value.bytes);
  }
  out.Int(count);
  out.EndLine();
}

void WriteSlide(ShowFieldWriter& out, const Slide& s) {
  out.Path(s.PicturePath);
  out.Text(s.Description);
  out.Int(s.Delay);
  out.Int(s.Effect);
  out.Int(s.Speed);
  out.Path(s.AudioPath);
  out.Int(s.AudioLoop);
  out.EndLine();
}

// Returns the error it was given, so callers can report and return in one statement.
int SaveFailed(int error) {
  platform::MessageBox(QStringLiteral("Error Saving data ") + ErrorText(error));
  return error;
}

int WriteShowFile(const QByteArray& data) {
  const QString path = CustomShowPath();
  int systemError = 0;
  if (platform::WriteFileAtomically(path, data, false, &systemError)) return 0;
  return SaveFailed(SaveFailure(path, systemError));
}

}  // namespace

std::array<ReservedValue, ReservedHeaderCount>& ReservedHeader() { return gReserved; }

QString CustomShowPath() {
  const core::Settings& s = core::CurrentSettings();
  return platform::FindFileNoCase(s.ProgramFolder, s.ActiveShowName);
}

int LoadCustomShow() {
  const QString path = CustomShowPath();
  QFile file;
  if (!platform::OpenRegularFile(file, path)) {
    const int error = OpenFailure(path);
    platform::MessageBox(ErrorText(error));
    return error;
  }
  // Checked before the slide list is touched, so a file that is too large leaves the current show
  // as it was. Exactly 32 MB still passes.
  if (file.size() > kMaxShowFileBytes) {
    platform::MessageBox(QStringLiteral("The custom Vuemont file ") + core::CurrentSettings().ActiveShowName +
                         QStringLiteral(" is too large to be loaded (more than %1 MB).").arg(kMaxShowFileBytes >> 20));
    return ErrOutOfMemory;
  }
  ShowFieldReader in(file);
  SlideList& list = CurrentSlideList();
  // Reads straight into the current list: an error in a slide leaves the new count and the slides
  // read so far in place.
  const int error = ReadShow(in, list);
  file.close();
  if (error) {
    platform::MessageBox(QStringLiteral("The custom Vuemont file ") + core::CurrentSettings().ActiveShowName +
                         QStringLiteral(" is corrupt!   ") + ErrorText(error));
    return error;
  }
  return 0;
}

int SaveCustomShow() {
  SlideList& list = CurrentSlideList();
  // Makes sure that slots 1 to SlideCount exist before the loop below indexes them.
  list.EnsureSlots(list.SlideCount);
  ShowFieldWriter out;
  WriteHeader(out, list.SlideCount);
  for (int n = 1; n <= list.SlideCount; ++n) WriteSlide(out, list[n]);
  return WriteShowFile(out.Data());
}

// Replaces the whole file of the active show with a show of this one slide; the list in memory
// keeps all its slides.
int SaveSingleSlide(int n) {
  const SlideList& list = CurrentSlideList();
  // The bound is the number of slots, not SlideCount: with 4 slots, n may be 1 to 3. Slot 0 holds
  // no slide and is refused.
  if (n < 1 || static_cast<std::size_t>(n) >= list.Slides.size()) return SaveFailed(ErrSubscriptOutOfRange);
  ShowFieldWriter out;
  WriteHeader(out, 1);
  WriteSlide(out, list[n]);
  return WriteShowFile(out.Data());
}

}  // namespace vp::showdata
