#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>
#include <list>
#include <set>
#include <vector>

#include "services/float_text.h"
#include "services/format_settings.h"
#include "services/ini_file.h"
#include "services/settings_column.h"

namespace Settings {

// The process-wide options: typed reads with a default and writes by section
// and key over the settings file (every one reaching the file at once), and
// the few values that all windows share for the life of the process. The
// process-wide object is created by InitSettings and reached through
// GetSettings.
class CSettingsStorage {
 public:
  // Opens the settings file (an empty path keeps the settings in memory),
  // counts the start and takes the formats: the stored ones, else those of the
  // locale.
  explicit CSettingsStorage(const QString& iniPath, const QLocale& locale = QLocale::system());
  // Writes the accounts panel width back.
  ~CSettingsStorage();
  CSettingsStorage(const CSettingsStorage&) = delete;
  CSettingsStorage& operator=(const CSettingsStorage&) = delete;

  // Typed access. A missing key, an empty value or a value that is not an
  // integer reads as the default. A write returns false when the name or the
  // value is refused (line breaks, NUL, "=" in a key, "]" in a section) or the
  // file cannot be written; the file is then unchanged.
  int32_t ReadInteger(const QString& section, const QString& key, int32_t defaultValue) const;
  bool WriteInteger(const QString& section, const QString& key, int32_t value);
  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  bool WriteString(const QString& section, const QString& key, const QString& value);
  QString ReadMainString(const QString& key, const QString& defaultValue) const;

  // Shared options.
  int GetFontSize() const;        // FontSize limited to 8..10, for windows and dialogs
  int GetFirstDayOfWeek() const;  // 0 Monday to 6 Sunday
  void SetFirstDayOfWeek(int day);
  int32_t GetWindowWidth(int32_t defaultValue) const;
  int32_t GetWindowHeight(int32_t defaultValue) const;
  void SetWindowWidth(int32_t pixels);
  void SetWindowHeight(int32_t pixels);
  bool GetWindowMaximized(bool defaultValue) const;
  void SetWindowMaximized(bool maximized);
  double GetLastUpdatesCheck() const;  // class-library date, 0 when never
  void SetLastUpdatesCheck(double date);

  // Formatting with FormatSettings.
  QString FormatNumber(double value, int digits) const;
  QString FormatFloat(double value, TFloatFormat format, int digits, int precision) const;
  QString FormatDate(double date) const;
  // Stores and applies the short date format and the two separators. A null
  // thousands separator (none) is stored as the decimal separator, which reads
  // back as none.
  void SetFormats(const QString& dateFormat, QChar decimalSeparator, QChar thousandSeparator);

  // List columns: one record for every column number from 0 to count - 1,
  // ordered by display position (equal positions by column number).
  void ReadColumns(const QString& section, std::vector<TColumn>& columns, int count) const;
  void WriteColumnWidth(const QString& section, uint32_t column, int32_t width);

  // Recent database files, most recent first, at most five.
  std::list<QString> ReadRecentFiles() const;
  void AddRecentFile(const QString& path);
  void ClearRecentFiles();
  void SetLastOpened(const QString& path);
  QString GetLastOpened(const QString& defaultPath) const;

  // Recent tax rates, most recent first, at most sixteen, each kept to the
  // millionth. Adding one rewrites all sixteen places, 0 for an empty one.
  void ReadTaxHistory(std::list<double>& rates) const;
  void AddTaxRate(double rate);

  // The interface language file relative to the program folder. When none is
  // stored yet, the file of the user's interface language (when it exists
  // under the program folder, else English) is chosen and stored.
  QString GetLanguageFile();
  QString GetLanguageFile(uint16_t uiLanguage, const QString& programFolder);
  void SetLanguageFile(const QString& relativePath);

  const TIniFile& IniFile() const { return iniFile_; }

  // Shared in-memory values, read and assigned directly by the windows.
  double LastEntryDate;               // class-library day of the last entry stored
  uint8_t LastTransactionStatus = 1;  // 0 uncleared, 1 cleared, 2 reconciled
  // The accounts panel's width the person chose; 0 while none is chosen
  // (the panel then fits its rows).
  int32_t AccountsPanelWidth = 0;
  TFormatSettings FormatSettings;
  std::set<uint64_t> SelectedAccountItems;
  int32_t LocaleFirstDayOfWeek = 0;  // 0 Monday to 6 Sunday
  int32_t FontSize = 10;             // lists, grids and list boxes, 8..12

 private:
  void ApplyDateSeparator();

  TIniFile iniFile_;
  QChar localeDecimalSeparator_;
  QChar localeThousandSeparator_;
};

}  // namespace Settings
