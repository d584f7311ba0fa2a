// The real services behind the screen-saver program's dispatch.
#include <QEventLoop>
#include <QPointer>

#include "ControlForm.h"
#include "EmbeddedShow.h"
#include "Password.h"
#include "SaverMain.h"
#include "forms/Waits.h"
#include "platform/TerminationSignals.h"
#include "platform/Process.h"
#include "platform/WindowFinder.h"
#include "platform/X11Display.h"

// Xlib last: its macros (Bool, Status) would break the Qt headers.
#include <X11/Xlib.h>

namespace vp::saver {

bool SystemServices::IsCaptionFree(const QString& caption) { return platform::IsCaptionFree(caption); }

bool SystemServices::StartMainProgram(const QStringList& arguments) {
  return platform::StartBesideSelf(kMainProgram, arguments);
}

// Does nothing without an X connection. The flush is needed because the request waits in Xlib's
// buffer and no reply is read that would send it.
void SystemServices::EndDisplayBlanking() {
  if (auto* d = static_cast<Display*>(platform::x11::Connection())) {
    XForceScreenSaver(d, ScreenSaverReset);
    XFlush(d);
  }
}

int SystemServices::RunPreview(WindowId host) {
  ControlForm form(host);
  QEventLoop loop;
  QObject::connect(&form, &ControlForm::Unloaded, &loop, &QEventLoop::quit);
  QObject::connect(&platform::TerminationSignals::Instance(), &platform::TerminationSignals::Requested, &form, &ControlForm::Unload);
  form.Load();
  // Entered only when Load left the form loaded: a quit that arrives before exec has no effect, so
  // the loop would wait for an Unloaded that had already been raised.
  if (form.IsLoaded()) loop.exec();
  return 0;
}

int SystemServices::RunPasswordDialog(WindowId) {
  const QPointer<Password> dialog = new Password;
  QObject::connect(&platform::TerminationSignals::Instance(), &platform::TerminationSignals::Requested, dialog,
                   &Password::Cancel_Click);
  dialog->show();
  // It takes the keys also where no window manager hands them over (Esc, typing).
  dialog->activateWindow();
  forms::WaitForSignal(dialog.data(), &forms::Form::Unloaded, [&] { return !dialog || dialog->IsUnloading(); });
  delete dialog.data();
  return 0;
}

int SystemServices::RunEmbeddedShow(WindowId host) { return EmbeddedShow(host).Run(); }

}  // namespace vp::saver
