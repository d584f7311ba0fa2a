#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

class QIODevice;

namespace vp::showdata {

// The field form shared by the custom-show and the random-show files.
//
// Reading does not depend on the line structure: commas and line ends (CR, LF or CRLF) separate
// fields, blanks and tabs before a field are skipped, a field that begins with a double quote is
// the text up to the next double quote (the rest up to the separator is ignored), any other field
// runs up to the separator. Texts are decoded as UTF-8 when they form valid UTF-8, otherwise as
// Windows-1252, so files written on the old system read with their accented letters; paths are
// taken as their bytes (platform/NativePath.h), so that they name the file they named when written.
//
// Writing: texts in double quotes, integers in decimal with a minus sign when negative, commas
// between fields, CRLF after each line; texts in UTF-8, paths as their bytes.
//
// A double quote cannot stand inside a quoted text of this form (it would end the text and shift
// every following field). The writer therefore stores each double quote inside a text as two
// apostrophes (''): the file keeps the old form exactly, every reader reads it the same way, and
// a caption looks as typed. Nothing is translated back on reading, so old files read unchanged.

// Reads fields one after another; after the first failure every read fails with the same error.
class ShowFieldReader {
 public:
  // A text longer than this is taken for a damaged file ("Out of string space").
  static constexpr int kMaxFieldBytes = 65536;

  explicit ShowFieldReader(QIODevice& in);

  // One field as text. `quoted` (optional) tells whether it stood in double quotes.
  bool ReadText(QString& out, bool* quoted = nullptr);
  // One field that names a file.
  bool ReadPath(QString& out);
  // One field's bytes as they stand in the file (without its quotes).
  bool ReadBytes(QByteArray& out, bool* quoted = nullptr);
  // One field as a whole number in -32768..32767: "Type mismatch" for anything that is not a whole
  // number, "Overflow" outside the range, "Input past end of file" when the file has ended.
  bool ReadInt16(std::int16_t& out);
  // A count: a 16-bit number that must not be negative ("Subscript out of range").
  bool ReadCount(int& out);

  // 0 while every read succeeded, otherwise the error number of the first failure.
  int Error() const { return error_; }

 private:
  bool ReadField(QByteArray& out, bool& quoted);
  bool Fail(int error);
  int Peek();
  int Get();
  bool Fill();
  void SkipToSeparator();

  QIODevice& in_;
  QByteArray buffer_;
  qsizetype pos_ = 0;
  bool atEnd_ = false;
  bool first_ = true;
  int error_ = 0;
};

// Builds the bytes of a show file line by line.
class ShowFieldWriter {
 public:
  void Text(const QString& text);
  void Path(const QString& path);
  // A field's bytes exactly as read: in double quotes, or as they stood (nothing at all for none).
  void QuotedBytes(const QByteArray& bytes);
  void Verbatim(const QByteArray& bytes);
  void Int(long value);
  void EndLine();

  const QByteArray& Data() const { return data_; }

 private:
  void Separate();
  void Quoted(QByteArray bytes);

  QByteArray data_;
  bool lineStart_ = true;
};

// Decodes the bytes of one field (UTF-8 when valid, otherwise Windows-1252).
QString DecodeFieldText(const QByteArray& bytes);

}  // namespace vp::showdata
