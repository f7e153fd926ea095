#pragma once

#include <QString>
#include <vector>

#include "db/entries/currency.h"
#include "db/model/currency_usage.h"

namespace dalvo {
class TDalvoDB;
}

// The rules of the currencies window that need no screen.

// Whether a currency is listed for a search text: an empty search shows every
// currency; otherwise the text must occur, in any case, in its name or code.
bool CurrencyMatchesSearch(const QString& name, const QString& code, const QString& search);

// Every currency, disabled ones included (enabled first, then by name), that
// the search shows; the "<none>" placeholder when the database has none.
std::vector<dalvo::TCurrency> ShownCurrencies(dalvo::TDalvoDB& db, const QString& search);

// Which buttons act on the selection: Edit and Set default need a selected
// row, Delete a selected currency that is not built in. Enable names what it
// would do to the selected currency; with nothing selected it keeps its
// caption.
struct TCurrencyButtons {
  bool edit = false;
  bool remove = false;
  bool setDefault = false;
  enum TEnableCaption { kKeep, kEnable, kDisable } enableCaption = kKeep;
};
TCurrencyButtons CurrencyButtons(const dalvo::TCurrency* selected);

// Whether the selected currency may be deleted, and if not, why.
struct TCurrencyDeleteCheck {
  bool builtIn = false;  // or the placeholder: nothing happens at all
  dalvo::TCurrencyUse use = dalvo::TCurrencyUse::kNone;
  bool Allowed() const { return !builtIn && use == dalvo::TCurrencyUse::kNone; }
};
TCurrencyDeleteCheck CheckCurrencyDelete(const dalvo::TDalvoDB& db,
                                         const dalvo::TCurrency& currency);

// The warning for a currency that is still in use.
QString CurrencyInUseText(dalvo::TCurrencyUse use);
// The question before a currency is deleted: Delete currency "Name"?
QString DeleteCurrencyQuestion(const QString& name);
// The notice when the database refused to change a currency.
QString CurrencyReadOnlyText();
