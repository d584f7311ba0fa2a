#pragma once
#include <QList>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

struct _XDisplay;  // Xlib's Display, kept out of this header: its macros break the Qt headers

namespace vp::test {

// An X server of the test's own (Xvfb), so that what the programs under test find on the display
// (window titles, host windows, grabs, the pointer) is only what the test put there. Windows are
// made and looked at through a plain connection, as another program's windows would be.
class PrivateXServer {
 public:
  using Window = unsigned long;

  // Whether the program's own display connection (platform/X11Display), opened at its first
  // use, is to be on this server: then DISPLAY names it before that first use.
  enum class ProgramDisplay { Elsewhere, ThisServer };

  explicit PrivateXServer(QSize screen = {800, 600}, int startMs = 10000, int depth = 24,
                          ProgramDisplay program = ProgramDisplay::Elsewhere);
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  bool Running() const { return display_ != nullptr; }
  QString DisplayName() const { return name_; }  // ":N"
  _XDisplay* Connection() const { return display_; }
  Window Root() const;

  // A mapped top-level window, with a title when given.
  Window CreateWindow(QSize size, const QString& title = {});
  void DestroyWindow(Window window);
  QList<Window> Children(Window window) const;
  QSize Size(Window window) const;
  // The top-level window with that title, or 0.
  Window FindTitled(const QString& title) const;
  // The atom names in the window's _NET_WM_STATE.
  QStringList WindowState(Window window) const;
  // True when another client could take the keyboard now (nobody holds a grab).
  bool KeyboardFree() const;

  // The server's own screen saver: blanks the screen now / whether it is blanking.
  void BlankScreen();
  bool ScreenBlanked() const;

  // Runs xdotool against this server; true when it succeeded.
  bool RunXdotool(const QStringList& arguments) const;

 private:
  QProcess server_;
  QString name_;
  _XDisplay* display_ = nullptr;
};

}  // namespace vp::test
