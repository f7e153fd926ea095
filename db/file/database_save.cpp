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
    InputStream file;
    if (!file.Open(path_)) return kStatusCannotOpen;
    IInputStream& in = ReadThrough(file);
    // The whole copy on disk is read before anything is taken, so a copy
    // that cannot be read, or is damaged, changes nothing in memory.
    TFileCopy disk;
    TFileStatus status = ReadCopyHeader(in, disk);
    if (status != kStatusOk) return status;
    if (disk.header.databaseId != dbHeader.databaseId) return kStatusOtherDatabase;
    status = ReadCopyBody(in, disk);
    if (status != kStatusOk) return status;
    file.Close();

    diskDamaged = MergeRecords(disk.records) || disk.cutShort;
    TakeNewerHeaderValues(disk);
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
