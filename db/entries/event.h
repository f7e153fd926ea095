#pragma once

#include <cstdint>
#include <string>

#include "db/entries/adate.h"
#include "db/entries/base_entry.h"
#include "db/entries/schedule_rule.h"
#include "db/entries/tagged_entry.h"

namespace dalvo {

// An event or a task on a day of the calendar, with the classification part.
class TEvent : public TBaseEntry, public TTaggedEntry {
 public:
  static constexpr uint32_t kTypeCode = kTypeEvent;
  static constexpr uint32_t kVersion = 1;
  static constexpr uint32_t kRecordSize = 72;
  static constexpr uint8_t kTableIndex = kTableEvents;
  // The event's own part, stored after the classification part.
  static constexpr uint32_t kOwnPartSize = 40;
  // Version 0 stored everything in one block, without a project id.
  static constexpr uint32_t kVersion0Size = 56;

  enum Status : uint8_t { kFailed = 0, kInProgress = 1, kCompleted = 2 };
  enum Priority : uint8_t { kVeryLow = 0, kLow = 1, kMedium = 2, kHigh = 3, kVeryHigh = 4 };

  TEvent();

  // Classification ids 0, the record fields to their defaults (both days
  // today), the in-memory values 0. Texts and tags are left as they are.
  void SetDefaults();

  using TTaggedEntry::LoadTags;
  // Refills the tag list from the event's own TTag links.
  void LoadTags(IEntryStore& db) { LoadTags(header.id, db); }

  // Copies this event's content (record fields, classification, tags, texts,
  // access settings) into target. The target's text ids become 0 so that
  // storing it gives it texts of its own. From a scheduled event the target
  // also records the schedule's id and the rule's virtual flag.
  void CopyTo(TEvent& target) const;
  // Takes over the source's content, its text ids included. The header, the
  // rule of a scheduled event and the in-memory values stay.
  void Assign(const TEvent& source);

  void StoreTexts(IEntryStore& db) override;
  void ReleaseTexts(IEntryStore& db) override;
  void ClearTexts() override;
  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  uint8_t GetTableIndex() const override { return kTableIndex; }
  void LoadTexts(IEntryStore& db) override;
  TEntryPtr Clone() const override { return TEntryPtr(new TEvent(*this)); }

  // Stored record fields.
  uint64_t descriptionId = 0;
  uint64_t commentId = 0;
  uint64_t attachedFilesId = 0;  // the editors' list of attached files
  ADate day;
  uint8_t reservedFlag = 0;
  ADate secondDay;  // the editor keeps it equal to day
  uint8_t isTask = 1;
  uint8_t status = kInProgress;
  uint8_t priority = kMedium;

  // Texts, in memory only.
  std::u16string description;
  std::u16string comment;
  std::u16string attachedFiles;

  // Never stored and never copied between events: set on planned occurrences
  // of a scheduled event by the queries and the scheduler.
  uint8_t plannedCopy = 0;
  uint64_t scheduleId = 0;
  uint8_t occurrenceMark = 0;

 protected:
  // For derived classes: their own type code, version and record size.
  TEvent(uint32_t typeCode, uint32_t version, uint32_t recordSize);

  void EncodeOwnPart(RecordImage& part) const;
  void DecodeOwnPart(const RecordImage& part);
  // Marks target as an occurrence of this event; only schedules do so.
  virtual void MarkOccurrence(TEvent&) const {}

 private:
  bool ReadVersion0(IInputStream& in);
  // The content that CopyTo and Assign share, text ids included.
  static void CopyContent(const TEvent& from, TEvent& to);
};

// An event that repeats by its recurrence rule; filed in the general table.
class TScheduledEvent : public TEvent {
 public:
  static constexpr uint32_t kTypeCode = kTypeScheduledEvent;
  static constexpr uint32_t kVersion = 1;
  static constexpr uint32_t kRecordSize = 112;
  static constexpr uint8_t kTableIndex = kTableGeneral;

  TScheduledEvent() : TEvent(kTypeCode, kVersion, kRecordSize) {}

  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  uint8_t GetTableIndex() const override { return kTableIndex; }
  TEntryPtr Clone() const override { return TEntryPtr(new TScheduledEvent(*this)); }

  TScheduleRule rule;

 protected:
  void MarkOccurrence(TEvent& target) const override;
};

}  // namespace dalvo
