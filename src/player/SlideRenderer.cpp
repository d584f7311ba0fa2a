#include "SlideRenderer.h"

#include <QFontMetrics>
#include <algorithm>
#include <QWidget>
#include <cmath>

#include "CaptionText.h"
#include "ColourNumbers.h"
#include "FitSlide.h"
#include "LoadErrors.h"
#include "PlayerShow.h"
#include "PlayerState.h"
#include "controls/FxImage.h"
#include "controls/FxLabel.h"
#include "media/image/Placement.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/Clock.h"
#include "platform/Events.h"
#include "platform/NativePath.h"
#include "platform/ScreenMetrics.h"
#include "showdata/EffectCatalogue.h"
#include "showdata/Random.h"

namespace vp::player {
namespace {

using platform::DoEvents;

QString ClockText() { return core::NumberText(platform::Timer()); }
long WholeSeconds() { return platform::RoundHalfEven(platform::Timer()); }

// The error label stands 800 twips from the top left corner.
constexpr int kBadFileOffsetTwips = 800;
constexpr int kLoadErrorSeconds = 8;
constexpr int kLabelPadding = 8;  // pixels around a label's text

// A path or description shortened in the middle, as file managers do, so that it takes at most
// `width` pixels in the label's font; the start and the end (the file's name) stay readable.
QString Shortened(const controls::FxLabel& label, const QString& text, int width) {
  return QFontMetrics(label.font()).elidedText(text, Qt::ElideMiddle, std::max(width, 1));
}

// Gives `label` the caption and returns the size that shows it whole within `room` pixels across:
// one line when it fits, otherwise lines wrapped at the room's width.
QSize FitCaption(controls::FxLabel& label, const QString& text, int room) {
  room = std::max(room, 1);
  label.setWordWrap(false);
  label.setCaption(text);
  const QSize line = label.textSize() + QSize(2 * kLabelPadding, kLabelPadding);
  if (line.width() <= room) return line;
  label.setWordWrap(true);
  label.resize(room, label.height());
  return {room, label.textSize().height() + kLabelPadding};
}

}  // namespace

SlideRenderer::SlideRenderer(SlideControls controls, const PlayerShow& show, SlideHost& host)
    : c_(controls), show_(show), host_(host), captionEffects_(FillCaptionEffects()) {
  // The white caption stays readable on a white picture or bevel.
  c_.Caption->setTextOutline(Qt::black);
  // Only the next picture is held decoded: the one shown goes once composed.
  c_.Image->setKeepsPicture(false);
  connect(c_.Image, &controls::FxImage::Notify, this, &SlideRenderer::ImageNotify);
  connect(c_.Caption, &controls::FxLabel::Notify, this, &SlideRenderer::CaptionNotify);
}

void SlideRenderer::ResetImageOrigin() { Player().ImageOrigin.Reset(); }

void SlideRenderer::ApplyBorder() {
  const core::Settings& s = core::CurrentSettings();
  const PlayerState& p = Player();
  controls::FxImage& image = *c_.Image;
  if (s.ShowBorder == 0) return RemoveBorder();
  image.setInnerBevelColors(ColourNumber(s.InnerBevelColor1), ColourNumber(s.InnerBevelColor2));
  image.setOuterBevelColors(ColourNumber(s.OuterBevelColor1), ColourNumber(s.OuterBevelColor2));
  image.setBorderSize(s.BorderSize);
  image.setInnerBevelSize(p.InnerBevelSize);
  image.setOuterBevelSize(p.OuterBevelSize);
  image.setBorderColor(ColourNumber(s.BorderColor));
  image.setInnerBevelStyle(p.InnerBevelStyle);
  image.setOuterBevelStyle(p.OuterBevelStyle);
}

void SlideRenderer::RemoveBorder() {
  c_.Image->setBorderSize(0);
  c_.Image->setInnerBevelStyle(0);
  c_.Image->setOuterBevelStyle(0);
}

void SlideRenderer::LoadSlide(const QString& path, int delay) {
  PlayerState& p = Player();
  const core::Settings& s = core::CurrentSettings();
  controls::FxImage& image = *c_.Image;
  QWidget& form = *c_.Form;

  core::Trace("Showing file " + path);
  DoEvents();
  host_.SetTickEnabled(false);
  DoEvents();
  if (p.FirstLoad) {
    p.FirstLoad = false;
  } else {
    Dissolve();
    if (p.StopRequested) return;
  }

  showdata::SeedRandomFromClock();
  effect_ = ChooseSlideEffect(show_.IsRandomShow(), show_.Effect(p.PictureIndex), show_.Speed(p.PictureIndex),
                              s.mgrain_mode, s.Random_Speed_Adjuster);
  image.setTransitionEffect(effect_.Effect);
  DoEvents();
  image.setEffectGrain(effect_.Grain);
  image.setEffectSpeed(effect_.Speed);
  DoEvents();
  ApplyBorder();

  // On palette displays the picture is shown only once picture, size and border are in place.
  const bool paletteDisplay = p.ColourCount < 300;
  if (paletteDisplay) image.setVisible(false);
  image.setDrawing(false);
  image.setSizeMode(1);
  image.Move(0, 0, form.width(), form.height());
  ResetImageOrigin();

  // Metafiles are drawn from their file now; everything else comes decoded from the buffer.
  const bool metafile = path.right(3).toUpper() == QStringLiteral("WMF");
  // The picture is fitted to the screen and its transition planned while the sound's pause
  // runs, so that the transition starts as soon as the pause is over.
  if (!metafile)
    image.PrepareDraw(c_.Buffer->picture(), SlidePlace(c_.Buffer->pictureWidth(), c_.Buffer->pictureHeight()),
                      controls::image::SizeStretch);

  host_.StartSlideAudio();
  // A stop during the sound's pause ends the slide here, before its picture is drawn (a
  // metafile's drawing would only begin now), so that the run ends at once.
  if (p.StopRequested) return;

  if (!metafile) {
    image.setPicture(c_.Buffer->picture());
    c_.Buffer->setPicture({});  // handed over: the buffer holds nothing until the next preload
  } else {
    image.setFileName(path);
  }
  ResetImageOrigin();
  DoEvents();

  const QRect place = SlidePlace(image.pictureWidth(), image.pictureHeight());
  image.Move(place.x(), place.y(), place.width(), place.height());
  ResetImageOrigin();
  image.setSizeMode(2);
  image.setDrawing(true);  // a visible control draws the transition now and raises Notify
  ResetImageOrigin();

  p.SlideDelay = delay;
  DoEvents();
  image.setVisible(true);  // a hidden one (first slide, palette displays) draws it now
  ResetImageOrigin();
  DoEvents();
  // Drawn: the decoded picture goes (the frame on screen stays for redraws and the dissolve),
  // so that only the next one is held while this one is up.
  image.LetPictureGo();
  core::Trace("Leaving LOADSLIDE routine at " + ClockText() + " mm=" + core::NumberText(long(effect_.Effect)));
}

void SlideRenderer::Dissolve() {
  const core::Settings& s = core::CurrentSettings();
  controls::FxImage& image = *c_.Image;
  c_.Caption->setVisible(false);
  c_.Caption->setEffectEnabled(false);
  image.setDrawing(true);
  if (s.DissolveType == 0) {
    DoEvents();
    return;
  }
  RemoveBorder();
  int speed;
  if (s.DissolveType == 2) {
    // The picture leaves the way it came.
    image.setClearEffect(effect_.Effect);
    image.setClearGrain(effect_.Grain);
    speed = effect_.Speed;
  } else {
    image.setClearEffect(36);  // "Dbl Blind", the block dissolve
    image.setClearGrain(s.mgrain_mode == 1 ? 10 : 16);
    speed = s.DissolveSpeed;
  }
  image.setClearEnabled(true);
  image.setClearSpeed(speed);
  image.setTransitionEffect(showdata::BlankEffectRow);
  clearing_ = true;
  image.Refresh();  // runs the clearing to an empty, black area before it returns
  clearing_ = false;
  DoEvents();
  image.setClearEnabled(false);
}

QRect SlideRenderer::SlidePlace(int pictureWidthTwips, int pictureHeightTwips) const {
  const core::Settings& s = core::CurrentSettings();
  const QWidget& form = *c_.Form;
  // The picture is fitted to the screen less its frame, and the frame goes around it, so that
  // the picture keeps its shape exactly and the frame stays on screen.
  const int frame = c_.Image->borderWidth();
  // A hand-edited share is bounded as the options dialog bounds it: a picture many times the
  // screen's size would only cost memory.
  const int percent = std::clamp(s.Screen_Percent, core::kLowestScreenPercent, core::kHighestScreenPercent);
  const SlideRect r = FitSlide(0, 0, form.height() - 2 * frame, form.width() - 2 * frame,
                               double(pictureHeightTwips) / platform::PixelSizeY(),
                               double(pictureWidthTwips) / platform::PixelSizeX(), percent, s.Scale_Flag != 0);
  return QRect(int(std::lround(r.Left)), int(std::lround(r.Top)), int(std::lround(r.Width)) + 2 * frame,
               int(std::lround(r.Height)) + 2 * frame);
}

bool SlideRenderer::WantsCaption() const {
  const PlayerState& p = Player();
  return core::CurrentSettings().picinfoFlag > 0 &&
         (show_.IsRandomShow() || !show_.Description(p.PictureIndex).isEmpty());
}

void SlideRenderer::ImageNotify() {
  if (clearing_) return;
  PlayerState& p = Player();
  if (core::CurrentSettings().DissolveType == 0) c_.Image->setTransitionEffect(0);
  ResetImageOrigin();
  if (p.StopRequested) return;
  if (WantsCaption()) {
    ShowCaption();
  } else {
    p.SlideStart = WholeSeconds();
    host_.DisplayStarted();
  }
  host_.SetTickEnabled(true);
}

void SlideRenderer::ShowCaption() {
  const PlayerState& p = Player();
  controls::FxImage& image = *c_.Image;
  controls::FxLabel& label = *c_.Caption;
  QWidget& form = *c_.Form;
  core::Trace("In image1_notify at " + ClockText() + " a2=" + core::NumberText(long(captionEffect_)));
  image.setDrawing(false);
  label.setVisible(false);
  captionEffect_ = showdata::RandomIndex(kCaptionEffectCount);
  const CaptionEffect& look = captionEffects_[captionEffect_];
  label.setLabelEffect(look.Effect);
  label.setEffectParam2(look.Param2);
  label.setEffectParam1(look.Param1);
  platform::WaitSeconds(1);
  const QString text = show_.IsRandomShow() ? platform::DisplayPath(p.CurrentPath).toLower() : show_.Description(p.PictureIndex);
  const int room = form.width() - 4 * kLabelPadding - QFontMetrics(label.font()).horizontalAdvance("  ");
  const QString shown = Shortened(label, TextThatCanShow(text, label.font(), room), room);
  const QSize size = FitCaption(label, " " + shown + " ", form.width());
  label.Move((form.width() - size.width()) / 2, form.height() - size.height(), size.width(), size.height());
  label.setEffectEnabled(true);
  label.setVisible(true);
  label.BringToFront();
  core::Trace("Leaving image1_notify at " + ClockText() + " a2=" + core::NumberText(long(captionEffect_)));
  DoEvents();
  image.setDrawing(true);
  label.setEffectEnabled(false);
}

void SlideRenderer::CaptionNotify() {
  core::Trace("In fxlabel1_notify at " + ClockText());
  c_.Caption->setEffectEnabled(false);
  Player().SlideStart = WholeSeconds();
  host_.DisplayStarted();
  host_.SetTickEnabled(true);
}

bool SlideRenderer::CaptionRunning() const { return c_.Caption->isVisible() && c_.Caption->effectRunning(); }

int SlideRenderer::PreloadPicture(const QString& path, bool cancellable) {
  c_.Buffer->setLoadCancellable(cancellable);
  c_.Buffer->setFileName(path);
  return ShowLoadError(c_.Buffer->loadStatus(), path);
}

void SlideRenderer::PrefetchPicture(const QString& path) { c_.Buffer->PrefetchFile(path); }

int SlideRenderer::ShowLoadError(int status, const QString& path) {
  if (status >= 0) return status;
  PlayerState& p = Player();
  if (status == controls::LoadCancelled) {
    p.StopRequested = true;
    return status;
  }
  controls::FxLabel& label = *c_.BadFile;
  QWidget& form = *c_.Form;
  const int left = platform::TwipsToPixelsX(kBadFileOffsetTwips);
  const int top = platform::TwipsToPixelsY(kBadFileOffsetTwips);
  label.Move(left, top, label.width(), label.height());
  c_.Image->setDrawing(false);
  label.setVisible(true);
  DoEvents();
  // The reason is always seen whole: the text wraps within the screen, keeping the label's margin
  // on the right too, and a path too long for a line of its own is shortened in the middle.
  const int room = form.width() - 2 * left;
  const QString shownPath = Shortened(label, platform::DisplayPath(path), room - 4 * kLabelPadding);
  const QSize size = FitCaption(label, LoadErrorCaption(status, shownPath, show_.PictureCount()), room);
  label.Move(left, top, size.width(), size.height());
  label.BringToFront();
  DoEvents();
  // The scheduler is held for the time of the message, but a key or a mouse jump ends the
  // show at once rather than after it.
  const double end = double(platform::RoundHalfEven(platform::Timer() + kLoadErrorSeconds));
  platform::WaitUntil([&] { return p.StopRequested || platform::Timer() >= end; }, kLoadErrorSeconds + 1);
  label.setVisible(false);
  return status;
}

}  // namespace vp::player
