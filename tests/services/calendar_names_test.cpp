#include "services/calendar_names.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "db/entries/adate.h"
#include "services/date_text.h"
#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "tests/services/services_test_support.h"

namespace {

double Date(int year, int month, int day) {
  return dalvo::ADate(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
                      static_cast<int16_t>(day))
             .DayNumber() +
         Settings::kFloatingEpoch;
}

// The words of the windows as the program shows them with a language file
// chosen by its name, as the main window loads it. The Russian file holds
// only the orders of words: the names themselves come from the language's
// locale wherever the file lacks them, never from the machine's.
class InterfaceNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("Lang")));
    services_test::WriteBytes(dir_.filePath(QStringLiteral("Lang/Russian.txt")),
                              "\xEF\xBB\xBF"
                              "114=\"%2 %1\"\n"
                              "115=\"%2 %1 %3\"\n"
                              "116=\"%1 \xD0\xBA\xD0\xB2. %2\"\n");
    InitSettings(QString());
    // The separators and the date format the person chose.
    GetSettings().SetFormats(QStringLiteral("d-MMM-yyyy"), u'.', u',');
  }
  void TearDown() override {
    FreeLocalization(QString());
    FreeSettings();
  }

  void Load(const char* languageFile) {
    InitLocalization(dir_.filePath(QString::fromLatin1(languageFile)));
  }

  QTemporaryDir dir_;
};

struct Expected {
  const char* languageFile;
  const char16_t* month;
  const char16_t* day;
  const char16_t* shortDay;
  const char16_t* wholeMonth;
  const char16_t* oneDay;
  const char16_t* quarter;
  const char16_t* dayGroup;
  const char16_t* date;
};

TEST_F(InterfaceNamesTest, FollowTheLanguageFile) {
  const Expected cases[] = {
      {"Lang/Russian.txt", u"Декабрь", u"Вторник", u"Пн", u"Декабрь 2026", u"15 декабря 2026",
       u"4 кв. 2026", u"1 декабря", u"15-дек.-2026"},
      {"Lang/English.txt", u"December", u"Tuesday", u"Mon", u"December 2026", u"December 15, 2026",
       u"Q4 2026", u"December, 1", u"15-Dec-2026"},
      // A file of no known language shows English names.
      {"Lang/Klingon.txt", u"December", u"Tuesday", u"Mon", u"December 2026", u"December 15, 2026",
       u"Q4 2026", u"December, 1", u"15-Dec-2026"},
  };
  for (const Expected& c : cases) {
    SCOPED_TRACE(c.languageFile);
    Load(c.languageFile);
    const QStringList months = LocalizedMonthNames();
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months[11], QString::fromUtf16(c.month));
    EXPECT_EQ(LocalizedDayName(1), QString::fromUtf16(c.day));
    EXPECT_EQ(LocalizedShortDayName(0), QString::fromUtf16(c.shortDay));
    EXPECT_EQ(FormatPeriodText(Date(2026, 12, 1), Date(2026, 12, 31), months),
              QString::fromUtf16(c.wholeMonth));
    EXPECT_EQ(FormatPeriodText(Date(2026, 12, 15), Date(2026, 12, 15), months),
              QString::fromUtf16(c.oneDay));
    EXPECT_EQ(FormatPeriodText(Date(2026, 10, 1), Date(2026, 12, 31), months),
              QString::fromUtf16(c.quarter));
    EXPECT_EQ(DayOfMonthCaption(11, 1), QString::fromUtf16(c.dayGroup));
    EXPECT_EQ(GetSettings().FormatDate(Date(2026, 12, 15)), QString::fromUtf16(c.date));
    // An export's dates name their months in the language loaded last.
    EXPECT_EQ(FormatDateWithFormat(Date(2026, 12, 15), QStringLiteral("d-MMM-yyyy")),
              QString::fromUtf16(c.date));
    // The names follow the language; the separators stay the person's.
    EXPECT_EQ(GetSettings().FormatSettings.DecimalSeparator, u'.');
    EXPECT_EQ(GetSettings().FormatSettings.ThousandSeparator, u',');
  }
}

TEST_F(InterfaceNamesTest, TheLanguageFileNamesWin) {
  services_test::WriteBytes(dir_.filePath(QStringLiteral("Lang/Russian.txt")),
                            "111=Dekabr\n213=Vs\n");
  Load("Lang/Russian.txt");
  EXPECT_EQ(LocalizedMonthName(11), QStringLiteral("Dekabr"));
  EXPECT_EQ(LocalizedShortDayName(6), QStringLiteral("Vs"));
  EXPECT_EQ(LocalizedMonthName(10), QStringLiteral("Ноябрь"));
  // Settings made before any language file was loaded take it up.
  FreeSettings();
  InitSettings(QString());
  EXPECT_EQ(GetSettings().FormatSettings.LongMonthNames.value(11), QStringLiteral("декабря"));
}

}  // namespace
