#pragma once

#include <QStringList>
#include <cstdint>
#include <vector>

#include "db/entries/currency.h"

namespace dalvo {
class TDalvoDB;
}

// The currencies the account and account group editors offer, and which one
// they show chosen: the enabled currencies in their list order (the
// "<none>" placeholder when none is enabled), the entry's own currency
// chosen, else the first one.
//
// A stored entry whose currency was disabled since keeps it: that currency
// is listed after the enabled ones and chosen, so confirming the editor (to
// rename the entry, say) never re-denominates it. A new entry takes the
// first enabled currency when the default one is disabled.
class TCurrencyChoice {
 public:
  // currentId: the entry's currency; keepOwn: list it even when disabled.
  void Load(dalvo::TDalvoDB& db, uint64_t currentId, bool keepOwn);

  const std::vector<dalvo::TCurrency>& Currencies() const { return currencies_; }
  QStringList Names() const;
  int SelectedIndex() const { return selected_; }
  // The currency at a list index; fallback for an index outside the list.
  uint64_t IdAt(int index, uint64_t fallback) const;

 private:
  std::vector<dalvo::TCurrency> currencies_;
  int selected_ = 0;
};
