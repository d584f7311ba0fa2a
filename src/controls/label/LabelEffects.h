#pragma once
#include <QColor>
#include <QRectF>
#include <cstdint>
#include <functional>

class QPainter;

namespace vp::controls::label {

class LabelText;

// Effect numbers with a look of their own; higher numbers wrap around onto them.
inline constexpr int kLabelEffectCount = 49;
// The same for the looks a picture (the shape control) is drawn with.
inline constexpr int kPictureEffectCount = 10;

// 0 for no effect (0 and below), else the table row 1..kLabelEffectCount of the effect number.
int EffectRow(int effect);

// How long an effect runs: Param1 sets the pace, about 1 s at 0 and 0.08 s more per step
// (the caption effects with their parameters take 1 to 3 s). Effect 0 takes no time.
double EffectSeconds(int effect, int param1);

// What an effect draws: a content (the caption's text, or a picture) inside the control.
struct EffectCanvas {
  QRectF area;                               // the control's rectangle
  QRectF content;                            // the part the content covers
  std::function<void(QPainter&)> drawContent;  // draws the content at rest
  const LabelText* text = nullptr;           // the characters, when the content is text
  QColor color;                              // the text's colour
};

// Paints frame `t` (0 = start, 1 = the content at rest) of an effect. `step` (Param2, at
// least 1) sets the grain: letters moving together, strip and block sizes, motion steps.
// Anything random in an effect comes from `seed`, so a frame can be drawn again alike.
void PaintEffect(QPainter& painter, const EffectCanvas& canvas, int effect, int step, double t,
                 uint32_t seed);

// The same for a picture: `effect` numbers the picture looks (1 circle, 2 fade, 3 wipe,
// 4 curtain, 5 blinds, 6 dissolve, 7 blocks, 8 growing, 9 diamond, 10 checkerboard); they
// take as long as label effects with the same Param1.
void PaintPictureEffect(QPainter& painter, const EffectCanvas& canvas, int effect, int step, double t,
                        uint32_t seed);

}  // namespace vp::controls::label
