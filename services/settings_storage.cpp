/*
 * Reads and writes the program's options through one TIniFile, turning each typed value into a
 * keyed string and back. It also keeps the formats and shared values that the windows read
 * directly. The constructor raises the launch count, loads the font size and panel width, and
 * builds FormatSettings from the locale overlaid with the stored date format and separators.
 * SetFormats later writes and applies a new set by the same rules. Columns, recent files and tax
 * rates are numbered key families such as ShowColumns_0, LastOpened_0 and TaxHistory_0, read in a
 * loop and rewritten in place.
 */
#include "services/settings_storage.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

#include "db/entries/environment.h"
#include "services/clamp.h"
#include "services/date_text.h"
#include "services/install_folders.h"
#include "services/language_choice.h"
#include "services/logger.h"
#include "services/number_text.h"

namespace Settings {

namespace {

const QString kMain = QStringLiteral("Main");
const QString kSettings = QStringLiteral("Settings");

// Sizes of the numbered key families: LastOpened_0 to LastOpened_4 and TaxHistory_0 to
// TaxHistory_15.
constexpr int kRecentFiles = 5;
constexpr int kTaxRates = 16;
// Rates are stored in millionths; reading limits them to -100 % .. 100 % of
// the split editor's unit.
constexpr double kTaxRateScale = 1000000.0;
// A stored 10000 reads back as 10000 / 1000000 = 0.01.
constexpr int32_t kTaxRateLimit = 10000;

// Builds a numbered key, for example ("ColumnWidth_", 3) gives "ColumnWidth_3".
QString Numbered(const QString& family, long number) { return family + QString::number(number); }

// Only the first character of a stored separator counts, and an empty stored value falls back, so
// an empty DecimalSeparator keeps the locale's.
QChar FirstCharOr(const QString& text, QChar fallback) {
  return text.isEmpty() ? fallback : text.front();
}

// Turns a separator into a default text; a null separator (none) becomes an empty string, not a
// string holding a null character.
QString CharText(QChar c) { return c.isNull() ? QString() : QString(c); }

}  // namespace

CSettingsStorage::CSettingsStorage(const QString& iniPath, const QLocale& locale)
    : LastEntryDate(dalvo::Env().Today() + kFloatingEpoch), iniFile_(iniPath) {
  // The count is raised on each construction but stops at INT32_MAX, so the + 1 cannot overflow.
  const int32_t launches = ReadInteger(kMain, QStringLiteral("LaunchCount"), 0);
  WriteInteger(kMain, QStringLiteral("LaunchCount"),
               launches == INT32_MAX ? launches : launches + 1);

  AccountsPanelWidth = ReadInteger(kMain, QStringLiteral("AccountsPanelWidth"), 0);
  // Kept to 8..12 here; GetFontSize narrows it further to 8..10.
  FontSize = Clamp(ReadInteger(kMain, QStringLiteral("FontSize"), 10), 8, 12);

  FormatSettings = TFormatSettings::FromLocale(locale);
  // The locale's separators are kept as the fallback for stored separators that are missing or
  // empty.
  localeDecimalSeparator_ = FormatSettings.DecimalSeparator;
  localeThousandSeparator_ = FormatSettings.ThousandSeparator;
  FormatSettings.ShortDateFormat =
      ReadString(kSettings, QStringLiteral("DateFormat"), FormatSettings.ShortDateFormat);
  FormatSettings.DecimalSeparator = FirstCharOr(
      ReadString(kSettings, QStringLiteral("DecimalSeparator"), CharText(localeDecimalSeparator_)),
      localeDecimalSeparator_);
  FormatSettings.ThousandSeparator =
      FirstCharOr(ReadString(kSettings, QStringLiteral("ThousandSeparator"),
                             CharText(localeThousandSeparator_)),
                  localeThousandSeparator_);
  // Equal separators mean no thousands separator, so a pair stored by SetFormats as "." and "."
  // reads back as "." with none.
  if (FormatSettings.ThousandSeparator == FormatSettings.DecimalSeparator) {
    FormatSettings.ThousandSeparator = QChar();
  }
  // The date separator is derived from ShortDateFormat, so this runs only after the stored date
  // format is in place.
  ApplyDateSeparator();

  // QLocale numbers the days Monday 1 to Sunday 7, so subtracting one gives 0 Monday to 6 Sunday.
  LocaleFirstDayOfWeek = Clamp(static_cast<int32_t>(locale.firstDayOfWeek()) - 1, 0, 6);
  LogDebug(u"SettingsStorage v1.0 initialized");
}

CSettingsStorage::~CSettingsStorage() {
  // A width of 0 means none was chosen, so a fitted panel never overwrites the stored width.
  if (AccountsPanelWidth > 0) {
    WriteInteger(kMain, QStringLiteral("AccountsPanelWidth"), AccountsPanelWidth);
  }
  LogDebug(u"SettingsStorage uninitialized");
}

int32_t CSettingsStorage::ReadInteger(const QString& section, const QString& key,
                                      int32_t defaultValue) const {
  // A missing key and text that ReadIntegerText rejects both give the default, so a caller can
  // pass an impossible default to detect absence, as ReadColumns does.
  std::optional<QString> text = iniFile_.Read(section, key);
  if (!text) return defaultValue;
  return ReadIntegerText(*text).value_or(defaultValue);
}

bool CSettingsStorage::WriteInteger(const QString& section, const QString& key, int32_t value) {
  return iniFile_.Write(section, key, QString::number(value));
}

QString CSettingsStorage::ReadString(const QString& section, const QString& key,
                                     const QString& defaultValue) const {
  return iniFile_.Read(section, key).value_or(defaultValue);
}

bool CSettingsStorage::WriteString(const QString& section, const QString& key,
                                   const QString& value) {
  return iniFile_.Write(section, key, value);
}

QString CSettingsStorage::ReadMainString(const QString& key, const QString& defaultValue) const {
  return ReadString(kMain, key, defaultValue);
}

// Clamped at read time; FontSize itself may hold up to 12.
int CSettingsStorage::GetFontSize() const { return Clamp(FontSize, 8, 10); }

int CSettingsStorage::GetFirstDayOfWeek() const {
  // A stored day overrides the locale's, and an out-of-range stored value such as 9 reads as 6.
  return Clamp(ReadInteger(kMain, QStringLiteral("FirstDayOfWeek"), LocaleFirstDayOfWeek), 0, 6);
}

void CSettingsStorage::SetFirstDayOfWeek(int day) {
  // Written unchecked; GetFirstDayOfWeek clamps on read.
  WriteInteger(kMain, QStringLiteral("FirstDayOfWeek"), day);
}

int32_t CSettingsStorage::GetWindowWidth(int32_t defaultValue) const {
  return ReadInteger(kMain, QStringLiteral("WindowWidth"), defaultValue);
}

int32_t CSettingsStorage::GetWindowHeight(int32_t defaultValue) const {
  return ReadInteger(kMain, QStringLiteral("WindowHeight"), defaultValue);
}

void CSettingsStorage::SetWindowWidth(int32_t pixels) {
  WriteInteger(kMain, QStringLiteral("WindowWidth"), pixels);
}

void CSettingsStorage::SetWindowHeight(int32_t pixels) {
  WriteInteger(kMain, QStringLiteral("WindowHeight"), pixels);
}

bool CSettingsStorage::GetWindowMaximized(bool defaultValue) const {
  return ReadInteger(kMain, QStringLiteral("WindowMaximized"), defaultValue ? 1 : 0) != 0;
}

void CSettingsStorage::SetWindowMaximized(bool maximized) {
  WriteInteger(kMain, QStringLiteral("WindowMaximized"), maximized ? 1 : 0);
}

double CSettingsStorage::GetLastUpdatesCheck() const {
  return ReadInteger(kMain, QStringLiteral("LastUpdatesCheck"), 0);
}

void CSettingsStorage::SetLastUpdatesCheck(double date) {
  // Limited before the conversion, so no date can overflow the integer.
  const double day = std::trunc(ClampDouble(date, INT32_MIN, INT32_MAX));
  // Only the whole day is kept, so 45123.75 is stored as 45123; a NaN date is stored as 0, the
  // value read for never.
  WriteInteger(kMain, QStringLiteral("LastUpdatesCheck"),
               std::isnan(day) ? 0 : static_cast<int32_t>(day));
}

QString CSettingsStorage::FormatNumber(double value, int digits) const {
  // Precision is fixed at 15 with ffNumber; FloatToText takes precision before digits, the reverse
  // of FormatFloat's parameter order.
  return FloatToText(value, ffNumber, 15, digits, FormatSettings);
}

QString CSettingsStorage::FormatFloat(double value, TFloatFormat format, int digits,
                                      int precision) const {
  return FloatToText(value, format, precision, digits, FormatSettings);
}

QString CSettingsStorage::FormatDate(double date) const {
  return FormatDateText(date, FormatSettings.ShortDateFormat, FormatSettings);
}

void CSettingsStorage::SetFormats(const QString& dateFormat, QChar decimalSeparator,
                                  QChar thousandSeparator) {
  // A null decimal separator keeps the current one. A null thousands separator is written as the
  // decimal one, so SetFormats(f, ',', null) writes ',' twice and leaves ThousandSeparator null
  // here and after a restart.
  if (decimalSeparator.isNull()) decimalSeparator = FormatSettings.DecimalSeparator;
  if (thousandSeparator.isNull()) thousandSeparator = decimalSeparator;
  WriteString(kSettings, QStringLiteral("DateFormat"), dateFormat);
  WriteString(kSettings, QStringLiteral("DecimalSeparator"), QString(decimalSeparator));
  WriteString(kSettings, QStringLiteral("ThousandSeparator"), QString(thousandSeparator));

  FormatSettings.ShortDateFormat = dateFormat;
  FormatSettings.DecimalSeparator = decimalSeparator;
  FormatSettings.ThousandSeparator =
      thousandSeparator == decimalSeparator ? QChar() : thousandSeparator;
  ApplyDateSeparator();
}

void CSettingsStorage::ApplyDateSeparator() {
  FormatSettings.DateSeparator =
      DateSeparatorOf(FormatSettings.ShortDateFormat, FormatSettings.DateSeparator);
}

// With nothing stored, column n gets Order n, column 0 is 150 pixels wide and every other column
// is 110.
void CSettingsStorage::ReadColumns(const QString& section, std::vector<TColumn>& columns,
                                   int count) const {
  columns.clear();
  for (int n = 0; n < count; ++n) {
    TColumn column;
    column.Column = static_cast<uint32_t>(n);
    // With count 10, only columns 1 and 9 start hidden.
    const bool shownByDefault = n == 0 || (n >= 2 && n <= 8);
    // Only a stored 1 shows the column; any other integer hides it.
    column.Visible = ReadInteger(section, Numbered(QStringLiteral("ShowColumns_"), n),
                                 shownByDefault ? 1 : 0) == 1;
    column.Order = ReadInteger(section, Numbered(QStringLiteral("ColumnsOrder_"), n), n);
    // A width key that is missing or unreadable leaves the default width and
    // the column to be fitted.
    constexpr int32_t kNone = std::numeric_limits<int32_t>::min();
    // Because INT32_MIN marks absence, a stored INT32_MIN width also counts as missing.
    const int32_t width = ReadInteger(section, Numbered(QStringLiteral("ColumnWidth_"), n), kNone);
    column.WidthStored = width != kNone;
    column.Width = column.WidthStored ? width : n == 0 ? 150 : 110;
    columns.push_back(std::move(column));
  }
  // stable_sort is what keeps column-number order for equal Order values; std::sort would not.
  std::stable_sort(columns.begin(), columns.end(),
                   [](const TColumn& a, const TColumn& b) { return a.Order < b.Order; });
}

void CSettingsStorage::WriteColumnWidth(const QString& section, uint32_t column, int32_t width) {
  WriteInteger(section, Numbered(QStringLiteral("ColumnWidth_"), column), width);
}

// Reading stops at the first empty slot, so paths after a gap are ignored, and a repeated path
// keeps only its first place.
std::list<QString> CSettingsStorage::ReadRecentFiles() const {
  std::list<QString> files;
  for (int i = 0; i < kRecentFiles; ++i) {
    const QString path = ReadMainString(Numbered(QStringLiteral("LastOpened_"), i), QString());
    if (path.isEmpty()) break;
    if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
  }
  return files;
}

void CSettingsStorage::AddRecentFile(const QString& path) {
  // A path the settings file cannot hold is not remembered at all.
  if (!TIniFile::IsValidValue(path)) return;
  // Any existing copy is removed before the path goes to the front, so re-adding the second file
  // makes it first and moves the former first one down.
  std::list<QString> files = ReadRecentFiles();
  files.remove(path);
  files.push_front(path);
  int position = 0;
  for (const QString& file : files) {
    // When five paths were stored and a new one arrives, the sixth list entry is not written and
    // drops off.
    if (position >= kRecentFiles) break;
    if (!file.isEmpty()) {
      WriteString(kMain, Numbered(QStringLiteral("LastOpened_"), position), file);
    }
    ++position;
  }
}

void CSettingsStorage::ClearRecentFiles() {
  for (int i = 0; i < kRecentFiles; ++i) {
    // An empty slot 0 already ends ReadRecentFiles, but every slot is cleared anyway.
    WriteString(kMain, Numbered(QStringLiteral("LastOpened_"), i), QString());
  }
}

void CSettingsStorage::SetLastOpened(const QString& path) {
  WriteString(kMain, QStringLiteral("LastOpened"), path);
}

QString CSettingsStorage::GetLastOpened(const QString& defaultPath) const {
  return ReadMainString(QStringLiteral("LastOpened"), defaultPath);
}

void CSettingsStorage::ReadTaxHistory(std::list<double>& rates) const {
  rates.clear();
  for (int i = 0; i < kTaxRates; ++i) {
    const int32_t stored = Clamp(ReadInteger(kMain, Numbered(QStringLiteral("TaxHistory_"), i), 0),
                                 -kTaxRateLimit, kTaxRateLimit);
    // A zero means an empty place and is skipped, so a rate of exactly 0 is never remembered; a
    // stored 5000 reads as 0.005.
    if (stored != 0) rates.push_back(stored / kTaxRateScale);
  }
}

void CSettingsStorage::AddTaxRate(double rate) {
  // NaN is dropped before the clamp, since it would otherwise be stored.
  if (std::isnan(rate)) return;
  rate = ClampDouble(rate, -1.0, 1.0);
  std::list<double> rates;
  ReadTaxHistory(rates);
  // Rates within 0.00001 of the new one count as the same, so 0.07 and 0.070004 share one place.
  rates.remove_if([rate](double remembered) { return std::fabs(remembered - rate) < 0.00001; });
  rates.push_front(rate);
  // Every place is written, 0 after the list's end: a place left as it was
  // would bring back a rate this call removed.
  auto next = rates.begin();
  for (int position = 0; position < kTaxRates; ++position) {
    int32_t millionths = 0;
    if (next != rates.end()) {
      // Rounded, not truncated: 0.00023 times a million is 229.99999999999997.
      millionths = static_cast<int32_t>(std::lround(*next * kTaxRateScale));
      ++next;
    }
    WriteInteger(kMain, Numbered(QStringLiteral("TaxHistory_"), position), millionths);
  }
}

QString CSettingsStorage::GetLanguageFile() {
  // Uses the user's interface language and the program folder.
  return GetLanguageFile(GetUILanguage(), GetProgramFolder());
}

QString CSettingsStorage::GetLanguageFile(uint16_t uiLanguage, const QString& programFolder) {
  QString candidate = LanguageFileForId(uiLanguage);
  // Falls back to English when the language's own file is not in the program folder.
  if (!QFileInfo::exists(QDir(programFolder).filePath(candidate))) {
    candidate = EnglishLanguageFile();
  }
  const QString key = QStringLiteral("LocaleFileName");
  // The candidate is stored only when the key is empty or missing, so a stored choice wins over
  // the detected language. If that write fails, the empty read that follows still yields the
  // candidate.
  if (ReadMainString(key, QString()).isEmpty()) WriteString(kMain, key, candidate);
  QString file = ReadMainString(key, candidate);
  if (file.isEmpty()) file = candidate;
  // Older settings files name the file with "\" separators.
  file.replace(u'\\', u'/');
  return file;
}

void CSettingsStorage::SetLanguageFile(const QString& relativePath) {
  WriteString(kMain, QStringLiteral("LocaleFileName"), relativePath);
}

}  // namespace Settings
