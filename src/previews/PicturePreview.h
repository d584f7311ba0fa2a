#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace vp::controls {
class FxImage;
}

namespace vp::previews {

// A box of a window, in twips, that a preview fits its picture into.
struct PictureBox {
  double Top = 0;
  double Left = 0;
  double Height = 0;
  double Width = 0;
};

// The small preview of the picture dialogs: loads a picture into the window's image control and
// fits it into the window's box, keeping its proportions. Decoding runs beside the window (the
// image control's load), so that the window stays live while a large photo loads; a preview
// asked for while another still loads takes over: the earlier load is cut short and only the
// latest picture is shown.
class PicturePreview : public QObject {
  Q_OBJECT

 public:
  PicturePreview(controls::FxImage* image, const PictureBox& box, QObject* parent = nullptr);
  ~PicturePreview() override;

  // Shows `path` in the box, with the busy pointer meanwhile. A picture that cannot be loaded
  // gives its message (ShowImageError); the control is then shown again, unmoved, with what it
  // showed before.
  void Show(const QString& path);
  // Empties the control and draws it so (a preview still loading is dropped).
  void Clear();

  bool Busy() const { return running_; }
  // The load status of the last picture shown (0 loaded).
  int LastStatus() const { return lastStatus_; }
  const PictureBox& Box() const { return box_; }

 signals:
  // A picture has been loaded and drawn in the box (or failed with `status` and been reported).
  void Shown(const QString& path, int status);

 private:
  struct Request {
    bool clear = false;
    QString path;
  };
  // Takes `request` as the latest; a preview that runs sees it and goes on with it.
  void Submit(Request request);
  // Carries out one request; false when the window went away meanwhile.
  bool Carry(const Request& request, unsigned generation);
  bool ShowOne(const QString& path, unsigned generation);
  bool Overtaken(unsigned generation) const { return generation != generation_; }

  QPointer<controls::FxImage> image_;
  PictureBox box_;
  bool running_ = false;
  unsigned generation_ = 0;
  Request latest_;
  int lastStatus_ = 0;
  std::shared_ptr<bool> alive_;
};

// One preview of `path` in `image`, fitted into `box`; returns the load status.
int PreviewPicture(controls::FxImage* image, const QString& path, const PictureBox& box);

}  // namespace vp::previews
