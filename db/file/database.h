#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "db/core/load_report.h"
#include "db/entries/streams.h"
#include "db/entries/user.h"
#include "db/file/compressed_body.h"
#include "db/file/file_identity.h"
#include "db/file/file_status.h"
#include "db/file/file_streams.h"
#include "db/file/segment_file.h"
#include "db/file/shared_segments.h"
#include "db/model/dalvo_db.h"

namespace dalvo {

// The one database object of the process: the model tied to a database
// file. It opens a file (with version checks and upgrades), saves it after
// merging what the copy on disk received meanwhile, saves it under another
// name, closes it, creates new databases, synchronises with or imports
// another database file, and keeps the users, the current user and the
// passwords.
//
// Every write replaces its file whole through a temporary file and a rename,
// under an exclusive lock beside the file, so a failure leaves the old file
// as it was and two running copies never drop each other's changes.
class TDataBase : public TDalvoDB {
 public:
  TDataBase();
  // Closes without saving.
  ~TDataBase() override;

  // --- File operations ---

  // Closes what is open (without saving), then loads the file. Files of the
  // old block format (versions 280 to 399) are converted first. Only a
  // regular file is read; a read error gives kStatusCannotOpen, a file too
  // large for the memory left kStatusInvalidFile, with nothing open.
  TFileStatus Open(const std::filesystem::path& path);
  // Merges the copy on disk (unless overwrite) and replaces the file. The
  // copy on disk is read whole before anything of it is taken: one that
  // cannot be read (a read error, or too large for the memory left) gives
  // kStatusCannotOpen and one that is damaged kStatusInvalidFile, with
  // nothing merged and nothing written. The copy on disk is neither read nor
  // merged when it is still the file this database last read or wrote.
  TFileStatus Save(bool overwrite = false);
  // Whether the last save read and merged the copy on disk.
  bool LastSaveMerged() const { return lastSaveMerged_; }
  // Writes the database as it stands to another file; no merge, and the
  // database keeps its own path.
  TFileStatus SaveAs(const std::filesystem::path& path);
  // Saves first unless discard; a failed save leaves the database open.
  TFileStatus Close(bool discard);
  // Writes a database of the default content to path; nothing is open after.
  TFileStatus New(const std::filesystem::path& path);
  // Turns the open database into a new one that keeps the chosen kinds of
  // entry, writes it to path and closes it.
  TFileStatus CreateNew(const std::filesystem::path& path, bool keepCurrencies, bool keepAccounts,
                        bool keepCategories, bool keepUsers);
  // Merges another database file into the open one. Unless importOnly, it
  // must be the same database; newer header values come along and the
  // merged database is written back to it. An import takes records only.
  virtual TFileStatus Synchronize(const std::filesystem::path& path, const std::u16string& password,
                                  bool importOnly);

  // The compressed record body: written at out's position; read from in's
  // position to its end and loaded (as an initial load or as a merge). False
  // when it cannot be written, or cannot be inflated (nothing loaded then).
  bool WriteBody(IOutputStream& out) const;
  bool ReadBody(IInputStream& in, bool initialLoad, TLoadReport* report = nullptr);

  bool IsOpen() const { return isOpen_; }
  const std::filesystem::path& GetPath() const { return path_; }
  // How the records of the open file were read; damaged when the record
  // stream could not be read to its end. Such a file is copied to
  // "<name>.damaged" before its first replacement.
  const TLoadReport& OpenReport() const { return openReport_; }
  bool OpenedDamaged() const { return openedDamaged_; }

  // --- Checks of the segmented body, for tests ---

  // When on, every write of the body is checked against a full rewrite: it
  // must inflate to exactly the record stream WriteRecords gives. So is
  // every merge that passed over the segments a copy on disk shares with
  // this database: a merge of the whole copy after it must change nothing.
  // A write or merge that fails its check fails its save (kStatusCannotOpen,
  // the file left as it was) and is counted.
  void SetSaveChecks(bool on) { saveChecks_ = on; }
  bool SaveChecks() const { return saveChecks_; }
  // What database objects made from now on start with.
  static void SetSaveChecksByDefault(bool on);
  uint64_t SaveCheckFailures() const { return saveCheckFailures_; }
  // How many of this database's body segments the last merging save passed
  // over unread, as the copy on disk held them unchanged.
  size_t LastMergePassedOver() const { return lastMergePassedOver_; }

  // --- Display helpers ---

  // Sets the first day of the week (0 Monday to 6 Sunday) and raises the
  // header's stamp so merges carry the change.
  void SetFirstDayOfWeek(uint8_t day);
  // Amounts with the separators of the environment (the user's settings).
  std::u16string FormatAmount(double amount, uint64_t currencyId, bool withSymbol) const;
  std::u16string FormatAccountAmount(double amount, uint64_t accountId, bool withSymbol) const;
  std::u16string GetAccountName(uint64_t accountId) const;
  std::u16string GetCategoryName(uint64_t categoryId) const;
  // Names from the top-level item down to the category, joined by separator.
  std::u16string GetCategoryPath(uint64_t categoryId, const std::u16string& separator) const;

  // --- Users and the current user ---

  // The administrator (when asked) and the user entries the current user
  // sees, by id, with their texts but never their passwords.
  void GetUsers(std::vector<TUser>& users, bool withAdministrator);
  bool CollectUsers(std::list<TUser>& users, bool loadTexts);
  // Makes the user current and loads the user's working values; false when
  // no such user exists (the id stays current all the same).
  bool SetCurrentUser(uint64_t userId);
  // Verifies the user's password, then makes the user current; false, with
  // nothing changed, when the user does not exist or the password is wrong.
  bool Login(uint64_t userId, const std::u16string& password);
  // The built-in administrator (user id 0), filled at every open.
  const TUser& Administrator() const { return administrator_; }

  // --- Passwords ---

  // Whether the database (the administrator) has a password.
  bool HasPassword() const;
  // Whether the user (0: the administrator) has a password.
  bool HasUserPassword(uint64_t userId) const;
  // Whether typed is the user's password (0: the database password); a user
  // without a password admits anything, a missing user nothing.
  bool VerifyUserPassword(uint64_t userId, const std::u16string& typed) const;
  bool VerifyPassword(const std::u16string& typed) const { return VerifyUserPassword(0, typed); }
  // Sets the password and hint of the logged-in user.
  bool SetPassword(const std::u16string& password, const std::u16string& hint);
  // Sets a user's password and hint: the administrator's are the database
  // password and hint; a user entry may be changed by the administrator and
  // by that user only. Stored as a hash record; false when nothing changed.
  // These three calls are the only way a password changes: storing a user
  // entry (UpdateEntry, AddEntry) never touches it.
  bool SetUserPassword(uint64_t userId, const std::u16string& password, const std::u16string& hint);
  // Removes a user's password (0: the database password); the hint stays.
  bool ClearUserPassword(uint64_t userId);
  // Changes only the hint of a user's password (0: the administrator's).
  bool SetPasswordHint(uint64_t userId, const std::u16string& hint);
  // The password hint of a user (0: the administrator).
  std::u16string GetPasswordHint(uint64_t userId) const;

 protected:
  // The stream the header and body of a replacement file go through; tests
  // wrap the file to make it fail.
  virtual IOutputStream& WriteThrough(OutputStream& file) { return file; }
  // The stream the copy on disk is read through by a merging save; tests
  // wrap the file to make it fail.
  virtual IInputStream& ReadThrough(InputStream& file) { return file; }
  // Called when the temporary file is complete, before it replaces target.
  virtual void BeforeReplace(const std::filesystem::path& target) { (void)target; }
  // Also forgets the file's identity after a merge is taken back or
  // replayed: the next save merges again.
  void AfterHistoryMove(uint32_t kind, bool fromOtherCopy) override;

 private:
  // Another copy of a database file (the copy on disk, a partner or an
  // imported file), read whole before anything of it is taken, so that a
  // copy that cannot be read changes nothing.
  struct TFileCopy {
    TDBHeader header;
    uint32_t version = 0;
    bool hasSlots = false;  // only files of version 440 keep the slots' stamps
    TTextSlots slotBlock{};
    TBodyBuffer records;
    bool cutShort = false;  // the compressed body ended early
    // Instead of records, when the body shares segments with this
    // database's: the parts a merge must read.
    TSharedSegments shared;
    bool inParts = false;
    // The compressed body, which the parts are of.
    TBodyBuffer compressed;
  };

  // Reads the record stream of a file of the given format version from in's
  // position: kStatusOk, kStatusInvalidFile for a body that is damaged or too
  // large, kStatusCannotOpen when a read failed (never taken for damage);
  // cutShort tells whether a compressed body ended early. A failed
  // allocation throws std::bad_alloc.
  static TFileStatus ReadRecordStream(IInputStream& in, uint32_t version, TBodyBuffer& records,
                                      bool& cutShort);
  // The same in slices: a large body is inflated by several threads; the
  // segments of a body written in them, when asked for.
  static TFileStatus ReadRecordStream(IInputStream& in, uint32_t version, TBodySlices& records,
                                      bool& cutShort,
                                      std::vector<TInflatedSegment>* segments = nullptr);
  // Whether in's data offset lies inside the header area's end and the file.
  static bool DataOffsetValid(const IInputStream& in);
  // The header area with the text slots of another copy, leaving in at its
  // data offset: the header reader's status, kStatusInvalidFile for a data
  // offset outside the file, kStatusCannotOpen when a read failed.
  static TFileStatus ReadCopyHeader(IInputStream& in, TFileCopy& copy);
  // The copy on disk of the open database, read whole: the status of the
  // header, kStatusOtherDatabase, or the status of the body; a copy too
  // large for the memory left gives kStatusCannotOpen.
  TFileStatus ReadCopyOnDisk(TFileCopy& disk);
  // The record stream of another copy, as ReadRecordStream.
  static TFileStatus ReadCopyBody(IInputStream& in, TFileCopy& copy) {
    return ReadRecordStream(in, copy.version, copy.records, copy.cutShort);
  }
  // The body of the copy on disk, in parts when it shares segments with
  // this database's body (see TSharedSegments), else whole.
  TFileStatus ReadDiskBody(IInputStream& in, TFileCopy& disk);
  // The check of a merge in parts: merging the whole copy must change
  // nothing more.
  bool MergeOfWholeCopyChangesNothing(const TFileCopy& disk);
  // Writes the header area and the body to target through a temporary file
  // and a rename; keeps a copy of a damaged target first.
  TFileStatus ReplaceFile(const std::filesystem::path& target, bool targetDamaged);
  bool KeepDamagedCopy(const std::filesystem::path& target);
  // Takes the header values, password and text slots of another copy of
  // this database when their stamps are newer.
  void TakeNewerHeaderValues(const TFileCopy& other);
  // Merges the records of another copy in a new undo step of kind import;
  // true when they could not be read to their end.
  bool MergeRecords(const uint8_t* records, uint64_t size);
  // Open, once the open database is closed; a failed allocation throws.
  TFileStatus OpenClosed(const std::filesystem::path& path);
  // Forgets the content, the path and the open state.
  void ForgetContent();
  void UpgradeLoaded(InputStream& in, uint32_t version);
  // Keeps "<name>.backup.old" and converts an old block-format file into a
  // file of version 410 in place; a status code.
  TFileStatus ConvertOldBlockFile(InputStream& in, const std::filesystem::path& path);
  void FillAdministrator();
  // Copies the working values of the logged-in user into the header or the
  // user's entry, as a save does.
  void StoreWorkingValues();
  void AddBuiltInCurrencies();
  uint64_t AddMainAccount();
  void CarryClearedBalances();
  std::u16string StoredPassword(uint64_t userId, bool& found) const;
  // Puts a password record (empty: none) into the header; false unless the
  // administrator is logged in.
  bool StoreAdministratorPassword(const std::u16string& record);
  // A copy of a user entry the current user sees, with its texts; null when
  // there is none.
  std::unique_ptr<TUser> EditableUser(uint64_t userId);

  bool isOpen_ = false;
  std::filesystem::path path_;
  TUser administrator_;
  TLoadReport openReport_;
  bool openedDamaged_ = false;
  // A file known to be damaged on disk, copied aside before it is replaced.
  std::filesystem::path damagedPath_;
  // The file at path_ as this database last read or wrote it: a save that
  // finds it unchanged has nothing to merge.
  TFileIdentity identity_;
  bool lastSaveMerged_ = false;
  size_t lastMergePassedOver_ = 0;
  // The file the stored body segments lie in.
  TSegmentFile segmentFile_;
  bool saveChecks_;
  mutable uint64_t saveCheckFailures_ = 0;
};

// The database object of the process, made on first use; never null.
TDataBase* GetDataBase();
// Replaces the database object by a new, empty one.
void CreateDataBase();
// Deletes the database object without saving.
void DestroyDataBase();

}  // namespace dalvo
