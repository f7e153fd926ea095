#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "db/entries/record_image.h"

namespace dalvo {

// The id rules of one conversion of an old block-format file. New ids are
// computed from old ones with two offsets drawn anew for each conversion, so
// every reference between old records becomes the matching reference between
// new entries; the one table kept maps old ids of built-in currencies to the
// fixed ids of the standard currency table. A conversion makes its own map,
// so nothing carries over from one conversion to the next.
class OldIdMap {
 public:
  using TCurrencyMap = std::map<uint64_t, uint64_t>;

  // entryIdOffset is added to old entry ids of 100 and more, textIdOffset to
  // every old text id but 0.
  OldIdMap(uint64_t entryIdOffset, uint64_t textIdOffset);
  // Offsets drawn from the environment's random numbers: 1000000 and 3000000
  // plus a number from 0 to 32767 each, the entry offset first.
  static OldIdMap WithRandomOffsets();

  // The id an old entry or a reference to it gets. With useMap, an old id
  // the currency map holds gives its mapped id; otherwise 0 stays 0, the old
  // fixed roots 1 to 3 become 2 to 4, 4 to 99 stay, and 100 and above get
  // the entry id offset added.
  uint64_t MapOldId(uint64_t oldId, bool useMap) const;
  // The id of an old text: 0 stays 0, any other gets the text id offset.
  uint64_t ShiftOldId(uint64_t oldTextId) const;
  // The first entry of the currency map whose key is not below oldId.
  TCurrencyMap::const_iterator OldIdMapLowerBound(uint64_t oldId) const;

  // Takes a currency record of the current old layout (type 110): when its
  // built-in flag is on and its code names a row of the standard currency
  // table, the old id maps to that row's currency id from now on (a later
  // record of the same old id overrides an earlier one).
  void AddBuiltInCurrency(uint32_t oldId, const RecordImage& currencyRecord);

  uint64_t EntryIdOffset() const { return entryIdOffset_; }
  uint64_t TextIdOffset() const { return textIdOffset_; }
  const TCurrencyMap& Currencies() const { return currencies_; }

 private:
  uint64_t entryIdOffset_;
  uint64_t textIdOffset_;
  TCurrencyMap currencies_;
};

// The three code bytes (17 to 19) of a type-110 currency record as three
// UTF-16 units, each byte sign-extended; nothing trimmed, 0 stays 0.
std::u16string OldCurrencyCode(const RecordImage& currencyRecord);

}  // namespace dalvo
