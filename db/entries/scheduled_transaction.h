#pragma once

#include <cstdint>

#include "db/entries/schedule_rule.h"
#include "db/entries/transaction.h"

namespace dalvo {

// A transaction that repeats: its transaction fields are the template of every
// occurrence, its rule says on which days they fall.
class TScheduledTransaction : public TTransaction {
 public:
  static constexpr uint32_t kTypeCode = kTypeScheduledTransaction;
  static constexpr uint32_t kVersion = 2;
  static constexpr uint32_t kRecordSize = TScheduleRule::kSize + TTransaction::kRecordSize;
  static constexpr uint8_t kTableIndex = kTableGeneral;

  TScheduledTransaction() : TTransaction(kTypeCode, kVersion, kRecordSize) {}

  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  uint8_t GetTableIndex() const override { return kTableIndex; }
  TEntryPtr Clone() const override { return TEntryPtr(new TScheduledTransaction(*this)); }

  // Makes target an occurrence of this schedule: its content with fresh
  // (zero) text ids, this schedule's id and virtual flag, and this schedule's
  // access settings. The target's header and other in-memory values stay.
  void CopyTo(TTransaction& target) const;
  // Takes the content (text ids included) and access settings of an edited
  // transaction; the header, rule and in-memory values stay.
  void Assign(const TTransaction& source);

  TScheduleRule rule;
};

}  // namespace dalvo
