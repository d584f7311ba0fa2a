#include "ModalRun.h"

#include <QTimer>

namespace vp::forms {
namespace {

ModalResponder gResponder;

}  // namespace

void SetModalResponder(ModalResponder responder) { gResponder = std::move(responder); }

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
  guard->exec();
  return bool(guard);
}

}  // namespace vp::forms
