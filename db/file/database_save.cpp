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
  lastSaveMerged_ = false;
  lastMergePassedOver_ = 0;
  // Every writer replaces the file by a rename, which gives it another
  // identity: a file that still has the one kept holds nothing this
  // database lacks. When in doubt, merge.
  if (!overwrite && !identity_.Matches(path_)) {
    // The whole copy on disk is read before anything is taken, so a copy
    // that cannot be read, is damaged or does not fit in memory changes
    // nothing in memory.
    TFileCopy disk;
    const TFileStatus status = ReadCopyOnDisk(disk);
    if (status != kStatusOk) return status;
    if (disk.inParts) {
      diskDamaged = disk.shared.MergeInto(*this, disk.compressed.Data());
      lastMergePassedOver_ = disk.shared.PassedOver();
      if (saveChecks_ && !MergeOfWholeCopyChangesNothing(disk)) {
        ++saveCheckFailures_;
        return kStatusCannotOpen;
      }
    } else {
      diskDamaged = MergeRecords(disk.records.Data(), disk.records.Size()) || disk.cutShort;
    }
    TakeNewerHeaderValues(disk);
    RebuildExchangeRates();
    lastSaveMerged_ = true;
  }
  identity_.Forget();
  const TFileStatus status = ReplaceFile(path_, diskDamaged);
  // Still under the lock: the file at the path is the one just written.
  if (status == kStatusOk) identity_.Capture(path_);
  return status;
}

TFileStatus TDataBase::ReadCopyOnDisk(TFileCopy& disk) {
  InputStream file;
  if (!file.Open(path_)) return kStatusCannotOpen;
  IInputStream& in = ReadThrough(file);
  try {
    TFileStatus status = ReadCopyHeader(in, disk);
    if (status != kStatusOk) return status;
    if (disk.header.databaseId != dbHeader.databaseId) return kStatusOtherDatabase;
    return ReadDiskBody(in, disk);
  } catch (const std::bad_alloc&) {
    disk.records.Clear();
    disk.compressed.Clear();
    return kStatusCannotOpen;
  }
}

TFileStatus TDataBase::ReadDiskBody(IInputStream& in, TFileCopy& disk) {
  const TRecordSegments& segments = BodySegments();
  if (disk.version != kFileFormatVersion || segments.Empty()) return ReadCopyBody(in, disk);
  // A file written by this program holds its body as one zlib stream of
  // segments: read whole, it is set against this database's segments.
  TBodyBuffer& compressed = disk.compressed;
  switch (ReadCompressedBody(in, compressed)) {
    case TInflateResult::kComplete:
      break;
    case TInflateResult::kReadFailed:
      return kStatusCannotOpen;
    default:
      return kStatusInvalidFile;
  }
  MarkRecordsSharingDeletedIds();
  if (disk.shared.Match(compressed.Data(), compressed.Size(), segments.Segments(), segmentFile_,
                        kMaxRecordStreamSize)) {
    disk.inParts = true;
    return kStatusOk;
  }
  MemoryInputStream held(compressed.Data(), compressed.Size());
  const TFileStatus status = ReadCopyBody(held, disk);
  compressed.Clear();
  return status;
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
