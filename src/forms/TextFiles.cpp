/*
 * Reads a bounded piece of a text file and turns it into display lines. ReadTextLines cuts the
 * bytes first, then decodes them, splits them and filters each line through Printable.
 */
#include "TextFiles.h"

#include <QFile>
#include <QStringDecoder>

#include "platform/NativePath.h"

namespace vp::forms {
namespace {

QString Decode(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = QString::fromLatin1(bytes);
  return text;
}

QString Printable(const QString& line) {
  QString out;
  out.reserve(line.size());
  for (QChar c : line) {
    // A tab is itself a control character, so it is tested first.
    if (c == QLatin1Char('\t'))
      out += QLatin1Char(' ');
    else if (c.category() != QChar::Other_Control)
      out += c;
  }
  return out;
}

}  // namespace

TextLines ReadTextLines(const QString& path, qint64 maxBytes) {
  TextLines result;
  QFile file;
  if (!platform::OpenRegularFile(file, path)) return result;
  result.Opened = true;
  // The extra byte reveals a longer file: with a limit of 10, a 10-byte file is not truncated.
  QByteArray bytes = file.read(maxBytes + 1);
  if (bytes.size() > maxBytes) {
    result.Truncated = true;
    bytes.truncate(int(maxBytes));
    // The last line may be cut anywhere: keep only whole lines.
    const int lastEnd = bytes.lastIndexOf('\n');
    // Without any line end the cut piece is kept.
    if (lastEnd >= 0) bytes.truncate(lastEnd + 1);
  }
  QString text = Decode(bytes);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // A final line end would otherwise add an empty last line.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  if (text.isEmpty()) return result;
  for (const QString& line : text.split(QLatin1Char('\n'))) result.Lines << Printable(line);
  return result;
}

}  // namespace vp::forms
