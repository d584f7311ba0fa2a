#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace vp::platform {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
// Answers, numbered as the old message-box function numbered them.
enum MsgResult { MsgOk = 1, MsgCancel = 2, MsgAbort = 3, MsgRetry = 4, MsgIgnore = 5, MsgYes = 6, MsgNo = 7 };

// The program's title for messages that name no title of their own.
inline const QString kStandardTitle = QStringLiteral("Vuemont Plexa");

struct MessageRequest {
  QString text;
  QString title = kStandardTitle;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  int defaultButton = 1;  // 1 = first button, 2 = second, 3 = third
};

// The one message box of the program: modal, with the given text, title, icon and buttons.
// Returns the answer. A responder installed by a test answers instead of a person. A request to
// end the program (TerminationSignals) closes the box, answered as if cancelled (OK when that
// is its only button).
int MessageBox(const MessageRequest& request, QWidget* parent = nullptr);
inline int MessageBox(const QString& text, const QString& title = kStandardTitle,
                      MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok,
                      int defaultButton = 1) {
  return MessageBox(MessageRequest{text, title, icon, buttons, defaultButton});
}

using MessageResponder = std::function<int(const MessageRequest&)>;
// Installs a responder (empty: back to real dialogs). Without a display and without a
// responder, a message is written to standard error and answered with its default button.
void SetMessageResponder(MessageResponder responder);

}  // namespace vp::platform
