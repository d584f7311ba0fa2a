#include "PicturePreview.h"

#include "FitPicture.h"
#include "ImageError.h"
#include "controls/FxImage.h"
#include "media/LoadStatus.h"
#include "forms/Waits.h"
#include "platform/Events.h"
#include "platform/ScreenMetrics.h"

namespace vp::previews {

PicturePreview::PicturePreview(controls::FxImage* image, const PictureBox& box, QObject* parent)
    : QObject(parent), image_(image), box_(box), alive_(std::make_shared<bool>(true)) {
  // A large photo is decoded no larger than the box it is shown in (sharp on a scaled desktop).
  const double ratio = image->devicePixelRatioF();
  image->setDecodeBound(QSize(int(platform::TwipsToPixelsX(box.Width) * ratio + 0.5),
                              int(platform::TwipsToPixelsY(box.Height) * ratio + 0.5)));
}

PicturePreview::~PicturePreview() {
  *alive_ = false;
  if (running_) forms::SetNormalPointer();
}

void PicturePreview::Show(const QString& path) { Submit({false, path}); }

void PicturePreview::Clear() { Submit({true, QString()}); }

void PicturePreview::Submit(Request request) {
  latest_ = std::move(request);
  ++generation_;
  if (running_) {
    // The running preview sees that it was overtaken when its load returns, at once.
    if (image_) image_->CancelLoad();
    return;
  }
  // Stack objects may go while events are processed (the window closes); `alive` says so.
  const std::shared_ptr<bool> alive = alive_;
  running_ = true;
  forms::SetBusyPointer();
  unsigned done = generation_ - 1;
  while (*alive && done != generation_) {
    done = generation_;
    if (!Carry(latest_, done)) break;
  }
  if (!*alive) return;
  running_ = false;
  forms::SetNormalPointer();
}

bool PicturePreview::Carry(const Request& request, unsigned generation) {
  if (!image_) return false;
  if (!request.clear) return ShowOne(request.path, generation);
  image_->setFileName(QString());
  image_->Refresh();
  return true;
}

bool PicturePreview::ShowOne(const QString& path, unsigned generation) {
  const std::shared_ptr<bool> alive = alive_;
  const QPointer<controls::FxImage> image = image_;
  // After every turn of the event loop: the window may have gone, or a newer request come.
  auto gone = [&] { return !*alive || !image; };

  image->setDrawing(false);
  image->setVisible(false);
  image->setSizeMode(1);
  platform::DoEvents();
  if (gone()) return false;
  if (Overtaken(generation)) return true;

  image->setFileName(path);
  if (gone()) return false;
  if (Overtaken(generation)) return true;
  const int status = image->loadStatus();
  lastStatus_ = status;
  if (status != controls::LoadOk) {
    ShowImageError(status, image->window(), path);
    if (gone()) return false;
  } else {
    platform::DoEvents();
    if (gone()) return false;
    if (Overtaken(generation)) return true;
    image->setDrawing(true);
    const FittedRect r = FitPicture(box_.Top, box_.Left, box_.Height, box_.Width, image->pictureHeight(),
                                    image->pictureWidth(), 100);
    using platform::TwipsToPixelsX;
    using platform::TwipsToPixelsY;
    image->Move(TwipsToPixelsX(r.Left), TwipsToPixelsY(r.Top), TwipsToPixelsX(r.Width), TwipsToPixelsY(r.Height));
    image->setSizeMode(2);
  }
  image->setDrawing(true);
  platform::DoEvents();
  if (gone()) return false;
  if (Overtaken(generation)) return true;
  image->setVisible(true);
  emit Shown(path, status);
  return true;
}

int PreviewPicture(controls::FxImage* image, const QString& path, const PictureBox& box) {
  PicturePreview preview(image, box);
  preview.Show(path);
  return preview.LastStatus();
}

}  // namespace vp::previews
