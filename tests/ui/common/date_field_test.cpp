// The date fields' display format, from the date format of the settings.
#include <gtest/gtest.h>

#include <QDate>
#include <QDateEdit>

#include "services/process_services.h"
#include "services/settings_storage.h"
#include "ui/common/date_field.h"
#include "ui/support/window_test_support.h"

namespace {

// Each case gives the settings format, the separator put in place of its slashes and the Qt format
// expected. Single-letter days and months become two digits, other literal text is quoted with its
// own quotes doubled, and a separator of 0 drops the slashes.
TEST(DateField, TakesTheSettingsFormatWithTwoDigitDaysAndMonths) {
  const struct {
    const char* settings;
    char16_t separator;
    const char* shown;
  } cases[] = {
      {"dd/mm/yyyy", u'.', "dd'.'MM'.'yyyy"},
      {"M/D/YY", u'/', "MM'/'dd'/'yy"},
      {"d-mmm-yyyy", u'/', "dd'-'MMM'-'yyyy"},
      {"yyyy/mm/dd", 0, "yyyyMMdd"},  // no separator
      {"dddd d mmmm yyyy", u'/', "dddd' 'dd' 'MMMM' 'yyyy"},
      {"\"it's\" dd/mm/yyyy", u'/', "'it''s 'dd'/'MM'/'yyyy"},
      // Without a day, month or year number: day, month and year.
      {"dddd mm yyyy", u'-', "dd'-'MM'-'yyyy"},
      {"", 0, "dd'/'MM'/'yyyy"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateFieldFormat(QString::fromLatin1(c.settings), QChar(c.separator)),
              QString::fromLatin1(c.shown))
        << c.settings;
  }
}

TEST(DateField, ShowsADateInTheSettingsFormat) {
  window_test::TWindowTestEnvironment world;
  // The short date format is set in the settings before the field is made, and the one-digit day
  // of the date below still shows as 01.
  GetSettings().FormatSettings.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
  std::unique_ptr<QDateEdit> field(NewDateField(nullptr, QStringLiteral("EdDate")));
  field->setDate(QDate(2026, 12, 1));
  EXPECT_EQ(field->text(), QStringLiteral("2026-12-01"));
  EXPECT_EQ(field->objectName(), QStringLiteral("EdDate"));
}

}  // namespace
