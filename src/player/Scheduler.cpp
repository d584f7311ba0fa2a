#include "Scheduler.h"

#include <set>
#include <utility>

#include "PlayerState.h"
#include "core/Trace.h"
#include "platform/Clock.h"

namespace vp::player {
namespace {

QString ClockText() { return core::NumberText(platform::Timer()); }

// The preload buffer's status for a load that user input cut short: the show is to end.
constexpr int kLoadCutShort = -8;

// Counts how many distinct pictures have failed in a row; a search over the list gives up once
// each of them has failed.
class FailureCount {
 public:
  explicit FailureCount(int pictures) : pictures_(pictures) {}
  void Add(int index) { failed_.insert(index); }
  bool AllFailed() const { return int(failed_.size()) >= pictures_; }

 private:
  int pictures_;
  std::set<int> failed_;
};

// Counts the ticks on the stack, so that a nested one leaves the end of the run to the outer.
struct DepthGuard {
  explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~DepthGuard() { --depth_; }
  int& depth_;
};

}  // namespace

SlideScheduler::SlideScheduler(const ShowSource& show, SlideStage& stage, SchedulerOptions options)
    : show_(show), stage_(stage), options_(options) {}

bool SlideScheduler::Shuffled() const { return options_.ShuffleCustomShow || show_.IsRandomShow(); }

void SlideScheduler::NextPictureIndex() {
  PlayerState& p = Player();
  p.PictureIndex = p.Pictures.Next(show_.PictureCount(), Shuffled());
  p.CurrentPath = show_.PicturePath(p.PictureIndex);
  core::Trace("file index = " + core::NumberText(long(p.PictureIndex)));
}

bool SlideScheduler::FindFirstPicture() {
  PlayerState& p = Player();
  if (show_.PictureCount() < 1) return false;
  FailureCount failures(show_.PictureCount());
  for (;;) {
    core::Trace("Fileindex at aa " + ClockText());
    if (!std::exchange(reloadCurrent_, false)) NextPictureIndex();
    p.LastLoadStatus = stage_.PreloadPicture(p.CurrentPath, false);
    if (p.LastLoadStatus == 0) return true;
    failures.Add(p.PictureIndex);
    if (p.StopRequested || failures.AllFailed()) return false;
  }
}

void SlideScheduler::ReadyFirstPicture() {
  PlayerState& p = Player();
  if (!p.FirstSlide || reloadCurrent_ || show_.PictureCount() < 1) return;
  const int first = p.Pictures.Upcoming(show_.PictureCount(), Shuffled());
  if (first > 0) stage_.PrefetchPicture(show_.PicturePath(first));
}

void SlideScheduler::Resume() {
  PlayerState& p = Player();
  p.NextReady = true;
  p.Busy = false;
  if (p.LastLoadStatus == 0 || p.PictureIndex < 1) return;
  p.FirstSlide = true;  // the buffer holds no next picture: it is looked for as the first one is
  reloadCurrent_ = true;
}

bool SlideScheduler::PreloadFollowingPicture() {
  PlayerState& p = Player();
  if (show_.PictureCount() < 1) return false;
  FailureCount failures(show_.PictureCount());
  for (;;) {
    core::Trace("at getfileindex at bb " + ClockText());
    NextPictureIndex();
    // Metafiles are drawn from their file at transition time and count as ready here; the
    // status of a failed picture before them must not skip them too.
    p.LastLoadStatus = p.CurrentPath.endsWith(QStringLiteral("WMF"))
                           ? 0
                           : stage_.PreloadPicture(p.CurrentPath, !options_.PresentationMode);
    if (p.LastLoadStatus == kLoadCutShort) return false;
    if (p.LastLoadStatus == 0) {
      p.NextReady = true;
      p.Busy = false;
      return true;
    }
    failures.Add(p.PictureIndex);
    if (p.StopRequested || failures.AllFailed()) return false;
  }
}

void SlideScheduler::TickStep() {
  DepthGuard guard(depth_);
  PlayerState& p = Player();
  core::Trace("at top of slides at " + ClockText());
  if (p.StopRequested) {
    stage_.SetTickEnabled(false);
    // A tick nested in an outer one's event processing leaves the ending to the outer tick,
    // which looks at the stop request as soon as its own step returns.
    if (depth_ == 1) EndOfRun();
    return;
  }
  const long now = platform::RoundHalfEven(platform::Timer());
  // Still on display; after midnight `now` is below SlideStart and the show moves on.
  if (p.SlideStart <= now && now < p.SlideStart + p.SlideDelay) return;
  if (stage_.CaptionRunning()) return;  // the display time starts when the caption is complete
  if (!p.NextReady || p.Busy) return;
  if (options_.PassLimit > 0 && p.Pictures.Pass() > options_.PassLimit) {
    p.StopRequested = true;
    stage_.SetTickEnabled(false);
    EndOfRun();
    return;
  }

  p.NextReady = false;
  stage_.SetTickEnabled(false);
  core::Trace("Past timer check In Slides at " + ClockText());
  p.SlideStart = now;
  p.Busy = true;

  if (p.FirstSlide) {
    if (!FindFirstPicture()) {
      p.StopRequested = true;
      return EndOfRun();
    }
  } else if (options_.PresentationMode) {
    // A click made while the previous slide was still up counts.
    while (!p.StopRequested && !p.AdvanceClicked) stage_.WaitForInput();
    p.AdvanceClicked = false;
  }
  p.FirstSlide = false;
  const int delay = options_.PresentationMode ? 2 : show_.DisplayTime(p.PictureIndex);

  if (p.StopRequested) return EndOfRun();
  stage_.LoadSlide(p.CurrentPath, delay);
  if (p.StopRequested) return EndOfRun();

  if (!PreloadFollowingPicture()) {
    p.StopRequested = true;
    return EndOfRun();
  }
  // A stop that arrived while the preload went on (the tick was enabled) is taken now.
  if (p.StopRequested) return EndOfRun();
}

void SlideScheduler::EndOfRun() {
  PlayerState& p = Player();
  stage_.SetTickEnabled(false);
  if (p.UsePassword != 0 && !p.RunPassword.isEmpty() && !p.PasswordAccepted)
    stage_.OpenPasswordPrompt();
  else
    stage_.RunEndSequence();
}

}  // namespace vp::player
