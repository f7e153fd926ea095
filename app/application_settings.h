#pragma once

#include <QString>
#include <QStringList>

namespace dalvo {
class TDataBase;
}

// The program-wide options of the settings dialog as the dialog shows them:
// read from the settings storage when it opens, written back on OK.
struct TApplicationSettings {
  QStringList languages;  // the language files found, without ".txt"
  int language = -1;      // the selected one, -1 for none
  QString dateFormat;
  QString decimalSeparator;   // one character; empty keeps the one in force
  QString thousandSeparator;  // likewise
  int firstDayOfWeek = 0;     // 0 Monday to 6 Sunday
  int fontSize = 10;          // 8 to 12
  bool toolbarCaptions = true;
  bool summaryStartPage = false;
  bool extraIcons = false;
  bool automaticBackup = true;
  int backupTime = 1;  // 0 day, 1 week, 2 month
  QString backupFolder;

  // The values in force: the settings, and the first day of the week of the
  // open database when one is open (database may be null).
  static TApplicationSettings Read(const dalvo::TDataBase* database);
  // Writes every value; the first day of the week also into the open
  // database's header (database may be null).
  void Store(dalvo::TDataBase* database) const;
};

// The file names (without ".txt") of the language files in "Lang/" under the
// program folder, by name.
QStringList LanguageFileNames(const QString& programFolder);
// The index of the last name whose file name ("<name>.txt") occurs in the
// language file path, -1 when none does.
int LanguageIndex(const QStringList& names, const QString& languageFile);
// A folder inside the data folder as "../" and its path below it; any other
// text unchanged.
QString RelativeDataFolder(const QString& folder, const QString& dataFolder);
