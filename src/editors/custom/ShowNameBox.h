#pragma once
#include <QLineEdit>

namespace vp::dialogs {

// The name box of the show-file dialogs: a show name is letters and digits only. Typed keys other
// than Backspace, "0".."9", "A".."Z" and "a".."z" are discarded (Enter too); keys that type nothing
// (arrows, Delete, Esc) keep their usual work. Nothing else can bring other characters in: no
// context menu, no drops, and a validator stops what a paste would add.
class ShowNameBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit ShowNameBox(QWidget* parent);

  // Whether the name box takes a typed character.
  static bool Accepts(QChar c);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace vp::dialogs
