#pragma once
#include <QObject>
#include <QRect>
#include <QString>

#include "CaptionEffects.h"
#include "SlideEffect.h"

class QWidget;

namespace vp::controls {
class FxImage;
class FxLabel;
}  // namespace vp::controls

namespace vp::player {

class PlayerShow;

// What the renderer needs of the player form besides its controls.
class SlideHost {
 public:
  virtual ~SlideHost() = default;
  virtual void SetTickEnabled(bool on) = 0;
  // Sends the slide's sound to the sound program (and pauses about a second).
  virtual void StartSlideAudio() = 0;
  // The display time of the slide on screen has begun (transition and caption complete).
  virtual void DisplayStarted() = 0;
};

// The player form's controls that a slide is drawn with.
struct SlideControls {
  QWidget* Form = nullptr;
  controls::FxImage* Image = nullptr;     // FXImage1, the picture area
  controls::FxImage* Buffer = nullptr;    // HiddenForm's FXImage1, the preload buffer
  controls::FxLabel* Caption = nullptr;   // FXLabel1
  controls::FxLabel* BadFile = nullptr;   // FXLabelBadFile
};

// Draws one slide: clears the old picture, picks the transition, sets up the border, fits the
// picture to the screen and runs the transition; when it has finished, starts the display time
// or first runs the caption. Also shows the load-error label.
class SlideRenderer : public QObject {
  Q_OBJECT

 public:
  SlideRenderer(SlideControls controls, const PlayerShow& show, SlideHost& host);

  void LoadSlide(const QString& path, int delay);
  void Dissolve();
  // The error label for a failed preload (8 seconds); returns `status`.
  int ShowLoadError(int status, const QString& path);
  // Loads `path` into the preload buffer and reports a failure; returns the load status.
  int PreloadPicture(const QString& path, bool cancellable);
  void PrefetchPicture(const QString& path);

  bool CaptionRunning() const;
  int CaptionEffectRow() const { return captionEffect_; }
  const SlideEffect& CurrentEffect() const { return effect_; }

 private:
  void ImageNotify();
  void CaptionNotify();
  // Where a picture of that natural size (in twips) stands on the form.
  QRect SlidePlace(int pictureWidthTwips, int pictureHeightTwips) const;
  void ApplyBorder();
  void RemoveBorder();
  bool WantsCaption() const;
  void ShowCaption();
  void ResetImageOrigin();

  SlideControls c_;
  const PlayerShow& show_;
  SlideHost& host_;
  CaptionEffectTable captionEffects_;
  int captionEffect_ = 0;
  SlideEffect effect_;
  bool clearing_ = false;  // the dissolve's clearing is no slide's transition
};

}  // namespace vp::player
