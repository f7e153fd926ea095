#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/entries/adate.h"
#include "db/entries/base_entry.h"
#include "db/entries/tagged_entry.h"

namespace dalvo {

class TTransaction;

// A loan the user has lent or borrowed, with its repayment terms and the
// classification part. Repayments are ordinary transactions.
class TLoan : public TBaseEntry, public TTaggedEntry {
 public:
  static constexpr uint32_t kTypeCode = kTypeLoan;
  static constexpr uint32_t kVersion = 2;
  static constexpr uint32_t kRecordSize = 128;
  static constexpr uint8_t kTableIndex = kTableGeneral;
  // The loan's own part, stored after the classification part.
  static constexpr uint32_t kOwnPartSize = 96;
  // Version 1: the own part without the fixed-amount flag.
  static constexpr uint32_t kVersion1OwnPartSize = 88;
  // Version 0: one block with three classification ids in its middle.
  static constexpr uint32_t kVersion0Size = 112;

  TLoan();

  void StoreTexts(IEntryStore& db) override;
  void ReleaseTexts(IEntryStore& db) override;
  void ClearTexts() override;
  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  uint8_t GetTableIndex() const override { return kTableIndex; }
  void LoadTexts(IEntryStore& db) override;
  TEntryPtr Clone() const override { return TEntryPtr(new TLoan(*this)); }

  // Stored record fields.
  uint64_t nameId = 0;
  uint64_t commentId = 0;
  uint64_t accountId = 0;      // where the lent money left or the borrowed money came in
  uint64_t currencyId = 0;     // a TCurrency
  uint64_t transactionId = 0;  // the transaction that moved the amount; 0 none
  uint8_t borrowed = 1;        // 1 the user borrowed, 0 the user lent
  double amount = 0.0;
  double repaymentAmount = 0.0;  // the total to be repaid
  uint8_t fixedAmount = 1;       // 0: the repayment amount equals the amount
  double interestRate = 0.0;     // percent
  int32_t months = 12;           // crediting period
  uint8_t interestOnce = 1;      // 1 charged once, 0 annual
  uint8_t fixedPayments = 0;     // annuity
  ADate date;
  ADate repaymentDate;

  // Texts, in memory only.
  std::u16string name;
  std::u16string comment;

  // Never stored: filled by the loans query for the copies it returns. The
  // repayments are read-only transaction copies, shared between loan copies.
  double amountToRepay = 0.0;
  double amountPaid = 0.0;
  double remainder = 0.0;
  std::vector<std::shared_ptr<const TTransaction>> repayments;
};

}  // namespace dalvo
