// Synchronising with another copy of the database, and importing another
// database file.
#include <new>
#include <set>
#include <vector>

#include "db/file/database.h"
#include "db/file/password_record.h"
#include "db/file/record_filter.h"
#include "db/file/safe_file_write.h"

namespace dalvo {

namespace {

// The text ids of every stored user entry.
std::set<uint64_t> UserTextIds(const TCoreDB& db) {
  std::set<uint64_t> ids;
  for (const auto& [id, entry] : db.EntryTable(TUser::kTableIndex)) {
    const auto* user = dynamic_cast<const TUser*>(entry.get());
    if (!user) continue;
    for (uint64_t textId :
         {user->nameTextId, user->commentTextId, user->passwordTextId, user->hintTextId}) {
      if (textId != 0) ids.insert(textId);
    }
  }
  return ids;
}

}  // namespace

TFileStatus TDataBase::Synchronize(const std::filesystem::path& path,
                                   const std::u16string& password, bool importOnly) {
  if (!isOpen_) return kStatusOk;
  // A synchronisation writes the other file back: its lock spans the read,
  // the merge and the write, as a save's does.
  TFileLock lock;
  if (path.empty() || (!importOnly && !lock.Acquire(path))) return kStatusCannotOpen;
  InputStream in;
  if (!in.Open(path)) return kStatusCannotOpen;

  TFileCopy other;
  TFileStatus status = ReadCopyHeader(in, other);
  if (status != kStatusOk) return status;
  if (!importOnly && other.header.databaseId != dbHeader.databaseId) return kStatusOtherDatabase;
  // The password is asked for only when the two files' password records
  // differ.
  const std::u16string otherPassword = other.header.PasswordText();
  if (!otherPassword.empty() && otherPassword != dbHeader.PasswordText() &&
      !dalvo::VerifyPassword(otherPassword, password)) {
    return kStatusWrongPassword;
  }
  try {
    status = ReadCopyBody(in, other);
  } catch (const std::bad_alloc&) {
    return kStatusCannotOpen;  // too large for the memory left: nothing taken
  }
  if (status != kStatusOk) return status;
  in.Close();

  bool damaged = other.cutShort;
  if (importOnly && currentUserId != 0) {
    // Users come in with an import only when the administrator runs it.
    const std::vector<uint8_t> records =
        WithoutUserRecords(other.records.Data(), other.records.Size(), UserTextIds(*this));
    damaged = MergeRecords(records.data(), records.size()) || damaged;
  } else {
    damaged = MergeRecords(other.records.Data(), other.records.Size()) || damaged;
  }
  if (!importOnly) TakeNewerHeaderValues(other);
  RebuildExchangeRates();
  if (importOnly) return kStatusOk;

  // What could not be read of the other file would be lost by writing it
  // back: it is left as it is.
  if (damaged) return kStatusInvalidFile;
  return ReplaceFile(path, false);
}

}  // namespace dalvo
