#pragma once
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

struct _XDisplay;  // Xlib's Display, kept out of this header: its macros break the Qt headers

namespace vp::test {

class PrivateXServer;

// A virtual X server with two monitors side by side, of the test's own:
// - RandR: Xorg with the dummy video driver and two of its outputs switched on, so that every
//   client sees two RandR monitors (Qt two screens); the second, on the right, is primary;
// - XineramaOnly: Xephyr with two Xinerama heads and without RandR, inside a private Xvfb, so
//   that Qt sees one screen across both heads.
// Both layouts put a smaller monitor on the left and a larger one on the right.
class TwoMonitorServer {
 public:
  enum class Kind { RandR, XineramaOnly };

  explicit TwoMonitorServer(Kind kind);
  ~TwoMonitorServer();
  TwoMonitorServer(const TwoMonitorServer&) = delete;
  TwoMonitorServer& operator=(const TwoMonitorServer&) = delete;

  bool Running() const { return display_ != nullptr; }
  // Why the server is not running (what is missing, or the server's last words).
  QString Failure() const { return failure_; }
  QString DisplayName() const { return name_; }
  _XDisplay* Connection() const { return display_; }

  static constexpr QRect kLeft{0, 0, 1024, 768};
  static constexpr QRect kRight{1024, 0, 1280, 1024};
  // The RandR outputs that show kLeft and kRight.
  static constexpr char kLeftOutput[] = "DUMMY0";
  static constexpr char kRightOutput[] = "DUMMY1";

  // Runs xrandr against this server; true when it succeeded.
  bool Xrandr(const QStringList& arguments);
  // A mapped window of another program, filled with `rgb`, over `area`.
  void CoverWith(const QRect& area, unsigned rgb);
  // The share of the pixels of `area` (a sample of them) that show `rgb` now.
  double ShareOf(const QRect& area, unsigned rgb) const;
  // The window with that title: its area in screen coordinates, or an empty one.
  QRect TitledWindowArea(const QString& title) const;

 private:
  bool StartRandR();
  bool StartXineramaOnly();
  bool StartServer(const QString& program, const QStringList& arguments, const QString& hostDisplay);
  bool Fail(const QString& why);

  QTemporaryDir dir_;
  std::unique_ptr<PrivateXServer> host_;
  QProcess server_;
  QString name_;
  QString failure_;
  _XDisplay* display_ = nullptr;
};

}  // namespace vp::test
