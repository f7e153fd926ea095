/*
 * Turns one old record image into entries of the converted database. Convert dispatches on the
 * type code. Each conversion reads fields at fixed offsets of the image, maps entry references
 * with MapOldId, and maps text references with ShiftOldId. The currency map is used only where a
 * reference names a currency. Entries are filed with PutEntry, which drops repeated ids.
 * Transactions and schedules share FillTransaction through a base offset. Two kinds of entries are
 * made up here: a split head once per old split group, and tag links whose ids count up from half
 * the entry id offset.
 */
#include "db/file/old_format/old_record_converter.h"

#include <memory>

#include "db/entries/account.h"
#include "db/entries/budget.h"
#include "db/entries/currency.h"
#include "db/entries/event.h"
#include "db/entries/link_entries.h"
#include "db/entries/loan.h"
#include "db/entries/scheduled_transaction.h"
#include "db/entries/split.h"
#include "db/entries/transaction.h"
#include "db/file/old_format/old_block_layout.h"

namespace dalvo {

using namespace old_format;

namespace {

// A floating date of the old file as a day number.
ADate DayAt(const RecordImage& old, size_t at) { return ADate(old.F64(at)); }

// Offsets of an old transaction record, relative to its start.
namespace txn {
// Offsets up to 87 lie inside the 88-byte older record. The fields from 88 on exist only in the
// 136-byte current layouts, and kText5 ends exactly at 136.
constexpr size_t kDay = 0;
constexpr size_t kSource = 8;
constexpr size_t kTarget = 12;
constexpr size_t kSplitGroup = 16;
constexpr size_t kAmountOut = 24;
constexpr size_t kAmountIn = 32;
constexpr size_t kQuantity = 40;
constexpr size_t kCleared = 48;
constexpr size_t kReconciled = 50;
constexpr size_t kFamilyMember = 52;
constexpr size_t kCategory = 56;
constexpr size_t kTag = 60;
constexpr size_t kText1 = 64;
constexpr size_t kText2 = 68;
constexpr size_t kText3 = 76;
constexpr size_t kText4 = 80;
constexpr size_t kCheckBox = 84;
// Current layouts (types 215, 217) only.
constexpr size_t kLinked = 88;
constexpr size_t kHasSecondCurrency = 92;
constexpr size_t kSecondCurrency = 96;
constexpr size_t kSecondRate = 104;
constexpr size_t kText5 = 132;
}  // namespace txn

// Offsets of the schedule part of an old scheduled transaction.
namespace schedule {
constexpr size_t kKind = 0;
constexpr size_t kFirstDay = 8;
constexpr size_t kLastDay = 16;
constexpr size_t kLastDayApplies = 32;
constexpr size_t kUncleared = 33;
constexpr size_t kInterval = 48;
constexpr size_t kWeekdays = 50;
constexpr size_t kParity = 57;
constexpr size_t kYearlyMonth = 58;
constexpr size_t kMonths = 59;  // current layout (type 216) only
// Where the transaction record starts in each layout.
constexpr size_t kOlderPartSize = 64;
// Part plus transaction record gives the record sizes: 64 + 88 = 152 for type 213, and 72 + 136 =
// 208 for type 216.
constexpr size_t kCurrentPartSize = 72;
// Old kinds that change their number.
constexpr uint8_t kOldNone = 1;
constexpr uint8_t kOldYearly = 5;
}  // namespace schedule

// The old period kind of "no period": only such a budget applies its days.
constexpr int32_t kNoPeriod = 0;
// The budget filter kind of transaction categories: 3 in old files, 4 now.
constexpr int8_t kOldCategoryFilterKind = 3;
constexpr uint8_t kCategoryFilterKind = 4;
// A loan without a repayment date is due a year after it was made.
constexpr double kDefaultLoanDays = 365.0;

}  // namespace

// Link ids start at half the entry offset. An offset of 1012345 gives 506172 onward, well below
// the ordinary mapped ids, which start at offset + 100.
TOldRecordConverter::TOldRecordConverter(const OldIdMap& ids, TConvertedDataBase& db)
    : ids_(ids), db_(db), nextLinkId_(ids.EntryIdOffset() / 2) {}

// Returns false only for a type without a conversion. Its cases are exactly the types
// OldRecordSize gives a size, so ConvertBlocks never passes such a type.
bool TOldRecordConverter::Convert(uint8_t typeCode, uint32_t oldId, const RecordImage& record) {
  switch (typeCode) {
    case kOldCategoryOlder:
    case kOldCategory:
      ConvertCategory(oldId, record);
      return true;
    case kOldExRate:
      ConvertExRate(oldId, record);
      return true;
    case kOldCurrencyOlder:
    case kOldCurrency:
      ConvertCurrency(oldId, record, typeCode == kOldCurrencyOlder);
      return true;
    case kOldAccountOlder:
    case kOldAccount:
      ConvertAccount(oldId, record, typeCode == kOldAccountOlder);
      return true;
    case kOldAccGroup:
      ConvertAccGroup(oldId, record);
      return true;
    case kOldBudgetOlder:
    case kOldBudget:
      ConvertBudget(oldId, record, typeCode == kOldBudgetOlder);
      return true;
    case kOldBudgetFilter:
      ConvertBudgetFilter(oldId, record);
      return true;
    case kOldLoan:
      ConvertLoan(oldId, record);
      return true;
    case kOldEvent:
      ConvertEvent(oldId, record);
      return true;
    case kOldTransactionOlder:
      ConvertTransaction(oldId, record, TTransactionLayout::kOlder);
      return true;
    case kOldTransaction:
      ConvertTransaction(oldId, record, TTransactionLayout::kCurrent);
      return true;
    case kOldPlainTransaction:
      ConvertTransaction(oldId, record, TTransactionLayout::kPlain);
      return true;
    case kOldScheduleOlder:
    case kOldSchedule:
      ConvertSchedule(oldId, record, typeCode == kOldScheduleOlder);
      return true;
    default:
      return false;
  }
}

void TOldRecordConverter::ConvertCategory(uint32_t oldId, const RecordImage& old) {
  auto category = std::make_unique<TCategory>();
  // Category ids and parents skip the currency map, as every non-currency reference does.
  category->header.id = ids_.MapOldId(oldId, false);
  category->nameTextId = ids_.ShiftOldId(old.U32(0));
  category->commentTextId = 0;
  category->parentId = ids_.MapOldId(old.U32(8), false);
  category->iconIndex = old.U32(4);
  db_.PutEntry(std::move(category));
}

void TOldRecordConverter::ConvertExRate(uint32_t oldId, const RecordImage& old) {
  auto rate = std::make_unique<TExRate>();
  rate->header.id = ids_.MapOldId(oldId, false);
  // Both sides use the map, so a rate of a built-in currency points at its standard id.
  rate->firstCurrencyId = ids_.MapOldId(old.U32(0), true);
  rate->secondCurrencyId = ids_.MapOldId(old.U32(4), true);
  rate->rate = old.F64(8);
  rate->day = ADate(0);  // the old format kept no day
  db_.PutEntry(std::move(rate));
}

void TOldRecordConverter::ConvertCurrency(uint32_t oldId, const RecordImage& old,
                                          bool olderLayout) {
  auto currency = std::make_unique<TCurrency>();
  // The currency's own id also goes through the map, so a built-in currency takes its standard id.
  // If two old currencies map to the same row, PutEntry keeps the first.
  currency->header.id = ids_.MapOldId(oldId, true);
  currency->symbolTextId = ids_.ShiftOldId(old.U32(0));
  currency->nameTextId = ids_.ShiftOldId(old.U32(8));
  currency->reservedValue = old.U32(4);
  currency->symbolAfterAmount = old.U8(12);
  if (olderLayout) {
    // Byte 13 only said whether the currency had decimals at all.
    currency->decimalPlaces = old.U8(13) != 0 ? 0 : 2;
    // The older layout has no enabled, lock or update bytes, so these get fixed values, and its
    // code bytes are not read.
    currency->enabled = 1;
    currency->codeLocked = 0;
    currency->updateRate = 0;
  } else {
    currency->decimalPlaces = old.U8(13);
    currency->enabled = old.U8(14);
    currency->codeLocked = old.U8(15);
    currency->updateRate = old.U8(16);
    // The code comes from byte 17 on, where OldCurrencyCode reads it for the currency map.
    for (size_t i = 0; i < TCurrency::kCodeLength; ++i) currency->code[i] = old.U8(17 + i);
  }
  db_.PutEntry(std::move(currency));
}

void TOldRecordConverter::ConvertAccount(uint32_t oldId, const RecordImage& old, bool olderLayout) {
  auto account = std::make_unique<TAccount>();
  account->header.id = ids_.MapOldId(oldId, false);
  account->nameTextId = ids_.ShiftOldId(old.U32(0));
  account->iconIndex = old.U32(4);
  account->currencyId = ids_.MapOldId(old.U32(8), true);
  // The older 80-byte layout has no group and keeps its fields further out: comment at 16, balance
  // at 48, day at 64, visible at 73. The current 64-byte layout puts the group at 12, comment at
  // 20, balance at 40, day at 48 and visible at 56.
  if (olderLayout) {
    account->commentTextId = ids_.ShiftOldId(old.U32(16));
    account->groupId = 0;
    account->initialBalance = old.F64(48);
    account->legacyDate = DayAt(old, 64);
    account->visible = old.U8(73);
  } else {
    account->groupId = ids_.MapOldId(old.U32(12), false);
    account->commentTextId = ids_.ShiftOldId(old.U32(20));
    account->initialBalance = old.F64(40);
    account->legacyDate = DayAt(old, 48);
    account->visible = old.U8(56);
  }
  db_.PutEntry(std::move(account));
}

void TOldRecordConverter::ConvertAccGroup(uint32_t oldId, const RecordImage& old) {
  auto group = std::make_unique<TAccGroup>();
  group->header.id = ids_.MapOldId(oldId, false);
  group->reserved = 0;
  // Bytes 0 to 3 of the group record are not read.
  group->nameTextId = ids_.ShiftOldId(old.U32(4));
  group->commentTextId = ids_.ShiftOldId(old.U32(8));
  group->currencyId = ids_.MapOldId(old.U32(12), true);
  group->iconIndex = old.U32(16);
  db_.PutEntry(std::move(group));
}

void TOldRecordConverter::ConvertBudget(uint32_t oldId, const RecordImage& old, bool olderLayout) {
  auto budget = std::make_unique<TBudget>();
  budget->header.id = ids_.MapOldId(oldId, false);
  budget->ClearIds();
  budget->nameTextId = ids_.ShiftOldId(old.U32(0));
  budget->commentTextId = ids_.ShiftOldId(old.U32(4));
  budget->currencyId = ids_.MapOldId(old.U32(40), true);
  budget->amount = old.F64(32);
  budget->interval = old.I32(8);
  // Only a budget without periods keeps its first and last day.
  const bool once = budget->interval == kNoPeriod;
  budget->hasStart = once ? 1 : 0;
  budget->repaired = 1;
  budget->startDay = DayAt(old, 16);
  // Example: a current-layout budget with interval 0 and byte 46 = 0 gets hasStart 1 and hasEnd 0.
  // Any other interval gets 0 for both, while startDay and endDay are still copied.
  budget->hasEnd = !once ? 0 : (olderLayout ? 1 : old.U8(46));
  budget->endDay = DayAt(old, 24);
  // Bytes 46 and 47 exist only in the 56-byte current record; the older record is 48 bytes.
  budget->accumulate = olderLayout ? 0 : old.U8(47);
  // A budget that is not for spending is a savings target: it counts incomes.
  budget->incomes = old.U8(44) == 0 ? 1 : 0;
  budget->expenses = 1;
  budget->includeTransfers = 0;
  budget->includeLoans = 1;
  budget->includeUncleared = 0;
  // A clear byte 45 makes the budget exclude uncleared transactions.
  budget->excludeUncleared = old.U8(45) == 0 ? 1 : 0;
  budget->includeCustom = 0;
  budget->excludeCustom = 0;
  db_.PutEntry(std::move(budget));
}

void TOldRecordConverter::ConvertBudgetFilter(uint32_t oldId, const RecordImage& old) {
  auto filter = std::make_unique<TBudgetFilter>();
  filter->header.id = ids_.MapOldId(oldId, false);
  filter->budgetId = ids_.MapOldId(old.U32(0), false);
  filter->itemId = ids_.MapOldId(old.U32(8), false);
  filter->exclude = old.U8(4);
  const auto kind = static_cast<int8_t>(old.U8(5));
  // The kind is compared as a signed byte; kind 3 becomes 4, and every other byte passes through
  // unchanged.
  filter->kind = kind == kOldCategoryFilterKind ? kCategoryFilterKind : old.U8(5);
  db_.PutEntry(std::move(filter));
}

void TOldRecordConverter::ConvertLoan(uint32_t oldId, const RecordImage& old) {
  auto loan = std::make_unique<TLoan>();
  loan->header.id = ids_.MapOldId(oldId, false);
  loan->categoryId = ids_.MapOldId(old.U32(56), false);
  loan->familyMemberId = ids_.MapOldId(old.U32(48), false);
  loan->payeeId = ids_.MapOldId(old.U32(52), false);
  loan->projectId = 0;
  loan->nameId = ids_.ShiftOldId(old.U32(60));
  loan->commentId = ids_.ShiftOldId(old.U32(64));
  loan->accountId = ids_.MapOldId(old.U32(16), false);
  loan->currencyId = ids_.MapOldId(old.U32(20), true);
  loan->borrowed = old.U8(1);
  loan->amount = old.F64(8);
  // The amount and the repayment amount both come from offset 8.
  loan->repaymentAmount = old.F64(8);
  loan->date = DayAt(old, 24);
  // Without the flag at 32, the due day is the loan day plus 365: day 40000 gives 40365.
  loan->repaymentDate = old.U8(32) != 0 ? DayAt(old, 40) : ADate(old.F64(24) + kDefaultLoanDays);
  db_.PutEntry(std::move(loan));
}

void TOldRecordConverter::ConvertEvent(uint32_t oldId, const RecordImage& old) {
  auto event = std::make_unique<TEvent>();
  event->header.id = ids_.MapOldId(oldId, false);
  event->ClearIds();
  event->descriptionId = ids_.ShiftOldId(old.U32(12));
  event->commentId = ids_.ShiftOldId(old.U32(16));
  event->attachedFilesId = 0;
  event->day = DayAt(old, 0);
  event->reservedFlag = 0;
  // Both days come from the single old day at 0.
  event->secondDay = DayAt(old, 0);
  event->isTask = 1;  // the old format had tasks only
  event->status = old.U8(20) != 0 ? TEvent::kCompleted : TEvent::kInProgress;
  event->priority = TEvent::kMedium;
  db_.PutEntry(std::move(event));
}

void TOldRecordConverter::FillTransaction(TTransaction& target, const RecordImage& old, size_t base,
                                          TTransactionLayout layout) const {
  // Offsets are relative to base: 0 for a transaction record, and 64 or 72 for the transaction
  // part of a schedule.
  auto u8 = [&](size_t at) { return old.U8(base + at); };
  auto u32 = [&](size_t at) { return old.U32(base + at); };
  auto f64 = [&](size_t at) { return old.F64(base + at); };
  // Plain transactions share the current layout's fields.
  const bool current = layout != TTransactionLayout::kOlder;

  target.categoryId = ids_.MapOldId(u32(txn::kCategory), false);
  target.familyMemberId = ids_.MapOldId(u32(txn::kFamilyMember), false);
  target.payeeId = 0;
  target.projectId = 0;
  target.sourceAccountId = ids_.MapOldId(u32(txn::kSource), false);
  target.targetAccountId = ids_.MapOldId(u32(txn::kTarget), false);
  // Plain transactions stand outside split groups, so they get no parent.
  target.parentId =
      layout == TTransactionLayout::kPlain ? 0 : ids_.MapOldId(u32(txn::kSplitGroup), false);
  // The linked field at 88 exists only in current layouts, so older records get 0.
  target.loanId = current ? ids_.MapOldId(u32(txn::kLinked), false) : 0;
  target.descriptionId = ids_.ShiftOldId(u32(txn::kText1));
  target.commentId = ids_.ShiftOldId(u32(txn::kText2));
  target.customField1Id = ids_.ShiftOldId(u32(txn::kText3));
  target.customField3Id = ids_.ShiftOldId(u32(txn::kText4));
  target.attachedFilesId = current ? ids_.ShiftOldId(u32(txn::kText5)) : 0;
  target.date = DayAt(old, base + txn::kDay);
  target.amountPaid = f64(txn::kAmountOut);
  target.amountReceived = f64(txn::kAmountIn);
  target.quantity = f64(txn::kQuantity);
  if (layout == TTransactionLayout::kPlain) {
    // Plain records carry no status, so they are uncleared; in other records, reconciled outranks
    // cleared.
    target.status = kStatusUncleared;
  } else if (u8(txn::kReconciled) != 0) {
    target.status = kStatusReconciled;
  } else {
    target.status = u8(txn::kCleared) != 0 ? kStatusCleared : kStatusUncleared;
  }
  target.customField2 = u8(txn::kCheckBox);
  target.taxOrDiscount = 0;

  const bool secondCurrency = current && u8(txn::kHasSecondCurrency) != 0;
  target.currencyId = secondCurrency ? ids_.MapOldId(u32(txn::kSecondCurrency), true) : 0;
  target.currencyAmount = 0;
  if (secondCurrency) {
    // The rate applies to the paid amount when there is a source account, otherwise to the
    // received one: rate 2.0 and paid 50 give 100.
    double side = target.sourceAccountId != 0 ? target.amountPaid : target.amountReceived;
    target.currencyAmount = f64(txn::kSecondRate) * side;
  }
  // A transaction linked to another entry keeps the amount of its open side
  // as its amount in the transaction currency.
  if (current && target.loanId != 0) {
    // This runs after the second-currency step and overrides its currencyAmount. With no source
    // account the paid amount moves over; otherwise the received amount does.
    if (target.sourceAccountId == 0) {
      target.currencyAmount = target.amountPaid;
      target.amountPaid = 0;
    } else {
      target.currencyAmount = target.amountReceived;
      target.amountReceived = 0;
    }
  }
}

void TOldRecordConverter::AddTagLink(uint64_t ownerId, const RecordImage& old, size_t at) {
  const uint32_t oldTag = old.U32(at);
  // Tag 0 means untagged, so no link is made.
  if (oldTag == 0) return;
  auto tag = std::make_unique<TTag>();
  // Link ids count up per converter and are not checked against other ids; PutEntry drops one
  // whose id is already held.
  tag->header.id = nextLinkId_++;
  tag->taggedEntryId = ownerId;
  tag->tagId = ids_.MapOldId(oldTag, false);
  db_.PutEntry(std::move(tag));
}

void TOldRecordConverter::ConvertTransaction(uint32_t oldId, const RecordImage& old,
                                             TTransactionLayout layout) {
  auto transaction = std::make_unique<TTransaction>();
  transaction->header.id = ids_.MapOldId(oldId, false);
  FillTransaction(*transaction, old, 0, layout);
  // part is used only before the move below, because a transaction whose id is already held is
  // destroyed when PutEntry returns.
  const TTransaction& part = *transaction;

  // The split head of a group comes with the group's first part and takes
  // its day, account and status.
  std::unique_ptr<TSplit> head;
  const uint32_t group = old.U32(txn::kSplitGroup);
  // splitGroupsDone_ holds raw old group ids, so only the first part seen of each group makes a
  // head. That part's day, account and status become the head's.
  if (layout != TTransactionLayout::kPlain && group != 0 && splitGroupsDone_.insert(group).second) {
    head = std::make_unique<TSplit>();
    // The head takes the mapped group id that the part already uses as its parent.
    head->header.id = part.parentId;
    head->date = part.date;
    // The source account is preferred; a part with neither account gives the head 0.
    head->accountId = part.sourceAccountId != 0 ? part.sourceAccountId : part.targetAccountId;
    head->status = part.status;
  }

  const uint64_t id = part.header.id;
  db_.PutEntry(std::move(transaction));
  AddTagLink(id, old, txn::kTag);
  // Filed after the part and its tag; a head whose id is already held is dropped.
  if (head) db_.PutEntry(std::move(head));
}

void TOldRecordConverter::ConvertSchedule(uint32_t oldId, const RecordImage& old,
                                          bool olderLayout) {
  auto scheduled = std::make_unique<TScheduledTransaction>();
  scheduled->header.id = ids_.MapOldId(oldId, false);

  TScheduleRule& rule = scheduled->rule;
  const uint8_t oldKind = old.U8(schedule::kKind);
  // Kinds 1 and 5 are renumbered; every other kind keeps its number.
  if (oldKind == schedule::kOldNone) {
    rule.kind = TScheduleRule::kNone;
  } else if (oldKind == schedule::kOldYearly) {
    // A yearly schedule becomes a monthly one in its single month.
    rule.kind = TScheduleRule::kMonthly;
  } else {
    rule.kind = oldKind;
  }
  rule.firstDay = DayAt(old, schedule::kFirstDay);
  rule.lastDay = DayAt(old, schedule::kLastDay);
  rule.hasEnd = old.U8(schedule::kLastDayApplies);
  // The interval is a 16-bit field.
  rule.interval = old.U16(schedule::kInterval);
  for (size_t i = 0; i < 7; ++i) rule.weekdays[i] = old.U8(schedule::kWeekdays + i);
  rule.weekParity = old.U8(schedule::kParity);
  const auto yearlyMonth = static_cast<int8_t>(old.U8(schedule::kYearlyMonth));
  for (int i = 0; i < 12; ++i) {
    if (oldKind == schedule::kOldYearly) {
      // Months are counted from 0: a yearly month byte of 2 sets months[2] only, and a byte
      // outside 0 to 11 leaves every month off.
      rule.months[i] = yearlyMonth == i ? 1 : 0;
    } else {
      // The older layout has no month bytes, so all twelve months are on; the current layout reads
      // bytes 59 to 70.
      rule.months[i] = olderLayout ? 1 : old.U8(schedule::kMonths + static_cast<size_t>(i));
    }
  }
  rule.isVirtual = 0;

  const size_t base = olderLayout ? schedule::kOlderPartSize : schedule::kCurrentPartSize;
  FillTransaction(*scheduled, old, base,
                  olderLayout ? TTransactionLayout::kOlder : TTransactionLayout::kCurrent);
  // These three lines run after FillTransaction and override its date, parent and status. The
  // status comes from the byte at 33: nonzero gives uncleared, zero gives cleared.
  scheduled->date = ADate(0);
  scheduled->parentId = 0;
  scheduled->status = old.U8(schedule::kUncleared) != 0 ? kStatusUncleared : kStatusCleared;
  const uint64_t id = scheduled->header.id;
  db_.PutEntry(std::move(scheduled));
  // The tag offset is relative to the transaction part, as in FillTransaction.
  AddTagLink(id, old, base + txn::kTag);
}

}  // namespace dalvo
