/*
 * Tests how MakeAutomaticBackup decides whether to copy a database, where the copy lands and which
 * day it records. Each check starts from a fresh environment, seeds integer or string keys in the
 * "Settings" section, calls MakeAutomaticBackup on a copy of the demo file and compares the
 * returned TBackupResult. It then checks for the dated copy on disk and for the day stored under
 * "BackupFile_" plus the file's name.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/automatic_backup.h"
#include "services/install_folders.h"
#include "services/process_services.h"
#include "ui/support/window_test_support.h"

using namespace window_test;

namespace {

// Class-library day numbers as the settings keep them.
constexpr int32_t kFloatingToday = kToday + 25569;  // 2026-12-15

void Set(const char* key, int32_t value) {
  GetSettings().WriteInteger(QStringLiteral("Settings"), QString::fromLatin1(key), value);
}

// -1 here means the key was never written, so no backup day was recorded.
int32_t LastDay(const QString& name) {
  return GetSettings().ReadInteger("Settings", "BackupFile_" + name, -1);
}

}  // namespace

// Whether a backup is made, by the switch, the period and the last day.
TEST(AutomaticBackup, FollowsTheSwitchAndThePeriod) {
  // A -1 field is not written at all, so the call sees the key missing, as on a first start.
  const struct {
    const char* what;
    int32_t automaticBackup;  // -1: not stored
    int32_t backupTime;       // -1: not stored
    int32_t lastDay;          // -1: never
    TBackupResult result;
  } cases[] = {
      {"defaults, first time", -1, -1, -1, TBackupResult::kCopied},
      {"switched off", 0, -1, -1, TBackupResult::kSwitchedOff},
      {"not 1 is off", 2, -1, -1, TBackupResult::kSwitchedOff},
      {"daily, done today", 1, 0, kFloatingToday, TBackupResult::kNotDue},
      {"daily, done yesterday", 1, 0, kFloatingToday - 1, TBackupResult::kCopied},
      {"weekly, six days ago", 1, 1, kFloatingToday - 6, TBackupResult::kNotDue},
      {"weekly, seven days ago", 1, 1, kFloatingToday - 7, TBackupResult::kCopied},
      {"unknown period is weekly", 1, 5, kFloatingToday - 6, TBackupResult::kNotDue},
      {"monthly, 29 days ago", 1, 2, kFloatingToday - 29, TBackupResult::kNotDue},
      {"monthly, 30 days ago", 1, 2, kFloatingToday - 30, TBackupResult::kCopied},
      {"clock set back", 1, 0, kFloatingToday + 3, TBackupResult::kNotDue},
  };
  // Each case gets its own environment so settings and copies from one case cannot make the next
  // one not due. The cases place the edges at whole days: weekly is due after 7 days but not 6,
  // monthly after 30 but not 29, and a recorded day later than today is never due.
  for (const auto& c : cases) {
    TWindowTestEnvironment world;
    const QString path = CopyDemo(world.Folder());
    if (c.automaticBackup >= 0) Set("AutomaticBackup", c.automaticBackup);
    if (c.backupTime >= 0) Set("BackupTime", c.backupTime);
    if (c.lastDay >= 0) Set("BackupFile_demo_english.ovd", c.lastDay);
    EXPECT_EQ(MakeAutomaticBackup(path), c.result) << c.what;
    // With no folder set, the copy goes to the data folder's Backup, named with today's date
    // before the file name.
    const QString copy = Settings::GetDataFolder() + "Backup/2026_12_15_demo_english.ovd";
    EXPECT_EQ(QFileInfo::exists(copy), c.result == TBackupResult::kCopied) << c.what;
    if (c.result == TBackupResult::kCopied) {
      EXPECT_EQ(LastDay("demo_english.ovd"), kFloatingToday);
    }
  }
}

// The folder: "../" counts from the data folder; files of one name share one
// day; a copy of the same day is replaced.
TEST(AutomaticBackup, FolderAndName) {
  TWindowTestEnvironment world;
  QDir().mkpath(world.FilePath("a"));
  QDir().mkpath(world.FilePath("b"));
  // Both copies are named demo_english.ovd, so they share one BackupFile_ key, which makes the
  // second one not due today.
  const QString first = CopyDemo(world.FilePath("a"));
  const QString second = CopyDemo(world.FilePath("b"));
  GetSettings().WriteString("Settings", "BackupFolder", "../Copies");
  EXPECT_EQ(BackupFolder(), Settings::GetDataFolder() + "Copies/");
  EXPECT_EQ(MakeAutomaticBackup(first), TBackupResult::kCopied);
  EXPECT_EQ(MakeAutomaticBackup(second), TBackupResult::kNotDue);
  EXPECT_TRUE(QFileInfo::exists(Settings::GetDataFolder() + "Copies/2026_12_15_demo_english.ovd"));

  // Resetting the day to 0 makes the second file due again, with a same-named copy already in the
  // target folder.
  GetSettings().WriteString("Settings", "BackupFolder", world.FilePath("elsewhere"));
  Set("BackupFile_demo_english.ovd", 0);
  QDir().mkpath(world.FilePath("elsewhere"));
  QFile stale(world.FilePath("elsewhere/2026_12_15_demo_english.ovd"));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("an older copy of today");
  stale.close();
  EXPECT_EQ(MakeAutomaticBackup(second), TBackupResult::kCopied);
  // Matching sizes show the stale file was overwritten with the database, not kept.
  EXPECT_EQ(QFileInfo(stale.fileName()).size(), QFileInfo(second).size());
}

// A copy that fails (a missing file, a folder whose parent is missing)
// leaves the day unrecorded, so the next open tries again.
TEST(AutomaticBackup, AFailedCopyRecordsNoDay) {
  TWindowTestEnvironment world;
  const QString path = CopyDemo(world.Folder());
  EXPECT_EQ(MakeAutomaticBackup(world.FilePath("missing.ovd")), TBackupResult::kFailed);
  EXPECT_EQ(LastDay("missing.ovd"), -1);

  GetSettings().WriteString("Settings", "BackupFolder", world.FilePath("no/such/folder"));
  EXPECT_EQ(MakeAutomaticBackup(path), TBackupResult::kFailed);
  EXPECT_EQ(LastDay("demo_english.ovd"), -1);
  // The failed copy must not create the missing parent folders along the way.
  EXPECT_FALSE(QFileInfo::exists(world.FilePath("no/such")));

  // An empty folder falls back to the default, and because the failures recorded no day, the copy
  // is due at once.
  GetSettings().WriteString("Settings", "BackupFolder", QString());
  EXPECT_EQ(MakeAutomaticBackup(path), TBackupResult::kCopied);
}
