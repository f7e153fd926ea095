// Saving: the merge of the copy on disk, the replacement of the file, and
// saving under another name.
#include <memory>

#include "db/core/file_header.h"
#include "db/core/id_generator.h"
#include "db/file/database.h"
#include "db/file/safe_file_write.h"

namespace dalvo {

TFileStatus TDataBase::Save(bool overwrite) {
  if (!isOpen_) return kStatusOk;
  StoreWorkingValues();
  RebuildExchangeRates();

  // One lock spans the read of the disk copy, the merge, the write and the
  // replacement, so no other copy of the program saves in between.
  TFileLock lock;
  if (!lock.Acquire(path_)) return kStatusCannotOpen;

  bool diskDamaged = false;
  if (!overwrite) {
    InputStream in;
    if (!in.Open(path_)) return kStatusCannotOpen;
    TDBHeader disk;
    uint32_t version = 0;
    const TFileHeaderStatus status = ReadFileHeader(in, disk, version);
    if (status != kFileCurrent && status != kFileNeedsUpgrade) return FileStatusOf(status);
    if (disk.databaseId != dbHeader.databaseId) return kStatusOtherDatabase;
    if (!DataOffsetValid(in)) return kStatusInvalidFile;
    // The whole body is read before anything is taken, so a damaged copy on
    // disk changes nothing in memory.
    std::vector<uint8_t> records;
    bool cutShort = false;
    if (ReadRecordStream(in, version, records, cutShort) != kStatusOk) return kStatusInvalidFile;

    NewUndoStep(kUndoImport);
    TakeNewerHeaderValues(disk, in, version);
    MemoryInputStream recordStream(records);
    TLoadReport report;
    LoadRecords(recordStream, false, &report);
    diskDamaged = cutShort || !report.Complete();
    RebuildExchangeRates();
  }
  return ReplaceFile(path_, diskDamaged);
}

TFileStatus TDataBase::SaveAs(const std::filesystem::path& path) {
  RebuildExchangeRates();
  TFileLock lock;
  if (path.empty() || !lock.Acquire(path)) return kStatusCannotOpen;
  return ReplaceFile(path, false);
}

void TDataBase::StoreWorkingValues() {
  dbHeader.periodFirstDay = periodFirstDay;
  dbHeader.periodLastDay = periodLastDay;
  dbHeader.accountsPanelItemId = accountsPanelItemId;
  if (currentUserId == 0) {
    if (dbHeader.defaultCurrencyId != defaultCurrencyId) {
      dbHeader.defaultCurrencyId = defaultCurrencyId;
      dbHeader.stamp = RaisedStamp(dbHeader.stamp, TimeStamp());
    }
    return;
  }
  const auto* stored = dynamic_cast<const TUser*>(GetEntry(currentUserId, TUser::kTableIndex));
  if (!stored || stored->defaultCurrencyId == defaultCurrencyId) return;
  auto user = std::make_unique<TUser>(*stored);
  user->LoadTexts(*this);
  user->defaultCurrencyId = defaultCurrencyId;
  UpdateEntry(std::move(user));
}

void TDataBase::TakeNewerHeaderValues(const TDBHeader& other, InputStream& in, uint32_t version) {
  if (other.stamp > dbHeader.stamp) {
    dbHeader.stamp = other.stamp;
    dbHeader.firstDayOfWeek = other.firstDayOfWeek;
    dbHeader.defaultCurrencyId = other.defaultCurrencyId;
  }
  if (other.passwordStamp > dbHeader.passwordStamp) {
    dbHeader.passwordStamp = other.passwordStamp;
    dbHeader.passwordLength = other.passwordLength;
    dbHeader.password = other.password;
  }
  // Older versions keep no stamps for their text slots.
  if (version < kFirstStampedSlotsVersion) return;
  TTextSlots slots{};
  if (!ReadTextSlotBlock(in, version, slots)) return;
  for (int i = 0; i < kTextSlotCount; ++i) {
    if (slots[i].stamp > textSlots[i].stamp) textSlots[i] = slots[i];
  }
}

}  // namespace dalvo
