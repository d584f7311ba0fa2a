/*
 * Converts file names between the system's bytes and QString without losing bytes that are not
 * UTF-8, and does the basic file work on top of that. PathFromNative hides each undecodable byte
 * in a lone low surrogate, and NativePath turns it back, so a name read from a folder opens the
 * same file again. The helpers for testing, creating, removing and opening files pass their path
 * through NativePath. DisplayPath and DecodeText produce text for reading only, from which the
 * original bytes cannot be recovered.
 */
#include "NativePath.h"

#include <QFile>
#include <QStringDecoder>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vp::platform {
namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // byte b (0x80..0xFF) travels as U+DC00 + b

// Valid UTF-8 never decodes to a surrogate, so a lone one in this range cannot be mistaken for a
// real character of the name.
bool IsEscape(char16_t c) { return c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF; }

bool IsContinuation(QByteArrayView b, qsizetype i) {
  return i < b.size() && (static_cast<unsigned char>(b[i]) & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence that starts at `i`, or 0 when the byte there starts
// none (overlong forms, surrogates and code points beyond U+10FFFF are not valid).
int SequenceLength(QByteArrayView b, qsizetype i, char32_t* codePoint) {
  const auto lead = static_cast<unsigned char>(b[i]);
  int length;
  char32_t value, minimum;
  // 0xC0 and 0xC1 could only begin overlong forms, and lead bytes above 0xF4 only values beyond
  // U+10FFFF, so they are left out of the ranges.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  for (int k = 1; k < length; ++k) {
    if (!IsContinuation(b, i + k)) return 0;
    value = (value << 6) | (static_cast<unsigned char>(b[i + k]) & 0x3F);
  }
  // Refusing surrogates keeps the round trip exact: the bytes ED B3 A9 would decode to U+DCE9,
  // which NativePath would write back as the single byte E9. Overlong forms would come back
  // shorter in the same way.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *codePoint = value;
  return length;
}

void AppendUtf8(QByteArray& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Windows-1252 in 0x80..0x9F; the five unassigned bytes keep their own code, as Windows does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// From 0xA0 upwards, Windows-1252 and Unicode agree, so the byte is its own code point; only the
// 32 values below need the table.
QChar Cp1252(unsigned char b) { return QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b)); }

}  // namespace

QString PathFromNative(QByteArrayView bytes) {
  QString out;
  out.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    char32_t c = b;
    const int length = b < 0x80 ? 1 : SequenceLength(bytes, i, &c);
    if (length == 0) {
      // Only the offending byte is escaped and decoding starts afresh at the next one. The Latin-1
      // name "caf" + E9 becomes "caf" + U+DCE9, and valid characters after it are still
      // recognised.
      out += QChar(char16_t(kEscapeBase + b));
      ++i;
      continue;
    }
    if (c < 0x10000) {
      out += QChar(char16_t(c));
    } else {
      out += QChar(QChar::highSurrogate(c));
      out += QChar(QChar::lowSurrogate(c));
    }
    i += length;
  }
  return out;
}

QByteArray NativePath(const QString& path) {
  QByteArray out;
  out.reserve(path.size());
  for (qsizetype i = 0; i < path.size(); ++i) {
    const char16_t c = path[i].unicode();
    // Pairs have to be tested before escapes, because the second half of a real character may lie
    // in the escape range: U+10080 is stored as D800 DC80.
    if (QChar::isHighSurrogate(c) && i + 1 < path.size() && QChar::isLowSurrogate(path[i + 1].unicode())) {
      AppendUtf8(out, QChar::surrogateToUcs4(c, path[++i].unicode()));
    } else if (IsEscape(c)) {
      out += char(c - kEscapeBase);
    } else if (QChar::isSurrogate(c)) {
      // Any other lone surrogate has no byte form and becomes U+FFFD, so such a string does not
      // survive the round trip.
      AppendUtf8(out, QChar::ReplacementCharacter);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

QString DisplayPath(const QString& path) {
  QString out = path;
  for (QChar& c : out)
    if (IsEscape(c.unicode())) c = Cp1252(static_cast<unsigned char>(c.unicode() - kEscapeBase));
  return out;
}

QString DecodeText(QByteArrayView bytes) {
  // Stateless makes a sequence cut off at the end count as an error too, instead of being held
  // back for a further call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  // One invalid byte makes the whole text count as Windows-1252, including parts that were valid
  // UTF-8. Every byte gives exactly one character, hence the fixed size.
  text.resize(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) text[i] = Cp1252(static_cast<unsigned char>(bytes[i]));
  return text;
}

// stat follows symbolic links, so the three tests below judge the target, and a link pointing
// nowhere counts as missing.
bool StatPath(const QString& path, struct stat* st) { return ::stat(NativePath(path).constData(), st) == 0; }

bool PathExists(const QString& path) {
  struct stat st;
  return StatPath(path, &st);
}

bool IsRegularFile(const QString& path) {
  struct stat st;
  return StatPath(path, &st) && S_ISREG(st.st_mode);
}

bool IsFolder(const QString& path) {
  struct stat st;
  return StatPath(path, &st) && S_ISDIR(st.st_mode);
}

bool MakeFolders(const QString& path) {
  if (path.isEmpty()) return false;
  if (IsFolder(path)) return true;
  const QByteArray native = NativePath(path);
  // Creates one level after the other: "/a/b" makes "/a" and then "/a/b". The search starts at 1
  // so that a leading slash does not yield an empty first part.
  for (qsizetype slash = native.indexOf('/', 1); ; slash = native.indexOf('/', slash + 1)) {
    const QByteArray part = slash < 0 ? native : native.left(slash);
    if (!part.isEmpty() && ::mkdir(part.constData(), 0777) != 0 && errno != EEXIST) return false;
    if (slash < 0) break;
  }
  // mkdir reports EEXIST for a plain file as well, so the final test decides whether a folder is
  // really there.
  return IsFolder(path);
}

bool RemoveFile(const QString& path) {
  // A file that is already missing counts as removed.
  return ::unlink(NativePath(path).constData()) == 0 || errno == ENOENT;
}

namespace {

// Opens without waiting on a pipe or a device, then keeps the descriptor only for a regular file.
bool OpenRegular(QFile& file, const QString& path, int flags, QIODevice::OpenMode mode) {
  const int fd = ::open(NativePath(path).constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat st{};
  const bool statted = ::fstat(fd, &st) == 0;
  if (!statted || !S_ISREG(st.st_mode)) {
    // The reason is worked out before close, which may overwrite errno, and put back afterwards
    // for the caller.
    const int error = !statted ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    errno = error;
    return false;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // On success the QFile owns the descriptor and closes it; on failure it has to be closed here.
  if (file.open(fd, mode, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  errno = EIO;
  return false;
}

}  // namespace

bool OpenRegularFile(QFile& file, const QString& path) {
  return OpenRegular(file, path, O_RDONLY, QIODevice::ReadOnly);
}

// Unlike OpenRegularFile this also accepts pipes and devices, and opening a pipe waits until
// somebody has it open for writing.
bool OpenForReading(QFile& file, const QString& path) {
  const int fd = ::open(NativePath(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return true;
  ::close(fd);
  errno = EIO;
  return false;
}

bool OpenForAppending(QFile& file, const QString& path) {
  return OpenRegular(file, path, O_WRONLY | O_APPEND | O_CREAT, QIODevice::WriteOnly | QIODevice::Append);
}

// The result is never empty: "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
QString FolderOfPath(const QString& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QStringLiteral(".");
  return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString JoinPath(const QString& folder, const QString& name) {
  // An empty folder would produce "/name" at the root; the current folder must be given as ".", as
  // FolderOfPath does.
  return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

}  // namespace vp::platform
