#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "db/entries/adate.h"
#include "db/entries/base_entry.h"

namespace dalvo {

// One currency of the database: its name, symbol, three-letter code and how
// amounts in it are shown.
class TCurrency : public TBaseEntry {
 public:
  static constexpr uint32_t kTypeCode = kTypeCurrency;
  static constexpr uint32_t kVersion = 0;
  static constexpr uint32_t kRecordSize = 32;
  static constexpr uint8_t kTableIndex = kTableGeneral;
  static constexpr size_t kCodeLength = 3;

  TCurrency() : TBaseEntry(kTypeCode, kVersion, kRecordSize) {}

  void StoreTexts(IEntryStore& db) override;
  void ReleaseTexts(IEntryStore& db) override;
  void ClearTexts() override;
  void LoadTexts(IEntryStore& db) override;
  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  uint8_t GetTableIndex() const override { return kTableIndex; }
  TEntryPtr Clone() const override { return TEntryPtr(new TCurrency(*this)); }

  // The code up to its first 0 byte, one character per byte.
  std::u16string GetCode() const;
  // Keeps the low 8 bits of the first three characters; missing ones are 0.
  void SetCode(std::u16string_view code);

  uint64_t symbolTextId = 0;
  uint64_t nameTextId = 0;
  uint32_t reservedValue = 0;  // taken over from converted old files, never read
  uint8_t symbolAfterAmount = 0;
  uint8_t decimalPlaces = 2;
  uint8_t enabled = 1;  // only enabled currencies are offered in lists
  uint8_t codeLocked = 0;
  uint8_t updateRate = 1;  // the rate download includes this currency
  std::array<uint8_t, kCodeLength> code{};

  std::u16string name;  // in memory only
  std::u16string symbol;
};

// One dated exchange rate: a unit of the first currency is worth `rate` units
// of the second from `day` on.
class TExRate : public TBaseEntry {
 public:
  static constexpr uint32_t kTypeCode = kTypeExRate;
  static constexpr uint32_t kVersion = 0;
  static constexpr uint32_t kRecordSize = 32;
  static constexpr uint8_t kTableIndex = kTableExRates;

  TExRate() : TBaseEntry(kTypeCode, kVersion, kRecordSize) {}

  void StoreTexts(IEntryStore&) override {}
  void ReleaseTexts(IEntryStore&) override {}
  void ClearTexts() override {}
  void LoadTexts(IEntryStore&) override {}
  uint32_t WriteRecord(IOutputStream& out) const override;
  bool ReadRecord(IInputStream& in, uint32_t storedVersion) override;
  uint8_t GetTableIndex() const override { return kTableIndex; }
  TEntryPtr Clone() const override { return TEntryPtr(new TExRate(*this)); }

  uint64_t firstCurrencyId = 0;
  uint64_t secondCurrencyId = 0;
  double rate = 1.0;
  ADate day;
};

}  // namespace dalvo
