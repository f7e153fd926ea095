// Opening a database file, with the upgrade of older format versions.
#include <memory>
#include <new>

#include "db/constants/currency_tables.h"
#include "db/core/file_header.h"
#include "db/entries/environment.h"
#include "db/file/body_slices_stream.h"
#include "db/file/built_in_content.h"
#include "db/file/database.h"
#include "db/file/old_format/convert_old_database.h"
#include "db/file/safe_file_write.h"
#include "db/file/segmented_body.h"

namespace dalvo {

namespace {

// Below this version the added currencies are missing.
constexpr uint32_t kFirstVersionWithAddedCurrencies = 420;
// Below this version the header's first day of the week is not set.
constexpr uint32_t kFirstVersionWithWeekStart = 430;

}  // namespace

TFileStatus TDataBase::Open(const std::filesystem::path& path) {
  Close(true);
  try {
    return OpenClosed(path);
  } catch (const std::bad_alloc&) {
    // A file too large for the memory left is refused like a damaged one,
    // with whatever was loaded of it dropped.
    ForgetContent();
    return kStatusInvalidFile;
  }
}

TFileStatus TDataBase::OpenClosed(const std::filesystem::path& path) {
  InputStream in;
  if (path.empty() || !in.Open(path)) return kStatusCannotOpen;

  uint32_t version = 0;
  TFileHeaderStatus status = ReadFileHeader(in, dbHeader, version);
  // A read that failed says nothing of the file: it is not taken for damage.
  if (in.Failed()) return kStatusCannotOpen;
  if (status == kFileOldBlockFormat) {
    // The old block format is converted in place into a file of version 410,
    // which is then opened like any older file.
    const TFileStatus converted = ConvertOldBlockFile(in, path);
    if (converted != kStatusOk) return converted;
    if (!in.Open(path)) return kStatusUpdateFailed;
    status = ReadFileHeader(in, dbHeader, version);
    if (in.Failed()) return kStatusCannotOpen;
    if (status == kFileOldBlockFormat) return kStatusUpdateFailed;
  }
  if (status != kFileCurrent && status != kFileNeedsUpgrade) return FileStatusOf(status);
  if (!DataOffsetValid(in)) return kStatusInvalidFile;

  TBodySlices records;
  bool cutShort = false;
  // Only a file of the current version may hold the body as this program
  // writes it now; an older one is written whole once.
  std::vector<TInflatedSegment> segments;
  const uint64_t dataOffset = in.GetPosition();
  const TFileStatus read = ReadRecordStream(in, version, records, cutShort,
                                            status == kFileCurrent ? &segments : nullptr);
  if (read != kStatusOk) return read;
  TTextSlots slots{};
  if (!ReadTextSlotBlock(in, version, slots) && in.Failed()) return kStatusCannotOpen;

  NewUndoStep(kUndoImport);
  TBodySlicesStream recordStream(records);
  if (segments.empty()) {
    LoadRecords(recordStream, true, &openReport_);
  } else if (LoadRecordsKeepingSegments(recordStream, StoredSegments(segments, dataOffset),
                                        &openReport_) &&
             !segmentFile_.Hold(in.Handle())) {
    // Their bytes cannot be read back: the body is deflated afresh.
    WritableBodySegments().Drop();
  }
  records.clear();
  textSlots = slots;
  // The file object read from, whatever has come to stand at the path since.
  identity_.Capture(in.Handle());

  isOpen_ = true;
  path_ = path;
  openedDamaged_ = cutShort || !openReport_.Complete();
  if (openedDamaged_) damagedPath_ = path;
  if (status == kFileNeedsUpgrade) UpgradeLoaded(in, version);

  DiscardUndoStep();
  FillAdministrator();
  // The administrator is logged in until a login says otherwise, so a save
  // before it writes back the header's own working values; the login also
  // builds the exchange-rate table.
  SetCurrentUser(0);
  return FileStatusOf(status);
}

TFileStatus TDataBase::ConvertOldBlockFile(InputStream& in, const std::filesystem::path& path) {
  // The original stays beside the database as "<name>.backup.old"; the
  // converter replaces the database only when it succeeded, so a failed
  // conversion leaves the file as it was.
  TFileLock lock;
  if (!lock.Acquire(path) || !in.SetPosition(0)) return kStatusBackupFailed;
  if (!CopyToFileAtomically(in, SiblingPath(path, ".backup.old"))) return kStatusBackupFailed;
  in.Close();
  if (ConvertOldDataBase(path, /*lockHeld=*/true) != kStatusOk) return kStatusUpdateFailed;
  return kStatusOk;
}

void TDataBase::UpgradeLoaded(InputStream& in, uint32_t version) {
  // The file as it was loaded stays beside it; without the copy the upgrade
  // goes on all the same.
  TFileLock lock;
  if (lock.Acquire(path_) && in.SetPosition(0)) {
    CopyToFileAtomically(in, SiblingPath(path_, ".backup"));
  }
  if (version < kFirstVersionWithAddedCurrencies) {
    for (size_t row = 0; row < AdditionalCurrencies.size(); ++row) {
      auto currency =
          std::make_unique<TCurrency>(MakeBuiltInCurrency(AdditionalCurrencies[row], false));
      AddEntry(std::move(currency), AdditionalCurrencyId(row));
    }
  }
  if (version < kFirstVersionWithWeekStart) {
    dbHeader.firstDayOfWeek = static_cast<uint8_t>(Env().FirstDayOfWeek());
  }
}

void TDataBase::FillAdministrator() {
  // The administrator's password stays in the header: no copy of it is
  // handed out with the administrator.
  administrator_.hint = GetCustomFieldName(4);
  administrator_.iconIndex = 0;
  administrator_.defaultCurrencyId = dbHeader.defaultCurrencyId;
  administrator_.accountsPanelItemId = dbHeader.accountsPanelItemId;
  administrator_.periodFirstDay = dbHeader.periodFirstDay;
  administrator_.periodLastDay = dbHeader.periodLastDay;
}

}  // namespace dalvo
