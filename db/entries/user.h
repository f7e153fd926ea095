#pragma once

#include <cstdint>
#include <string>

#include "db/entries/adate.h"
#include "db/entries/base_entry.h"

namespace dalvo {

// One user of a shared database file. The administrator (user id 0) has no
// stored entry.
class TUser : public TBaseEntry {
 public:
  static constexpr uint32_t kTypeCode = kTypeUser;
  static constexpr uint32_t kVersion = 0;
  static constexpr uint32_t kRecordSize = 64;
  static constexpr uint8_t kTableIndex = kTableGeneral;

  // Both period days are today.
  TUser();

  // Stores the name, comment and hint; never the password, whose text id
  // stays as it is: only the database's password calls change it.
  void StoreTexts(IEntryStore& db) override;
  // Releases all four texts, the password's too.
  void ReleaseTexts(IEntryStore& db) override;
  void ClearTexts() override;
  void LoadTexts(IEntryStore& db) override;
  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  uint8_t GetTableIndex() const override { return kTableIndex; }
  TEntryPtr Clone() const override { return TEntryPtr(new TUser(*this)); }

  uint64_t nameTextId = 0;
  uint64_t commentTextId = 0;
  uint64_t passwordTextId = 0;  // the password's hash record
  uint64_t hintTextId = 0;
  uint8_t reservedFlag = 0;
  uint32_t iconIndex = 0;  // into the application's shared icon list
  uint64_t defaultCurrencyId = 0;
  // The database's working values when the user was created; never read later.
  uint64_t accountsPanelItemId = 0;
  ADate periodFirstDay;
  ADate periodLastDay;

  // In memory only. The password has no in-memory text: copies handed out
  // never carry it, and storing a copy never touches it.
  std::u16string name;
  std::u16string comment;
  std::u16string hint;
};

}  // namespace dalvo
