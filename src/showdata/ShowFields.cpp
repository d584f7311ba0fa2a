/*
 * Reads and writes comma-separated show fields. The reader pulls chunks from the device through
 * Fill, Peek and Get; ReadField cuts out one field's raw bytes, and the typed reads convert them.
 * The first error is kept and stops every later read, so callers can chain reads and ask Error()
 * once. The writer collects everything in memory, and Separate puts a comma before each field
 * except the first of a line.
 */
#include "ShowFields.h"

#include <QIODevice>

#include "FileError.h"
#include "platform/NativePath.h"

namespace vp::showdata {
namespace {

constexpr qint64 kChunk = 64 * 1024;

bool IsSeparator(int c) { return c == ',' || c == '\r' || c == '\n'; }
bool IsBlank(int c) { return c == ' ' || c == '\t'; }

// Parses a whole number with optional sign and surrounding blanks; `overflow` when it is one but
// lies outside -32768..32767.
bool ParseInt16(const QByteArray& field, std::int16_t& out, bool& overflow) {
  overflow = false;
  qsizetype i = 0, end = field.size();
  while (i < end && IsBlank(field[i])) ++i;
  while (end > i && IsBlank(field[end - 1])) --end;
  bool negative = false;
  if (i < end && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  // An empty field or a lone sign is not a number.
  if (i == end) return false;
  long value = 0;
  for (; i < end; ++i) {
    if (field[i] < '0' || field[i] > '9') return false;
    // Growth stops once the value passes 32768, so a long run of digits cannot overflow; "327680"
    // still ends out of range. Later characters are still checked, so "99999x" is a type mismatch,
    // not an overflow.
    if (value <= 32768) value = value * 10 + (field[i] - '0');
  }
  if (negative) value = -value;
  if (value < -32768 || value > 32767) {
    overflow = true;
    return false;
  }
  out = static_cast<std::int16_t>(value);
  return true;
}

}  // namespace

QString DecodeFieldText(const QByteArray& bytes) { return platform::DecodeText(bytes); }

// ---- reader ----

ShowFieldReader::ShowFieldReader(QIODevice& in) : in_(in) {}

bool ShowFieldReader::Fill() {
  if (atEnd_) return false;
  buffer_ = in_.read(kChunk);
  pos_ = 0;
  if (buffer_.isEmpty()) {
    atEnd_ = true;
    // An empty read means either the end or a failure; a device that is not at its end has failed.
    if (!in_.atEnd() && error_ == 0 && in_.isOpen()) error_ = ErrDeviceIO;
    return false;
  }
  // A byte-order mark that an editor put in front of the first field is not part of it.
  if (first_) {
    first_ = false;
    if (buffer_.startsWith("\xEF\xBB\xBF")) pos_ = 3;
    // If the chunk held only the mark, the next one is needed before Peek may index the buffer.
    if (pos_ >= buffer_.size()) return Fill();
  }
  return true;
}

int ShowFieldReader::Peek() {
  if (pos_ >= buffer_.size() && !Fill()) return -1;
  return static_cast<unsigned char>(buffer_[pos_]);
}

int ShowFieldReader::Get() {
  const int c = Peek();
  if (c >= 0) ++pos_;
  return c;
}

bool ShowFieldReader::Fail(int error) {
  if (error_ == 0) error_ = error;
  return false;
}

// Consumes the rest of the field and one separator. CRLF must go as a pair, or its LF would read
// as an extra empty field.
void ShowFieldReader::SkipToSeparator() {
  int c;
  while ((c = Peek()) >= 0 && !IsSeparator(c)) ++pos_;
  c = Get();
  if (c == '\r' && Peek() == '\n') ++pos_;
}

bool ShowFieldReader::ReadField(QByteArray& out, bool& quoted) {
  out.clear();
  quoted = false;
  if (error_) return false;
  while (IsBlank(Peek())) ++pos_;
  int c = Peek();
  // Only a field that starts at the end of the data fails; a last field without a line end is
  // accepted.
  if (c < 0) return Fail(error_ ? error_ : ErrInputPastEnd);
  if (c == '"') {
    quoted = true;
    ++pos_;
    // Commas and line ends inside quotes belong to the text, and a missing closing quote runs to
    // the end of the file and fails.
    while ((c = Get()) != '"') {
      if (c < 0) return Fail(error_ ? error_ : ErrInputPastEnd);
      if (out.size() >= kMaxFieldBytes) return Fail(ErrOutOfStringSpace);
      out += static_cast<char>(c);
    }
  } else {
    // Trailing blanks stay in an unquoted field; ParseInt16 strips them for numbers. Two commas in
    // a row give an empty field, not an error.
    while ((c = Peek()) >= 0 && !IsSeparator(c)) {
      if (out.size() >= kMaxFieldBytes) return Fail(ErrOutOfStringSpace);
      out += static_cast<char>(c);
      ++pos_;
    }
  }
  SkipToSeparator();
  // A device error while skipping to the separator fails this field too.
  return error_ == 0;
}

bool ShowFieldReader::ReadText(QString& out, bool* quoted) {
  QByteArray field;
  bool wasQuoted = false;
  if (!ReadField(field, wasQuoted)) return false;
  out = DecodeFieldText(field);
  if (quoted) *quoted = wasQuoted;
  return true;
}

bool ShowFieldReader::ReadPath(QString& out) {
  QByteArray field;
  bool quoted = false;
  if (!ReadField(field, quoted)) return false;
  out = platform::PathFromNative(field);
  return true;
}

bool ShowFieldReader::ReadBytes(QByteArray& out, bool* quoted) {
  bool wasQuoted = false;
  if (!ReadField(out, wasQuoted)) return false;
  if (quoted) *quoted = wasQuoted;
  return true;
}

bool ShowFieldReader::ReadInt16(std::int16_t& out) {
  QByteArray field;
  bool quoted = false;
  if (!ReadField(field, quoted)) return false;
  bool overflow = false;
  // On failure `out` keeps its old value, which lets ReadRandomShow leave unread settings as they
  // were.
  if (!ParseInt16(field, out, overflow)) return Fail(overflow ? ErrOverflow : ErrTypeMismatch);
  return true;
}

bool ShowFieldReader::ReadCount(int& out) {
  std::int16_t value = 0;
  if (!ReadInt16(value)) return false;
  if (value < 0) return Fail(ErrSubscriptOutOfRange);
  out = value;
  return true;
}

// ---- writer ----

void ShowFieldWriter::Separate() {
  if (!lineStart_) data_ += ',';
  lineStart_ = false;
}

void ShowFieldWriter::Quoted(QByteArray bytes) {
  Separate();
  // The text 5" wide is stored as 5'' wide.
  bytes.replace('"', "''");
  data_ += '"';
  data_ += bytes;
  data_ += '"';
}

void ShowFieldWriter::Text(const QString& text) { Quoted(text.toUtf8()); }

void ShowFieldWriter::Path(const QString& path) { Quoted(platform::NativePath(path)); }

void ShowFieldWriter::QuotedBytes(const QByteArray& bytes) { Quoted(bytes); }

void ShowFieldWriter::Verbatim(const QByteArray& bytes) {
  // Even empty bytes get their comma, so the fields after them keep their positions.
  Separate();
  data_ += bytes;
}

void ShowFieldWriter::Int(long value) {
  Separate();
  data_ += QByteArray::number(static_cast<qlonglong>(value));
}

void ShowFieldWriter::EndLine() {
  data_ += "\r\n";
  lineStart_ = true;
}

}  // namespace vp::showdata
