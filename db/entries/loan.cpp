#include "db/entries/loan.h"

#include <cstddef>
#include <cstdint>

namespace dalvo {
namespace {

// Where each own field sits in one format version of the record. The fields
// keep their order across versions; only their offsets move.
struct OwnLayout {
  static constexpr size_t kAbsent = SIZE_MAX;
  size_t nameId, commentId, accountId, currencyId, transactionId, borrowed;
  size_t amount, repaymentAmount, fixedAmount, interestRate, months;
  size_t interestOnce, fixedPayments, date, repaymentDate;
};

constexpr size_t kAbsent = OwnLayout::kAbsent;

// Version 2 (current), offsets in the own part.
constexpr OwnLayout kLayoutV2{0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 84, 85, 88, 92};
// Version 1, offsets in its 88-byte own part: no fixed-amount flag.
constexpr OwnLayout kLayoutV1{0, 8, 16, 24, 32, 40, 48, 56, kAbsent, 64, 72, 76, 77, 80, 84};
// Version 0, offsets in its single 112-byte block (category, family member
// and payee ids sit at 32, 40 and 48).
constexpr OwnLayout kLayoutV0{0, 8, 16, 24, 56, 64, 72, 80, kAbsent, 88, 96, 100, 101, 104, 108};

void EncodeOwn(const TLoan& loan, RecordImage& part) {
  const OwnLayout& at = kLayoutV2;
  part.PutU64(at.nameId, loan.nameId);
  part.PutU64(at.commentId, loan.commentId);
  part.PutU64(at.accountId, loan.accountId);
  part.PutU64(at.currencyId, loan.currencyId);
  part.PutU64(at.transactionId, loan.transactionId);
  part.PutU8(at.borrowed, loan.borrowed);
  part.PutF64(at.amount, loan.amount);
  part.PutF64(at.repaymentAmount, loan.repaymentAmount);
  part.PutU8(at.fixedAmount, loan.fixedAmount);
  part.PutF64(at.interestRate, loan.interestRate);
  part.PutI32(at.months, loan.months);
  part.PutU8(at.interestOnce, loan.interestOnce);
  part.PutU8(at.fixedPayments, loan.fixedPayments);
  part.PutI32(at.date, loan.date.DayNumber());
  part.PutI32(at.repaymentDate, loan.repaymentDate.DayNumber());
}

// A layout without the fixed-amount flag comes from before the flag existed,
// when the repayment amount was always given on its own: the flag becomes 1.
void DecodeOwn(TLoan& loan, const RecordImage& part, const OwnLayout& at) {
  loan.nameId = part.U64(at.nameId);
  loan.commentId = part.U64(at.commentId);
  loan.accountId = part.U64(at.accountId);
  loan.currencyId = part.U64(at.currencyId);
  loan.transactionId = part.U64(at.transactionId);
  loan.borrowed = part.U8(at.borrowed);
  loan.amount = part.F64(at.amount);
  loan.repaymentAmount = part.F64(at.repaymentAmount);
  loan.fixedAmount = at.fixedAmount == kAbsent ? 1 : part.U8(at.fixedAmount);
  loan.interestRate = part.F64(at.interestRate);
  loan.months = part.I32(at.months);
  loan.interestOnce = part.U8(at.interestOnce);
  loan.fixedPayments = part.U8(at.fixedPayments);
  loan.date = ADate(part.I32(at.date));
  loan.repaymentDate = ADate(part.I32(at.repaymentDate));
}

}  // namespace

TLoan::TLoan()
    : TBaseEntry(kTypeCode, kVersion, kRecordSize),
      date(ADate::Today()),
      repaymentDate(date.DayNumber() + 30) {}

void TLoan::StoreTexts(IEntryStore& db) {
  nameId = db.StoreText(nameId, name);
  commentId = db.StoreText(commentId, comment);
  StoreTags(header.id, db);
}

void TLoan::ReleaseTexts(IEntryStore& db) {
  ClearTexts();
  db.ReleaseText(nameId, true);
  db.ReleaseText(commentId, true);
  StoreTags(header.id, db);  // the list is empty now: drops every TTag
}

void TLoan::ClearTexts() {
  name.clear();
  comment.clear();
  tagIds.clear();
}

void TLoan::LoadTexts(IEntryStore& db) {
  db.GetText(nameId, name);
  db.GetText(commentId, comment);
  LoadTags(header.id, db);
}

uint32_t TLoan::WriteRecord(IOutputStream& out) const {
  RecordImage classification(kPartSize);
  RecordImage own(kOwnPartSize);
  EncodeClassification(classification);
  EncodeOwn(*this, own);
  WritePart(out, classification);
  return WritePart(out, own);
}

bool TLoan::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  if (storedVersion == 0) {
    RecordImage block(kVersion0Size);
    if (!ReadPart(in, block)) return false;
    categoryId = block.U64(32);
    familyMemberId = block.U64(40);
    payeeId = block.U64(48);
    DecodeOwn(*this, block, kLayoutV0);  // the project id keeps its value
    return true;
  }
  if (storedVersion != 1 && storedVersion != kVersion) return false;
  bool current = storedVersion == kVersion;
  RecordImage classification(kPartSize);
  RecordImage own(current ? kOwnPartSize : kVersion1OwnPartSize);
  if (!ReadParts(in, {&classification, &own})) return false;
  DecodeClassification(classification);
  DecodeOwn(*this, own, current ? kLayoutV2 : kLayoutV1);
  return true;
}

}  // namespace dalvo
