/*
 * Turns link messages into lines of bytes and back, splits an incoming stream into such lines, and
 * decides which names and which folder a link may use. Format escapes what Parse later unescapes.
 * LineReader feeds Parse: after every Append, its user calls Next until it returns false, then
 * asks Overflowed.
 */
#include "LinkProtocol.h"

#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

#include "NativePath.h"
#include "Paths.h"

namespace vp::platform::link {

QByteArray Escape(const QString& value) {
  // Values are mostly file names, which must arrive as the bytes they are.
  const QByteArray utf8 = NativePath(value);
  QByteArray out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

QString Unescape(const QByteArray& escaped) {
  QByteArray out;
  out.reserve(escaped.size());
  for (qsizetype i = 0; i < escaped.size(); ++i) {
    const char c = escaped[i];
    // A lone backslash at the very end has nothing to escape and is kept as it is.
    if (c != '\\' || i + 1 == escaped.size()) {
      out += c;
      continue;
    }
    const char next = escaped[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return PathFromNative(out);
}

QByteArray Format(const char* verb, const QString& name, const QString& value) {
  QByteArray line(verb);
  line += ' ';
  line += Escape(name);
  line += ' ';
  line += Escape(value);
  line += '\n';
  return line;
}

std::optional<Message> Parse(const QByteArray& line) {
  const qsizetype first = line.indexOf(' ');
  if (first <= 0) return std::nullopt;
  Message m;
  m.verb = line.left(first);
  // Only the first two spaces separate, so a value may contain spaces: "VALUE song a b" splits at
  // 5 and 10 and gives the value "a b".
  const qsizetype second = line.indexOf(' ', first + 1);
  const QByteArray name = second < 0 ? line.mid(first + 1) : line.mid(first + 1, second - first - 1);
  if (name.isEmpty()) return std::nullopt;
  m.name = Unescape(name);
  if (second >= 0) m.value = Unescape(line.mid(second + 1));
  return m;
}

// The allowed characters include neither a space, which would end the name within a line, nor a
// slash, which would lead out of the runtime folder.
bool IsValidName(const QString& name) {
  if (name.isEmpty() || name.size() > 100 || name.startsWith('.')) return false;
  for (const QChar c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

QString DefaultServerName(const QString& application, const QString& topic) {
  return application + "." + topic + ".link";
}

QString SocketPath(const QString& serverName) { return RuntimeFolder() + serverName; }

bool RuntimeFolderIsPrivate() {
  struct stat st {};
  if (::lstat(NativePath(RuntimeFolder()).constData(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

void LineReader::Append(const QByteArray& bytes) {
  if (overflowed_) return;
  buffer_ += bytes;
}

bool LineReader::Next(QByteArray& line) {
  if (overflowed_) return false;
  // The search resumes where the last one ended, so a line arriving in many pieces is not scanned
  // again from its start.
  const qsizetype end = buffer_.indexOf('\n', scanned_);
  if ((end < 0 ? buffer_.size() : end) > kMaxLineBytes) {
    overflowed_ = true;
    buffer_.clear();
    scanned_ = 0;
    return false;
  }
  if (end < 0) {
    scanned_ = buffer_.size();
    return false;
  }
  line = buffer_.left(end);
  // A carriage return inside a value travels escaped, so a raw one here can only belong to the
  // line ending.
  if (line.endsWith('\r')) line.chop(1);
  buffer_.remove(0, end + 1);
  scanned_ = 0;
  return true;
}

}  // namespace vp::platform::link
