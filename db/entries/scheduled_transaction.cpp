/*
 * Stores a scheduled transaction as its rule part followed by the two transaction parts, and reads
 * back any of the three stored versions. It also copies content between a schedule and the
 * transactions that are its occurrences. WriteRecord returns what the last WritePart returned.
 */
#include "db/entries/scheduled_transaction.h"

namespace dalvo {

uint32_t TScheduledTransaction::WriteRecord(IOutputStream& out) const {
  RecordImage rulePart(TScheduleRule::kSize);
  RecordImage classification(TTaggedEntry::kPartSize);
  RecordImage own(TTransactionFields::kPartSize);
  rule.Encode(rulePart);
  EncodeParts(classification, own);
  WritePart(out, rulePart);
  WritePart(out, classification);
  return WritePart(out, own);
}

bool TScheduledTransaction::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  // A version newer than this code knows is refused rather than misread.
  if (storedVersion > kVersion) return false;
  // Versions 0 and 1 stored the rule without its virtual flag.
  RecordImage rulePart(storedVersion == kVersion ? TScheduleRule::kSize
                                                 : TScheduleRule::kSizeWithoutVirtualFlag);
  // Version 0 keeps the transaction in the oldest 160-byte form, which DecodeVersion0 rearranges
  // into the current fields.
  if (storedVersion == 0) {
    RecordImage oldTransaction(TTransaction::kVersion0Size);
    if (!ReadParts(in, {&rulePart, &oldTransaction})) return false;
    DecodeVersion0(oldTransaction);
  } else {
    RecordImage classification(TTaggedEntry::kPartSize);
    RecordImage own(TTransactionFields::kPartSize);
    if (!ReadParts(in, {&rulePart, &classification, &own})) return false;
    DecodeParts(classification, own);
  }
  rule.Decode(rulePart);
  return true;
}

void TScheduledTransaction::CopyTo(TTransaction& target) const {
  target.CopyContentFrom(*this);
  // With zeroed text ids, storing the occurrence saves its texts under new ids instead of
  // overwriting the schedule's.
  target.ForgetTextIds();
  target.scheduleId = header.id;
  target.occurrenceMark = rule.isVirtual;
  target.SetAccess(header.readOnly, header.hidden, header.ownerId);
}

void TScheduledTransaction::Assign(const TTransaction& source) {
  CopyContentFrom(source);
  SetAccess(source.header.readOnly, source.header.hidden, source.header.ownerId);
}

}  // namespace dalvo
