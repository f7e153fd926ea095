/*
 * Makes a dated copy of a database file before it is opened, governed by options in section
 * Settings. The due test compares today with the day last recorded for that file name. The copy is
 * written to a temporary file and then renamed over any copy of the same day. Today is recorded
 * only after the rename succeeds, so a failure leaves the backup due.
 */
#include "app/automatic_backup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "db/entries/environment.h"
#include "services/date_text.h"
#include "services/install_folders.h"
#include "services/process_services.h"

namespace {

const QString kSettings = QStringLiteral("Settings");

// Code 0 gives one day and 2 gives thirty; 1 and any unknown code give seven.
int PeriodDays(int32_t code) {
  switch (code) {
    case 0:
      return 1;
    case 2:
      return 30;
    default:
      return 7;
  }
}

}  // namespace

QString BackupFolder() {
  const QString stored =
      GetSettings().ReadString(kSettings, QStringLiteral("BackupFolder"), QString());
  if (stored.isEmpty()) return Settings::GetDataFolder() + QStringLiteral("Backup/");
  QString folder =
      Settings::FromStoredDataPath(stored + QLatin1Char('/'), Settings::GetDataFolder());
  // Separators become "/" and a trailing slash is ensured, so a file name can be appended
  // directly.
  folder = QDir::fromNativeSeparators(folder);
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

TBackupResult MakeAutomaticBackup(const QString& path) {
  Settings::CSettingsStorage& settings = GetSettings();
  if (settings.ReadInteger(kSettings, QStringLiteral("AutomaticBackup"), 1) != 1)
    return TBackupResult::kSwitchedOff;
  const int period = PeriodDays(settings.ReadInteger(kSettings, QStringLiteral("BackupTime"), 1));
  const QString name = QFileInfo(path).fileName();
  const QString dayKey = QStringLiteral("BackupFile_") + name;
  // Class-library day numbers, as the settings keep them.
  const int32_t today = dalvo::Env().Today() + static_cast<int32_t>(Settings::kFloatingEpoch);
  const int64_t last = settings.ReadInteger(kSettings, dayKey, 0);
  // Due once the whole period has passed: with last day 100 and a seven-day period, today 106 is
  // not due and 107 is. A name never backed up reads 0 and is due at once.
  if (last + period > today) return TBackupResult::kNotDue;

  const QString folder = BackupFolder();
  if (!QFileInfo(folder).isDir()) QDir().mkdir(folder);
  // The date in the file name comes from the same environment day, counted as days from the Unix
  // epoch.
  const QDate date = QDate(1970, 1, 1).addDays(dalvo::Env().Today());
  const QString target = folder + date.toString(QStringLiteral("yyyy_MM_dd_")) + name;
  const QString temporary = target + QStringLiteral(".tmp");
  // Through a temporary file, so a failed copy leaves an earlier copy of the
  // same day as it was.
  QFile::remove(temporary);
  if (!QFileInfo(path).isFile() || !QFile::copy(path, temporary)) {
    QFile::remove(temporary);
    return TBackupResult::kFailed;
  }
  QFile::remove(target);
  if (!QFile::rename(temporary, target)) {
    QFile::remove(temporary);
    return TBackupResult::kFailed;
  }
  // The copy is left readable and writable by its owner only, whatever permissions it took from
  // the source.
  QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
  settings.WriteInteger(kSettings, dayKey, today);
  return TBackupResult::kCopied;
}
