#pragma once
#include <QObject>
#include <QProcess>
#include <QStringList>

#include "platform/X11Display.h"

namespace vp::saver {

class HostWindowWatch;

// XScreenSaver's "--root": the player plays the show inside the host's window while the host
// keeps the screen locked. The player is started beside us as
//   VmPlexa /S /t --embed-into=ID
// ("/t": no grab, no stay-on-top; the host owns input) and lives as long as we do: a signal that
// ends us (XScreenSaver sends SIGTERM) is passed on to it, the host window's destruction ends it
// too, and when it ends we end with its status.
class EmbeddedShow : public QObject {
  Q_OBJECT

 public:
  // Time the player has to end after SIGTERM before it is killed.
  static constexpr int kGraceMs = 5000;

  explicit EmbeddedShow(platform::x11::WindowId host, QObject* parent = nullptr);
  ~EmbeddedShow() override;

  // The player's arguments for a host window.
  static QStringList PlayerArguments(platform::x11::WindowId host);

  // Starts the player and waits for it; returns the exit status for our own process.
  int Run();

 private:
  void EndPlayer();

  platform::x11::WindowId host_;
  QProcess player_;
  HostWindowWatch* watch_ = nullptr;
  bool ending_ = false;
};

}  // namespace vp::saver
