// Saving: the merge of the copy on disk, the replacement of the file, and
// saving under another name.
#include <memory>
#include <new>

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
    // The whole copy on disk is read before anything is taken, so a copy
    // that cannot be read, is damaged or does not fit in memory changes
    // nothing in memory.
    TFileCopy disk;
    const TFileStatus status = ReadCopyOnDisk(disk);
    if (status != kStatusOk) return status;
    diskDamaged = MergeRecords(disk.records.Data(), disk.records.Size()) || disk.cutShort;
    TakeNewerHeaderValues(disk);
    RebuildExchangeRates();
  }
  return ReplaceFile(path_, diskDamaged);
}

TFileStatus TDataBase::ReadCopyOnDisk(TFileCopy& disk) {
  InputStream file;
  if (!file.Open(path_)) return kStatusCannotOpen;
  IInputStream& in = ReadThrough(file);
  try {
    TFileStatus status = ReadCopyHeader(in, disk);
    if (status != kStatusOk) return status;
    if (disk.header.databaseId != dbHeader.databaseId) return kStatusOtherDatabase;
    return ReadCopyBody(in, disk);
  } catch (const std::bad_alloc&) {
    disk.records.Clear();
    return kStatusCannotOpen;
  }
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

void TDataBase::TakeNewerHeaderValues(const TFileCopy& other) {
  if (other.header.stamp > dbHeader.stamp) {
    dbHeader.stamp = other.header.stamp;
    dbHeader.firstDayOfWeek = other.header.firstDayOfWeek;
    dbHeader.defaultCurrencyId = other.header.defaultCurrencyId;
  }
  if (other.header.passwordStamp > dbHeader.passwordStamp) {
    dbHeader.passwordStamp = other.header.passwordStamp;
    dbHeader.passwordLength = other.header.passwordLength;
    dbHeader.password = other.header.password;
  }
  if (!other.hasSlots) return;
  for (int i = 0; i < kTextSlotCount; ++i) {
    if (other.slotBlock[i].stamp > textSlots[i].stamp) textSlots[i] = other.slotBlock[i];
  }
}

}  // namespace dalvo
