#pragma once

#include <QString>

// What MakeAutomaticBackup did.
enum class TBackupResult {
  kSwitchedOff,  // automatic backups are off
  kNotDue,       // the period since the last backup of this file name has not passed
  kCopied,       // the dated copy was made and its day recorded
  kFailed,       // the copy failed; the day is not recorded, so the next open tries again
};

// Before a database file is opened: when automatic backups are on and the
// chosen period (one, seven or thirty days) has passed since the last backup
// of a file of that name, copies the file as it lies on disk into the backup
// folder under "yyyy_MM_dd_" and its name (a copy of the same day is
// replaced) and records today as that name's backup day. The options are
// read afresh from the settings (section "Settings": AutomaticBackup,
// BackupTime, BackupFolder, BackupFile_<name>); today is dalvo::Env()'s. It
// never asks or reports anything.
TBackupResult MakeAutomaticBackup(const QString& path);

// The folder the backups of the settings go to, ending in "/": the stored
// folder (a leading "../" stands for the data folder) or the data folder's
// "Backup/" when none is stored.
QString BackupFolder();
