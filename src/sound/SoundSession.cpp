/*
 * Runs one link to the player from Start to Finish: LinkClient signals bring in values, OnValue
 * hands them to the SoundProgram, and an end command, a lost link or a missing item leads to
 * Finish. Failed connections are retried on a timer.
 */
#include "SoundSession.h"

#include <QTimer>

namespace vp::sound {

namespace {
constexpr int kRetryMs = 200;
}

SoundSession::SoundSession(const QString& serverName, SoundOutput& output, int connectWindowMs,
                           QObject* parent)
    : QObject(parent),
      serverName_(serverName),
      output_(output),
      program_(output),
      connectWindowMs_(connectWindowMs) {
  connect(&client_, &platform::LinkClient::valueChanged, this, &SoundSession::OnValue);
  connect(&client_, &platform::LinkClient::disconnected, this, [this] { Finish(Ended); });
  connect(&client_, &platform::LinkClient::itemMissing, this, [this](const QString& item) {
    failure_ = QStringLiteral("the player has no item ") + item;
    Finish(NoLink);
  });
  // The player may not be listening yet when it starts us: try again until the window closes.
  connect(&client_, &platform::LinkClient::connectFailed, this, [this] {
    // Retries only if the next attempt still falls inside the window: with 5000 ms, a failure at
    // 4700 tries again, one at 4800 gives up.
    if (sinceStart_.elapsed() + kRetryMs < connectWindowMs_)
      QTimer::singleShot(kRetryMs, this, &SoundSession::TryConnect);
    else {
      failure_ = client_.FailureReason();
      Finish(NoLink);
    }
  });
}

void SoundSession::Start() {
  sinceStart_.start();
  client_.Link(kCommandItem);
  client_.Link(kFileNameItem);
  TryConnect();
}

void SoundSession::TryConnect() {
  // A retry timer may still fire after Finish, and must not reopen the link.
  if (!done_) client_.ConnectToServer(serverName_, kApplication, kTopic);
}

void SoundSession::OnValue(const QString& item, const QString& value) {
  if (done_) return;
  if (item == QLatin1String(kCommandItem)) {
    if (program_.OnCommand(value)) Finish(Ended);
  } else if (item == QLatin1String(kFileNameItem)) {
    program_.OnFileName(value);
  }
}

void SoundSession::Finish(int result) {
  if (done_) return;
  // Set before anything is emitted or disconnected, so a nested call returns at once and the first
  // result stands.
  done_ = true;
  emit ending(result);
  output_.StopAll();
  client_.Disconnect();
  emit finished(result);
}

}  // namespace vp::sound
