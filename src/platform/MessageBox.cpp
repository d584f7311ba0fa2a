#include "MessageBox.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <vector>

#include "MonitorAreas.h"
#include "TerminationSignals.h"

namespace vp::platform {
namespace {

MessageResponder gResponder;

std::vector<int> ButtonAnswers(MsgButtons b) {
  switch (b) {
    case MsgButtons::Ok: return {MsgOk};
    case MsgButtons::OkCancel: return {MsgOk, MsgCancel};
    case MsgButtons::AbortRetryIgnore: return {MsgAbort, MsgRetry, MsgIgnore};
    case MsgButtons::YesNoCancel: return {MsgYes, MsgNo, MsgCancel};
    case MsgButtons::YesNo: return {MsgYes, MsgNo};
    case MsgButtons::RetryCancel: return {MsgRetry, MsgCancel};
  }
  return {MsgOk};
}

// The default button counts from 1 in the order of ButtonAnswers: 3 with YesNoCancel gives
// MsgCancel. Numbers outside the list, such as 0 or 3 with YesNo, give the first answer.
int DefaultAnswer(const MessageRequest& r) {
  const auto answers = ButtonAnswers(r.buttons);
  const int i = r.defaultButton - 1;
  return (i >= 0 && i < int(answers.size())) ? answers[i] : answers.front();
}

QMessageBox::StandardButton ToQt(int answer) {
  switch (answer) {
    case MsgOk: return QMessageBox::Ok;
    case MsgCancel: return QMessageBox::Cancel;
    case MsgAbort: return QMessageBox::Abort;
    case MsgRetry: return QMessageBox::Retry;
    case MsgIgnore: return QMessageBox::Ignore;
    case MsgYes: return QMessageBox::Yes;
    case MsgNo: return QMessageBox::No;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

namespace {

// A box without a parent opens in the middle of the primary monitor, not of the whole screen
// (which may span two heads). The box takes its size as it is shown, before it is mapped: it is
// placed then, and again whenever its size changes.
class CentreWhenShown : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QWidget*>(watched);
    const bool placing = event->type() == QEvent::Show || (event->type() == QEvent::Resize && box && box->isVisible());
    if (placing && box) CentreOnPrimaryMonitor(box, box->frameGeometry().size());
    return false;
  }
};

}  // namespace

void SetMessageResponder(MessageResponder responder) { gResponder = std::move(responder); }

int MessageBox(const MessageRequest& r, QWidget* parent) {
  if (gResponder) return gResponder(r);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) ||
      QGuiApplication::platformName() == "offscreen") {
    std::fprintf(stderr, "%s: %s\n", qPrintable(r.title), qPrintable(r.text));
    return DefaultAnswer(r);
  }
  QMessageBox box(ToQt(r.icon), r.title, r.text, QMessageBox::NoButton, parent);
  for (int a : ButtonAnswers(r.buttons)) box.addButton(ToQt(a));
  box.setDefaultButton(ToQt(DefaultAnswer(r)));
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  CentreWhenShown centre;
  if (!parent) box.installEventFilter(&centre);
  // A request to end the program (a host ending its screen saver) is not held up by the box:
  // it closes as if cancelled, and the caller goes on to the end.
  if (TerminationSignals* watcher = TerminationSignals::Existing())
    QObject::connect(watcher, &TerminationSignals::Requested, &box, &QMessageBox::reject);
  const int result = box.exec();
  for (int a : ButtonAnswers(r.buttons))
    if (ToQt(a) == result) return a;
  return r.buttons == MsgButtons::Ok ? MsgOk : MsgCancel;
}

}  // namespace vp::platform
