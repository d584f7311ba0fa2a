#pragma once
#include <QString>

#include "forms/Form.h"

class QLabel;
class QPushButton;

namespace vp::controls {
class FxImage;
}

namespace vp::previews {

// The picture window "Picture": one picture, fitted into the window's box, with its path
// under it and an Ok button. The caller names the picture (a slide's, or a file chosen in a
// browser).
class cpic : public forms::Form {
  Q_OBJECT

 public:
  cpic(QWidget* parent, QString picturePath);
  ~cpic() override;

  controls::FxImage* FXImage1;
  QLabel* Label1;
  QPushButton* SSCommand1;

  QString PicturePath() const { return path_; }

 protected:
  void Load() override;
  void Activate() override;

 private:
  void ShowPicture();
  void SetLabel(const QString& text);

  QString path_;
  bool shown_ = false;
};

}  // namespace vp::previews
