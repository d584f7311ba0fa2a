/*
 * Pins down the text the slide grid and the printed data sheet show for a slide. One shared sample
 * slide is altered field by field and passed to the cell and line formatters, whose output is
 * compared character by character. The sheet tests then check that heading, rule and slide lines
 * share the same column positions, and that the whole sheet comes out in order.
 */
#include <gtest/gtest.h>

#include "editors/custom/DataSheet.h"
#include "editors/custom/GridText.h"
#include "showdata/EffectCatalogue.h"

using namespace vp;
using editors::GridColumn;

namespace {

// Looks the row up by name, so the tests don't depend on its place in the table. Returns -1 when
// no row has the name.
int EffectNamed(const QString& name) {
  for (int e = 0; e < showdata::EffectRowCount; ++e)
    if (showdata::EffectAt(e).Name() == name) return e;
  return -1;
}

showdata::Slide BeachSlide() {
  showdata::Slide s;
  // At 27 characters this path is too long for the sheet's 18-character field, and the
  // 19-character description is one too long, so the sample exercises both ways of cutting.
  s.PicturePath = QStringLiteral("C:\\PICS\\HOLIDAY\\BEACH01.JPG");
  s.Description = QStringLiteral("Sunset at the beach");
  s.Delay = 15;
  s.Effect = static_cast<std::int16_t>(EffectNamed(QStringLiteral("Left To Right")));
  s.Speed = 10;
  s.AudioPath = QStringLiteral("C:\\WAV\\SURF.WAV");
  s.AudioLoop = 1;
  return s;
}

}  // namespace

TEST(GridText, CellsShowShortenedPathsSignedNumbersAndLoop) {
  struct Case {
    QString path, shown;
  };
  // The grid limit lies between 19 and 20 characters: 19 are shown whole, while from 20 on the
  // cell holds two dots and the last 18 characters.
  const Case paths[] = {
      {QString(19, 'p'), QString(19, 'p')},
      {QStringLiteral("/a/b/c/d/e/f/g/h/i/j"), QStringLiteral("../b/c/d/e/f/g/h/i/j")},  // exactly 20
      {QStringLiteral("/home/me/pictures/holiday/beach.jpg"), QStringLiteral("../holiday/beach.jpg")},
      {QString(), QString()},
  };
  for (const Case& c : paths) {
    EXPECT_EQ(editors::GridPath(c.path), c.shown) << c.path.toStdString();
    showdata::Slide s;
    s.AudioPath = c.path;
    EXPECT_EQ(editors::CellText(s, GridColumn::Audio), c.shown) << "the audio path is shortened alike";
  }
  // A number that isn't negative gets a blank where the minus sign would stand.
  EXPECT_EQ(editors::SignedNumber(10), QStringLiteral(" 10"));
  EXPECT_EQ(editors::SignedNumber(0), QStringLiteral(" 0"));
  EXPECT_EQ(editors::SignedNumber(-3), QStringLiteral("-3"));

  showdata::Slide s = BeachSlide();
  s.Description = QString(40, 'd');
  EXPECT_EQ(editors::CellText(s, GridColumn::Description), QString(30, 'd'));
  EXPECT_EQ(editors::CellText(s, GridColumn::Effect), QStringLiteral("Left To Right"));
  EXPECT_EQ(editors::CellText(s, GridColumn::Loop), QStringLiteral("Yes"));
  // Just the value 1 was seen to give "Yes"; 2 shows that other non-zero values don't count as a
  // loop.
  s.AudioLoop = 2;
  EXPECT_EQ(editors::CellText(s, GridColumn::Loop), QStringLiteral("No"));
  s.Effect = 500;
  EXPECT_EQ(editors::CellText(s, GridColumn::Effect), QString()) << "an effect outside the table names nothing";
}

TEST(DataSheet, TheWorkedExampleLine) {
  // Stops here if the effect is missing, because the -1 stored in the slide would make the later
  // text comparison misleading.
  ASSERT_GE(EffectNamed(QStringLiteral("Left To Right")), 1);
  const QString line = editors::DataSheetLine(1, BeachSlide());
  ASSERT_EQ(line.size(), 84);
  struct Span {
    int from, to;  // 1-based, inclusive
    QString text;
  };
  // Paths lose their front and texts lose their end: the picture becomes two dots plus its last 16
  // characters, while "Left To Right" is cut to the nine characters "Left To R". Shorter values
  // are padded on the right.
  const Span spans[] = {
      {1, 5, "   1 "},
      {6, 23, "..IDAY\\BEACH01.JPG"},
      {24, 24, "|"}, {43, 43, "|"}, {47, 47, "|"}, {57, 57, "|"}, {61, 61, "|"}, {80, 80, "|"},
      {25, 42, "Sunset at the beac"},
      {44, 46, "15 "},
      {48, 56, "Left To R"},
      {58, 60, "10 "},
      {62, 79, "C:\\WAV\\SURF.WAV   "},
      {81, 84, "Yes "},
  };
  for (const Span& s : spans)
    EXPECT_EQ(line.mid(s.from - 1, s.to - s.from + 1), s.text) << "characters " << s.from << " to " << s.to;
}

TEST(DataSheet, HeadingRuleNumbersAndPathsLineUp) {
  EXPECT_EQ(editors::kDataSheetHeading.size(), 84);
  EXPECT_EQ(editors::kDataSheetRule, QStringLiteral("     ") + QString(79, '-'));
  // Collects the heading's bar positions as a comma-separated string, so one comparison covers
  // both their number and their places.
  const QString bars = [] {
    QString b;
    for (int i = 0; i < editors::kDataSheetHeading.size(); ++i)
      if (editors::kDataSheetHeading[i] == '|') b += QString::number(i) + ',';
    return b;
  }();
  struct Case {
    int n;
    const char* front;
    int length;
  };
  // The number is right-aligned in four characters and followed by a blank. 10000 doesn't fit, so
  // the line grows to 85 and its bars shift by one, which is why that row skips the bar check.
  const Case numbers[] = {{1, "   1 ", 84}, {12, "  12 ", 84}, {123, " 123 ", 84}, {9999, "9999 ", 84}, {10000, "10000 ", 85}};
  showdata::Slide s = BeachSlide();
  for (const Case& c : numbers) {
    const QString line = editors::DataSheetLine(c.n, s);
    EXPECT_TRUE(line.startsWith(QLatin1String(c.front))) << line.toStdString();
    EXPECT_EQ(line.size(), c.length);
    if (c.length == 84) {
      QString lineBars;
      for (int i = 0; i < line.size(); ++i)
        if (line[i] == '|') lineBars += QString::number(i) + ',';
      EXPECT_EQ(lineBars, bars) << "bars stand under the heading's";
    }
  }
  struct PathCase {
    QString path, printed;
  };
  const PathCase paths[] = {
      {QString(18, 'x'), QString(18, 'x')},
      {QStringLiteral("abcdefghijklmnopqrs"), QStringLiteral("..defghijklmnopqrs")},  // 19
  };
  for (const PathCase& p : paths) {
    s.PicturePath = p.path;
    s.AudioPath = p.path;
    const QString line = editors::DataSheetLine(1, s);
    // mid() counts from 0, so offsets 5 and 61 are characters 6 and 62 of the worked example.
    EXPECT_EQ(line.mid(5, 18), p.printed);
    EXPECT_EQ(line.mid(61, 18), p.printed);
  }
  s.Delay = -12345;
  s.Speed = 1234;
  s.Description.clear();
  const QString line = editors::DataSheetLine(1, s);
  EXPECT_EQ(line.mid(43, 3), QStringLiteral("-12")) << "a number wider than its field is cut";
  EXPECT_EQ(line.mid(57, 3), QStringLiteral("123"));
  EXPECT_EQ(line.mid(24, 18), QString(18, ' '));
  EXPECT_EQ(line.size(), 84);
}

TEST(DataSheet, TheSheetStartsWithTimeDateEmptyLineHeadingAndRule) {
  showdata::SlideList list;
  list.EnsureSlots(2);
  list.SlideCount = 2;
  list[1] = BeachSlide();
  list[2] = BeachSlide();
  const QStringList lines =
      editors::DataSheetLines(list, QDateTime(QDate(2024, 3, 7), QTime(21, 5, 9)));
  // Four lines precede the slides, so two slides make six and lines[5] is slide 2.
  ASSERT_EQ(lines.size(), 6);
  // The month stands before the day: 7 March gives 03-07.
  EXPECT_EQ(lines[0], QStringLiteral("21:05:09 03-07-2024"));
  EXPECT_EQ(lines[1], QString());
  EXPECT_EQ(lines[2], editors::kDataSheetHeading);
  EXPECT_EQ(lines[3], editors::kDataSheetRule);
  EXPECT_TRUE(lines[5].startsWith("   2 "));
}
