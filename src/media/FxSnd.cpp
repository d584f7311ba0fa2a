/*
 * Passes playback to the one SoundPlayer and keeps the settings callers read back. Of these only
 * the loop setting reaches the player, and it is read when a file name is assigned, so setLoop
 * must come before setFileName.
 */
#include "FxSnd.h"

#include "sound/SoundPlayer.h"

namespace vp::controls {

FxSnd::FxSnd(QObject* parent) : QObject(parent) {}
FxSnd::~FxSnd() = default;

void FxSnd::setDeviceKind(int kind) { deviceKind_ = kind; }
int FxSnd::deviceKind() const { return deviceKind_; }
void FxSnd::setLoop(bool on) { loop_ = on; }
bool FxSnd::loop() const { return loop_; }
void FxSnd::setSwitch20(bool on) { switch20_ = on; }
bool FxSnd::switch20() const { return switch20_; }

void FxSnd::setFileName(const QString& path) {
  fileName_ = path;
  // An empty path is remembered but does not stop a sound already playing.
  if (path.isEmpty()) return;
  SoundPlayer::Instance().Play(path, loop_, /*mix=*/false);
}

QString FxSnd::fileName() const { return fileName_; }

void FxSnd::Command(int code) {
  if (code == StopCommand || code == StopAllCommand) SoundPlayer::Instance().StopAll();
}

// Also true for a sound that another control started.
bool FxSnd::isPlaying() const { return SoundPlayer::Instance().IsPlaying(); }

bool FxSnd::IsSoundFile(const QString& path) { return SoundPlayer::IsSoundFile(path); }

}  // namespace vp::controls
