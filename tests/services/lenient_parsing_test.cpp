/*
 * Tests the lenient text conversions for amounts, numbers, dates and periods, and the number
 * formatting for several float formats. Separators builds format settings from the C locale with
 * chosen decimal and thousand separators. Date turns a calendar date into the floating day number
 * that these functions use. The date tests run under a fixed environment whose today is the result
 * for text that cannot be parsed. Each test is a table of inputs checked in a loop that names the
 * failing input.
 */
#include "services/lenient_parsing.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <limits>

#include "db/entries/adate.h"
#include "db/entries/environment.h"
#include "services/date_text.h"
#include "services/float_text.h"
#include "tests/services/services_test_support.h"

namespace {

using Settings::TFormatSettings;

// Starts from the C locale so that only the two separators differ between the settings built here.
TFormatSettings Separators(char16_t decimal, char16_t thousands) {
  TFormatSettings settings = TFormatSettings::FromLocale(QLocale::c());
  settings.DecimalSeparator = QChar(decimal);
  settings.ThousandSeparator = QChar(thousands);
  return settings;
}

// ADate takes a zero-based month, hence month - 1. Adding kFloatingEpoch moves its day number onto
// the scale of the floating dates.
double Date(int year, int month, int day) {
  return dalvo::ADate(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
                      static_cast<int16_t>(day))
             .DayNumber() +
         Settings::kFloatingEpoch;
}

// Month names passed to FormatPeriodText.
const QStringList kEnglishMonths{"January",   "February", "March",    "April",
                                 "May",       "June",     "July",     "August",
                                 "September", "October",  "November", "December"};

TEST(ParseAmountTest, SeparatorsOfSeveralLocales) {
  const TFormatSettings french = Separators(u',', u' ');
  const TFormatSettings frenchNbsp = Separators(u',', u'\u00a0');
  const TFormatSettings german = Separators(u',', u'.');
  const TFormatSettings american = Separators(u'.', u',');
  const TFormatSettings swiss = Separators(u'.', u'\'');
  const TFormatSettings ungrouped = Separators(u',', 0);
  constexpr double kDefault = -99.0;
  struct Case {
    const TFormatSettings* settings;
    const char16_t* text;
    double expected;
  };
  // Either '.' or ',' is taken as the decimal point unless it is the locale's thousand separator,
  // in which case it is skipped as grouping. So german "1.5" and american "1,5" both give 15,
  // while swiss "1,5" gives 1.5. Blanks around the number are trimmed but a tab is not, so "12\t"
  // fails.
  const Case cases[] = {
      {&french, u"1 234,56", 1234.56},
      {&french, u"1234.56", 1234.56},
      {&french, u"-12,5", -12.5},
      {&french, u"+7", 7},
      {&french, u"1e3", 1000},
      {&french, u" 12 ", 12},
      {&french, u"1.234,56", kDefault},  // two decimal points
      {&french, u"$12", kDefault},
      {&french, u"12 EUR", kDefault},
      {&french, u"12\t", kDefault},
      {&frenchNbsp, u"1\u00a0234,5", 1234.5},
      {&german, u"1.234,56", 1234.56},
      {&german, u"1,5", 1.5},
      {&german, u"1.5", 15},  // "." groups thousands here
      {&american, u"1,234.56", 1234.56},
      {&american, u"1,5", 15},
      {&american, u"-0.25", -0.25},
      {&swiss, u"1'234.56", 1234.56},
      {&swiss, u"1,5", 1.5},
      {&ungrouped, u"1.5", 1.5},
      {&ungrouped, u"1 234,5", 1234.5},
      // The number grammar is strict and follows no locale.
      {&american, u"inf", kDefault},
      {&american, u"nan", kDefault},
      {&american, u"0x10", kDefault},
      {&american, u"1e999", kDefault},
      {&american, u"--5", kDefault},
      {&american, u"1e", kDefault},
      {&american, u".", kDefault},
      {&american, u"-", kDefault},
      {&american, u".5", 0.5},
      {&american, u"5.", 5},
      {&american, u"\uff11", kDefault},  // a full-width digit is no digit
  };
  // Text that does not parse gives kDefault.
  for (const Case& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    EXPECT_EQ(ParseAmount(text, kDefault, *c.settings), c.expected) << text.toStdString();
  }
  // Empty text gives 0.0, not the default passed in.
  EXPECT_EQ(ParseAmount("", 5.0, french), 0.0);
}

TEST(ParseNumbersTest, FirstNumberAndNumberWithDecimal) {
  const TFormatSettings french = Separators(u',', u' ');
  // ParseFirstNumber returns the first run of digits and ignores any sign, so "-3" gives 3. A
  // blank ends the run, so "12 500" gives 12. A run with two decimal points, '.' or ',', as in
  // "1.2.3" or ",1.08", gives 0.
  const std::pair<const char*, double> first[] = {
      {"Rate: 1,2345 per unit", 1.2345},
      {"abc", 0.0},
      {"-3", 3.0},
      {"12 500", 12.0},
      {"", 0.0},
      {"1.2.3", 0.0},
      {"x=.5;", 0.5},
      {"EURUSD=X 1.0811", 1.0811},
      {"EUR=X,1.08", 0.0},
  };
  for (const auto& [text, expected] : first) {
    EXPECT_EQ(ParseFirstNumber(text, french), expected) << text;
  }
  // ParseNumberWithDecimal keeps a minus only when it stands directly before the digits. It skips
  // blanks, other characters and the other separator, even between digits. Text without digits, or
  // with two decimal points, gives 0.
  const std::pair<const char*, double> withPoint[] = {
      {"1,234.56", 1234.56}, {"12-", 12.0},  {"a-5", -5.0}, {"", 0.0}, {"-", 0.0},
      {"$ 1 000.5", 1000.5}, {"1.2.3", 0.0}, {"--7", -7.0},
  };
  for (const auto& [text, expected] : withPoint) {
    EXPECT_EQ(ParseNumberWithDecimal(text, u'.'), expected) << text;
  }
  // With ',' as the decimal point, '.' is skipped.
  EXPECT_EQ(ParseNumberWithDecimal("1.234,56", u','), 1234.56);
}

class DateTextTest : public ::testing::Test {
 protected:
  dalvo::FixedEnvironment environment_;  // today is 2023-11-14
  dalvo::ScopedEnvironment scoped_{environment_};
  const TFormatSettings english_ = TFormatSettings::FromLocale(QLocale::c());
};

TEST_F(DateTextTest, ParseDateWithFormat) {
  // stored supplies a second format. Text that the given format cannot read, such as "12/31/2012"
  // against "d-MMM-yyyy", is tried with MM/dd/yyyy.
  TFormatSettings stored = english_;
  stored.ShortDateFormat = "MM/dd/yyyy";
  stored.DateSeparator = u'/';
  const double today = Date(2023, 11, 14);
  struct Case {
    const char* text;
    const char* format;
    double expected;
  };
  // A failure gives today's date, and so do invalid days, months, years past 9999, bad times and
  // digits without separators. For two-digit years, 72 becomes 2072 but 73 becomes 1973. A time
  // after the date adds its fraction of a day: 13:30 is 13.5 / 24 = 0.5625. A plain day number
  // such as 41597 is returned as it is.
  const Case cases[] = {
      {"31.12.2012", "dd.MM.yyyy", Date(2012, 12, 31)},
      {" 31 . 12 . 2012 ", "dd.MM.yyyy", Date(2012, 12, 31)},
      {"31/12/2012", "dd.MM.yyyy", today},
      {"12/31/12", "MM/dd/yy", Date(2012, 12, 31)},
      {"2012-12-31", "yyyy-MM-dd", Date(2012, 12, 31)},
      {"31.12.72", "dd.MM.yy", Date(2072, 12, 31)},  // within 50 years of 2023
      {"1.1.73", "d.M.yy", Date(1973, 1, 1)},
      {"1.1.0073", "d.M.yyyy", Date(73, 1, 1)},
      {"5.3", "dd.MM.yyyy", Date(2023, 3, 5)},  // no year: this year
      {"29.02.2013", "dd.MM.yyyy", today},
      {"29.02.2012", "dd.MM.yyyy", Date(2012, 2, 29)},
      {"31.04.2012", "dd.MM.yyyy", today},
      {"0.1.2012", "dd.MM.yyyy", today},
      {"1.13.2012", "dd.MM.yyyy", today},
      {"1.1.10000", "dd.MM.yyyy", today},
      {"31.12.2012 13:30", "dd.MM.yyyy", Date(2012, 12, 31) + 0.5625},
      {"31.12.2012 1:30 PM", "dd.MM.yyyy", Date(2012, 12, 31) + 0.5625},
      {"31.12.2012 25:00", "dd.MM.yyyy", today},
      {"31.12.2012 x", "dd.MM.yyyy", today},
      {"31122012", "ddMMyyyy", today},
      {"", "dd.MM.yyyy", today},
      // Formats with month names.
      {"19-Nov-2013", "d-MMM-yyyy", Date(2013, 11, 19)},
      {"November 19, 2013", "d-MMM-yyyy", Date(2013, 11, 19)},
      {"Tue 19 nov 13", "d-MMM-yyyy", Date(2013, 11, 19)},
      {"2013 Nov 19", "d-MMM-yyyy", Date(2013, 11, 19)},
      {"12/31/2012", "d-MMM-yyyy", Date(2012, 12, 31)},  // the stored format
      {"41597", "d-MMM-yyyy", 41597.0},                  // a plain date number
      {"31-Feb-2013", "d-MMM-yyyy", today},
      {"none", "d-MMM-yyyy", today},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseDateWithFormat(c.text, c.format, stored), c.expected)
        << c.text << " / " << c.format;
  }
}

TEST_F(DateTextTest, FormatDateWithFormat) {
  const double date = Date(2013, 11, 19);  // a Tuesday
  // Format letters work in either case: "mm" and "MM" are the month, "DDDD" is the weekday name, a
  // single "y" is the two-digit year, and text in single quotes is copied as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"dd.MM.yyyy", "19.11.2013"},  {"d/M/yy", "19/11/13"},
      {"dd/MM/yy", "19/11/13"},      {"MM/dd/yy", "11/19/13"},
      {"d-MMM-yyyy", "19-Nov-2013"}, {"DDDD, MMMM d, YYYY", "Tuesday, November 19, 2013"},
      {"ddd y", "Tue 13"},           {"yyyy'y'mm'm'", "2013y11m"},
      {"yyyy-mm-dd", "2013-11-19"},
  };
  for (const auto& [format, expected] : cases) {
    EXPECT_EQ(FormatDateWithFormat(date, format, english_), expected) << format;
  }
  // Years below 1000 are padded to four digits for "yyyy".
  EXPECT_EQ(FormatDateWithFormat(Date(9, 1, 2), "d.m.yyyy", english_), "2.1.0009");
  // NaN, and a value far outside the date range, give empty text.
  EXPECT_EQ(FormatDateWithFormat(std::nan(""), "dd.MM.yyyy", english_), "");
  EXPECT_EQ(FormatDateWithFormat(1e12, "dd.MM.yyyy", english_), "");
}

TEST_F(DateTextTest, FormatPeriodText) {
  TFormatSettings settings = english_;
  settings.ShortDateFormat = "dd.MM.yyyy";
  settings.DateSeparator = u'.';
  struct Case {
    double first, last;
    const char* expected;
  };
  // A single day names the day, even with times, and a full month names the month. A full calendar
  // quarter gives Q and its number, a full year gives the year, and any other span prints both
  // dates in ShortDateFormat. The ends may come in either order.
  const Case cases[] = {
      {Date(2013, 3, 5), Date(2013, 3, 5), "March 5, 2013"},
      {Date(2013, 3, 5) + 0.25, Date(2013, 3, 5) + 0.75, "March 5, 2013"},
      {Date(2013, 2, 1), Date(2013, 2, 28), "February 2013"},
      {Date(2012, 2, 1), Date(2012, 2, 29), "February 2012"},
      {Date(2012, 2, 1), Date(2012, 2, 28), "01.02.2012 - 28.02.2012"},
      {Date(2013, 4, 1), Date(2013, 6, 30), "Q2 2013"},
      {Date(2013, 10, 1), Date(2013, 12, 31), "Q4 2013"},
      {Date(2013, 2, 1), Date(2013, 4, 30), "01.02.2013 - 30.04.2013"},
      {Date(2013, 1, 1), Date(2013, 12, 31), "2013"},
      {Date(2013, 12, 31), Date(2013, 1, 1), "2013"},
      {Date(2012, 12, 31), Date(2013, 1, 1), "31.12.2012 - 01.01.2013"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPeriodText(c.first, c.last, kEnglishMonths, settings), c.expected)
        << c.expected;
  }
}

TEST(FloatTextTest, FormatsOfTheClassLibrary) {
  // CurrencyFormat 0 puts the symbol before the amount with no blank, and 3 puts it after the
  // amount with a blank, as the last two cases show.
  TFormatSettings american = Separators(u'.', u',');
  american.CurrencyString = "$";
  american.CurrencyFormat = 0;
  TFormatSettings german = Separators(u',', u'.');
  german.CurrencyString = QStringLiteral("\u20ac");
  german.CurrencyFormat = 3;
  const double infinity = std::numeric_limits<double>::infinity();
  using Settings::ffCurrency;
  using Settings::ffExponent;
  using Settings::ffFixed;
  using Settings::ffGeneral;
  using Settings::ffNumber;
  struct Case {
    double value;
    Settings::TFloatFormat format;
    int precision, digits;
    const TFormatSettings* settings;
    const char16_t* expected;
  };
  // Rounding works on the decimal text, so 2.675 gives 2.68 and 999.995 carries over to 1,000.00.
  // ffFixed switches to exponent form for 1e20, prints infinity as zero and drops the minus on a
  // rounded zero. ffGeneral shows at most precision significant digits, so 0.1 + 0.2 prints 0.3.
  // It uses exponent form below 0.0001, where digits sets the smallest exponent width: E-6 with 0,
  // E-07 with 2.
  const Case cases[] = {
      {1234.5, ffNumber, 15, 2, &american, u"1,234.50"},
      {1234.5, ffNumber, 15, 2, &german, u"1.234,50"},
      {-1234567.891, ffNumber, 15, 2, &american, u"-1,234,567.89"},
      {999.995, ffNumber, 15, 2, &american, u"1,000.00"},
      {2.675, ffFixed, 15, 2, &american, u"2.68"},  // decimal rounding, not binary
      {1234.5, ffFixed, 15, 2, &american, u"1234.50"},
      {0.5, ffFixed, 15, 0, &american, u"1"},
      {-0.001, ffFixed, 15, 2, &american, u"0.00"},  // no minus on zero
      {0.006, ffFixed, 15, 2, &american, u"0.01"},
      {1e20, ffFixed, 15, 2, &american, u"1E20"},
      {infinity, ffFixed, 15, 2, &german, u"0,00"},
      {1234.5678, ffGeneral, 15, 0, &american, u"1234.5678"},
      {0.1 + 0.2, ffGeneral, 15, 0, &american, u"0.3"},
      {0.0001, ffGeneral, 15, 0, &american, u"0.0001"},
      {0.000001, ffGeneral, 15, 0, &american, u"1E-6"},
      {-2.5e-7, ffGeneral, 15, 2, &german, u"-2,5E-07"},
      {0.0, ffGeneral, 15, 0, &american, u"0"},
      {1234.5, ffExponent, 4, 2, &american, u"1.235E+03"},
      {-0.00012, ffExponent, 3, 0, &german, u"-1,20E-4"},
      {12.5, ffCurrency, 15, 2, &american, u"$12.50"},
      {-1234.5, ffCurrency, 15, 2, &german, u"-1.234,50 \u20ac"},
  };
  // ffExponent gives precision significant digits and shows a sign on the exponent, "+03" for a
  // positive one.
  for (const Case& c : cases) {
    EXPECT_EQ(Settings::FloatToText(c.value, c.format, c.precision, c.digits, *c.settings),
              QString::fromUtf16(c.expected))
        << QString::fromUtf16(c.expected).toStdString();
  }
}

TEST(IntMinusVariantTest, IntegersStayIntegers) {
  // Two whole-number operands give a qlonglong difference. A floating operand, or a string that
  // holds a number, gives a double. Text that is not a number, or an invalid variant, gives an
  // invalid QVariant.
  EXPECT_EQ(IntMinusVariant(41618, QVariant(41597)), QVariant(qlonglong(21)));
  EXPECT_EQ(IntMinusVariant(10, QVariant(2.5)), QVariant(7.5));
  EXPECT_EQ(IntMinusVariant(10, QVariant(QStringLiteral("4"))), QVariant(6.0));
  EXPECT_FALSE(IntMinusVariant(10, QVariant(QStringLiteral("abc"))).isValid());
  EXPECT_FALSE(IntMinusVariant(10, QVariant()).isValid());
}

}  // namespace
