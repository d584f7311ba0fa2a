#include "ProfileFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>

namespace vp::platform {
namespace {

QString SectionName(const QString& line) {
  const QString t = line.trimmed();
  if (!t.startsWith('[')) return {};
  const int close = t.indexOf(']');
  return close < 0 ? QString() : t.mid(1, close - 1).trimmed();
}

bool IsSectionLine(const QString& line) { return line.trimmed().startsWith('['); }

// Splits "key=value"; returns false for lines without "=".
bool SplitKey(const QString& line, QString* key, QString* value) {
  const int eq = line.indexOf('=');
  if (eq < 0) return false;
  *key = line.left(eq).trimmed();
  *value = line.mid(eq + 1).trimmed();
  return true;
}

// The profile reader drops one pair of matching quotes around a value.
QString Unquote(const QString& v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.mid(1, v.size() - 2);
  return v;
}

}  // namespace

ProfileFile::ProfileFile(QString path) : path_(std::move(path)) {}

void ProfileFile::Load() {
  lines_.clear();
  QFile f(path_);
  if (!f.open(QIODevice::ReadOnly)) return;
  // Settings files are small; a hostile huge file is cut rather than read whole.
  const QByteArray data = f.read(4 * 1024 * 1024);
  QString text = QString::fromLocal8Bit(data);
  text.replace("\r\n", "\n");
  text.replace('\r', '\n');
  lines_ = text.split('\n');
  if (!lines_.isEmpty() && lines_.back().isEmpty()) lines_.removeLast();
}

bool ProfileFile::Save() const {
  QByteArray out;
  for (const QString& line : lines_) {
    out += line.toLocal8Bit();
    out += "\r\n";
  }
  return WriteFileAtomically(path_, out, true);
}

int ProfileFile::FindSection(const QString& section) const {
  for (int i = 0; i < lines_.size(); ++i)
    if (IsSectionLine(lines_[i]) && SectionName(lines_[i]).compare(section, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

int ProfileFile::FindKey(int sectionLine, const QString& key) const {
  for (int i = sectionLine + 1; i < lines_.size() && !IsSectionLine(lines_[i]); ++i) {
    QString k, v;
    if (lines_[i].trimmed().startsWith(';')) continue;
    if (SplitKey(lines_[i], &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

bool ProfileFile::HasKey(const QString& section, const QString& key) const {
  bool found = false;
  Value(section, key, &found);
  return found;
}

QString ProfileFile::Value(const QString& section, const QString& key, bool* found) const {
  if (found) *found = false;
  const int s = FindSection(section);
  if (s < 0) return {};
  const int k = FindKey(s, key);
  if (k < 0) return {};
  QString name, value;
  SplitKey(lines_[k], &name, &value);
  if (found) *found = true;
  return Unquote(value);
}

void ProfileFile::SetValue(const QString& section, const QString& key, const QString& value) {
  const QString line = key + "=" + value;
  int s = FindSection(section);
  if (s < 0) {
    lines_.append("[" + section + "]");
    lines_.append(line);
    return;
  }
  const int k = FindKey(s, key);
  if (k >= 0) {
    lines_[k] = line;
    return;
  }
  // Append after the last non-blank line of the section.
  int insertAt = s + 1;
  for (int i = s + 1; i < lines_.size() && !IsSectionLine(lines_[i]); ++i)
    if (!lines_[i].trimmed().isEmpty()) insertAt = i + 1;
  lines_.insert(insertAt, line);
}

long ParseLeadingInt(const QString& text, bool* ok) {
  int i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  bool any = false;
  for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
    any = true;
    value = value * 10 + (text[i].unicode() - '0');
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
  return p.Save();
}

bool WriteFileAtomically(const QString& path, const QByteArray& data, bool ownerOnly) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (ownerOnly) f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  if (f.write(data) != data.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

}  // namespace vp::platform
