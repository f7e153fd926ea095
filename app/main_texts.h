#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The main window's messages, status texts and undo kind names in the
// interface language, by their index (13 to 41; the others are unused).
// Load fills them; until then they are empty.
class TMainTexts {
 public:
  enum TIndex {
    kCheckForUpdates = 13,
    kUpgraded = 15,
    kCloseAnyway = 16,
    kSyncCompleted = 17,
    kSyncFailed = 18,
    kImportComplete = 19,
    kImportFailed = 20,
    kAutosaving = 21,
    kSaving = 22,
    kSynchronizing = 23,
    kAdministrator = 24,
    kInvalidPassword = 26,
    kVersionMismatch = 27,
    kIdMismatch = 28,
    kInvalidFile = 29,
    kCannotOpen = 30,
    kUpdateFailed = 31,
    kBackupFailed = 32,
    kTooOld = 33,
    kTooNew = 34,
    kUndo = 35,
    kRedo = 36,
    kCount = 42,
  };

  void Load();
  const QString& Get(int index) const;
  // The message of a file operation's status code; "Error code: " and the
  // number for a code without one.
  QString StatusText(uint8_t status) const;

 private:
  std::array<QString, kCount> texts_;
};
