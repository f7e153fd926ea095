// The rows of one transaction in the register: its parent rows (day,
// awaiting approval, income, expenses, transfers, loans, directory, split and
// description rows), its split row and its own row with marks, cells and the
// numbers the group sums add up.
#include <QLocale>
#include <cmath>
#include <vector>

#include "db/file/database.h"
#include "ui/common/category_rows.h"
#include "ui/common/row_compare.h"
#include "ui/register/register_columns.h"
#include "ui/register/register_list.h"

using dalvo::ADate;
using dalvo::TTransaction;
using VTUtils::VTNode;
using VTUtils::VTRow;
namespace Col = RegisterColumn;
using namespace RegisterRows;

namespace {

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

// Group texts are upper-cased with the default QLocale, so description groups match regardless of
// letter case.
QString Upper(const std::u16string& text) { return QLocale().toUpper(Text(text)); }

}  // namespace

VTNode& TRegisterList::DirectoryRow(VTNode& parent, uint64_t id, int32_t groupKind) {
  // A row found for this parent and item earlier in the fill is the same
  // row: its chain need not be looked up and built again.
  const TDirectoryKey key{&parent, id, groupKind};
  if (const auto found = directoryRows_.find(key); found != directoryRows_.end())
    return *found->second;
  // Only the first request for a key reaches AddCategoryRow; each later one for the same parent,
  // item and kind returns the cached node.
  VTNode& row = VTUtils::AddCategoryRow(tree_, parent, db_, id, CategoryIcons, groupKind);
  directoryRows_.emplace(key, &row);
  return row;
}

// Parents are chosen from the top down: the top-level row, then either the split row or the
// directory chain, then a description group, then the entry row itself.
void TRegisterList::AddTransactionRow(const TTransaction& t, uint64_t source) {
  VTNode* parent = ParentRow(t);
  // With GroupBySplit, the directory switches are ignored, and only parts (parentId != 0) go under
  // a split row.
  if (Options.GroupBySplit) {
    if (t.parentId != 0) parent = &AddSplitRow(*parent, t);
  } else {
    const struct {
      bool on;
      uint64_t id;
      int32_t groupKind;
    } directories[] = {{Options.GroupByCategory, t.categoryId, 5},
                       {Options.GroupByFamilyMember, t.familyMemberId, 6},
                       {Options.GroupByPayee, t.payeeId, 7},
                       {Options.GroupByProject, t.projectId, 8}};
    // Directories nest in this fixed order: with category and payee on, the entry goes under a
    // payee row inside the category row.
    for (const auto& directory : directories) {
      if (!directory.on) continue;
      parent = &DirectoryRow(*parent, directory.id, directory.groupKind);
    }
  }
  if (Options.GroupByDescription && !t.description.empty()) parent = &DescriptionParent(*parent, t);
  AddEntryRow(*parent, t, source);
}

VTNode* TRegisterList::ParentRow(const TTransaction& t) {
  VTNode* parent = nullptr;
  // Day grouping comes first, and a transfer is only tested without it. An uncleared transaction
  // dated today or earlier goes to Awaiting approval instead of its day row.
  if (Options.GroupByDay) {
    if (t.status == dalvo::kStatusUncleared && t.date <= today_) {
      parent = &GroupRow(kAwaitingApprovalKey, VTUtils::gkIncomeAndExpenses, kAwaitingApprovalIcon,
                         Texts.AwaitingApproval);
    } else {
      parent = &DayRow(t.date);
      // Each transaction under a day overwrites this value, so the day keeps the running balance
      // of the last one added.
      dayBalances_[parent] = t.runningBalance;
    }
  } else if (t.IsTransfer()) {
    // Without a Transfers row, the sign decides: a transfer of -50 goes under Expenses. A missing
    // income or expenses row falls through to the root.
    parent = transfersRow_ ? transfersRow_ : (t.convertedAmount >= 0 ? incomeRow_ : expensesRow_);
  } else if (t.loanId != 0 && loansRow_) {
    parent = loansRow_;
  } else if (t.sourceAccountId != 0 && expensesRow_) {
    parent = expensesRow_;
  } else if (t.targetAccountId != 0 && incomeRow_) {
    parent = incomeRow_;
  }
  return parent ? parent : &tree_.Root();
}

// A lone transaction stays under its parent. A description group appears only when a second entry
// with the same upper-cased text is found there.
VTNode& TRegisterList::DescriptionParent(VTNode& parent, const TTransaction& t) {
  const QString text = Upper(t.description);
  VTNode* found = VTUtils::FindChildRowByText(&parent, text);
  if (!found) return parent;
  if (found->Row.RowKind == VTUtils::rkDescription) return *found;
  if (found->Row.RowKind != VTUtils::rkEntry) return parent;
  // The first transaction of this description under this parent: both go
  // into a new group, the earlier one built again inside it.
  VTNode& group = tree_.FindOrAddRow(parent, dalvo::TCoreDB::NewId(), VTUtils::rkDescription);
  ResetRow(group.Row);
  group.Row.GroupText = text;
  VTUtils::SetNameCell(group.Row, TransactionIcons, kDescriptionIcon, QString());
  VTUtils::SetTextCell(group.Row, Col::kName, Text(t.description));
  const auto earlier = builtFrom_.find(found);
  // The earlier row is dropped from the marks and no longer kept. It is rebuilt in the group with
  // source 0, so it is not taken for an unchanged row, but only when builtFrom_ knows its
  // transaction.
  found->Row.Keep = false;
  checks_.erase(found);
  if (earlier != builtFrom_.end()) {
    const TTransaction* first = earlier->second;
    builtFrom_.erase(earlier);
    AddEntryRow(group, *first, 0);
  }
  return group;
}

VTNode& TRegisterList::AddSplitRow(VTNode& parent, const TTransaction& part) {
  // A split is loaded once per parent id in a fill. A split the user cannot see becomes a blank
  // uncleared split on day 0.
  std::unique_ptr<dalvo::TSplit>& cached = splits_[part.parentId];
  if (!cached) {
    cached = std::make_unique<dalvo::TSplit>();
    cached->date = ADate(0);
    cached->status = dalvo::kStatusUncleared;
    if (const auto* stored = TRegisterCells::Visible<dalvo::TSplit>(db_, part.parentId)) {
      *cached = *stored;
      cached->LoadTexts(db_);
    }
  }
  const dalvo::TSplit& split = *cached;
  // The row's key is the split's id, so every part of one split shares this row.
  VTNode& node = tree_.FindOrAddRow(parent, part.parentId, VTUtils::rkSplit);
  VTRow& row = node.Row;
  ResetRow(row);
  if (Options.CheckBoxes) SetCheckBox(node, split.status != dalvo::kStatusUncleared);
  VTUtils::SetNameCell(row, TransactionIcons, kSplitIcon, Texts.Split);
  if (!split.description.empty()) VTUtils::SetTextCell(row, Col::kName, Text(split.description));
  VTUtils::SetTextCell(row, Col::kComment, Text(split.comment));
  if (VTUtils::HasCell(row, Col::kDate)) {
    VTUtils::SetTextCell(row, Col::kDate, FormatDate(split.date));
    VTUtils::SetIntCell(row, Col::kDate, split.date.DayNumber());
  }
  VTUtils::SetTextCell(row, Col::kCustom1, Text(split.customField1));
  VTUtils::SetIconCell(row, Col::kCustom2, TransactionIcons,
                       split.customField2 ? kCustom2SetIcon : kCustom2ClearIcon);
  VTUtils::SetTextCell(row, Col::kCustom3, Text(split.customField3));
  TRegisterCells::SetStatusCell(row, TransactionIcons, split.status);
  if (!split.attachedFiles.empty())
    VTUtils::SetIconCell(row, Col::kFiles, TransactionIcons, kFilesIcon);
  cells_->SetAccessCells(row, split.header.ownerId, split.header.hidden != 0,
                         split.header.readOnly != 0);
  // A split is shown as struck out exactly when it would stand under Awaiting approval. Only
  // otherwise is a balance shown, taken from the calling part, so the last part added wins.
  row.StruckOut = split.status == dalvo::kStatusUncleared && split.date <= today_;
  if (split.status != dalvo::kStatusUncleared || split.date > today_) {
    TRegisterCells::SetAmount(row, Col::kBalance, part.runningBalance, Amounts(viewCurrency_));
  }
  return node;
}

void TRegisterList::AddEntryRow(VTNode& parent, const TTransaction& t, uint64_t source) {
  // A nonzero source lets KeepRow return the unchanged row with its cells as they stand. Only the
  // balance is updated, and the share cells are set again later.
  VTNode* kept =
      source != 0 ? tree_.KeepRow(parent, t.header.id, VTUtils::rkEntry, source) : nullptr;
  VTNode* found = kept;
  if (!found && feeding_) {
    // Other threads may be building the row already.
    found = tree_.FindOrAddNewRow(parent, t.header.id, VTUtils::rkEntry);
    // A null result leaves the row to be built once the threads are done.
    if (!found) {
      foundAgain_.push_back({&parent, &t});
      return;
    }
  } else if (!found) {
    found = &tree_.FindOrAddRow(parent, t.header.id, VTUtils::rkEntry);
  }
  VTNode& node = *found;
  VTRow& row = node.Row;
  // Parts under a split row get no box; the split row carries the mark.
  if (Options.CheckBoxes && !(t.parentId != 0 && Options.GroupBySplit))
    SetCheckBox(node, t.status != dalvo::kStatusUncleared);
  if (kept) {
    // The group sums set the share cells again, after this.
    if (cells_->UpdateBalanceCell(row, t) || VTUtils::HasCell(row, Col::kShare))
      tree_.DataChanged(node);
    return;
  }
  // Only description groups compare it.
  if (Options.GroupByDescription) {
    row.GroupText = Upper(t.description);
    builtFrom_[&node] = &t;
  }
  // While other threads read the list, it must not move.
  if (cellsLater_ && !(feeding_ && entryRows_.size() == entryRows_.capacity())) {
    entryRows_.push_back({&row, &t, source});
  } else {
    BuildEntryRow({&row, &t, source}, *cells_);
  }
}
