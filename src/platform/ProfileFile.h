#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include "AtomicFile.h"

namespace vp::platform {

// An INI file read and written by the Windows profile rules: sections and keys compare without
// regard to case, values lose surrounding blanks, lines end in CRLF when written (LF read too).
// The file is kept as bytes: a save rewrites only the lines of the keys it sets, and every other
// line, with its own line end, stays byte for byte as it was. Values read as text are UTF-8
// where valid, otherwise Windows-1252; values that are paths are taken as their bytes.
// A save replaces the file atomically and leaves it readable by its owner only.
class ProfileFile {
 public:
  // A larger file is read up to this size and never rewritten, so that a save cannot cut it.
  static constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

  explicit ProfileFile(QString path);

  // Reads the file. A missing file reads as empty; so does a folder, pipe or device in its place
  // (read without waiting on it) and a file that cannot be read, neither of which is ever replaced.
  void Load();
  // Writes every line back; returns false (and leaves the old file) when that fails or when the
  // file could not be read whole.
  bool Save(int* error = nullptr) const;

  bool HasKey(const QString& section, const QString& key) const;
  // The value as text; `found` tells whether the key exists.
  QString Value(const QString& section, const QString& key, bool* found = nullptr) const;
  // The value's bytes, blanks around it and one pair of quotes removed.
  QByteArray RawValue(const QString& section, const QString& key, bool* found = nullptr) const;
  // Replaces the key in place or appends it at the end of its section (creating the section);
  // text is written as UTF-8, raw values as the bytes given.
  void SetValue(const QString& section, const QString& key, const QString& value);
  void SetRawValue(const QString& section, const QString& key, const QByteArray& value);

  const QString& Path() const { return path_; }

 private:
  struct Line {
    QByteArray text;
    QByteArray end;  // "\r\n", "\n", "\r", or nothing after the last line
  };
  enum class Source { Missing, Read, Partial, Unreadable };

  int FindSection(const QString& section) const;
  int FindKey(int sectionLine, const QString& key) const;
  void SplitLines(const QByteArray& data);

  QString path_;
  QByteArray bom_;  // a byte-order mark in front of the first line
  QList<Line> lines_;
  Source source_ = Source::Missing;
};

// The profile routines as the callers know them.
// Text: the value up to its end, at most bufferLength - 1 characters; `fallback` when absent.
QString GetPrivateProfileString(const QString& section, const QString& key, const QString& fallback,
                                int bufferLength, const QString& file);
// Integer: optional sign and the digits that follow, up to the first other character; `fallback`
// when the key is absent; 0 for a value without digits.
long GetPrivateProfileInt(const QString& section, const QString& key, long fallback, const QString& file);
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file);

// Parses text the way the integer profile read does; `ok` is false when no digit was found.
long ParseLeadingInt(const QString& text, bool* ok = nullptr);

}  // namespace vp::platform
