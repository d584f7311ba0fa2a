#pragma once
#include <QPointer>
#include <functional>

#include "Form.h"

namespace vp::forms {

// Shows `dialog` modally and processes events until it unloads. Returns false when the dialog
// was destroyed meanwhile (its owner went away during the run): the caller must then leave it.
bool RunModal(Form* dialog);

// A window that must take input while a modal dialog is open (help opened from the dialog, the
// show started beside it) stands over the dialog: a modal run blocks every other window.
void StandOverModalDialog(QWidget* window);

// Tests answer modal dialogs as a person would: the responder is called with each dialog once
// its modal run has begun; it clicks, types or unloads. Empty: dialogs wait for a person.
using ModalResponder = std::function<void(Form&)>;
void SetModalResponder(ModalResponder responder);

// Qt's own dialogs (the file dialog that names a PDF sheet) run modally in their own loop;
// tests answer them through this hook as they answer the program's windows: the responder is
// called with the dialog once its run has begun. Returns the dialog's result.
using DialogResponder = std::function<void(QDialog&)>;
void SetDialogResponder(DialogResponder responder);
int RunDialog(QDialog& dialog);

// One modal run of a dialog that the caller reads results from afterwards. Safe when the owner
// goes away during the run (the dialog is then gone and Run returns false).
template <typename T>
class Modal {
 public:
  template <typename... Args>
  explicit Modal(Args&&... args) : dialog_(new T(std::forward<Args>(args)...)) {}
  ~Modal() { delete dialog_.data(); }
  Modal(const Modal&) = delete;
  Modal& operator=(const Modal&) = delete;

  bool Run() { return dialog_ && RunModal(dialog_.data()); }
  T* operator->() const { return dialog_.data(); }
  T* get() const { return dialog_.data(); }

 private:
  QPointer<T> dialog_;
};

}  // namespace vp::forms
