// Any bytes from a peer: the line reader splits them into lines whatever pieces they come in,
// and every line that parses says the same when it is written back and read again.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "platform/LinkProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vp::platform::link;
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  // The first byte says how the rest arrives: in pieces of 1 to 256 bytes.
  const qsizetype piece = bytes.isEmpty() ? 1 : uint8_t(bytes[0]) + 1;
  const QByteArray stream = bytes.mid(1);
  LineReader reader;
  QByteArray joined;
  QByteArray line;
  for (qsizetype at = 0; at < stream.size(); at += piece) {
    reader.Append(stream.mid(at, piece));
    while (reader.Next(line)) {
      if (line.contains('\n')) std::abort();
      joined += line + '\n';
      const std::optional<Message> m = Parse(line);
      // A verb is written from a C string: one with a NUL in it is no verb any side sends.
      if (!m || !IsValidName(m->name) || m->verb.contains('\r') || m->verb.contains('\0')) continue;
      QByteArray again = Format(m->verb.constData(), m->name, m->value);
      again.chop(1);  // its line feed
      const std::optional<Message> back = Parse(again);
      if (!back || back->verb != m->verb || back->name != m->name || back->value != m->value) std::abort();
    }
  }
  // A line's CR LF ends it as LF does.
  if (!reader.Overflowed() && !QByteArray(stream).replace("\r\n", "\n").startsWith(joined)) std::abort();
  return 0;
}
