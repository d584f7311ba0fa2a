#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The wire format shared by LinkServer and LinkClient: one message per line,
//   VERB SP name [SP value] LF
// in UTF-8, where the value has backslash, line feed and carriage return escaped as
// "\\", "\n" and "\r", so that any text (also an empty one) fits on one line.
//   server -> client: "HELLO application topic" once on connect,
//                     "VALUE item value" for the current value and every later change,
//                     "NOITEM item" when a link asks for an item the server does not have;
//   client -> server: "LINK item", "UNLINK item".
namespace vp::platform::link {

inline constexpr char kHello[] = "HELLO";
inline constexpr char kValue[] = "VALUE";
inline constexpr char kNoItem[] = "NOITEM";
inline constexpr char kLink[] = "LINK";
inline constexpr char kUnlink[] = "UNLINK";

// Longest line either side accepts; a peer sending more is dropped.
inline constexpr int kMaxLineBytes = 1 << 20;

struct Message {
  QByteArray verb;
  QString name;
  QString value;
};

QByteArray Escape(const QString& value);
QString Unescape(const QByteArray& escaped);
QByteArray Format(const char* verb, const QString& name, const QString& value = {});
// Parses one line without its line feed; nothing for a line without verb and name.
std::optional<Message> Parse(const QByteArray& line);

// Names of applications, topics and items: letters, digits, '_', '-' and '.', not starting with '.'.
bool IsValidName(const QString& name);

// The socket file's name in the runtime folder for an application and topic.
QString DefaultServerName(const QString& application, const QString& topic);
// Full path of a server name: names are always files of the per-user runtime folder.
QString SocketPath(const QString& serverName);
// Whether the runtime folder is ours alone (a folder, owned by us, closed to everyone else);
// links are made only there, so that no other user can stand in for either side.
bool RuntimeFolderIsPrivate();

// Splits a byte stream into lines.
class LineReader {
 public:
  void Append(const QByteArray& bytes);
  // Takes the next complete line (without LF); false when none is complete yet.
  bool Next(QByteArray& line);
  // True once an unfinished line has grown past kMaxLineBytes.
  bool Overflowed() const { return overflowed_; }

 private:
  QByteArray buffer_;
  qsizetype scanned_ = 0;
  bool overflowed_ = false;
};

}  // namespace vp::platform::link
