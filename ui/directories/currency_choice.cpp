/*
 * Fills the list of currencies an editor offers and picks the one shown as chosen, appending the
 * entry's own currency when it is not in the loaded list and keepOwn asks for it.
 */
#include "ui/directories/currency_choice.h"

#include "db/model/dalvo_db.h"

void TCurrencyChoice::Load(dalvo::TDalvoDB& db, uint64_t currentId, bool keepOwn) {
  db.GetCurrencies(currencies_, false);
  // Without a match the first row, index 0, stays chosen.
  selected_ = 0;
  for (size_t i = 0; i < currencies_.size(); ++i) {
    if (currencies_[i].header.id == currentId) {
      selected_ = static_cast<int>(i);
      return;
    }
  }
  // Nothing is appended for a new entry with id 0 or when keepOwn is false.
  if (!keepOwn || currentId == 0) return;
  const dalvo::TBaseEntry* entry = db.GetEntry(currentId, dalvo::TCurrency::kTableIndex);
  // Only an entry of the currency type is cast; anything else leaves the list as loaded.
  const auto* own = entry && entry->header.typeCode == dalvo::TCurrency::kTypeCode
                        ? dynamic_cast<const dalvo::TCurrency*>(entry)
                        : nullptr;
  if (!own) return;
  currencies_.push_back(*own);
  currencies_.back().LoadTexts(db);
  selected_ = static_cast<int>(currencies_.size() - 1);
}

QStringList TCurrencyChoice::Names() const {
  QStringList names;
  for (const dalvo::TCurrency& currency : currencies_) {
    names << QString::fromStdU16String(currency.name);
  }
  return names;
}

uint64_t TCurrencyChoice::IdAt(int index, uint64_t fallback) const {
  // Example: with three currencies, index 3 or -1 returns fallback.
  if (index < 0 || static_cast<size_t>(index) >= currencies_.size()) return fallback;
  return currencies_[static_cast<size_t>(index)].header.id;
}
