#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "db/entries/account.h"
#include "db/entries/adate.h"
#include "ui/common/row_tree.h"
#include "ui/directories/account_node_data.h"

namespace dalvo {
class TDataBase;
}

// The rows of the accounts panel and what its selection stands for: the
// plain logic behind TAccountsFrame, which tests reach without a screen.
//
// One "Overall balance" row holds the account groups and the accounts
// without a group; each group row holds its accounts. An account row shows
// its cleared balance in its own currency; a group row the sum of its
// accounts' converted into the group's currency; the overall row the sum of
// every shown account converted into the database's default currency, and
// on a second line the hidden accounts' sum while they have no rows. The
// rows live in a VTUtils::VTRowTree refreshed in place, siblings by the
// user's stored position (unsigned; equal positions keep their order).
//
// The selection is remembered process-wide in the settings storage
// (SelectedAccountItems) and the focused row in the database
// (accountsPanelItemId), so both panels and every reload agree.
class TAccountsPanelRows {
 public:
  explicit TAccountsPanelRows(dalvo::TDataBase& db);
  TAccountsPanelRows(const TAccountsPanelRows&) = delete;
  TAccountsPanelRows& operator=(const TAccountsPanelRows&) = delete;

  VTUtils::VTRowTree& Rows() { return rows_; }
  void SetOverallCaption(const QString& caption) { overallCaption_ = caption; }
  void SetHiddenCaption(const QString& caption) { hiddenCaption_ = caption; }

  // Rebuilds the rows in place from the account query with balances (up to
  // today, planned up to balanceDay). Rows whose ids the remembered
  // selection holds are to be selected (ShouldSelect). Leaves the rows as
  // they stand while nothing they are built from changed.
  void Reload(bool showHidden, dalvo::ADate balanceDay);
  bool HiddenPresent() const { return hiddenPresent_; }
  bool ShowHidden() const { return builtFrom_ && builtFrom_->showHidden; }
  const std::vector<dalvo::TAccount>& Accounts() const { return accounts_; }

  const TAccountNodeData* Data(const VTUtils::VTNode& node) const;
  // The kept row with the id (0: the overall row), depth first; or null.
  VTUtils::VTNode* FindRow(uint64_t id);
  // Whether the last reload found the row's id in the remembered selection.
  bool ShouldSelect(const VTUtils::VTNode& node) const;
  // Whether the row is to be open: the overall row, and group rows the user
  // left open.
  bool ShouldExpand(const VTUtils::VTNode& node) const;

  // The accounts the selected rows (in tree order) stand for and the
  // currency of their totals. Remembers the selected rows' ids and, when a
  // row is focused, its id as the focused account.
  struct TSelection {
    uint64_t currencyId = 0;
    std::set<uint64_t> accounts;
  };
  TSelection SelectedAccounts(const std::vector<VTUtils::VTNode*>& selected,
                              const VTUtils::VTNode* focused) const;

  // A group row was opened or closed: stored for the logged-in user.
  void SetExpanded(const VTUtils::VTNode& node, bool expanded);

  // The texts of a row's hint.
  struct THint {
    QString converted;          // the balance in the default currency
    QString change;             // the planned change, "+" before a rise
    QString changeSum;          // the balance it leads to
    QString uncleared;          // the uncleared amount, "+" before a rise
    QString unclearedSum;       // the balance it leads to
    uint32_t changeColour = 0;  // 0xRRGGBB
    uint32_t changeSumColour = 0;
    uint32_t unclearedColour = 0;
    uint32_t unclearedSumColour = 0;
  };
  THint Hint(const TAccountNodeData& row) const;
  // The widest of a row's hint amounts, as the hint sizes itself.
  std::vector<QString> HintWidthTexts(const TAccountNodeData& row) const;

  // The colour of a row's amount: maroon below -0.0005, else dark green.
  static uint32_t AmountColour(double balance);
  // The amount as the rows show it, with the currency's symbol.
  QString FormatAmount(double amount, uint64_t currencyId, bool withSymbol) const;

 private:
  VTUtils::VTNode& Row(VTUtils::VTNode& parent, uint64_t id, TAccountNodeData::TKind kind);
  void NumberRows(VTUtils::VTNode& row, uint32_t& counter);
  void Forget(VTUtils::VTNode& node);

  // What the rows were last built from: the store (its change count moves
  // with every stored change, also with a file closed), the day, the user,
  // the remembered selection and the captions. ShowHidden and ShouldSelect
  // answer from it.
  struct TBuiltFrom {
    bool showHidden = false;
    dalvo::ADate balanceDay;
    dalvo::ADate today;
    uint64_t changeCount = 0;
    uint64_t userId = 0;
    uint64_t currencyId = 0;
    std::set<uint64_t> selected;
    QString overallCaption;
    QString hiddenCaption;
    bool operator==(const TBuiltFrom&) const = default;
  };
  TBuiltFrom BuiltFrom(bool showHidden, dalvo::ADate balanceDay) const;

  dalvo::TDataBase& db_;
  std::optional<TBuiltFrom> builtFrom_;
  VTUtils::VTRowTree rows_;
  std::unordered_map<const VTUtils::VTNode*, TAccountNodeData> data_;
  std::vector<dalvo::TAccount> accounts_;
  std::vector<dalvo::TAccGroup> groups_;
  bool hiddenPresent_ = false;
  QString overallCaption_;
  QString hiddenCaption_;
};

// Orders the children of every row by the position the rows' data give
// (unsigned; equal positions keep their order), through ranks in the cell of
// tag 0 that the row tree sorts by. Shared by both account trees.
void OrderAccountRows(VTUtils::VTRowTree& rows,
                      const std::unordered_map<const VTUtils::VTNode*, TAccountNodeData>& data);
