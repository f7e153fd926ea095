/*
 * Exercises CSettingsStorage against a real ini file in a temporary directory. It covers what a
 * first start writes, and how stored values are limited on reading yet left unchanged in the file.
 * It also covers how number and date formats come from the locale or from stored keys, and how
 * column layouts, recent files and the tax history are read and rewritten. The last tests use the
 * process-wide storage from GetSettings and free it after each test.
 */
#include "services/settings_storage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "db/entries/environment.h"
#include "services/process_services.h"
#include "tests/services/services_test_support.h"

namespace {

using services_test::ReadBytes;
using services_test::WriteBytes;
using Settings::CSettingsStorage;
using Settings::TColumn;

class SettingsStorageTest : public ::testing::Test {
 protected:
  QString Path() const { return dir_.filePath(QStringLiteral("orvella.ini")); }
  void WriteIni(const QByteArray& text) { WriteBytes(Path(), text); }

  QTemporaryDir dir_;
  dalvo::FixedEnvironment environment_;
  // Declared after environment_, so it is built from a constructed environment_ and destroyed
  // before it.
  dalvo::ScopedEnvironment scoped_{environment_};
  const QLocale english_{QLocale::English, QLocale::UnitedStates};
  const QLocale german_{QLocale::German, QLocale::Germany};
};

TEST_F(SettingsStorageTest, FirstStartCreatesTheFileAndTakesTheLocale) {
  CSettingsStorage storage(Path(), english_);
  EXPECT_EQ(ReadBytes(Path()), "[Main]\nLaunchCount=1\n");
  // The last entry date defaults to the fixed today plus 25569 days.
  EXPECT_EQ(storage.LastEntryDate, environment_.today + 25569.0);
  EXPECT_EQ(storage.LastTransactionStatus, 1);
  EXPECT_EQ(storage.AccountsPanelWidth, 0);  // none chosen: the panel fits its rows
  EXPECT_EQ(storage.FontSize, 10);
  EXPECT_EQ(storage.FormatSettings.DecimalSeparator, QChar(u'.'));
  EXPECT_EQ(storage.FormatSettings.ThousandSeparator, QChar(u','));
  EXPECT_EQ(storage.FormatSettings.ShortDateFormat, english_.dateFormat(QLocale::ShortFormat));
  EXPECT_EQ(storage.LocaleFirstDayOfWeek, 6);  // Sunday
  EXPECT_EQ(storage.GetFirstDayOfWeek(), 6);
  EXPECT_TRUE(storage.SelectedAccountItems.empty());

  CSettingsStorage germanStorage(dir_.filePath(QStringLiteral("de.ini")), german_);
  EXPECT_EQ(germanStorage.FormatSettings.DecimalSeparator, QChar(u','));
  EXPECT_EQ(germanStorage.FormatSettings.ThousandSeparator, QChar(u'.'));
  EXPECT_EQ(germanStorage.LocaleFirstDayOfWeek, 0);  // Monday
}

TEST_F(SettingsStorageTest, AnUnreadableLaunchCountStartsAgainAtOne) {
  WriteIni("[Main]\nLaunchCount=abc\n");
  CSettingsStorage storage(Path(), english_);
  // The stored abc reads as no count, and this start writes 1.
  EXPECT_EQ(storage.ReadInteger("Main", "LaunchCount", 0), 1);
}

TEST_F(SettingsStorageTest, LimitsApplyOnReadingAndAreNeverWrittenBack) {
  struct Case {
    const char* stored;
    int lists, windows;
  };
  // The cases show the list size limited to 8..12 and the window size to 8..10; e.g. 14 reads as
  // 12 and 10, and 6 as 8 and 8.
  const Case fontSizes[] = {{"14", 12, 10}, {"6", 8, 8}, {"11", 11, 10}, {"9", 9, 9}};
  for (const Case& c : fontSizes) {
    WriteIni(QByteArray("[Main]\nFontSize=") + c.stored + "\n");
    {
      CSettingsStorage storage(Path(), english_);
      EXPECT_EQ(storage.FontSize, c.lists) << c.stored;
      EXPECT_EQ(storage.GetFontSize(), c.windows) << c.stored;
    }
    // The stored text stays as written; only the value read is limited.
    EXPECT_TRUE(ReadBytes(Path()).contains(QByteArray("FontSize=") + c.stored + "\n"));
  }

  // Days run 0 to 6: 9 becomes 6, -3 becomes 0, and an unreadable value gives 0.
  const std::pair<const char*, int> days[] = {{"9", 6}, {"-3", 0}, {"2", 2}, {"x", 0}};
  for (const auto& [stored, expected] : days) {
    WriteIni(QByteArray("[Main]\nFirstDayOfWeek=") + stored + "\n");
    CSettingsStorage storage(Path(), german_);
    EXPECT_EQ(storage.GetFirstDayOfWeek(), expected) << stored;
    EXPECT_TRUE(ReadBytes(Path()).contains(QByteArray("FirstDayOfWeek=") + stored + "\n"));
  }
}

TEST_F(SettingsStorageTest, WindowAndUpdateCheckValues) {
  CSettingsStorage storage(Path(), english_);
  EXPECT_EQ(storage.GetWindowWidth(1000), 1000);
  EXPECT_TRUE(storage.GetWindowMaximized(true));
  EXPECT_FALSE(storage.GetWindowMaximized(false));
  storage.WriteInteger("Main", "WindowMaximized", 2);
  // A stored 2 also counts as maximized, so the default is not used once the key exists.
  EXPECT_TRUE(storage.GetWindowMaximized(false));
  storage.SetWindowMaximized(false);
  EXPECT_EQ(storage.ReadInteger("Main", "WindowMaximized", -1), 0);
  storage.SetWindowWidth(1280);
  storage.SetWindowHeight(800);
  EXPECT_EQ(storage.GetWindowWidth(1000), 1280);
  EXPECT_EQ(storage.GetWindowHeight(700), 800);

  EXPECT_EQ(storage.GetLastUpdatesCheck(), 0.0);
  storage.SetLastUpdatesCheck(41597.75);
  // Only the whole day is stored: 41597.75 is written as 41597.
  EXPECT_EQ(storage.ReadString("Main", "LastUpdatesCheck", ""), "41597");
  EXPECT_EQ(storage.GetLastUpdatesCheck(), 41597.0);
  storage.SetLastUpdatesCheck(1e300);
  // Too large for int32, the value is stored as INT32_MAX.
  EXPECT_EQ(storage.ReadInteger("Main", "LastUpdatesCheck", 0), INT32_MAX);
  storage.SetLastUpdatesCheck(std::numeric_limits<double>::quiet_NaN());
  // NaN is stored as 0.
  EXPECT_EQ(storage.ReadInteger("Main", "LastUpdatesCheck", -1), 0);
}

TEST_F(SettingsStorageTest, StoredSeparatorsAndDateFormat) {
  WriteIni("[Settings]\nDecimalSeparator=,\nThousandSeparator=,\n");
  {
    CSettingsStorage storage(Path(), english_);
    EXPECT_EQ(storage.FormatSettings.DecimalSeparator, QChar(u','));
    // A thousands separator equal to the decimal one is dropped, so 1234567.5 prints without
    // grouping as 1234567,50.
    EXPECT_TRUE(storage.FormatSettings.ThousandSeparator.isNull());
    EXPECT_EQ(storage.FormatNumber(1234567.5, 2), "1234567,50");
  }
  // Both keys keep "," and the next start reaches the same formats.
  EXPECT_TRUE(ReadBytes(Path()).contains("DecimalSeparator=,\nThousandSeparator=,\n"));
  EXPECT_EQ(CSettingsStorage(Path(), english_).FormatNumber(1234567.5, 2), "1234567,50");

  // An empty stored separator gives the locale's.
  WriteIni("[Settings]\nDecimalSeparator=\n");
  // An empty stored decimal separator falls back to the German locale's ','.
  EXPECT_EQ(CSettingsStorage(Path(), german_).FormatSettings.DecimalSeparator, QChar(u','));

  // The date separator is taken from the format when it holds one. ddMMyyyy holds only letters, so
  // the German locale's '.' is kept.
  const std::pair<const char*, char16_t> formats[] = {
      {"dd.MM.yyyy", u'.'}, {"d-MMM-yyyy", u'-'}, {"dd/MM/yy", u'/'}, {"ddMMyyyy", u'.'}};
  for (const auto& [format, separator] : formats) {
    WriteIni(QByteArray("[Settings]\nDateFormat=") + format + "\n");
    CSettingsStorage storage(Path(), german_);  // the German locale separates with "."
    EXPECT_EQ(storage.FormatSettings.ShortDateFormat, format);
    EXPECT_EQ(storage.FormatSettings.DateSeparator, QChar(separator)) << format;
  }
}

TEST_F(SettingsStorageTest, SetFormatsStoresAndAppliesAtOnce) {
  {
    CSettingsStorage storage(Path(), english_);
    storage.SetFormats("d-MMM-yyyy", u',', u' ');
    EXPECT_EQ(storage.FormatSettings.DateSeparator, QChar(u'-'));
    // Formats apply at once: -1234.567 rounds to two places and is grouped with the space.
    EXPECT_EQ(storage.FormatNumber(-1234.567, 2), "-1 234,57");
    // Day 41597 prints as 19 Nov 2013 in the new format.
    EXPECT_EQ(storage.FormatDate(41597.0), "19-Nov-2013");

    storage.SetFormats("ddMMyyyy", u'.', u'.');  // letters only: the separator stays
    // Here the separator stays the earlier '-' rather than the English locale's.
    EXPECT_EQ(storage.FormatSettings.DateSeparator, QChar(u'-'));
    EXPECT_TRUE(storage.FormatSettings.ThousandSeparator.isNull());
    // A thousands separator equal to the decimal one is null in memory but stored as given.
    EXPECT_EQ(storage.ReadString("Settings", "ThousandSeparator", "-"), ".");

    // "None" is stored as the decimal separator and reads back as none.
    storage.SetFormats("dd.MM.yyyy", u',', QChar());
    EXPECT_EQ(storage.ReadString("Settings", "ThousandSeparator", "-"), ",");
  }
  CSettingsStorage again(Path(), english_);
  EXPECT_TRUE(again.FormatSettings.ThousandSeparator.isNull());
  // The reloaded file still gives no grouping, and the date separator comes from dd.MM.yyyy.
  EXPECT_EQ(again.FormatDate(41597.0), "19.11.2013");
}

TEST_F(SettingsStorageTest, FormatFloatWritesNonNumbersAsZero) {
  CSettingsStorage storage(Path(), german_);
  const double infinity = std::numeric_limits<double>::infinity();
  // Infinity and NaN print as zero with the asked decimals, in the German locale's separators.
  EXPECT_EQ(storage.FormatFloat(infinity, Settings::ffFixed, 2, 15), "0,00");
  EXPECT_EQ(storage.FormatFloat(std::nan(""), Settings::ffGeneral, 0, 15), "0");
  // ffNumber groups thousands with '.' and uses ',' for decimals in German.
  EXPECT_EQ(storage.FormatFloat(1234.5, Settings::ffNumber, 1, 15), "1.234,5");
}

TEST_F(SettingsStorageTest, ReadColumnsWithDefaultsOrderAndStoredValues) {
  CSettingsStorage storage(Path(), english_);
  std::vector<TColumn> columns{TColumn{}};
  // ReadColumns resizes the vector to the asked count, here from 1 to 14, and fills in defaults.
  // Each column n gets order n, is visible for 0 and 2 to 8, and has width 150 for column 0 and
  // 110 otherwise.
  storage.ReadColumns("List", columns, 14);
  ASSERT_EQ(columns.size(), 14u);
  for (uint32_t n = 0; n < 14; ++n) {
    EXPECT_EQ(columns[n].Column, n);
    EXPECT_EQ(columns[n].Order, static_cast<int32_t>(n));
    EXPECT_EQ(columns[n].Visible, n == 0 || (n >= 2 && n <= 8)) << n;
    EXPECT_EQ(columns[n].Width, n == 0 ? 150 : 110);
    EXPECT_FALSE(columns[n].RightAligned);
    EXPECT_TRUE(columns[n].Caption.isEmpty());
  }

  // ShowColumns_10 lies past the 8 columns read below and has no effect there.
  storage.WriteInteger("List", "ShowColumns_3", 2);
  storage.WriteInteger("List", "ShowColumns_10", 1);
  storage.WriteInteger("List", "ColumnsOrder_5", 0);
  storage.WriteInteger("List", "ColumnsOrder_7", -4);
  storage.WriteColumnWidth("List", 2, 0);
  storage.WriteColumnWidth("List", 4, -20);
  // The section name is given in lower case, yet the keys written under List are read.
  storage.ReadColumns("list", columns, 8);
  std::vector<uint32_t> order;
  for (const TColumn& column : columns) order.push_back(column.Column);
  // Columns are ordered by their Order value. Column 7 has -4, columns 0 and 5 both have 0 with 0
  // coming first, and the rest keep their default orders 1, 2, 3, 4 and 6.
  EXPECT_EQ(order, (std::vector<uint32_t>{7, 0, 5, 1, 2, 3, 4, 6}));
  EXPECT_FALSE(columns[5].Visible);  // column 3 holds 2
  EXPECT_EQ(columns[4].Width, 0);    // widths are not limited
  EXPECT_EQ(columns[6].Width, -20);
  EXPECT_EQ(storage.ReadString("List", "ColumnWidth_4", ""), "-20");

  // A count of 0 empties the vector.
  storage.ReadColumns("List", columns, 0);
  EXPECT_TRUE(columns.empty());
}

TEST_F(SettingsStorageTest, RecentFiles) {
  CSettingsStorage storage(Path(), english_);
  auto setKeys = [&](std::initializer_list<const char*> paths) {
    int i = 0;
    for (const char* path : paths)
      storage.WriteString("Main", "LastOpened_" + QString::number(i++), path);
  };
  auto list = [&] {
    auto files = storage.ReadRecentFiles();
    return QStringList(files.begin(), files.end());
  };

  setKeys({"A", "B", "A", "C", "D"});
  // Reading skips a repeated name.
  EXPECT_EQ(list(), (QStringList{"A", "B", "C", "D"}));

  setKeys({"A", "", "C", "", ""});
  // Reading stops at the first empty key, so C is not listed.
  EXPECT_EQ(list(), QStringList{"A"});
  storage.AddRecentFile("B");
  // Adding keeps C, though: the new name goes first, followed by the non-empty names in key order.
  EXPECT_EQ(list(), (QStringList{"B", "A", "C"}));

  setKeys({"A", "B", "C", "", ""});
  storage.AddRecentFile("B");
  // An existing name moves to the front instead of appearing twice.
  EXPECT_EQ(list(), (QStringList{"B", "A", "C"}));

  setKeys({"A", "B", "C", "D", "E"});
  storage.AddRecentFile("F");
  // At most five names are kept, so E, the last one, drops off when F is added.
  EXPECT_EQ(list(), (QStringList{"F", "A", "B", "C", "D"}));

  storage.AddRecentFile("f");  // names differ by case: two files
  EXPECT_EQ(list(), (QStringList{"f", "F", "A", "B", "C"}));

  storage.SetLastOpened("../demo.ovd");
  storage.ClearRecentFiles();
  EXPECT_TRUE(list().isEmpty());
  // Clearing the list leaves the last opened file in place.
  EXPECT_EQ(storage.GetLastOpened("default"), "../demo.ovd");
  // With no stored value, the given default comes back.
  EXPECT_EQ(CSettingsStorage(dir_.filePath("other.ini"), english_).GetLastOpened("default"),
            "default");
}

TEST_F(SettingsStorageTest, TaxHistoryIsKeptInMillionths) {
  CSettingsStorage storage(Path(), english_);
  auto rates = [&] {
    std::list<double> list{99.0};
    storage.ReadTaxHistory(list);
    return std::vector<double>(list.begin(), list.end());
  };
  auto key = [&](int i) {
    return storage.ReadString("Main", "TaxHistory_" + QString::number(i), "");
  };

  storage.WriteInteger("Main", "TaxHistory_0", 1800);
  storage.WriteInteger("Main", "TaxHistory_1", 0);
  storage.WriteInteger("Main", "TaxHistory_2", 500);
  // Stored integers are millionths: 1800 reads as 0.0018, and the 0 in key 1 is skipped. The
  // list's earlier 99.0 is gone, so reading replaces the contents.
  EXPECT_EQ(rates(), (std::vector<double>{0.0018, 0.0005}));

  // Out of range on reading: limited to 100 % of the editor's unit.
  storage.WriteInteger("Main", "TaxHistory_3", 250000);
  storage.WriteInteger("Main", "TaxHistory_4", -250000);
  EXPECT_EQ(rates(), (std::vector<double>{0.0018, 0.0005, 0.01, -0.01}));
  // Reading limits 250000 to 0.01 but leaves the stored 250000 untouched.
  EXPECT_EQ(key(3), "250000");

  // 2.3 % comes back as 2.3 %: 0.00023 times a million is just below 230.
  storage.AddTaxRate(0.00023);
  // The rate is rounded to the nearest millionth rather than truncated.
  EXPECT_EQ(key(0), "230");
  EXPECT_DOUBLE_EQ(rates().front() * 10000, 2.3);

  // A remembered rate moves to the front; the list is rewritten from 0.
  storage.AddTaxRate(0.0005);
  // 0.0005 was at key 2; it now leads, and the others follow in their earlier order.
  EXPECT_EQ(rates(), (std::vector<double>{0.0005, 0.00023, 0.0018, 0.01, -0.01}));

  // Every rate within 0.00001 of the new one goes, and every place after
  // the shorter list's end is emptied, so a removed rate never comes back.
  storage.WriteInteger("Main", "TaxHistory_5", 236);
  storage.AddTaxRate(0.000233);
  // 230 and 236 lie within 10 millionths of 233 and are removed. The limited rates are rewritten
  // as 10000 and -10000, and keys 5 and 15 show the emptied places as 0.
  EXPECT_EQ((QStringList{key(0), key(1), key(2), key(3), key(4), key(5), key(15)}),
            (QStringList{"233", "500", "1800", "10000", "-10000", "0", "0"}));
  EXPECT_EQ(rates(), (std::vector<double>{0.000233, 0.0005, 0.0018, 0.01, -0.01}));

  // Limited to -1..1 before it becomes an integer.
  storage.AddTaxRate(2.5);
  EXPECT_EQ(key(0), "1000000");
  // 2.5 is limited to 1 before storing, and reading then limits it to 0.01.
  EXPECT_EQ(rates().front(), 0.01);
  storage.AddTaxRate(-1e300);
  EXPECT_EQ(key(0), "-1000000");
  const QByteArray before = ReadBytes(Path());
  storage.AddTaxRate(std::nan(""));
  // NaN writes nothing at all.
  EXPECT_EQ(ReadBytes(Path()), before);

  // Zero is written and skipped on reading.
  storage.AddTaxRate(0.0000001);
  EXPECT_EQ(key(0), "0");
  // 0.0000001 rounds to 0 millionths. Since 0 is skipped, the first rate read is the -0.01 now in
  // key 1.
  EXPECT_EQ(rates().front(), -0.01);
}

TEST_F(SettingsStorageTest, TaxHistoryKeepsSixteenRates) {
  CSettingsStorage storage(Path(), english_);
  // Twenty rates are added, each at the front.
  for (int i = 1; i <= 20; ++i) storage.AddTaxRate(i * 0.0001);
  std::list<double> rates;
  storage.ReadTaxHistory(rates);
  // Only the 16 newest remain, from 0.002 (i = 20) down to 0.0005 (i = 5), and key 16 is never
  // written.
  ASSERT_EQ(rates.size(), 16u);
  EXPECT_DOUBLE_EQ(rates.front(), 0.002);
  EXPECT_DOUBLE_EQ(rates.back(), 0.0005);
  EXPECT_EQ(storage.ReadString("Main", "TaxHistory_16", "none"), "none");
}

TEST_F(SettingsStorageTest, LanguageFileChoice) {
  const QString program = dir_.filePath(QStringLiteral("program/"));
  QDir().mkpath(program + "Lang");
  WriteBytes(program + "Lang/Spanish (Castilian).txt", "1=Aceptar\n");
  WriteBytes(program + "Lang/Portuguese (Brazil).txt", "1=OK\n");

  struct Case {
    uint16_t uiLanguage;
    const char* expected;
  };
  // On a first start, the interface language id picks a file under program/Lang when that file
  // exists. Otherwise English is chosen, and the choice is stored under LocaleFileName.
  const Case firstStarts[] = {
      {3082, "Lang/Spanish (Castilian).txt"},
      {2070, "Lang/Portuguese (Brazil).txt"},
      {1049, "Lang/English.txt"},  // no Russian file here
      {2057, "Lang/English.txt"},  // not listed
      {0, "Lang/English.txt"},
  };
  for (const Case& c : firstStarts) {
    // An empty ini makes each case a first start.
    WriteIni("");
    CSettingsStorage storage(Path(), english_);
    EXPECT_EQ(storage.GetLanguageFile(c.uiLanguage, program), c.expected) << c.uiLanguage;
    EXPECT_EQ(storage.ReadMainString("LocaleFileName", ""), c.expected);
  }

  // A stored choice is returned even when its file is missing, and nothing is
  // written; older files spell it with "\".
  WriteIni("[Main]\nLocaleFileName=Lang\\German.txt\n");
  CSettingsStorage storage(Path(), english_);
  const QByteArray before = ReadBytes(Path());
  // The stored backslash comes back as '/', and the language id passed in is ignored.
  EXPECT_EQ(storage.GetLanguageFile(1049, program), "Lang/German.txt");
  EXPECT_EQ(ReadBytes(Path()), before);

  // An empty key is a first start again.
  storage.SetLanguageFile("");
  EXPECT_EQ(storage.GetLanguageFile(3082, program), "Lang/Spanish (Castilian).txt");
  EXPECT_EQ(storage.ReadMainString("LocaleFileName", ""), "Lang/Spanish (Castilian).txt");
}

class ProcessSettingsTest : public SettingsStorageTest {
 protected:
  // Frees the process-wide storage so the next test starts without settings.
  void TearDown() override { FreeSettings(); }
};

TEST_F(ProcessSettingsTest, SettingsAskedForBeforeTheyExistAreLoggedOnce) {
  const QString logPath = dir_.filePath(QStringLiteral("log.html"));
  {
    CLogger logger;
    ASSERT_TRUE(logger.Init(logPath));
    ASSERT_FALSE(HasSettings());
    // GetSettings before InitSettings makes an in-memory storage with an empty path and logs an
    // error; later calls return the same object.
    Settings::CSettingsStorage& first = GetSettings();
    EXPECT_EQ(&GetSettings(), &first);
    EXPECT_TRUE(first.IniFile().Path().isEmpty());
    first.WriteInteger("Main", "Kept", 5);  // kept in memory
    EXPECT_EQ(GetSettings().ReadInteger("Main", "Kept", 0), 5);
    FreeSettings();
  }
  const QString log = services_test::LogText(logPath);
  // GetSettings ran three times above, yet the error appears once, in the error colour #ff0000.
  EXPECT_EQ(log.count(QStringLiteral("Settings not initialized!")), 1);
  EXPECT_TRUE(log.contains(QStringLiteral("#ff0000\"><b>Settings not initialized!")));
  // Only the log exists: the in-memory storage wrote no ini file.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"log.html"});

  InitSettings(Path());
  EXPECT_EQ(GetSettings().IniFile().Path(), Path());
  // InitSettings after FreeSettings binds the storage to the real path, and as a first start it
  // writes LaunchCount 1.
  EXPECT_EQ(GetSettings().ReadInteger("Main", "LaunchCount", 0), 1);
}

}  // namespace
