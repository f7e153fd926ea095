/*
 * Stores events and scheduled events as records made of fixed-size parts, keeps their three texts
 * in the store's text pool and their tags as TTag links, and copies content between events. A
 * record is the classification part followed by the event's own part, with the recurrence rule in
 * front for a scheduled event. ReadRecord must take the parts in the order WriteRecord puts them.
 * CopyTo leaves the copy without text ids, so storing it creates texts of its own, while Assign
 * shares the source's ids. A schedule marks the copies it makes through the virtual
 * MarkOccurrence.
 */
#include "db/entries/event.h"

namespace dalvo {

TEvent::TEvent() : TEvent(kTypeCode, kVersion, kRecordSize) {}

TEvent::TEvent(uint32_t typeCode, uint32_t version, uint32_t recordSize)
    : TBaseEntry(typeCode, version, recordSize) {
  SetDefaults();
}

void TEvent::SetDefaults() {
  ClearIds();
  descriptionId = commentId = attachedFilesId = 0;
  day = secondDay = ADate::Today();
  reservedFlag = 0;
  isTask = 1;
  status = kInProgress;
  priority = kMedium;
  plannedCopy = 0;
  scheduleId = 0;
  occurrenceMark = 0;
}

void TEvent::CopyContent(const TEvent& from, TEvent& to) {
  to.descriptionId = from.descriptionId;
  to.commentId = from.commentId;
  to.attachedFilesId = from.attachedFilesId;
  to.day = from.day;
  to.reservedFlag = from.reservedFlag;
  to.secondDay = from.secondDay;
  to.isTask = from.isTask;
  to.status = from.status;
  to.priority = from.priority;
  to.CopyClassificationFrom(from);
  to.description = from.description;
  to.comment = from.comment;
  to.attachedFiles = from.attachedFiles;
  // Of the source header only the read-only flag, hidden flag and owner id are handed over,
  // through SetAccess.
  to.SetAccess(from.header.readOnly, from.header.hidden, from.header.ownerId);
}

void TEvent::CopyTo(TEvent& target) const {
  // Copying onto itself would only drop the event's own text ids.
  if (&target == this) return;
  CopyContent(*this, target);
  // Sharing text ids would let deleting one entry release the other's texts.
  target.descriptionId = target.commentId = target.attachedFilesId = 0;
  // Virtual: a plain TEvent leaves the target's schedule fields as they are, and a TScheduledEvent
  // writes its id and rule flag into them.
  MarkOccurrence(target);
}

void TEvent::Assign(const TEvent& source) {
  if (&source == this) return;
  // Text ids are not cleared here, so both events name the same pool texts, and releasing one
  // entry's texts also removes the other's.
  CopyContent(source, *this);
}

void TEvent::StoreTexts(IEntryStore& db) {
  descriptionId = db.StoreText(descriptionId, description);
  commentId = db.StoreText(commentId, comment);
  attachedFilesId = db.StoreText(attachedFilesId, attachedFiles);
  StoreTags(header.id, db);
}

void TEvent::ReleaseTexts(IEntryStore& db) {
  ClearTexts();
  db.ReleaseText(descriptionId, true);
  db.ReleaseText(commentId, true);
  db.ReleaseText(attachedFilesId, true);
  StoreTags(header.id, db);  // the list is empty now: drops every TTag
}

void TEvent::ClearTexts() {
  description.clear();
  comment.clear();
  attachedFiles.clear();
  tagIds.clear();
}

void TEvent::LoadTexts(IEntryStore& db) {
  db.GetText(descriptionId, description);
  db.GetText(commentId, comment);
  db.GetText(attachedFilesId, attachedFiles);
  LoadTags(header.id, db);
}

void TEvent::EncodeOwnPart(RecordImage& part) const {
  part.PutU64(0, descriptionId);
  part.PutU64(8, commentId);
  part.PutU64(16, attachedFilesId);
  part.PutI32(24, day.DayNumber());
  // The fields use offsets 0 to 38; bytes 29 to 31 and 39 of the 40-byte part are not written.
  part.PutU8(28, reservedFlag);
  part.PutI32(32, secondDay.DayNumber());
  part.PutU8(36, isTask);
  part.PutU8(37, status);
  part.PutU8(38, priority);
}

void TEvent::DecodeOwnPart(const RecordImage& part) {
  descriptionId = part.U64(0);
  commentId = part.U64(8);
  attachedFilesId = part.U64(16);
  day = ADate(part.I32(24));
  reservedFlag = part.U8(28);
  secondDay = ADate(part.I32(32));
  isTask = part.U8(36);
  status = part.U8(37);
  priority = part.U8(38);
}

uint32_t TEvent::WriteRecord(IOutputStream& out) const {
  RecordImage classification(kPartSize);
  RecordImage own(kOwnPartSize);
  EncodeClassification(classification);
  EncodeOwnPart(own);
  WritePart(out, classification);
  return WritePart(out, own);
}

bool TEvent::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  // Only versions 0 and 1 are read; any other fails.
  if (storedVersion == 0) return ReadVersion0(in);
  if (storedVersion != kVersion) return false;
  RecordImage classification(kPartSize);
  RecordImage own(kOwnPartSize);
  if (!ReadParts(in, {&classification, &own})) return false;
  // Decoding waits until both parts are read, so a failed read leaves the event unchanged.
  DecodeClassification(classification);
  DecodeOwnPart(own);
  return true;
}

// Version 0: description and comment ids, three classification ids, one day
// and a completed flag in one block. Fields it lacks keep their values.
bool TEvent::ReadVersion0(IInputStream& in) {
  RecordImage block(kVersion0Size);
  if (!ReadPart(in, block)) return false;
  descriptionId = block.U64(0);
  commentId = block.U64(8);
  categoryId = block.U64(16);
  familyMemberId = block.U64(24);
  payeeId = block.U64(32);
  // Version 0 had one day, so both days take it.
  day = secondDay = ADate(block.I32(40));
  // Any nonzero flag means completed and 0 means in progress; kFailed never comes from an old
  // record.
  status = block.U8(48) != 0 ? kCompleted : kInProgress;
  return true;
}

uint32_t TScheduledEvent::WriteRecord(IOutputStream& out) const {
  RecordImage rulePart(TScheduleRule::kSize);
  RecordImage classification(kPartSize);
  RecordImage own(kOwnPartSize);
  rule.Encode(rulePart);
  EncodeClassification(classification);
  EncodeOwnPart(own);
  WritePart(out, rulePart);
  WritePart(out, classification);
  return WritePart(out, own);
}

bool TScheduledEvent::ReadRecord(IInputStream& in, uint32_t storedVersion) {
  // Version 0 stored the rule without its virtual flag; Decode then sets it 0.
  uint32_t ruleSize;
  // Only the rule part changes size with the version; the classification and own parts are read at
  // the same sizes for versions 0 and 1.
  if (storedVersion == kVersion) {
    ruleSize = TScheduleRule::kSize;
  } else if (storedVersion == 0) {
    ruleSize = TScheduleRule::kSizeWithoutVirtualFlag;
  } else {
    return false;
  }
  RecordImage rulePart(ruleSize);
  RecordImage classification(kPartSize);
  RecordImage own(kOwnPartSize);
  if (!ReadParts(in, {&rulePart, &classification, &own})) return false;
  rule.Decode(rulePart);
  DecodeClassification(classification);
  DecodeOwnPart(own);
  return true;
}

void TScheduledEvent::MarkOccurrence(TEvent& target) const {
  target.scheduleId = header.id;
  // Runs after CopyContent, which does not touch these fields, so the target ends up with exactly
  // the schedule's id and the rule's virtual flag.
  target.occurrenceMark = rule.isVirtual;
}

}  // namespace dalvo
