/*
 * Fills a fixed array of interface texts by index and turns file status codes into messages. Load
 * must run before Get or StatusText return anything but empty strings. Gaps in the index range
 * stay empty.
 */
#include "app/main_texts.h"

#include "services/process_services.h"
#include "session/session.h"

void TMainTexts::Load() {
  // Clearing first means a reload after a language change leaves no text from the previous
  // language behind.
  for (QString& text : texts_) text.clear();
  texts_[kCheckForUpdates] =
      GetLocalizedText(1061, QStringLiteral("Check for updates? (Internet connection required)"));
  texts_[kUpgraded] = GetLocalizedText(
      1096, QStringLiteral("The database is updated to newest version. Your previous version "
                           "database backup stored in file:"));
  texts_[kCloseAnyway] = GetLocalizedText(
      1105, QStringLiteral("Failed to save file. Close anyway (unsaved data will be lost)?"));
  texts_[kSyncCompleted] = GetLocalizedText(1106, QStringLiteral("Synchronization completed"));
  texts_[kSyncFailed] = GetLocalizedText(1116, QStringLiteral("Synchronization failed"));
  texts_[kImportComplete] = GetLocalizedText(19020, QStringLiteral("Import complete"));
  texts_[kImportFailed] = GetLocalizedText(19021, QStringLiteral("Import failed"));
  texts_[kAutosaving] = GetLocalizedText(44, QStringLiteral("Autosaving..."));
  texts_[kSaving] = GetLocalizedText(54, QStringLiteral("Saving..."));
  texts_[kSynchronizing] = GetLocalizedText(55, QStringLiteral("Synchronization..."));
  texts_[kAdministrator] = GetLocalizedText(26, QStringLiteral("Administrator"));
  texts_[kInvalidPassword] = GetLocalizedText(1058, QStringLiteral("Invalid password!"));
  texts_[kVersionMismatch] =
      GetLocalizedText(1107, QStringLiteral("Version mismatch. Update data base file first."));
  texts_[kIdMismatch] = GetLocalizedText(
      1108, QStringLiteral("Data base ID mismatch, merge impossible. However you can still import "
                           "data from this file."));
  texts_[kInvalidFile] =
      GetLocalizedText(1109, QStringLiteral("This is not a valid Orvella data base file."));
  texts_[kCannotOpen] = GetLocalizedText(1052, QStringLiteral("Can't open file"));
  texts_[kUpdateFailed] = GetLocalizedText(1111, QStringLiteral("Update failed."));
  texts_[kBackupFailed] =
      GetLocalizedText(1112, QStringLiteral("Can't create backup file. Update failed."));
  texts_[kTooOld] =
      GetLocalizedText(1113, QStringLiteral("Data base version too old. Update impossible."));
  texts_[kTooNew] = GetLocalizedText(
      1114,
      QStringLiteral("Unknown data base version. Update software to latest version to open this "
                     "file."));
  texts_[kUndo] = GetLocalizedText(35, QStringLiteral("Undo"));
  texts_[kRedo] = GetLocalizedText(36, QStringLiteral("Redo"));
  // Maps undo kinds 1 to 5 to their slots through the table; entry 0 is never read. For example,
  // kind 1 goes to index 40 and kind 2 to index 37.
  for (uint32_t kind = 1; kind <= 5; ++kind) {
    // Indexes 37 to 41: add, edit, delete, import, reconciliation.
    static constexpr int kIndexOfKind[] = {0, 40, 37, 38, 39, 41};
    texts_[kIndexOfKind[kind]] = TSession::UndoKindText(kind);
  }
}

const QString& TMainTexts::Get(int index) const {
  static const QString kEmpty;
  // Returns a reference to a static empty string for out-of-range indexes, so the caller's
  // reference stays valid.
  if (index < 0 || index >= kCount) return kEmpty;
  return texts_[static_cast<size_t>(index)];
}

QString TMainTexts::StatusText(uint8_t status) const {
  // Codes 0, 2 and 5 to 249 have no message of their own and fall to the default; status 7 gives
  // "Error code: 7".
  switch (status) {
    case 1:
      return Get(kVersionMismatch);
    case 3:
      return Get(kIdMismatch);
    case 4:
      return Get(kInvalidPassword);
    case 250:
      return Get(kTooNew);
    case 251:
      return Get(kTooOld);
    case 252:
      return Get(kBackupFailed);
    case 253:
      return Get(kUpdateFailed);
    case 254:
      return Get(kCannotOpen);
    case 255:
      return Get(kInvalidFile);
    default:
      return GetLocalizedText(1120, QStringLiteral("Error code: ")) + QString::number(status);
  }
}
