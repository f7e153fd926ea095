/*
 * Encodes a transaction as a 32-byte classification part followed by a 136-byte part of its own
 * fields. It reads that back, or converts the oldest 160-byte form, and manages the five texts and
 * the tag links the store keeps by id. Texts() binds each text id to its text, so one loop handles
 * all five. The store, release and load steps carry the tags along under the header id.
 */
#include "db/entries/transaction.h"

#include <cmath>
#include <cstring>

namespace dalvo {

void TTransactionFields::Encode(RecordImage& part) const {
  part.PutU64(0, sourceAccountId);
  part.PutU64(8, targetAccountId);
  part.PutU64(16, parentId);
  part.PutU64(24, loanId);
  part.PutU64(32, descriptionId);
  part.PutU64(40, commentId);
  part.PutU64(48, customField1Id);
  part.PutU64(56, customField3Id);
  part.PutU64(64, currencyId);
  part.PutU64(72, attachedFilesId);
  // Bytes 114 to 119 stay zero pad, so the doubles from 120 on sit at multiples of 8.
  part.PutI32(80, date.DayNumber());
  part.PutF64(88, amountPaid);
  part.PutF64(96, amountReceived);
  part.PutF64(104, quantity);
  part.PutU8(112, status);
  part.PutU8(113, customField2);
  part.PutF64(120, currencyAmount);
  part.PutF64(128, taxOrDiscount);
}

void TTransactionFields::Decode(const RecordImage& part) {
  sourceAccountId = part.U64(0);
  targetAccountId = part.U64(8);
  parentId = part.U64(16);
  loanId = part.U64(24);
  descriptionId = part.U64(32);
  commentId = part.U64(40);
  customField1Id = part.U64(48);
  customField3Id = part.U64(56);
  currencyId = part.U64(64);
  attachedFilesId = part.U64(72);
  date = ADate(part.I32(80));
  amountPaid = part.F64(88);
  amountReceived = part.F64(96);
  quantity = part.F64(104);
  status = part.U8(112);
  customField2 = part.U8(113);
  currencyAmount = part.F64(120);
  taxOrDiscount = part.F64(128);
}

void TTransaction::SetDefaults() {
  ClearIds();
  // Assigning a fresh TTransactionFields resets only that base: the quantity goes back to 1, the
  // status to cleared and the date to today.
  static_cast<TTransactionFields&>(*this) = TTransactionFields();
  convertedAmount = 0.0;
  runningBalance = 0.0;
  plannedCopy = 0;
  scheduleId = 0;
  occurrenceMark = 0;
  progressShare = 0.0;
  progressDifference = 0.0;
  importFlag = 0;
}

std::array<TTransaction::TextRef, 5> TTransaction::Texts() {
  return {{{descriptionId, description},
           {commentId, comment},
           {customField1Id, customField1},
           {customField3Id, customField3},
           {attachedFilesId, attachedFiles}}};
}

void TTransaction::StoreTexts(IEntryStore& db) {
  for (TextRef ref : Texts()) ref.id = db.StoreText(ref.id, ref.text);
  StoreTags(header.id, db);
}

void TTransaction::ReleaseTexts(IEntryStore& db) {
  ClearTexts();
  for (TextRef ref : Texts()) db.ReleaseText(ref.id, true);
  StoreTags(header.id, db);  // the list is empty now: drops every tag link
}

void TTransaction::ClearTexts() {
  for (TextRef ref : Texts()) ref.text.clear();
  tagIds.clear();
}

void TTransaction::LoadTexts(IEntryStore& db) {
  for (TextRef ref : Texts()) {
    // Filled in place, so a copy refilled for another row keeps its memory.
    if (ref.id == 0) {
      // A zero id means no stored text, so the text is emptied without asking the store.
      ref.text = std::u16string();
    } else if (!db.GetText(ref.id, ref.text.Mutable())) {
      ref.text.clear();
    }
  }
  // Tags are reloaded under the header id, dropping any whose tag entry is gone.
  LoadTags(db);
}

uint32_t TTransaction::WriteRecord(IOutputStream& out) const {
  RecordImage classification(TTaggedEntry::kPartSize);
  RecordImage own(TTransactionFields::kPartSize);
  EncodeParts(classification, own);
  WritePart(out, classification);
  return WritePart(out, own);
}

bool TTransaction::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  // Version 1 is the two parts in order, version 0 is one 160-byte block, and any other version
  // fails.
  if (storedVersion == kVersion) {
    RecordImage classification(TTaggedEntry::kPartSize);
    RecordImage own(TTransactionFields::kPartSize);
    if (!ReadParts(in, {&classification, &own})) return false;
    DecodeParts(classification, own);
    return true;
  }
  if (storedVersion == 0) {
    RecordImage record(kVersion0Size);
    if (!ReadPart(in, record)) return false;
    DecodeVersion0(record);
    return true;
  }
  return false;
}

void TTransaction::EncodeParts(RecordImage& classification, RecordImage& own) const {
  EncodeClassification(classification);
  TTransactionFields::Encode(own);
}

void TTransaction::DecodeParts(const RecordImage& classification, const RecordImage& own) {
  DecodeClassification(classification);
  TTransactionFields::Decode(own);
}

void TTransaction::DecodeVersion0(const RecordImage& record) {
  // The oldest form holds the four account and link ids first, then family
  // member, category and payee, then the current own part from the
  // description id on, 24 bytes further back.
  constexpr size_t kOldIdsEnd = 32;
  // Worked through: old bytes 0-31 (source, target, parent and loan ids) stay at 0-31, and old
  // bytes 56-159 move to 32-135. Old bytes 32-55 hold family member, category and payee, read
  // below. The assert checks that both lengths agree: 160 - 56 = 136 - 32 = 104.
  constexpr size_t kOldRestStart = 56;
  static_assert(kVersion0Size - kOldRestStart == TTransactionFields::kPartSize - kOldIdsEnd);
  RecordImage own(TTransactionFields::kPartSize);
  std::memcpy(own.data(), record.data(), kOldIdsEnd);
  std::memcpy(own.data() + kOldIdsEnd, record.data() + kOldRestStart,
              TTransactionFields::kPartSize - kOldIdsEnd);
  TTransactionFields::Decode(own);
  familyMemberId = record.U64(32);
  categoryId = record.U64(40);
  payeeId = record.U64(48);
  // The oldest form had no project, so no project id from an earlier decode is kept.
  projectId = 0;
}

double TTransaction::GetPrice() const {
  double q = GetQuantity();
  // Example: a converted amount of -50 over a quantity of 4 gives a price of 12.5. A transfer
  // always counts as quantity 1.
  return q > 0 ? std::fabs(convertedAmount / q) : 0.0;
}

void TTransaction::CopyContentFrom(const TTransaction& source) {
  // Assigning through the TTransactionFields base copies the stored fields but not the header or
  // in-memory values such as runningBalance.
  static_cast<TTransactionFields&>(*this) = source;
  CopyClassificationFrom(source);
  description = source.description;
  comment = source.comment;
  customField1 = source.customField1;
  customField3 = source.customField3;
  attachedFiles = source.attachedFiles;
}

void TTransaction::ForgetTextIds() {
  for (TextRef ref : Texts()) ref.id = 0;
}

}  // namespace dalvo
