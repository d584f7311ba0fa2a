#pragma once
#include <QList>
#include <QProcess>
#include <QSize>
#include <QString>

// An X server of the test's own (Xvfb), so that what the programs under test look for on the
// display (window titles, host windows) is only what the test put there. Windows are made and
// destroyed through a plain connection, as another program's windows would be.
class PrivateXServer {
 public:
  using Window = unsigned long;

  PrivateXServer();
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  bool Running() const { return display_ != nullptr; }
  QString DisplayName() const { return name_; }  // ":N"

  // A mapped top-level window, with a title when given.
  Window CreateWindow(QSize size, const QString& title = {});
  void DestroyWindow(Window window);
  QList<Window> Children(Window window) const;
  QSize Size(Window window) const;

  // The server's own screen saver: blanks the screen now / whether it is blanking.
  void BlankScreen();
  bool ScreenBlanked() const;

 private:
  QProcess server_;
  QString name_;
  void* display_ = nullptr;  // Display*
};
