#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "db/entries/adate.h"
#include "db/entries/base_entry.h"
#include "db/entries/budget_history.h"
#include "db/entries/budget_period.h"
#include "db/entries/link_entries.h"
#include "db/entries/tagged_entry.h"

namespace dalvo {

// A budget or savings target: an amount per period (or once over a date range)
// that transactions chosen by direction, classification, filters and switches
// count towards. Copies that had their texts loaded also hold their periods.
class TBudget : public TBaseEntry, public TTaggedEntry {
 public:
  static constexpr uint32_t kTypeCode = kTypeBudget;
  static constexpr uint32_t kVersion = 1;
  static constexpr uint32_t kRecordSize = 104;
  static constexpr uint8_t kTableIndex = kTableGeneral;
  // Size of the own part, after the 32-byte classification part.
  static constexpr uint32_t kOwnPartSize = kRecordSize - kPartSize;
  // Size of the whole record in format version 0 (no project id).
  static constexpr uint32_t kVersion0Size = 96;

  using TBudgetHistory = dalvo::TBudgetHistory;

  // Defaults: start day today, end day today + 30 (neither applied), depth 5,
  // expenses counted, repair mark set, everything else 0 or empty.
  TBudget();
  TBudget(const TBudget&) = default;
  TBudget& operator=(const TBudget&) = default;

  void StoreTexts(IEntryStore& db) override;
  void ReleaseTexts(IEntryStore& db) override;
  void ClearTexts() override;
  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  uint8_t GetTableIndex() const override { return kTableIndex; }
  // Loads texts, tags and the filters whose item still exists, then builds the
  // periods. Weeks begin on the database's first day of the week.
  void LoadTexts(IEntryStore& db) override;
  // The same with the database's first day of the week given.
  void LoadTexts(IEntryStore& db, int databaseFirstWeekday);
  TEntryPtr Clone() const override { return TEntryPtr(new TBudget(*this)); }

  // The period of the budget that holds a day.
  void GetPeriod(ADate day, ADate& first, ADate& last) const;
  // Rebuilds the history and forecast lists and the span around today.
  void BuildPeriods();
  // The amount a period targets: negative for a budget of expenses only.
  double SignedAmount() const;

  // Stored record.
  uint64_t nameTextId = 0;
  uint64_t commentTextId = 0;
  uint64_t currencyId = 0;
  double amount = 0;
  int32_t interval = kIntervalNone;  // a TBudgetInterval, other values kept as read
  uint8_t hasStart = 0;
  // 1 once records from before the flags were used have had them cleared.
  uint8_t repaired = 1;
  ADate startDay;
  uint8_t hasEnd = 0;
  ADate endDay;
  uint8_t accumulate = 0;  // take previous periods into account
  int32_t depth = 5;       // previous periods taken into account, 1 to 30
  uint8_t incomes = 0;
  uint8_t expenses = 1;
  uint8_t includeTransfers = 0;
  uint8_t includeLoans = 0;
  uint8_t includeUncleared = 0;
  uint8_t excludeUncleared = 0;
  uint8_t includeCustom = 0;  // transactions whose custom check box is set
  uint8_t excludeCustom = 0;

  // In memory only.
  uint16_t firstWeekday = 0;  // 0 Monday to 6 Sunday, taken when loading
  std::u16string name;
  std::u16string comment;
  std::vector<TBudgetFilter> filters;
  TBudgetHistoryList history;
  TBudgetHistoryList forecast;
  ADate earliestDay;
  ADate latestDay;

 private:
  void EncodeOwnPart(RecordImage& part) const;
  void DecodeOwnPart(const RecordImage& part);
  void DecodeVersion0(const RecordImage& record);
  // A periodic budget whose record is not yet marked repaired loses its start
  // and end flags; every record read is marked repaired.
  void RepairFlags();
  void StoreFilters(IEntryStore& db);
  void LoadFilters(IEntryStore& db);
};

}  // namespace dalvo
