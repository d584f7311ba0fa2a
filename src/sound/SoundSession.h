#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include "SoundProgram.h"
#include "platform/LinkClient.h"

namespace vp::sound {

// One run of the sound program: links to the player's command and file-name items and feeds
// their values to the SoundProgram. It finishes on "END" or "end_program", when the link goes
// away (the player ended, crashed or was killed), and when no link can be made within the
// connect window after start (a server that takes the connection and never greets is no link),
// so that the program never lingers without its player.
class SoundSession : public QObject {
  Q_OBJECT

 public:
  static constexpr char kApplication[] = "VmPlexa";
  static constexpr char kTopic[] = "VmPlexa";
  static constexpr char kCommandItem[] = "sound_command_dde";
  static constexpr char kFileNameItem[] = "sound_filename_dde";

  // Exit codes of the program.
  enum Result { Ended = 0, NoLink = 1 };

  SoundSession(const QString& serverName, SoundOutput& output, int connectWindowMs = 5000,
               QObject* parent = nullptr);

  void Start();
  // Why the session ended without its player (NoLink); empty otherwise.
  QString FailureReason() const { return failure_; }

 signals:
  // The session ends: the sounds are about to be stopped, then finished() follows.
  void ending(int result);
  void finished(int result);

 private:
  void TryConnect();
  void OnValue(const QString& item, const QString& value);
  void Finish(int result);

  QString serverName_;
  SoundOutput& output_;
  SoundProgram program_;
  platform::LinkClient client_;
  QElapsedTimer sinceStart_;
  int connectWindowMs_;
  QString failure_;
  bool done_ = false;
};

}  // namespace vp::sound
