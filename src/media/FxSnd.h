#pragma once
#include <QObject>
#include <QString>

namespace vp::controls {

// The sound control the editors preview audio files with. It has no window; every control
// plays through the process's one SoundPlayer, so a playback started by any of them replaces
// whatever sound the others play.
class FxSnd : public QObject {
  Q_OBJECT

 public:
  enum DeviceKind { WaveAudio = 0, Midi = 1 };
  // Both codes stop any sound; the custom editor and the audio dialog give 1, the random editor 11.
  enum CommandCode { StopCommand = 1, StopAllCommand = 11 };

  explicit FxSnd(QObject* parent = nullptr);
  ~FxSnd() override;

  // 0 = wave audio, 1 = MIDI, as the callers choose it by extension. Kept for them: the
  // player tells the kind from the file's content, which a misnamed file cannot mislead.
  void setDeviceKind(int kind);
  int deviceKind() const;
  // On: the sound repeats until stopped; off: it plays once.
  void setLoop(bool on);
  bool loop() const;
  // Switch 20: playback runs on its own, the file name assignment returns at once. Callers turn
  // it on before every playback; it is kept for them, since there is no waiting mode.
  void setSwitch20(bool on);
  bool switch20() const;

  // Assigning a path starts its playback at once (replacing any sound) and returns without
  // waiting for its end; the empty text starts nothing. A file that cannot be read plays nothing.
  void setFileName(const QString& path);
  QString fileName() const;

  // Command codes 1 and 11 stop any sound (nothing happens when none plays); others are ignored.
  void Command(int code);

  bool isPlaying() const;

  // Whether a file holds a sound the control plays (WAV or MIDI), told by its content.
  static bool IsSoundFile(const QString& path);

 private:
  int deviceKind_ = WaveAudio;
  bool loop_ = false;
  bool switch20_ = true;
  QString fileName_;
};

}  // namespace vp::controls
