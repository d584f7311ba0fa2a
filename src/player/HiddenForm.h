#pragma once
#include <QWidget>

namespace vp::controls {
class FxImage;
}

namespace vp::player {

// The player's companion form, never shown: its image control is the preload buffer that the
// next picture is decoded into while the current one is on display.
class HiddenForm : public QWidget {
  Q_OBJECT

 public:
  HiddenForm();
  // Unloads the form: it no longer counts as a loaded window.
  void Unload();

  controls::FxImage* FXImage1;
};

}  // namespace vp::player
