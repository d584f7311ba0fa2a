// Frames of every effect: where they start and end, what changes in between, and that drawing
// frame by frame gives the same pictures as drawing one frame straight away.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "media/transitions/EffectTable.h"
#include "media/transitions/Transition.h"
#include "showdata/EffectCatalogue.h"

namespace vp::controls {
namespace {

using transitions::FindEffect;

// Two pictures that differ at every pixel (the blue channel), with structure in both.
QImage Picture(QSize size, bool second) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      row[x] = second ? qRgb((x * 3 + 100) & 255, (y * 11 + 50) & 255, 0xE0)
                      : qRgb((x * 7) & 255, (y * 5) & 255, 0x20);
    }
  }
  return image;
}

QImage Black(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(0xFF000000u);
  return image;
}

int Grain(int effect) { return vp::showdata::EffectAt(effect).Grain(0); }

struct Pictures {
  explicit Pictures(QSize size) : from(Picture(size, false)), to(Picture(size, true)) {}
  QImage from, to;
  // What an effect ends on: the new picture, or black for the blank.
  QImage End(int effect) const { return effect == kBlankEffect ? Black(from.size()) : to; }
  std::unique_ptr<TransitionRun> Run(int effect, uint32_t seed = 7) const {
    return CreateTransition(effect, Grain(effect), from, to, seed);
  }
  // The frame at progress t drawn straight away from the old picture.
  QImage FrameAt(int effect, double t, uint32_t seed = 7) const {
    QImage frame = from;
    Run(effect, seed)->Render(t, frame);
    return frame;
  }
};

const QSize kSize(160, 100);

TEST(TransitionTest, EveryEffectStartsOnTheOldPictureAndEndsExactlyOnTheNewOne) {
  const Pictures p(kSize);
  for (int effect = 0; effect <= kLastTransitionEffect; ++effect) {
    auto run = p.Run(effect);
    QImage frame = p.from;
    run->Render(0.0, frame);
    EXPECT_EQ(frame, p.from) << "effect " << effect;
    run->Render(1.0, frame);
    EXPECT_EQ(frame, p.End(effect)) << "effect " << effect;
  }
}

TEST(TransitionTest, EveryEffectsFramesInBetweenDifferFromBothPictures) {
  const Pictures p(kSize);
  for (int effect = 1; effect <= kLastTransitionEffect; ++effect) {
    if (effect == kBlankEffect) continue;
    for (double t : {0.25, 0.5, 0.75}) {
      const QImage frame = p.FrameAt(effect, t);
      EXPECT_NE(frame, p.from) << "effect " << effect << " at " << t;
      EXPECT_NE(frame, p.to) << "effect " << effect << " at " << t;
    }
  }
}

// Whether `after` equals `before` everywhere outside `changed`.
bool SameOutside(const QImage& before, const QImage& after, const QRegion& changed) {
  for (int y = 0; y < after.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
    for (int x = 0; x < after.width(); ++x)
      if (a[x] != b[x] && !changed.contains(QPoint(x, y))) return false;
  }
  return true;
}

// Draws a run frame by frame up to `until`, checking that nothing changed outside the
// rectangles the run reported.
QImage DrawFrameByFrame(const Pictures& p, int effect, double until, int frames) {
  auto run = p.Run(effect);
  QImage frame = p.from;
  for (int i = 1; i <= frames; ++i) {
    const QImage before = frame.copy();
    const QRegion changed = run->Render(until * i / frames, frame);
    EXPECT_TRUE(SameOutside(before, frame, changed))
        << "effect " << effect << " frame " << i << " changed pixels outside what it reported";
  }
  return frame;
}

TEST(TransitionTest, FrameByFrameDrawingReportsItsChangesAndMatchesDrawingAtOnce) {
  const Pictures p(kSize);
  for (int effect = 0; effect <= kLastTransitionEffect; ++effect) {
    EXPECT_EQ(DrawFrameByFrame(p, effect, 0.6, 24), p.FrameAt(effect, 0.6)) << "effect " << effect;
  }
}

// Lines spread over the whole frame are reported as those lines, not as the frame around
// them, so that a large screen repaints only what changed.
TEST(TransitionTest, SpreadLinesReportOnlyTheLinesThatChanged) {
  const Pictures p(QSize(640, 400));
  for (int effect : {112, 113}) {
    auto run = p.Run(effect);
    QImage frame = p.from;
    run->Render(0.30, frame);
    const QRegion changed = run->Render(0.32, frame);
    ASSERT_FALSE(changed.isEmpty()) << "effect " << effect;
    qint64 area = 0;
    for (const QRect& r : changed) area += qint64(r.width()) * r.height();
    const QRect around = changed.boundingRect();
    EXPECT_LT(area * 4, qint64(around.width()) * around.height()) << "effect " << effect;
  }
}

TEST(TransitionTest, GoingBackOrAWrongSizedFrameStartsAgainFromTheOldPicture) {
  const Pictures p(kSize);
  for (int effect = 1; effect <= kLastTransitionEffect; ++effect) {
    auto run = p.Run(effect);
    QImage frame = p.from;
    run->Render(0.7, frame);
    run->Render(0.3, frame);
    EXPECT_EQ(frame, p.FrameAt(effect, 0.3)) << "effect " << effect;

    QImage wrong;
    run->Render(0.5, wrong);
    EXPECT_EQ(wrong, p.FrameAt(effect, 0.5)) << "effect " << effect;
  }
}

TEST(TransitionTest, DrawingNeverTouchesTheCallersPictures) {
  const Pictures p(kSize);
  const QImage fromCopy = p.from.copy(), toCopy = p.to.copy();
  for (int effect = 0; effect <= kLastTransitionEffect; ++effect) {
    auto run = p.Run(effect);
    QImage frame = p.from;  // shares its pixels with the caller's picture
    for (double t : {0.2, 0.5, 1.0}) run->Render(t, frame);
  }
  EXPECT_EQ(p.from, fromCopy);
  EXPECT_EQ(p.to, toCopy);
}

TEST(TransitionTest, TinyAndOddSizedAreasRunToTheirEnd) {
  const QSize sizes[] = {QSize(1, 1), QSize(2, 3), QSize(3, 2), QSize(1, 17), QSize(17, 1),
                         QSize(5, 7), QSize(33, 19), QSize(641, 3)};
  for (QSize size : sizes) {
    const Pictures p(size);
    for (int effect = 0; effect <= kLastTransitionEffect; ++effect) {
      auto run = p.Run(effect);
      QImage frame = p.from;
      for (double t : {0.0, 0.1, 0.37, 0.5, 0.93, 0.999, 1.0}) run->Render(t, frame);
      EXPECT_EQ(frame, p.End(effect)) << "effect " << effect << " on " << size.width() << "x" << size.height();
    }
  }
}

TEST(TransitionTest, AnEmptyAreaDrawsNothing) {
  const QImage none;
  for (int effect : {0, 1, 37, 51, 82, 98}) {
    auto run = CreateTransition(effect, 8, none, none, 1);
    QImage frame;
    EXPECT_TRUE(run->Render(0.5, frame).isEmpty());
    EXPECT_TRUE(run->Render(1.0, frame).isEmpty());
  }
}

TEST(TransitionTest, RandomChoicesFollowTheSeedOfTheRun) {
  const Pictures p(kSize);
  for (int effect : {33, 39, 43, 50, 60, 64}) {
    EXPECT_EQ(p.FrameAt(effect, 0.5, 11), p.FrameAt(effect, 0.5, 11)) << "effect " << effect;
    EXPECT_NE(p.FrameAt(effect, 0.5, 11), p.FrameAt(effect, 0.5, 12)) << "effect " << effect;
  }
}

TEST(TransitionTest, EffectsWithDifferentNamesLookDifferent) {
  const Pictures p(kSize);
  std::map<QByteArray, std::set<int>> effectsByLook;
  for (int effect = 1; effect <= kLastTransitionEffect; ++effect) {
    QByteArray look;
    for (double t : {0.25, 0.5, 0.75}) {
      const QImage frame = p.FrameAt(effect, t);
      look.append(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes());
    }
    effectsByLook[look].insert(effect);
  }
  for (const auto& [look, effects] : effectsByLook) {
    std::set<QByteArray> names;
    for (int effect : effects) names.insert(vp::showdata::EffectAt(effect).name);
    EXPECT_EQ(names.size(), 1u) << "effects " << *effects.begin() << " and " << *effects.rbegin()
                                << " look the same";
  }
}


// Where the new picture stands part way through each effect whose name gives a direction:
// a 4 x 4 grid over the area, rows from the top, written as "row/row/row/row". In a cell '#'
// at least 70 per cent shows the new picture, '.' at most 30 per cent, '-' is not checked.
// "Horz."/"Horiz"/"H." effects run along the width (left to right where they have a sense),
// "Vert."/"V." ones along the height (top to bottom); "In" ends in the middle, "Out" starts
// there. Lines 'H' or 'V': at that moment every pixel row (H) or column (V) is wholly old or
// wholly new.
struct Direction {
  int effect;
  double t;
  const char* grid;
  char lines = 0;
};

const Direction kDirections[] = {
    {1, 0.5, "##../##../##../##.."},    // "Left To Right"
    {2, 0.5, "..##/..##/..##/..##"},    // "Right To Left"
    {3, 0.5, "####/####/..../...."},    // "Top To Bottom"
    {4, 0.5, "..../..../####/####"},    // "Bottom To Top"
    {5, 0.5, "#..#/#..#/#..#/#..#"},    // "Horiz Wipe In"
    {6, 0.5, ".##./.##./.##./.##."},    // "Horiz Wipe Out"
    {7, 0.5, "####/..../..../####"},    // "Vert Wipe In"
    {8, 0.5, "..../####/####/...."},    // "Vert Wipe Out"
    {9, 0.5, "..../..../####/####"},    // "Slide Up": in from below
    {10, 0.5, "####/####/..../...."},   // "Slide Down"
    {11, 0.5, "..../..../####/####"},   // "Push Up1"
    {12, 0.5, "####/####/..../...."},   // "Push Down1"
    {13, 0.5, "##--/#---/---./--.."},   // "Diag TL": from the top left corner
    {14, 0.5, "--../---./#---/##--"},   // "Diag BL"
    {15, 0.5, "--##/---#/.---/..--"},   // "Diag TR"
    {16, 0.5, "..--/.---/---#/--##"},   // "Diag BR"
    {17, 0.5, "#--./----/----/.--#"},   // "Diag TL-BR": from both of those corners
    {18, 0.5, "#--./#--./#--./#--."},   // "Dbl Diag.TL-BL": from both left corners
    {19, 0.5, ".--#/--#-/-#--/#--."},   // "Diag Out TL-BR": out towards those corners
    {20, 0.5, "#--./-#--/--#-/.--#"},   // "Diag Out TR-BL"
    {22, 0.5, ".--./-##-/-##-/.--."},   // "Explode"
    {23, 0.5, "#--#/-..-/-..-/#--#"},   // "Implode"
    {24, 0.5, "#--#/-..-/-..-/#--#"},   // "Zoom Out1": the old picture shrinks away
    {25, 0.75, ".--./-##-/-##-/.--."},  // "Zoom In1": the new one grows from the middle
    {26, 0.5, ".--./-##-/-##-/.--."},   // "Corners Out": from the middle out to the corners
    {27, 0.25, "-..-/-..-/-..-/-..-"},  // "Horz. Interlace": lines wiped along the width
    {28, 0.25, "----/..../..../----"},  // "Vert. Interlace"
    {29, 0.25, "--../--../--../--.."},  // "Horz. 2 Pass 2"
    {30, 0.25, "----/----/..../...."},  // "Vert. 2 Pass 2"
    {31, 0.25, "--../--../--../--.."},  // "Horz. 2 Pass"
    {32, 0.25, "----/----/..../...."},  // "Vert. 2 Pass"
    {34, 0.5, "----/----/----/----", 'H'},  // "Horiz Blind": horizontal slats
    {35, 0.5, "----/----/----/----", 'V'},  // "Vert Blind"
    {37, 0.5, "----/-..-/-..-/----"},   // "Swirl In": the middle comes last
    {38, 0.5, "----/-##-/-##-/----"},   // "Swirl Out"
    {41, 0.25, "##../..../..../..##"},  // "Vert. Dbl Wipe": the halves wiped up and down
    {42, 0.25, "#.../#.../...#/...#"},  // "Horz. Dbl Wipe": the halves wiped across
    {44, 0.5, ".--./-##-/-##-/.--."},   // "Dbl Wipe Out"
    {45, 0.5, "#--#/-..-/-..-/#--#"},   // "Dbl Wipe In"
    {46, 0.5, "####/####/..../...."},   // "Vert. Squash1"
    {47, 0.5, "####/####/..../...."},   // "Vert. Pull1"
    {48, 0.5, "##../##../##../##.."},   // "Horiz. Squash1"
    {49, 0.5, "##../##../##../##.."},   // "Horiz. Pull1"
    {52, 0.5, "..##/..##/..##/..##"},   // "Slide Left": in from the right
    {53, 0.5, "##../##../##../##.."},   // "Slide Right"
    {54, 0.5, "..##/..##/..##/..##"},   // "Push Left1"
    {55, 0.5, "##../##../##../##.."},   // "Push Right1"
    {56, 0.5, "..../----/-##-/####"},   // "Dbl Diag. Up": an arrow rising from below
    {57, 0.5, "####/-##-/----/...."},   // "Dbl Diag. Down"
    {58, 0.5, ".--#/.-##/.-##/.--#"},   // "Dbl Diag. Left"
    {59, 0.5, "#--./##-./##-./#--."},   // "Dbl Diag. Right"
    {60, 0.5, "..../----/----/####"},   // "Rnd Bars Up"
    {61, 0.5, "####/----/----/...."},   // "Rnd Bars Down"
    {62, 0.5, ".--#/.--#/.--#/.--#"},   // "Rnd Bars Left"
    {63, 0.5, "#--./#--./#--./#--."},   // "Rnd Bars Right"
    {64, 0.5, "..../----/----/####"},   // "Sparkle Up"
    {65, 0.5, "####/----/----/...."},   // "Sparkle Down"
    {66, 0.5, ".--#/.--#/.--#/.--#"},   // "Sparkle Left"
    {67, 0.5, "#--./#--./#--./#--."},   // "Sparkle Right"
    {68, 0.25, "..##/..##/..../...."},  // "Clockwise": from twelve to three first
    {69, 0.25, "##../##../..../...."},  // "Counterclock"
    {70, 0.5, "..##/..##/..##/..##"},   // "Semicircle-RL": from the right side
    {71, 0.5, "##../##../##../##.."},   // "Semicircle-LR"
    {72, 0.5, "-..-/----/----/#--#"},   // "Semicircle-In": from both sides to the top
    {73, 0.5, "-##-/----/----/.--."},   // "Semicircle-Out": from the top out to the sides
    {74, 0.5, "..##/..##/##../##.."},   // "Dbl Clockwise": from twelve and from six
    {76, 0.5, "##--/#---/---./--.."},   // "Diag Slide TL": in from the top left corner
    {77, 0.5, "--##/---#/.---/..--"},   // "Diag Slide TR"
    {78, 0.5, "--../---./#---/##--"},   // "Diag Slide BL"
    {79, 0.5, "..--/.---/---#/--##"},   // "Diag Slide BR"
    {80, 0.5, "#..#/#..#/#..#/#..#"},   // "Horz. Dbl Slide"
    {81, 0.5, "####/..../..../####"},   // "Vert. Dbl Slide"
    {82, 0.5, "--../#-../#-../--.."},   // "Rotate Left": turned in over the left edge
    {83, 0.5, "..--/..-#/..-#/..--"},   // "Rotate Right"
    {84, 0.5, "####/----/..../...."},   // "Rotate Top"
    {85, 0.5, "..../..../----/####"},   // "Rotate Bottom"
    {86, 0.5, ".##./.##./.##./.##."},   // "Horiz. Stretch": out from the middle line
    {87, 0.5, "..../####/####/...."},   // "Vert.  Stretch"
    {88, 0.75, ".##./.##./.##./.##."},  // "Horiz. Stretch", through the middle line
    {89, 0.75, "..../####/####/...."},  // "Vert. Stretch"
    {90, 0.5, "####/----/..../...."},   // "Blocks TB"
    {91, 0.5, "..../..../----/####"},   // "Blocks BT"
    {92, 0.5, "#--./#--./#--./#--."},   // "Blocks LR"
    {93, 0.5, ".--#/.--#/.--#/.--#"},   // "Blocks RL"
    {94, 0.5, "####/----/..../....", 'H'},  // "Grow Blind TB"
    {95, 0.5, "..../..../----/####", 'H'},  // "Grow Blind BT"
    {96, 0.5, "#--./#--./#--./#--.", 'V'},  // "Grow Blind LR"
    {97, 0.5, ".--#/.--#/.--#/.--#", 'V'},  // "Grow Blind RL"
    {98, 0.5, "####/####/----/...."},   // "Roll TB"
    {99, 0.5, "..../----/####/####"},   // "Roll BT"
    {100, 0.5, "##-./##-./##-./##-."},  // "Roll LR"
    {101, 0.5, ".-##/.-##/.-##/.-##"},  // "Roll RL"
    {102, 0.25, "--../--../--../--.."}, // "2 Pass L to R"
    {103, 0.25, "..--/..--/..--/..--"}, // "2 Pass R to L"
    {104, 0.25, "----/----/..../...."}, // "2 Pass Top to B"
    {105, 0.25, "..../..../----/----"}, // "2 Pass B to Top"
    {106, 0.25, "-..-/-..-/-..-/-..-"}, // "2 Pass HW. In"
    {107, 0.25, ".--./.--./.--./.--."}, // "2 Pass HW. Out"
    {108, 0.25, "----/..../..../----"}, // "2 Pass VW. In"
    {109, 0.25, "..../----/----/...."}, // "2 Pass VW. Out"
    {110, 0.25, "----/-..-/-..-/----"}, // "2 Pass Implode"
    {111, 0.25, ".--./----/----/.--."}, // "2 Pass Explode"
    {112, 0.5, "----/----/----/----", 'H'},  // "H. Interlace"
    {113, 0.5, "----/----/----/----", 'V'},  // "V. Interlace"
};

bool ShowsNew(QRgb pixel) { return qBlue(pixel) > 0x80; }

// Share of the cell (column, row) of a 4 x 4 grid that shows the new picture.
double NewShare(const QImage& frame, int column, int row) {
  const int x0 = frame.width() * column / 4, x1 = frame.width() * (column + 1) / 4;
  const int y0 = frame.height() * row / 4, y1 = frame.height() * (row + 1) / 4;
  int count = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) count += ShowsNew(frame.pixel(x, y));
  return double(count) / ((x1 - x0) * (y1 - y0));
}

// Whether every pixel row (or column) of the frame is wholly old or wholly new.
bool WholeLines(const QImage& frame, bool rows) {
  const int lines = rows ? frame.height() : frame.width(), length = rows ? frame.width() : frame.height();
  for (int i = 0; i < lines; ++i) {
    const bool first = ShowsNew(rows ? frame.pixel(0, i) : frame.pixel(i, 0));
    for (int j = 1; j < length; ++j)
      if (ShowsNew(rows ? frame.pixel(j, i) : frame.pixel(i, j)) != first) return false;
  }
  return true;
}

// The grid as the frame shows it, for the failure message: mixed cells in tenths.
std::string Seen(const QImage& frame) {
  std::string out;
  for (int row = 0; row < 4; ++row) {
    if (row) out += '/';
    for (int column = 0; column < 4; ++column) {
      const double share = NewShare(frame, column, row);
      out += share >= 0.7 ? '#' : share <= 0.3 ? '.' : char('0' + int(share * 10));
    }
  }
  return out;
}

TEST(TransitionTest, EachEffectMovesTheWayItsNameSays) {
  const Pictures p(QSize(160, 120));
  for (const Direction& d : kDirections) {
    const QImage frame = p.FrameAt(d.effect, d.t);
    const std::string want = d.grid;
    bool matches = true;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) {
        const char cell = want[size_t(row * 5 + column)];
        const double share = NewShare(frame, column, row);
        if ((cell == '#' && share < 0.7) || (cell == '.' && share > 0.3)) matches = false;
      }
    }
    EXPECT_TRUE(matches) << "effect " << d.effect << " \"" << vp::showdata::EffectAt(d.effect).name << "\" at "
                         << d.t << ": want " << want << ", shows " << Seen(frame);
    if (d.lines) {
      EXPECT_TRUE(WholeLines(frame, d.lines == 'H'))
          << "effect " << d.effect << ": not in whole " << (d.lines == 'H' ? "rows" : "columns");
    }
  }
}

}  // namespace
}  // namespace vp::controls
