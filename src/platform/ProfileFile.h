#pragma once
#include <QString>
#include <QStringList>

namespace vp::platform {

// An INI file read and written by the Windows profile rules: sections and keys compare without
// regard to case, values lose surrounding blanks, lines end in CRLF when written (LF read too).
// A save replaces the file atomically and leaves it readable by its owner only.
class ProfileFile {
 public:
  explicit ProfileFile(QString path);

  // Reads the file; a missing or unreadable file reads as empty.
  void Load();
  // Writes every line back; returns false (and leaves the old file) when that fails.
  bool Save() const;

  bool HasKey(const QString& section, const QString& key) const;
  // The value text, or std::nullopt-like: `found` tells whether the key exists.
  QString Value(const QString& section, const QString& key, bool* found = nullptr) const;
  // Replaces the key in place or appends it at the end of its section (creating the section).
  void SetValue(const QString& section, const QString& key, const QString& value);

  const QString& Path() const { return path_; }

 private:
  int FindSection(const QString& section) const;
  int FindKey(int sectionLine, const QString& key) const;

  QString path_;
  QStringList lines_;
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

// Writes `data` to `path` through a temporary file in the same folder and a rename, so that a
// failed write never destroys the previous file. `ownerOnly` creates the file with mode 0600.
bool WriteFileAtomically(const QString& path, const QByteArray& data, bool ownerOnly);

}  // namespace vp::platform
