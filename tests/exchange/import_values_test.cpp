#include "exchange/import_values.h"

#include <QStringList>

#include "exchange/import_messages.h"
#include "tests/exchange/exchange_test_support.h"

namespace ExportUtils {
namespace {

TEST(ImportDateFormats, FirstFormatFollowsTheShownOrder) {
  const std::pair<QString, QString> cases[] = {
      {u"M/d/yy"_s, u"MM/dd/yy"_s},
      {u"dd.MM.yyyy"_s, u"dd.MM.yy"_s},
      {u"yyyy-MM-dd"_s, u"yyyy-MM-dd"_s},
      {u"d MMM yyyy"_s, u"dd/MM/yy"_s},
      {u"dddd, MMMM d, yyyy"_s, u"MM/dd/yy"_s},
      {u"hh:mm"_s, u"dd/MM/yy"_s},
  };
  for (const auto& [shown, first] : cases) {
    EXPECT_EQ(ImportDateFormatOf(shown), first) << shown.toStdString();
  }
  EXPECT_EQ(SwappedDayMonth(u"dd/MM/yy"_s), u"MM/dd/yy"_s);
  EXPECT_EQ(SwappedDayMonth(u"yyyy-mm-dd"_s), u"yyyy-dd-MM"_s);
  EXPECT_TRUE(SwappedDayMonth(u"dd-MMM-yyyy"_s).isEmpty());
}

// Amount texts as files write them, read with "." and with "," as the
// decimal separator: groups of three stand between one and the same
// separator, nothing stands between digits of the fraction, and what stands
// around the number is dropped but for a leading "-".
TEST(ImportNumbers, GroupsOfThreeAndOneDecimalSeparator) {
  const std::optional<double> no;
  struct Case {
    QString text;
    std::optional<double> point;  // read with "."
    std::optional<double> comma;  // read with ","
  } cases[] = {
      {u"-1 500,00"_s, no, -1500},
      {u"2500,50"_s, no, 2500.5},
      {u"-12.50"_s, -12.5, no},
      {u"1,234.56"_s, 1234.56, no},
      {u"1.234,56"_s, no, 1234.56},
      {u"1 234"_s, 1234, 1234},
      {u"1\u00A0234\u00A0567,8"_s, no, 1234567.8},
      {u"1'234.50"_s, 1234.5, no},
      {u"1,234,567.89"_s, 1234567.89, no},
      {u"1,234"_s, 1234, 1.234},  // a file's other amounts decide
      {u"1.234"_s, 1.234, 1234},
      {u"1000"_s, 1000, 1000},
      {u"1,5"_s, no, 1.5},
      {u"12,34,567.8"_s, no, no},     // a group of two
      {u"1234,567.8"_s, no, no},      // a first group of four
      {u"1,234 567.8"_s, no, no},     // two separators
      {u"1.234.567"_s, no, 1234567},  // no fraction has separators
      {u"1.234,567.8"_s, no, no},     // two decimal separators
      {u"1 ,5"_s, no, no},            // two characters between digits
      {u"12 50"_s, no, no},           // two numbers
      {u"01.02.2023"_s, no, no},      // a date
      {u"1e5"_s, no, no},
      {u"$-1,234.50"_s, -1234.5, no},  // signs and currencies around
      {u"-12,50 руб."_s, no, -12.5},   // a point after the number is dropped
      {u"EUR 7"_s, 7, 7},
      {u".50"_s, 0.5, no},  // no group stands before the first digit
      {u"-,5"_s, no, -0.5},
      {u"12."_s, 12, 12},
      {u"+3"_s, 3, 3},
      {u"abc"_s, no, no},
      {u""_s, no, no},
      {u"-"_s, no, no},
      {u"99999999999999"_s, no, no},  // too large
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadImportNumber(c.text, u'.'), c.point) << c.text.toStdString();
    EXPECT_EQ(ReadImportNumber(c.text, u','), c.comma) << c.text.toStdString();
  }
  QString problem;
  EXPECT_FALSE(ImportNumber(u"1 500,00"_s, u'.', problem));
  EXPECT_EQ(problem, BadNumberWarning(u"1 500,00"_s));
  EXPECT_FALSE(ImportNumber(u"99999999999999"_s, u'.', problem));
  EXPECT_EQ(problem, LargeNumberWarning(u"99999999999999"_s));
}

// The other separator is proposed only when it reads every number and the
// chosen one does not.
TEST(DecimalSeparatorCheck, ProposesTheOtherSeparatorWhenOnlyItReadsEveryNumber) {
  struct Case {
    const char* name;
    QChar chosen;
    QStringList values;
    int unreadable;
    std::optional<QChar> better;
  } cases[] = {
      {"comma amounts with a point", u'.', {u"-1 500,00"_s, u"2500,50"_s}, 2, u','},
      {"comma amounts with a comma", u',', {u"-1 500,00"_s, u"2500,50"_s}, 0, std::nullopt},
      {"one of three with a comma", u',', {u"12.50"_s, u"3"_s, u"1,234"_s}, 1, u'.'},
      {"mixed: neither reads all", u'.', {u"12.50"_s, u"2500,50"_s}, 1, std::nullopt},
      {"whole numbers", u',', {u"10"_s, u"-1 000"_s}, 0, std::nullopt},
      {"a text no separator reads", u'.', {u"2500,50"_s, u"abc"_s}, 2, std::nullopt},
      {"no numbers", u'.', {}, 0, std::nullopt},
      {"another chosen separator", u'\'', {u"12,50"_s}, 1, u','},
  };
  for (const Case& c : cases) {
    DecimalSeparatorCheck check(c.chosen);
    for (const QString& value : c.values) check.Add(value);
    EXPECT_EQ(check.Numbers(), c.values.size()) << c.name;
    EXPECT_EQ(check.Unreadable(), c.unreadable) << c.name;
    EXPECT_EQ(check.Better(), c.better) << c.name;
    EXPECT_EQ(check.Question().isEmpty(), !c.better) << c.name;
  }
  DecimalSeparatorCheck check(u'.');
  for (const QString& value : {u"10"_s, u"-1 500,00"_s, u"2500,50"_s}) check.Add(value);
  EXPECT_EQ(check.FirstUnreadable(), u"-1 500,00"_s);
  EXPECT_EQ(check.Question(), OtherDecimalSeparatorQuestion(2, 3, u'.', u"-1 500,00"_s, u','));
  EXPECT_EQ(
      check.Question(),
      u"Amounts that cannot be read with the decimal separator \".\" (such as \"-1 500,00\"): "
      "2 of 3. Every amount of the file reads with \",\". Read the amounts with \",\"?"_s);
}

}  // namespace
}  // namespace ExportUtils
