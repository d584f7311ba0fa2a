// The field reader shared by the custom and random show files, at its edges: the byte-order mark
// an editor puts in front of the first field, and the ends of the 16-bit number range.
#include <gtest/gtest.h>

#include <QBuffer>

#include "showdata/FileError.h"
#include "showdata/ShowFields.h"

using namespace vp::showdata;

namespace {

// Reads `bytes` through a reader over an in-memory file.
struct Reading {
  explicit Reading(const QByteArray& bytes) : data(bytes), file(&data) { file.open(QIODevice::ReadOnly); }
  QByteArray data;
  QBuffer file;
  ShowFieldReader reader{file};
};

TEST(ShowFieldReader, AByteOrderMarkIsNoPartOfTheFirstField) {
  const QByteArray bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    QByteArray content;
    const char* first;
    bool quoted;
  };
  const Case cases[] = {
      {"a quoted text", bom + "\"Vuemont Plexa\",7\r\n", "Vuemont Plexa", true},
      {"an unquoted text", bom + "Vuemont Plexa,7\r\n", "Vuemont Plexa", false},
      {"blanks after the mark", bom + "  \"Vuemont Plexa\",7\r\n", "Vuemont Plexa", true},
      {"no mark", "\"Vuemont Plexa\",7\r\n", "Vuemont Plexa", true},
  };
  for (const Case& c : cases) {
    Reading r(c.content);
    QString text;
    bool quoted = !c.quoted;
    ASSERT_TRUE(r.reader.ReadText(text, &quoted)) << c.what;
    EXPECT_EQ(text, QString::fromUtf8(c.first)) << c.what;
    EXPECT_EQ(quoted, c.quoted) << c.what;
    std::int16_t next = 0;
    ASSERT_TRUE(r.reader.ReadInt16(next)) << c.what;
    EXPECT_EQ(next, 7) << c.what;
  }
  // A number as the first field, and a mark that stands later, which is text like any other.
  Reading number(bom + "12,\xEF\xBB\xBFx\r\n");
  std::int16_t value = 0;
  ASSERT_TRUE(number.reader.ReadInt16(value));
  EXPECT_EQ(value, 12);
  QString later;
  ASSERT_TRUE(number.reader.ReadText(later));
  EXPECT_EQ(later, QString::fromUtf8("\xEF\xBB\xBFx"));
  // A file of the mark alone has no field.
  Reading alone(bom);
  QString none;
  EXPECT_FALSE(alone.reader.ReadText(none));
  EXPECT_EQ(alone.reader.Error(), ErrInputPastEnd);
}

TEST(ShowFieldReader, NumbersHoldSixteenBitsAndOverflowJustBeyond) {
  struct Case {
    const char* field;
    int error;  // 0: read as `value`
    int value;
  };
  const Case cases[] = {
      {"32767", 0, 32767},           {"-32768", 0, -32768},       {"+32767", 0, 32767},
      {"  -1 ", 0, -1},              {"0", 0, 0},                 {"32768", ErrOverflow, 0},
      {"-32769", ErrOverflow, 0},    {"65535", ErrOverflow, 0},   {"65536", ErrOverflow, 0},
      {"99999999999999999999", ErrOverflow, 0},                   {"-99999999999999999999", ErrOverflow, 0},
      {"12a", ErrTypeMismatch, 0},   {"-", ErrTypeMismatch, 0},   {"1 2", ErrTypeMismatch, 0},
  };
  for (const Case& c : cases) {
    Reading r(QByteArray(c.field) + "\r\n");
    std::int16_t value = 12345;
    const bool read = r.reader.ReadInt16(value);
    EXPECT_EQ(r.reader.Error(), c.error) << c.field;
    EXPECT_EQ(read, c.error == 0) << c.field;
    if (c.error == 0) {
      EXPECT_EQ(value, c.value) << c.field;
    }
  }
  // A count is a number of the same range that must not be negative.
  Reading count("32768\r\n");
  int n = 0;
  EXPECT_FALSE(count.reader.ReadCount(n));
  EXPECT_EQ(count.reader.Error(), ErrOverflow);
}

}  // namespace
