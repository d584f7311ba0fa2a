#include "ModalRun.h"

#include <QApplication>
#include <QEventLoop>
#include <QWindow>

#include "HelpWindow.h"
#include <QTimer>

namespace vp::forms {
namespace {

ModalResponder gResponder;
DialogResponder gDialogResponder;

}  // namespace

void StandOverModalDialog(QWidget* window) {
  window->winId();  // its native window, to stand over the dialog before it shows
  QWidget* modal = QApplication::activeModalWidget();
  window->windowHandle()->setTransientParent(modal && modal != window ? modal->windowHandle() : nullptr);
}

void SetModalResponder(ModalResponder responder) { gResponder = std::move(responder); }

void SetDialogResponder(DialogResponder responder) { gDialogResponder = std::move(responder); }

int RunDialog(QDialog& dialog) {
  if (gDialogResponder) {
    QTimer::singleShot(0, &dialog, [&dialog, responder = gDialogResponder] { responder(dialog); });
  }
  return dialog.exec();
}

bool RunModal(Form* dialog) {
  QPointer<Form> guard(dialog);
  if (!guard) return false;
  guard->setWindowModality(Qt::ApplicationModal);
  guard->EnsureLoaded();
  if (!guard || guard->IsUnloading()) return bool(guard);
  if (gResponder) {
    ModalResponder responder = gResponder;
    QTimer::singleShot(0, guard.data(), [guard, responder] {
      if (guard && !guard->IsUnloading()) responder(*guard);
    });
  }
  // Our own loop rather than exec(): a dialog may hide itself for a while (the options hide
  // while the border editor is open) without its run ending; only its unload ends it.
  QEventLoop loop;
  QObject::connect(guard.data(), &Form::Unloaded, &loop, &QEventLoop::quit);
  QObject::connect(guard.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  QPointer<QWidget> owner = guard->parentWidget() ? guard->parentWidget()->window() : nullptr;
  // The caller reads the result once the run is over and then deletes the dialog (Modal does):
  // an unloaded dialog is never deleted under it, nor by a loop it runs before reading.
  guard->HoldDeletion();
  guard->show();
  HelpWindow::FollowModalDialogs();
  if (guard && !guard->IsUnloading()) loop.exec();
  if (guard) guard->ReleaseDeletion(false);
  HelpWindow::FollowModalDialogs();
  // The window it was opened from becomes active again (and runs its Activate).
  if (owner && owner->isVisible()) owner->activateWindow();
  return bool(guard);
}

}  // namespace vp::forms
