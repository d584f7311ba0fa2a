/*
 * Holds an INI file as a list of raw lines and answers lookups by scanning it. Load fills the list
 * through SplitLines, FindSection and FindKey locate a line, RawValue reads it, SetRawValue
 * changes the list in memory, and Save joins the lines again. Load has to run before Save: a fresh
 * object counts its file as missing, so Save would replace an existing file with only the keys set
 * since. The profile functions at the end load the file anew on each call.
 */
#include "ProfileFile.h"

#include <QFile>
#include <cerrno>
#include <limits>

#include "NativePath.h"

namespace vp::platform {
namespace {

// Blanks around keys, values and section names are not part of them.
QByteArray Trimmed(const QByteArray& b) { return b.trimmed(); }

// The text between the brackets: "[Main]" has its close at 5, so mid(1, 4) gives "Main", and
// anything after the bracket is ignored. Without a closing bracket the name is empty, yet
// IsSectionLine still counts the line, so it ends the section above it.
QString SectionName(const QByteArray& line) {
  const QByteArray t = Trimmed(line);
  if (!t.startsWith('[')) return {};
  const qsizetype close = t.indexOf(']');
  return close < 0 ? QString() : DecodeText(Trimmed(t.mid(1, close - 1)));
}

bool IsSectionLine(const QByteArray& line) { return Trimmed(line).startsWith('['); }

// Splits "key=value"; returns false for lines without "=".
bool SplitKey(const QByteArray& line, QByteArray* key, QByteArray* value) {
  // Only the first "=" splits, so "a=b=c" is key "a" with value "b=c".
  const qsizetype eq = line.indexOf('=');
  if (eq < 0) return false;
  *key = Trimmed(line.left(eq));
  *value = Trimmed(line.mid(eq + 1));
  return true;
}

// The profile reader drops one pair of matching quotes around a value.
QByteArray Unquote(const QByteArray& v) {
  // The size test keeps a value that is a single quote character from being taken as its own pair.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.mid(1, v.size() - 2);
  return v;
}

}  // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

void ProfileFile::SplitLines(const QByteArray& data) {
  qsizetype start = 0;
  if (data.startsWith("\xEF\xBB\xBF")) {
    bom_ = data.left(3);
    start = 3;
  }
  while (start < data.size()) {
    qsizetype i = start;
    while (i < data.size() && data[i] != '\n' && data[i] != '\r') ++i;
    Line line{data.mid(start, i - start), {}};
    if (i < data.size()) {
      // CR followed by LF is one line end. Taken as two, it would put an empty line after every
      // CRLF line. A CR alone also ends a line.
      const qsizetype endLength = data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n' ? 2 : 1;
      line.end = data.mid(i, endLength);
      i += endLength;
    }
    lines_.append(std::move(line));
    start = i;
  }
}

void ProfileFile::Load() {
  lines_.clear();
  bom_.clear();
  QFile f;
  if (!OpenRegularFile(f, path_)) {
    // Missing lets Save create the file; Unreadable makes Save refuse. errno is tested before any
    // other call can change it.
    source_ = errno == ENOENT || errno == ENOTDIR ? Source::Missing : Source::Unreadable;
    return;
  }
  const bool tooLarge = f.size() > kMaxBytes;
  QByteArray data = tooLarge ? f.read(kMaxBytes) : f.readAll();
  if (f.error() != QFileDevice::NoError) {
    source_ = Source::Unreadable;
    return;
  }
  // When the part read holds no line feed, lastIndexOf gives -1 and the data is cut to nothing.
  source_ = tooLarge ? Source::Partial : Source::Read;
  // Of a file too large to keep, the whole lines that were read still give their values.
  if (tooLarge) data.truncate(data.lastIndexOf('\n') + 1);
  SplitLines(data);
}

bool ProfileFile::Save(int* error) const {
  // A file that was not read whole would lose what was not read.
  if (source_ == Source::Partial || source_ == Source::Unreadable) {
    if (error) *error = source_ == Source::Partial ? EFBIG : EIO;
    return false;
  }
  QByteArray out = bom_;
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    out += lines_[i].text;
    // A last line without an end gets CRLF once another line follows it; otherwise "a=1" and an
    // appended "b=2" would be written as "a=1b=2".
    out += lines_[i].end.isEmpty() && i + 1 < lines_.size() ? QByteArray("\r\n") : lines_[i].end;
  }
  return WriteFileAtomically(path_, out, true, error);
}

// The first section of that name wins; keys in a later duplicate are not found.
int ProfileFile::FindSection(const QString& section) const {
  for (int i = 0; i < lines_.size(); ++i)
    if (IsSectionLine(lines_[i].text) && SectionName(lines_[i].text).compare(section, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

int ProfileFile::FindKey(int sectionLine, const QString& key) const {
  // The scan stops at the next section line, so a key of the same name further down is not taken.
  // A line starting with ";" is passed over even when it contains "=".
  for (int i = sectionLine + 1; i < lines_.size() && !IsSectionLine(lines_[i].text); ++i) {
    QByteArray k, v;
    if (Trimmed(lines_[i].text).startsWith(';')) continue;
    if (SplitKey(lines_[i].text, &k, &v) && DecodeText(k).compare(key, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

bool ProfileFile::HasKey(const QString& section, const QString& key) const {
  bool found = false;
  RawValue(section, key, &found);
  return found;
}

QByteArray ProfileFile::RawValue(const QString& section, const QString& key, bool* found) const {
  if (found) *found = false;
  const int s = FindSection(section);
  if (s < 0) return {};
  const int k = FindKey(s, key);
  if (k < 0) return {};
  QByteArray name, value;
  SplitKey(lines_[k].text, &name, &value);
  if (found) *found = true;
  return Unquote(value);
}

QString ProfileFile::Value(const QString& section, const QString& key, bool* found) const {
  return DecodeText(RawValue(section, key, found));
}

void ProfileFile::SetValue(const QString& section, const QString& key, const QString& value) {
  SetRawValue(section, key, value.toUtf8());
}

void ProfileFile::SetRawValue(const QString& section, const QString& key, const QByteArray& value) {
  const Line line{key.toUtf8() + "=" + value, "\r\n"};
  int s = FindSection(section);
  if (s < 0) {
    lines_.append(Line{"[" + section.toUtf8() + "]", "\r\n"});
    lines_.append(line);
    return;
  }
  const int k = FindKey(s, key);
  if (k >= 0) {
    // The whole line is replaced: blanks around "=" go, the key takes the caller's spelling, and
    // the line end becomes CRLF.
    lines_[k] = line;
    return;
  }
  // Append after the last non-blank line of the section.
  int insertAt = s + 1;
  // With "[A]", "x=1", a blank line and "[B]" at indexes 0 to 3, insertAt ends as 2, so the new
  // key lands before the blank line that separates the sections.
  for (int i = s + 1; i < lines_.size() && !IsSectionLine(lines_[i].text); ++i)
    if (!Trimmed(lines_[i].text).isEmpty()) insertAt = i + 1;
  lines_.insert(insertAt, line);
}

long ParseLeadingInt(const QString& text, bool* ok) {
  int i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  bool any = false;
  // isDigit also accepts digits of other scripts, for which subtracting '0' would give a wrong
  // number, hence the ASCII test.
  for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
    any = true;
    value = value * 10 + (text[i].unicode() - '0');
    // Capping after each digit keeps the next multiplication within long long, however long the
    // text. "-99999999999" gives -2147483647.
    if (value > std::numeric_limits<int>::max()) value = std::numeric_limits<int>::max();
  }
  if (ok) *ok = any;
  return static_cast<long>(negative ? -value : value);
}

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& fallback,
                                int bufferLength, const QString& file) {
  ProfileFile p(file);
  p.Load();
  bool found = false;
  QString v = p.Value(section, key, &found);
  if (!found) v = fallback;
  // A bufferLength of 255 leaves at most 254 characters, and the fallback is cut the same way.
  // Zero or less means no cut.
  if (bufferLength > 0 && v.size() > bufferLength - 1) v.truncate(bufferLength - 1);
  return v;
}

long GetPrivateProfileInt(const QString& section, const QString& key, long fallback, const QString& file) {
  ProfileFile p(file);
  p.Load();
  bool found = false;
  const QString v = p.Value(section, key, &found);
  if (!found) return fallback;
  return ParseLeadingInt(v);
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file) {
  ProfileFile p(file);
  p.Load();
  p.SetValue(section, key, value);
  // False when the file was read only in part or not at all, as Save then leaves it alone.
  return p.Save();
}

}  // namespace vp::platform
