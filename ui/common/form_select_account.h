#pragma once

#include <QDialog>
#include <cstdint>
#include <set>
#include <vector>

#include "db/entries/account.h"

class QListWidget;

namespace dalvo {
class TDalvoDB;
}

// The account picker: a list of the shown accounts in the user's order, in
// which several can be selected at once; the filter side bar's "Select
// accounts..." opens it on its chosen accounts.
class TFormSelectAccount : public QDialog {
  Q_OBJECT

 public:
  TFormSelectAccount(QWidget* owner, dalvo::TDalvoDB& database);

  // Runs the picker on the set: true after OK (or a double click) with the
  // set holding exactly the selected accounts; false, with the set unchanged,
  // after Cancel or when there is no account to show (then nothing opens).
  // Chosen ids the list does not show are dropped on OK.
  bool SelectMany(std::set<uint64_t>& accountIds);

  // Fills the list for a set without running it; false when there is no
  // account to show.
  bool Start(const std::set<uint64_t>& accountIds);
  // The ids of the selected lines, in list order.
  std::set<uint64_t> SelectedIds() const;

 private:
  dalvo::TDalvoDB& database_;
  std::vector<dalvo::TAccount> accounts_;
  QListWidget* list_;
};
