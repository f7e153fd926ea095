#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "db/entries/account.h"
#include "ui/common/row_tree.h"
#include "ui/directories/account_node_data.h"

class TSession;

namespace dalvo {
class TDataBase;
}

// The rows of the accounts window and the changes its commands make: the
// plain logic behind TFormAccounts, which tests reach without a screen.
//
// Account groups stand at the top level with their accounts below them;
// accounts without a group (or whose group is gone or hidden) stand at the
// top level too. An account row shows its initial balance, a group row the
// sum of its accounts' converted into the group's currency. Rows live in a
// VTUtils::VTRowTree refreshed in place, siblings by the user's stored
// position; every reload numbers the rows in the order shown. The numbers
// (and the rows' open state) are stored for the logged-in user, outside the
// undo history, only when the person moves a row, so a window that is only
// opened stores nothing.
class TAccountsWindowRows {
 public:
  using TIsExpanded = std::function<bool(const VTUtils::VTNode&)>;

  explicit TAccountsWindowRows(dalvo::TDataBase& db);
  TAccountsWindowRows(const TAccountsWindowRows&) = delete;
  TAccountsWindowRows& operator=(const TAccountsWindowRows&) = delete;

  VTUtils::VTRowTree& Rows() { return rows_; }

  // Rebuilds the rows in place and numbers them.
  void Reload();
  // The rows the last reload added (a view opens them).
  const std::vector<VTUtils::VTNode*>& AddedRows() const { return added_; }

  const TAccountNodeData* Data(const VTUtils::VTNode& node) const;
  VTUtils::VTNode* FindRow(uint64_t id);

  struct TButtons {
    bool edit = false;
    bool remove = false;
    bool up = false;
    bool down = false;
  };
  TButtons ButtonStates(const VTUtils::VTNode* focused) const;

  // Swaps the positions of a row and its previous (-1) or next (+1) sibling
  // and stores the numbers of every row with its open state, which
  // isExpanded tells; false when there is none. Reload shows it.
  bool SwapWithSibling(const VTUtils::VTNode& node, int offset, const TIsExpanded& isExpanded);

  // Only account rows are dragged; they drop on a group row or below the
  // rows (no group).
  bool CanDrag(const VTUtils::VTNode* node) const;
  bool CanDrop(const VTUtils::VTNode* target) const;
  // The group a drop on the target gives an account: the target group, or 0.
  uint64_t DropGroup(const VTUtils::VTNode* target) const;

  // Deletes a group (its accounts keep their group ids and move to the top)
  // or an account (its transactions lose that side), in an undo step of
  // kind delete. False when the row is neither.
  static bool DeleteRow(TSession& session, const TAccountNodeData& row);
  // Puts an account into a group (0: none) in an undo step of kind edit.
  // False when the account cannot be read; the store refuses an account
  // read-only for the logged-in user.
  static bool MoveAccount(TSession& session, uint64_t accountId, uint64_t groupId);

 private:
  VTUtils::VTNode& Row(VTUtils::VTNode& parent, uint64_t id, TAccountNodeData::TKind kind);
  void NumberRows(VTUtils::VTNode& row, uint32_t& counter);
  void StoreOrder(const TIsExpanded& isExpanded);
  void Forget(VTUtils::VTNode& node);

  dalvo::TDataBase& db_;
  VTUtils::VTRowTree rows_;
  std::unordered_map<const VTUtils::VTNode*, TAccountNodeData> data_;
  std::vector<VTUtils::VTNode*> added_;
};
