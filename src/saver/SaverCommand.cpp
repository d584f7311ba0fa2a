/*
 * Turns the program's arguments into a command kind and a window id. A leading dash on the first
 * argument selects the host options; otherwise the arguments are joined and judged as a classic
 * command. Both number readers give 0 for an id beyond 32 bits. No state is kept here, so main can
 * parse once to choose its application object and RunSaver can parse again.
 */
#include "SaverCommand.h"

#include "core/Entry.h"

namespace vp::saver {
namespace {

// X window ids are 32-bit on the wire; a larger number would wrap onto some other window.
constexpr quint64 kLargestWindowId = 0xFFFFFFFFull;

bool IsBlank(QChar c) { return c == ' ' || c == '\t'; }

// "-root" and "--root" alike: XScreenSaver's hacks take both spellings.
QString OptionName(const QString& argument) {
  QString name = argument;
  if (name.startsWith("--")) name.remove(0, 1);
  return name;
}

// A window-id option wins wherever it stands, even after "--root", so root is only noted until the
// scan ends. Options not known here are skipped.
SaverCommand ParseHostOptions(const QStringList& arguments, const QString& hostWindowText) {
  bool root = false;
  for (int i = 0; i < arguments.size(); ++i) {
    const QString option = OptionName(arguments[i]);
    if (option == "-window-id") {
      // A missing id still means Preview, with window 0.
      return {SaverCommandKind::Preview, i + 1 < arguments.size() ? ParseWindowId(arguments[i + 1]) : 0};
    }
    if (option.startsWith("-window-id=")) {
      return {SaverCommandKind::Preview, ParseWindowId(option.mid(int(qstrlen("-window-id="))))};
    }
    if (option == "-root") root = true;
  }
  if (!root) return {SaverCommandKind::Unknown, 0};
  const WindowId host = ParseWindowId(hostWindowText);
  if (host == 0) return {SaverCommandKind::MissingHostWindow, 0};
  return {SaverCommandKind::EmbeddedShow, host};
}

}  // namespace

WindowId RestAsNumber(const QString& rest) {
  int i = 0;
  while (i < rest.size() && IsBlank(rest[i])) ++i;
  quint64 value = 0;
  for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9'; ++i) {
    value = value * 10 + quint64(rest[i].unicode() - '0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the number is.
    // 4294967295 is accepted, 4294967296 gives 0.
    if (value > kLargestWindowId) return 0;
  }
  return WindowId(value);
}

// Stricter than RestAsNumber: "12ab" gives 0 here but 12 there. "0x1A" gives 26.
WindowId ParseWindowId(const QString& text) {
  const QString t = text.trimmed();
  bool ok = false;
  const quint64 value = t.startsWith("0x", Qt::CaseInsensitive) ? t.mid(2).toULongLong(&ok, 16)
                                                                 : t.toULongLong(&ok, 10);
  return ok && value <= kLargestWindowId ? WindowId(value) : 0;
}

SaverCommand ParseSaverCommand(const QStringList& arguments, const QString& hostWindowText) {
  if (!arguments.isEmpty() && arguments.first().startsWith('-')) {
    return ParseHostOptions(arguments, hostWindowText);
  }
  const QString line = arguments.join(' ').trimmed();
  const QString command = core::CommandSwitch(line);
  // "/P 123" leaves " 123"; a bare "/P" leaves nothing, which reads as window 0.
  const QString rest = line.mid(2);
  if (command.isEmpty() || command == "/C") return {SaverCommandKind::Configure, 0};
  if (command == "/S") return {SaverCommandKind::Show, 0};
  if (command == "/P") return {SaverCommandKind::Preview, RestAsNumber(rest)};
  if (command == "/A") return {SaverCommandKind::ChangePassword, RestAsNumber(rest)};
  return {SaverCommandKind::Unknown, 0};
}

}  // namespace vp::saver
