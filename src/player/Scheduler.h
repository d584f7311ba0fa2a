#pragma once
#include <QString>

#include "ShowSource.h"

namespace vp::player {

// What the scheduler drives on the player form.
class SlideStage {
 public:
  virtual ~SlideStage() = default;
  virtual void SetTickEnabled(bool on) = 0;
  // Loads `path` into the preload buffer and shows the error label for a failure; returns the
  // buffer's load status.
  virtual int PreloadPicture(const QString& path, bool cancellable) = 0;
  // Starts decoding `path` ahead for a PreloadPicture of it to come (nothing by default).
  virtual void PrefetchPicture(const QString& path) { (void)path; }
  // Puts the preloaded picture on screen with its transition.
  virtual void LoadSlide(const QString& path, int delay) = 0;
  // True while the caption of the current slide is still arriving.
  virtual bool CaptionRunning() const = 0;
  // Presentation mode: lets events run until a click or a stop has come (or may have come).
  virtual void WaitForInput() = 0;
  virtual void OpenPasswordPrompt() = 0;
  virtual void RunEndSequence() = 0;
};

struct SchedulerOptions {
  bool PresentationMode = false;  // each slide waits for a click after 2 seconds
  bool ShuffleCustomShow = false; // custom show in a random order per pass
  int PassLimit = 0;              // end the run after this many passes (0: never); for the demo
};

// The slide scheduler: picture order, display times, presentation mode and the end of the run,
// on the process-wide player state and the injected clock.
class SlideScheduler {
 public:
  SlideScheduler(const ShowSource& show, SlideStage& stage, SchedulerOptions options);

  // One tick of the Tick timer.
  void TickStep();
  // Advances the picture order and sets PictureIndex and CurrentPath.
  void NextPictureIndex();
  // Before the first tick of a run: the first picture starts decoding while the waits before
  // that tick run.
  void ReadyFirstPicture();
  // The show goes on after the password prompt: the next advance shows the next picture of the
  // order. A preload that the stop cut short left that picture out of the buffer; it is loaded
  // again then, before the order moves on.
  void Resume();

 private:
  // The two loops that look for a loadable picture. They end when a picture loaded (true), or
  // when every picture has failed once or a stop was requested (false).
  bool FindFirstPicture();
  bool PreloadFollowingPicture();
  bool Shuffled() const;
  void EndOfRun();

  const ShowSource& show_;
  SlideStage& stage_;
  SchedulerOptions options_;
  int depth_ = 0;  // ticks running, counting those nested in an outer tick's event processing
  bool reloadCurrent_ = false;  // the first search starts with CurrentPath itself
};

}  // namespace vp::player
