#pragma once
#include <QString>
#include <QStringList>

namespace vp::forms {

// The lines of a small text file of the program's own (notes, information): read up to
// `maxBytes`, as UTF-8 when it is that and as Latin-1 otherwise, line ends CRLF or LF, with
// control characters (a binary file's bytes) left out so that they never reach a control.
struct TextLines {
  bool Opened = false;    // the file could be read
  bool Truncated = false; // it is longer than maxBytes; the lines stop there
  QStringList Lines;
};
TextLines ReadTextLines(const QString& path, qint64 maxBytes);

}  // namespace vp::forms
