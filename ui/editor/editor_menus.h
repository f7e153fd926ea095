#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "db/model/entry_lists.h"
#include "db/model/transaction_history.h"

namespace dalvo {
class TDalvoDB;
}

// One item of a menu the transaction editor builds at run time.
struct TEditorMenuLine {
  QString objectName;
  QString caption;
  int tag = 0;  // 0 for an item that stands for nothing
  int32_t image = 0;
  bool enabled = true;
  bool separator = false;
};

// The History menu: a "Templates" submenu with the scheduled transactions
// of the dialog's kind (when there are any) and a separator, then the
// latest distinct descriptions of that kind, or a disabled "<none>". Tags
// count from 1, the templates first.
struct THistoryMenu {
  std::vector<TEditorMenuLine> templates;  // the submenu; empty: no submenu
  std::vector<TEditorMenuLine> entries;    // the top level after the separator
  std::map<int, uint64_t> ids;             // tag to entry id

  static THistoryMenu Build(const dalvo::TTransactionHistoryList& history,
                            const dalvo::TTransactionHistoryList& templates,
                            const QString& noneCaption);
};

// The loans menu: "<none>" (tag 1, no loan), a separator, then every loan
// given in its order with its category's icon (0 without one).
struct TLoansMenu {
  std::vector<TEditorMenuLine> lines;
  std::map<int, uint64_t> ids;  // tag to loan id

  static TLoansMenu Build(const dalvo::TDalvoDB& db, const dalvo::TLoans& loans,
                          const QString& noneCaption);
};
