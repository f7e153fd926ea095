/*
 * Builds the accounts window's row tree from the database and keeps each row's TAccountNodeData in
 * data_, keyed by node pointer. Reload reuses existing rows through FindOrAddRow and erases the
 * data of rows left unmarked through Forget before DeleteUnmarkedRows frees them. It then orders
 * siblings and lets NumberRows renumber positions and sum group balances. The ordering commands
 * change positions only in data_ and write them to the store through StoreOrder; a later Reload
 * shows the new order. The drag helpers answer from data_ alone, while DeleteRow and MoveAccount
 * write to the session's database inside an undo step.
 */
#include "ui/directories/accounts_window_rows.h"

#include <memory>
#include <utility>

#include "db/file/database.h"
#include "session/session.h"
#include "ui/directories/accounts_panel_rows.h"
#include "ui/directories/tree_order.h"

using VTUtils::VTNode;

TAccountsWindowRows::TAccountsWindowRows(dalvo::TDataBase& db) : db_(db) {
  // The tree has a single visible column.
  std::vector<Settings::TColumn> columns(1);
  columns[0].Column = 0;
  columns[0].Visible = true;
  columns[0].Width = 300;
  rows_.SetupHeader(columns, 0);
}

VTNode& TAccountsWindowRows::Row(VTNode& parent, uint64_t id, TAccountNodeData::TKind kind) {
  const int before = parent.ChildCount();
  VTNode& node = rows_.FindOrAddRow(parent, id, VTUtils::rkEntry);
  // A grown child count means FindOrAddRow created the row rather than reusing one, and only such
  // rows go into added_.
  if (parent.ChildCount() != before) added_.push_back(&node);
  TAccountNodeData& data = data_[&node];
  // The entry is reset because NumberRows adds into a group's balance; a kept group would
  // otherwise carry its old sum into the new one.
  data = TAccountNodeData{};
  data.id = id;
  data.kind = kind;
  return node;
}

void TAccountsWindowRows::Reload() {
  std::vector<dalvo::TAccount> accounts;
  std::vector<dalvo::TAccGroup> groups;
  db_.GetAccounts(accounts, true, false, 0, 0, dalvo::ADate::Today());
  db_.GetAccountGroups(groups);
  // Cleared before any row is touched, so added_ lists only this reload's new rows.
  added_.clear();

  VTNode& root = rows_.Root();
  rows_.BeginUpdate();
  // After this, Forget treats every row whose Keep flag is still unset once both loops have run as
  // gone.
  rows_.ClearKeepMarks(root);
  std::unordered_map<uint64_t, VTNode*> groupRows;
  // Groups come first, so groupRows is complete before any account looks up its parent.
  for (const dalvo::TAccGroup& group : groups) {
    VTNode& node = Row(root, group.header.id, TAccountNodeData::kGroup);
    TAccountNodeData& data = data_[&node];
    data.position = static_cast<uint32_t>(group.position);
    data.currencyId = group.currencyId;
    data.icon = static_cast<int32_t>(group.iconIndex);
    data.name = QString::fromStdU16String(group.name);
    data.comment = QString::fromStdU16String(group.comment);
    VTUtils::SetTextCell(node.Row, 0, data.name);
    groupRows[group.header.id] = &node;
  }
  for (const dalvo::TAccount& account : accounts) {
    // A group id of 0, or one with no loaded group (for example 7 when no group 7 was read), puts
    // the account at the top level.
    auto group = account.groupId != 0 ? groupRows.find(account.groupId) : groupRows.end();
    VTNode& parent = group != groupRows.end() ? *group->second : root;
    VTNode& node = Row(parent, account.header.id, TAccountNodeData::kAccount);
    TAccountNodeData& data = data_[&node];
    data.position = static_cast<uint32_t>(account.position);
    data.currencyId = account.currencyId;
    data.icon = static_cast<int32_t>(account.iconIndex);
    // Group balances stay 0 here and are summed later by NumberRows.
    data.balance = account.initialBalance;
    data.visible = account.visible != 0;
    data.name = QString::fromStdU16String(account.name);
    data.comment = QString::fromStdU16String(account.comment);
    VTUtils::SetTextCell(node.Row, 0, data.name);
  }
  // data_ must drop the keys of rows before DeleteUnmarkedRows frees them, or it would keep
  // dangling pointers.
  Forget(root);
  rows_.DeleteUnmarkedRows(root);
  // Keeps in added_ only rows that still have data, so it never points at a freed node.
  std::erase_if(added_, [this](const VTNode* node) { return data_.count(node) == 0; });
  OrderAccountRows(rows_, data_);
  uint32_t counter = 1;
  // Numbering is post-order from 1: for a group G holding A and B, followed by an ungrouped
  // account C, the positions are A=1, B=2, G=3, C=4.
  NumberRows(root, counter);
  rows_.EndUpdate();
}

void TAccountsWindowRows::Forget(VTNode& node) {
  // Kept rows are searched recursively; an unkept row and its whole subtree are erased from data_
  // with an explicit stack.
  for (int i = 0; i < node.ChildCount(); ++i) {
    VTNode& child = node.Child(i);
    if (child.Row.Keep) {
      Forget(child);
      continue;
    }
    std::vector<VTNode*> stack{&child};
    while (!stack.empty()) {
      VTNode* gone = stack.back();
      stack.pop_back();
      data_.erase(gone);
      for (int j = 0; j < gone->ChildCount(); ++j) stack.push_back(&gone->Child(j));
    }
  }
}

void TAccountsWindowRows::NumberRows(VTNode& row, uint32_t& counter) {
  // The root has no data entry; for any other row, operator[] finds the entry Reload made.
  TAccountNodeData* parent = row.IsRoot() ? nullptr : &data_[&row];
  for (int i = 0; i < row.ChildCount(); ++i) {
    VTNode& child = row.Child(i);
    // Recursing first completes a child's own balance before it is added to its parent.
    NumberRows(child, counter);
    TAccountNodeData& data = data_[&child];
    data.position = counter++;
    if (parent && parent->kind == TAccountNodeData::kGroup) {
      // Each child's balance is multiplied by the rate from its currency to the group's. Accounts
      // of 100 at rate 1 and 50 at rate 2 give the group 200.
      parent->balance += db_.GetExchangeRate(data.currencyId, parent->currencyId) * data.balance;
    }
  }
}

void TAccountsWindowRows::StoreOrder(const TIsExpanded& isExpanded) {
  for (const auto& [node, data] : data_) {
    // Overall rows have no stored order and are skipped.
    if (data.kind == TAccountNodeData::kOverall) continue;
    // An empty isExpanded stores every row as closed.
    StoreTreeOrder(db_, data.id, data.position, isExpanded && isExpanded(*node));
  }
}

const TAccountNodeData* TAccountsWindowRows::Data(const VTNode& node) const {
  auto found = data_.find(&node);
  return found == data_.end() ? nullptr : &found->second;
}

VTNode* TAccountsWindowRows::FindRow(uint64_t id) {
  std::vector<VTNode*> stack{&rows_.Root()};
  while (!stack.empty()) {
    VTNode* node = stack.back();
    stack.pop_back();
    if (!node->IsRoot()) {
      const TAccountNodeData* data = Data(*node);
      if (data && data->id == id) return node;
    }
    // Children are pushed in reverse so they pop in display order, and the first match found is
    // the topmost.
    for (int i = node->ChildCount() - 1; i >= 0; --i) stack.push_back(&node->Child(i));
  }
  return nullptr;
}

TAccountsWindowRows::TButtons TAccountsWindowRows::ButtonStates(const VTNode* focused) const {
  TButtons buttons;
  // No focus, or a row without data, leaves all four buttons disabled.
  if (!focused || !Data(*focused)) return buttons;
  buttons.edit = true;
  buttons.remove = true;
  const VTNode* parent = focused->Parent();
  // Up needs a previous sibling and down needs a next one.
  buttons.up = parent && focused->Index() > 0;
  buttons.down = parent && focused->Index() + 1 < parent->ChildCount();
  return buttons;
}

bool TAccountsWindowRows::SwapWithSibling(const VTNode& node, int offset,
                                          const TIsExpanded& isExpanded) {
  const VTNode* parent = node.Parent();
  const int index = node.Index() + offset;
  // Fails when the row has no parent or no data, or when index is out of range, for example offset
  // -1 on a first child.
  if (!parent || !Data(node) || index < 0 || index >= parent->ChildCount()) return false;
  const VTNode& sibling = parent->Child(index);
  if (!Data(sibling)) return false;
  // Only the stored positions swap; the tree's order changes at the next Reload.
  std::swap(data_[&node].position, data_[&sibling].position);
  StoreOrder(isExpanded);
  return true;
}

bool TAccountsWindowRows::CanDrag(const VTNode* node) const {
  const TAccountNodeData* data = node ? Data(*node) : nullptr;
  return data && data->kind == TAccountNodeData::kAccount;
}

bool TAccountsWindowRows::CanDrop(const VTNode* target) const {
  // A null target means the empty area below the rows, which takes an account out of its group.
  if (!target) return true;
  const TAccountNodeData* data = Data(*target);
  return data && data->kind == TAccountNodeData::kGroup;
}

uint64_t TAccountsWindowRows::DropGroup(const VTNode* target) const {
  const TAccountNodeData* data = target ? Data(*target) : nullptr;
  return data && data->kind == TAccountNodeData::kGroup ? data->id : 0;
}

bool TAccountsWindowRows::DeleteRow(TSession& session, const TAccountNodeData& row) {
  if (row.kind == TAccountNodeData::kOverall) return false;
  // change lives until the function returns, so the delete happens inside that undo step.
  TSessionChange change(session, dalvo::kUndoDelete);
  if (row.kind == TAccountNodeData::kGroup) {
    session.Database().DeleteEntry(dalvo::TAccGroup::kTableIndex, row.id, true);
  } else {
    session.Database().DeleteAccount(row.id);
  }
  return true;
}

bool TAccountsWindowRows::MoveAccount(TSession& session, uint64_t accountId, uint64_t groupId) {
  dalvo::TDataBase& db = session.Database();
  const dalvo::TBaseEntry* entry = db.GetEntry(accountId, dalvo::TAccount::kTableIndex);
  // The type code is checked before the cast; failing either check gives null and returns false.
  const auto* account = entry && entry->header.typeCode == dalvo::TAccount::kTypeCode
                            ? dynamic_cast<const dalvo::TAccount*>(entry)
                            : nullptr;
  if (!account) return false;
  // The stored entry is const, so the change is made on a copy whose texts are loaded before it
  // goes to UpdateEntry.
  auto copy = std::make_unique<dalvo::TAccount>(*account);
  copy->LoadTexts(db);
  copy->groupId = groupId;
  // The undo step is opened only after the read succeeds, so a failed read leaves no step behind.
  TSessionChange change(session, dalvo::kUndoEdit);
  db.UpdateEntry(std::move(copy));
  return true;
}
