/*
 * Moves the settings dialog's options between the settings storage, the open database and a plain
 * TApplicationSettings value. Read gathers them and clamps numeric ones into the ranges the dialog
 * offers. Store writes them back, keeping the format characters in force when a field is empty and
 * writing the first day of the week to both the database and the settings. The free helpers list
 * the language files, find the selected one and shorten backup folders that lie under the data
 * folder.
 */
#include "app/application_settings.h"

#include <QDir>
#include <QFileInfo>

#include "db/file/database.h"
#include "services/clamp.h"
#include "services/install_folders.h"
#include "services/process_services.h"

namespace {

const QString kSettings = QStringLiteral("Settings");
const QString kMain = QStringLiteral("Main");

// A flag is on only when the stored integer is exactly 1; any other value, such as 2, reads as
// off.
bool Flag(const char* key, int32_t defaultValue) {
  return GetSettings().ReadInteger(kSettings, QString::fromLatin1(key), defaultValue) == 1;
}

void WriteFlag(const char* key, bool on) {
  GetSettings().WriteInteger(kSettings, QString::fromLatin1(key), on ? 1 : 0);
}

}  // namespace

// Entries come sorted by name, so the language index refers to this order; completeBaseName drops
// only the last suffix, so "de.v2.txt" lists as "de.v2".
QStringList LanguageFileNames(const QString& programFolder) {
  QStringList names;
  const QDir folder(QDir(programFolder).filePath(QStringLiteral("Lang")));
  for (const QFileInfo& file :
       folder.entryInfoList(QStringList{QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
    names << file.completeBaseName();
  return names;
}

// Every name is checked and the last match wins; with no match the result is -1, which leaves the
// language box without a selection.
int LanguageIndex(const QStringList& names, const QString& languageFile) {
  int selected = -1;
  for (int k = 0; k < names.size(); ++k) {
    if (languageFile.contains(names[k] + QStringLiteral(".txt"), Qt::CaseSensitive)) selected = k;
  }
  return selected;
}

// Case-sensitive prefix test: data folder "/d/" and folder "/d/Backup" give "../Backup". An empty
// data folder or a folder outside it comes back unchanged.
QString RelativeDataFolder(const QString& folder, const QString& dataFolder) {
  if (!dataFolder.isEmpty() && folder.startsWith(dataFolder, Qt::CaseSensitive))
    return QStringLiteral("../") + folder.mid(dataFolder.size());
  return folder;
}

TApplicationSettings TApplicationSettings::Read(const dalvo::TDataBase* database) {
  Settings::CSettingsStorage& settings = GetSettings();
  TApplicationSettings values;
  values.languages = LanguageFileNames(Settings::GetProgramFolder());
  values.language = LanguageIndex(values.languages, settings.GetLanguageFile());
  // The formats in force: the stored ones, else those of the locale.
  values.dateFormat = settings.FormatSettings.ShortDateFormat;
  values.decimalSeparator = QString(settings.FormatSettings.DecimalSeparator);
  values.thousandSeparator = settings.FormatSettings.ThousandSeparator.isNull()
                                 ? QString()
                                 : QString(settings.FormatSettings.ThousandSeparator);
  // With a database open, its header's day takes precedence over the settings; either way Clamp
  // keeps the result within 0 to 6.
  const int day = database != nullptr && database->IsOpen()
                      ? static_cast<int8_t>(database->DbHeader().firstDayOfWeek)
                      : settings.GetFirstDayOfWeek();
  values.firstDayOfWeek = Clamp(day, 0, 6);
  // The font size lives in section Main and defaults to the storage's current FontSize; the clamp
  // matches the 8 to 12 list of the dialog.
  values.fontSize =
      Clamp(settings.ReadInteger(kMain, QStringLiteral("FontSize"), settings.FontSize), 8, 12);
  values.toolbarCaptions = Flag("ToolbarMenuCaptions", 1);
  values.summaryStartPage = Flag("SummaryStartPage", 0);
  values.extraIcons = Flag("ExtraIcons", 0);
  values.automaticBackup = Flag("AutomaticBackup", 1);
  // The backup period code defaults to 1 and is clamped to the three codes 0 to 2.
  values.backupTime = Clamp(settings.ReadInteger(kSettings, QStringLiteral("BackupTime"), 1), 0, 2);
  values.backupFolder = settings.ReadString(kSettings, QStringLiteral("BackupFolder"), QString());
  return values;
}

void TApplicationSettings::Store(dalvo::TDataBase* database) const {
  Settings::CSettingsStorage& settings = GetSettings();
  // An index outside the list, such as -1 when nothing was selected, leaves the stored language
  // file as it was.
  if (language >= 0 && language < languages.size())
    settings.SetLanguageFile(QStringLiteral("Lang/") + languages[language] +
                             QStringLiteral(".txt"));
  WriteFlag("ToolbarMenuCaptions", toolbarCaptions);

  // An empty field keeps the character in force; of a longer text only the first character is
  // used.
  const QChar decimal = decimalSeparator.isEmpty() ? settings.FormatSettings.DecimalSeparator
                                                   : decimalSeparator.at(0);
  const QChar thousand = thousandSeparator.isEmpty() ? settings.FormatSettings.ThousandSeparator
                                                     : thousandSeparator.at(0);
  settings.SetFormats(dateFormat, decimal, thousand);

  const int day = Clamp(firstDayOfWeek, 0, 6);
  // The database header is written only when a database is open; the settings receive the day in
  // every case.
  if (database != nullptr && database->IsOpen())
    database->SetFirstDayOfWeek(static_cast<uint8_t>(day));
  settings.SetFirstDayOfWeek(day);

  WriteFlag("ExtraIcons", extraIcons);
  WriteFlag("SummaryStartPage", summaryStartPage);
  WriteFlag("AutomaticBackup", automaticBackup);
  settings.WriteInteger(kSettings, QStringLiteral("BackupTime"), Clamp(backupTime, 0, 2));

  // The in-memory FontSize is set as well as the stored key, both to the clamped value.
  settings.FontSize = Clamp(fontSize, 8, 12);
  settings.WriteInteger(kMain, QStringLiteral("FontSize"), settings.FontSize);
  // A folder under the data folder is stored as "../" relative text, which BackupFolder turns back
  // into a full path.
  settings.WriteString(kSettings, QStringLiteral("BackupFolder"),
                       RelativeDataFolder(backupFolder, Settings::GetDataFolder()));
}
