#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "db/entries/adate.h"
#include "db/entries/base_entry.h"
#include "db/entries/entry_text.h"
#include "db/entries/record_image.h"
#include "db/entries/tagged_entry.h"

namespace dalvo {

// The status byte of transactions and split heads.
enum TTransactionStatus : uint8_t {
  kStatusUncleared = 0,
  kStatusCleared = 1,  // the default of new entries
  kStatusReconciled = 2,
};

// The stored fields a transaction keeps after its classification part. They
// are grouped so that a schedule and its occurrences can hand them over whole.
struct TTransactionFields {
  // Size of the stored part.
  static constexpr uint32_t kPartSize = 136;

  void Encode(RecordImage& part) const;
  void Decode(const RecordImage& part);

  uint64_t sourceAccountId = 0;  // account paid from; 0 for an income
  uint64_t targetAccountId = 0;  // account received into; 0 for an expense
  uint64_t parentId = 0;         // the split head this is a part of
  uint64_t loanId = 0;
  uint64_t descriptionId = 0;  // text ids
  uint64_t commentId = 0;
  uint64_t customField1Id = 0;
  uint64_t customField3Id = 0;
  uint64_t currencyId = 0;  // 0: the account's own currency
  uint64_t attachedFilesId = 0;
  ADate date = ADate::Today();
  double amountPaid = 0.0;      // in the source account's currency
  double amountReceived = 0.0;  // in the target account's currency
  double quantity = 1.0;
  uint8_t status = kStatusCleared;
  uint8_t customField2 = 0;     // a check box
  double currencyAmount = 0.0;  // amount in the transaction currency
  double taxOrDiscount = 0.0;
};

// One movement of money: an expense, an income or a transfer, or one part of
// a split. Copied by value into query results.
class TTransaction : public TBaseEntry, public TTaggedEntry, public TTransactionFields {
 public:
  static constexpr uint32_t kTypeCode = kTypeTransaction;
  static constexpr uint32_t kVersion = 1;
  static constexpr uint32_t kRecordSize = TTaggedEntry::kPartSize + TTransactionFields::kPartSize;
  static constexpr uint8_t kTableIndex = kTableTransactions;
  // Size of the oldest record form, which had no project id.
  static constexpr uint32_t kVersion0Size = 160;

  TTransaction() : TTransaction(kTypeCode, kVersion, kRecordSize) {}
  TTransaction(const TTransaction&) = default;
  TTransaction(TTransaction&&) = default;
  TTransaction& operator=(const TTransaction&) = default;
  TTransaction& operator=(TTransaction&&) = default;

  // Classification ids, stored fields and in-memory values back to the
  // defaults; texts and tag ids stay.
  void SetDefaults();

  void StoreTexts(IEntryStore& db) override;
  void ReleaseTexts(IEntryStore& db) override;
  void ClearTexts() override;
  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  uint8_t GetTableIndex() const override { return kTableIndex; }
  void LoadTexts(IEntryStore& db) override;
  TEntryPtr Clone() const override { return TEntryPtr(new TTransaction(*this)); }

  using TTaggedEntry::LoadTags;
  // Fills only the tag ids, for queries that do without the texts.
  void LoadTags(IEntryStore& db) { LoadTags(header.id, db); }

  // The ids of the five texts, 0 for a text that is not stored.
  std::array<uint64_t, 5> TextIds() const {
    return {descriptionId, commentId, customField1Id, customField3Id, attachedFilesId};
  }

  bool IsTransfer() const { return sourceAccountId != 0 && targetAccountId != 0; }
  // 1 for a transfer, else the stored quantity.
  double GetQuantity() const { return IsTransfer() ? 1.0 : quantity; }
  // Unit price of a query result: |converted amount / quantity|, 0 without a
  // positive quantity.
  double GetPrice() const;

  // Takes the stored fields, classification, tag ids and texts of source;
  // the header and the in-memory values stay.
  void CopyContentFrom(const TTransaction& source);
  // Sets the five text ids to 0, so storing puts the texts under new ids.
  void ForgetTextIds();

  // Empty in the stored entries, whose texts the store keeps by id.
  TEntryText description;
  TEntryText comment;
  TEntryText customField1;
  TEntryText customField3;
  TEntryText attachedFiles;  // each path followed by ";"

  // In memory only, never stored; the bytes last, so they share one word.
  double convertedAmount = 0.0;  // effect in a query's currency
  double runningBalance = 0.0;
  uint64_t scheduleId = 0;  // the schedule this occurrence was copied from
  double progressShare = 0.0;
  double progressDifference = 0.0;
  uint8_t plannedCopy = 0;     // an occurrence made for display
  uint8_t occurrenceMark = 0;  // that schedule's virtual flag
  uint8_t importFlag = 0;      // chosen for import

 protected:
  TTransaction(uint32_t typeCode, uint32_t version, uint32_t recordSize)
      : TBaseEntry(typeCode, version, recordSize) {}

  void EncodeParts(RecordImage& classification, RecordImage& own) const;
  void DecodeParts(const RecordImage& classification, const RecordImage& own);
  // Converts the oldest record form; its project id stays 0.
  void DecodeVersion0(const RecordImage& record);

 private:
  struct TextRef {
    uint64_t& id;
    TEntryText& text;
  };
  std::array<TextRef, 5> Texts();
};

}  // namespace dalvo
