/*
 * Checks QtEnvironment against the real clock and against the process-wide settings and
 * localization. Values changed in the settings after the environment exists show at its next call.
 * TearDown frees both, so no test leaves them set for the next one.
 */
#include "services/qt_environment.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include "db/file/database.h"
#include "services/process_services.h"
#include "tests/services/services_test_support.h"

namespace {

class QtEnvironmentTest : public ::testing::Test {
 protected:
  void TearDown() override {
    FreeSettings();
    FreeLocalization(QString());
  }

  QTemporaryDir dir_;
  QtEnvironment environment_;
};

TEST_F(QtEnvironmentTest, ClockTodayAndRandomNumbers) {
  const int64_t epochDay = QDate(1970, 1, 1).toJulianDay();
  // Today counts days since 1970-01-01. Reading the date before and after the call lets the check
  // pass when midnight falls between them.
  const int64_t before = QDate::currentDate().toJulianDay() - epochDay;
  const int32_t today = environment_.Today();
  const int64_t after = QDate::currentDate().toJulianDay() - epochDay;
  EXPECT_TRUE(today == before || today == after);
  EXPECT_GT(environment_.UnixSeconds(), 1700000000);
  const uint64_t first = environment_.ProcessMilliseconds();
  // Process milliseconds never go back between two reads.
  EXPECT_GE(environment_.ProcessMilliseconds(), first);
  bool varied = false;
  const uint32_t r0 = environment_.Random();
  // Every value stays below 2^31, and among 100 draws at least one must differ from the first.
  for (int i = 0; i < 100; ++i) {
    const uint32_t r = environment_.Random();
    EXPECT_LT(r, 1u << 31);
    varied = varied || r != r0;
  }
  EXPECT_TRUE(varied);
}

TEST_F(QtEnvironmentTest, SettingsAndLanguageDecideTheLocalValues) {
  InitSettings(dir_.filePath(QStringLiteral("orvella.ini")));
  Settings::CSettingsStorage& settings = GetSettings();
  settings.SetFirstDayOfWeek(3);
  EXPECT_EQ(environment_.FirstDayOfWeek(), 3);

  const std::pair<const char*, int> languages[] = {
      {"Lang/Russian.txt", 1251},
      {"lang\\ukrainian.txt", 1251},
      {"Lang/German.txt", 1252},
      {"Lang/English.txt", 1252},
  };
  for (const auto& [file, codePage] : languages) {
    settings.SetLanguageFile(file);
    EXPECT_EQ(environment_.LegacyCodePage(), codePage) << file;
  }

  services_test::WriteBytes(dir_.filePath(QStringLiteral("de.txt")), "1=Gut\n");
  InitLocalization(dir_.filePath(QStringLiteral("de.txt")));
  EXPECT_EQ(environment_.LocalizedText(1, u"OK"), u"Gut");
  // Id 2 is not in de.txt, so the given default comes back.
  EXPECT_EQ(environment_.LocalizedText(2, u"Cancel"), u"Cancel");
}

TEST_F(QtEnvironmentTest, AmountsFollowTheSeparatorsOfTheSettingsAsTheyChange) {
  InitSettings(dir_.filePath(QStringLiteral("orvella.ini")));
  dalvo::ScopedEnvironment bound(environment_);
  dalvo::TDataBase db;
  struct Case {
    QChar decimal, thousands;
    std::u16string large, negative;
  } cases[] = {
      {u',', u'.', u"1.234.567,89", u"-1.234,50"},
      {u',', u' ', u"1 234 567,89", u"-1 234,50"},
      {u'.', u',', u"1,234,567.89", u"-1,234.50"},
      {u',', QChar(), u"1234567,89", u"-1234,50"},
  };
  for (const Case& c : cases) {
    // Separators changed in the settings reach the database's amounts at once, through the bound
    // environment. A null thousands separator gives no grouping.
    GetSettings().SetFormats(QStringLiteral("dd.MM.yyyy"), c.decimal, c.thousands);
    EXPECT_EQ(db.FormatAmount(1234567.891, 0, false), c.large);
    EXPECT_EQ(db.FormatAmount(-1234.5, 0, true), c.negative);
  }
}

}  // namespace
