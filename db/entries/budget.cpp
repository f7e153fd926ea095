/*
 * Keeps a budget's stored record and puts its texts, tags and filters in the database. Its periods
 * are held in memory only. Reading takes either the current two-part layout or the one-part
 * version-0 layout, decodes only once all bytes are in, and then clears the start and end flags of
 * periodic budgets not yet marked repaired. LoadTexts sets the first weekday and then builds the
 * history and forecast around today.
 */
#include "db/entries/budget.h"

#include <algorithm>
#include <limits>

#include "db/entries/environment.h"

namespace dalvo {

TBudget::TBudget() : TBaseEntry(kTypeCode, kVersion, kRecordSize) {
  // Today is asked once so both days agree even across midnight; the end day
  // stops at the last day number rather than wrapping.
  startDay = ADate::Today();
  endDay = ADate(static_cast<int32_t>(std::min<int64_t>(
      static_cast<int64_t>(startDay.DayNumber()) + 30, std::numeric_limits<int32_t>::max())));
}

// ---- Stored record ----

void TBudget::EncodeOwnPart(RecordImage& part) const {
  // Offsets count from the start of the own part, which follows the classification part. Bytes
  // 38-39, 45-47, 53-55 and 68 onward are not written here.
  part.PutU64(0, nameTextId);
  part.PutU64(8, commentTextId);
  part.PutU64(16, currencyId);
  part.PutF64(24, amount);
  part.PutI32(32, interval);
  part.PutU8(36, hasStart);
  part.PutU8(37, repaired);
  part.PutI32(40, startDay.DayNumber());
  part.PutU8(44, hasEnd);
  part.PutI32(48, endDay.DayNumber());
  part.PutU8(52, accumulate);
  part.PutI32(56, depth);
  part.PutU8(60, incomes);
  part.PutU8(61, expenses);
  part.PutU8(62, includeTransfers);
  part.PutU8(63, includeLoans);
  part.PutU8(64, includeUncleared);
  part.PutU8(65, excludeUncleared);
  part.PutU8(66, includeCustom);
  part.PutU8(67, excludeCustom);
}

void TBudget::DecodeOwnPart(const RecordImage& part) {
  nameTextId = part.U64(0);
  commentTextId = part.U64(8);
  currencyId = part.U64(16);
  amount = part.F64(24);
  interval = part.I32(32);
  hasStart = part.U8(36);
  repaired = part.U8(37);
  startDay = ADate(part.I32(40));
  hasEnd = part.U8(44);
  endDay = ADate(part.I32(48));
  accumulate = part.U8(52);
  depth = part.I32(56);
  incomes = part.U8(60);
  expenses = part.U8(61);
  includeTransfers = part.U8(62);
  includeLoans = part.U8(63);
  includeUncleared = part.U8(64);
  excludeUncleared = part.U8(65);
  includeCustom = part.U8(66);
  excludeCustom = part.U8(67);
}

// Version 0 held the three ids of the classification without the project,
// behind the texts and the currency, and no repair mark.
void TBudget::DecodeVersion0(const RecordImage& record) {
  nameTextId = record.U64(0);
  commentTextId = record.U64(8);
  currencyId = record.U64(16);
  categoryId = record.U64(24);
  familyMemberId = record.U64(32);
  payeeId = record.U64(40);
  projectId = 0;
  amount = record.F64(48);
  interval = record.I32(56);
  hasStart = record.U8(60);
  startDay = ADate(record.I32(64));
  hasEnd = record.U8(68);
  endDay = ADate(record.I32(72));
  accumulate = record.U8(76);
  depth = record.I32(80);
  incomes = record.U8(84);
  expenses = record.U8(85);
  includeTransfers = record.U8(86);
  includeLoans = record.U8(87);
  includeUncleared = record.U8(88);
  excludeUncleared = record.U8(89);
  includeCustom = record.U8(90);
  excludeCustom = record.U8(91);
  // Set to 0 so that RepairFlags, which runs after every read, drops the start and end flags of a
  // periodic version-0 budget.
  repaired = 0;
}

void TBudget::RepairFlags() {
  // For example, a monthly budget read with hasStart 1 and repaired 0 ends with hasStart 0, while
  // a budget of kind none keeps its flags.
  if (!repaired && interval != kIntervalNone) hasStart = hasEnd = 0;
  repaired = 1;
}

uint32_t TBudget::WriteRecord(IOutputStream& out) const {
  RecordImage classification(kPartSize);
  EncodeClassification(classification);
  RecordImage own(kOwnPartSize);
  EncodeOwnPart(own);
  // Only the own part's count is returned; the count for the classification part is not checked.
  WritePart(out, classification);
  return WritePart(out, own);
}

// A record that does not come in whole leaves the entry as it was.
bool TBudget::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  if (storedVersion == kVersion) {
    RecordImage classification(kPartSize);
    RecordImage own(kOwnPartSize);
    // Both parts are read before either is decoded, so a short read changes no field.
    if (!ReadParts(in, {&classification, &own})) return false;
    DecodeClassification(classification);
    DecodeOwnPart(own);
  } else if (storedVersion == 0) {
    RecordImage record(kVersion0Size);
    if (!ReadPart(in, record)) return false;
    DecodeVersion0(record);
  } else {
    return false;
  }
  // Runs for either version, so every record read leaves with repaired set to 1.
  RepairFlags();
  return true;
}

// ---- Texts, tags and filters ----

void TBudget::StoreTexts(IEntryStore& db) {
  // The field takes whatever id the store returns, so the record has to be written after this call
  // to hold it.
  nameTextId = db.StoreText(nameTextId, name);
  commentTextId = db.StoreText(commentTextId, comment);
  StoreTags(header.id, db);
  StoreFilters(db);
}

void TBudget::StoreFilters(IEntryStore& db) {
  TOwnedEntryList links;
  for (TBudgetFilter& filter : filters) {
    // The budget's id is set on each filter before cloning, so the stored links carry it.
    filter.budgetId = header.id;
    links.push_back(filter.Clone());
  }
  db.StoreLinkedEntries(header.id, kTypeBudgetFilter, links);
}

void TBudget::ReleaseTexts(IEntryStore& db) {
  // Emptying the lists first makes StoreTags below see no tags. ClearTexts leaves the text ids in
  // place, so they can still be released.
  ClearTexts();
  db.ReleaseText(nameTextId, true);
  db.ReleaseText(commentTextId, true);
  StoreTags(header.id, db);  // the emptied list drops every tag link
  TOwnedEntryList none;
  db.StoreLinkedEntries(header.id, kTypeBudgetFilter, none);
}

void TBudget::ClearTexts() {
  name.clear();
  comment.clear();
  filters.clear();
  tagIds.clear();
  history.clear();
  forecast.clear();
}

void TBudget::LoadTexts(IEntryStore& db) { LoadTexts(db, db.FirstDayOfWeek()); }

void TBudget::LoadTexts(IEntryStore& db, int databaseFirstWeekday) {
  db.GetText(nameTextId, name);
  db.GetText(commentTextId, comment);
  LoadTags(header.id, db);
  LoadFilters(db);
  // Set before BuildPeriods, because weekly and two-weekly periods begin on this weekday.
  firstWeekday = static_cast<uint16_t>(databaseFirstWeekday);
  BuildPeriods();
}

// Filters whose account or directory item is gone are left out; their links
// stay stored until the filters are stored again.
void TBudget::LoadFilters(IEntryStore& db) {
  // Cleared so that a repeated load does not append the same filters again.
  filters.clear();
  TEntryList links;
  db.GetLinkedEntries(header.id, kTypeBudgetFilter, links);
  for (const TBaseEntry* link : links) {
    const auto* filter = dynamic_cast<const TBudgetFilter*>(link);
    if (filter == nullptr) continue;
    // Accounts (kind 0) and directory items (every other kind) are both
    // filed in the general table.
    if (db.EntryExists(filter->itemId, kTableGeneral)) filters.push_back(*filter);
  }
}

// ---- Periods ----

void TBudget::GetPeriod(ADate day, ADate& first, ADate& last) const {
  if (interval >= kIntervalDay && interval <= kIntervalTwoWeeksEven) {
    TDayRange period = CalendarPeriodOf(interval, day, firstWeekday);
    first = period.first;
    last = period.last;
    return;
  }
  // Kind 0 and unknown kinds span the budget's own range. Without a start day the range begins at
  // day 0 (1970-01-01), and without an end day it ends today.
  first = hasStart ? startDay : ADate(0);
  last = hasEnd ? endDay : ADate::Today();
}

void TBudget::BuildPeriods() {
  // Today is read once, so the history and the forecast meet at the same period.
  TBudgetPeriods periods = BuildBudgetPeriods(*this, ADate::Today());
  history = std::move(periods.history);
  forecast = std::move(periods.forecast);
  earliestDay = periods.earliestDay;
  latestDay = periods.latestDay;
}

// An amount of 100 with expenses 1 and incomes 0 gives -100; with both set it stays 100.
double TBudget::SignedAmount() const { return expenses && !incomes ? -amount : amount; }

}  // namespace dalvo
