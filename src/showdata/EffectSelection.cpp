/*
 * Keeps the one selection of effects for random choice and moves it between memory and its text
 * file. Loading parses into a separate array and takes it over only when all 113 numbers were
 * read, so a damaged file never leaves a half-filled selection. Writing takes its values from the
 * caller and does not touch the selection in memory; LoadEffectSelection brings them in.
 */
#include "EffectSelection.h"

#include <QFile>

#include "FileError.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/AtomicFile.h"
#include "platform/FileList.h"
#include "platform/MessageBox.h"
#include "platform/NativePath.h"

namespace vp::showdata {
namespace {

EffectSelection gSelection;

// Longer than any 16-bit number with blanks: such a token is not a number.
constexpr int kMaxToken = 32;

QString SelectionPath() {
  return platform::FindFileNoCase(core::CurrentSettings().ProgramFolder, QLatin1String(kEffectSelectionFileName));
}

bool IsGap(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }

// Reads the 113 numbers; false when the file does not hold them.
bool ReadEntries(QFile& file, EffectFlags& entries) {
  // Lives outside the read loop, so a number cut by the 4096-byte boundary is completed from the
  // next chunk.
  QByteArray token;
  int index = 1;
  auto finishToken = [&]() {
    // Two gaps in a row, such as CR and LF, end here with an empty token, which is no error.
    if (token.isEmpty()) return true;
    bool ok = false;
    const int v = token.toInt(&ok, 10);
    if (!ok || v < -32768 || v > 32767) return false;
    entries[index++] = static_cast<std::int16_t>(v);
    token.clear();
    return true;
  };
  bool first = true;
  while (index <= EffectCount) {
    QByteArray chunk = file.read(4096);
    if (chunk.isEmpty()) break;
    // A byte-order mark that an editor put in front is not part of the first number.
    if (first && chunk.startsWith("\xEF\xBB\xBF")) chunk.remove(0, 3);
    first = false;
    for (char c : chunk) {
      if (IsGap(c)) {
        if (!finishToken()) return false;
        // Whatever follows the 113th number is ignored.
        if (index > EffectCount) return true;
      } else {
        if (token.size() >= kMaxToken) return false;
        token += c;
      }
    }
  }
  // The last number may end with the file instead of a gap.
  return finishToken() && index > EffectCount;
}

void EnableAllButBlank(EffectSelection& s) {
  s.Entries.fill(1);
  s.Entries[0] = 0;
  s.Entries[BlankEffectRow] = 0;
  s.NoEffectEnabled = false;
}

}  // namespace

EffectSelection& CurrentEffectSelection() { return gSelection; }

int WriteEffectSelection(const EffectFlags& values) {
  QByteArray data;
  for (int i = 1; i <= EffectCount; ++i) {
    const long v = i == BlankEffectRow ? 0 : values[i];
    data += core::NumberText(v).toLatin1() + " \r\n";
  }
  const QString path = SelectionPath();
  int systemError = 0;
  if (platform::WriteFileAtomically(path, data, false, &systemError)) return 0;
  const int error = SaveFailure(path, systemError);
  platform::MessageBox(QStringLiteral("Error Saving data ") + ErrorText(error));
  return error;
}

void LoadEffectSelection() {
  EffectSelection& s = gSelection;
  const QString path = SelectionPath();
  QFile file;
  EffectFlags entries{};
  if (!platform::OpenRegularFile(file, path) || !ReadEntries(file, entries)) {
    EnableAllButBlank(s);
    return;
  }
  s.Entries = entries;
  s.Entries[0] = 0;
  s.Entries[BlankEffectRow] = 0;
  // Starts as true and is cleared by an enabled entry; values such as 2 or -1 do not clear it.
  s.NoEffectEnabled = true;
  for (int e = 1; e <= EffectCount; ++e)
    if (s.Enabled(e)) s.NoEffectEnabled = false;
}

}  // namespace vp::showdata
