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

QString Upper(const std::u16string& text) { return QLocale().toUpper(Text(text)); }

// The icon of a status; none for a status outside 0..2.
void SetStatusCell(VTRow& row, const VTUtils::TImageList* icons, uint8_t status) {
  if (status <= dalvo::kStatusReconciled)
    VTUtils::SetIconCell(row, RegisterColumn::kStatus, icons, kUnclearedIcon + status);
}

template <class T>
const T* Visible(const dalvo::TDataBase& db, uint64_t id) {
  const dalvo::TBaseEntry* entry = db.GetEntry(id, T::kTableIndex);
  if (!entry || entry->header.typeCode != T::kTypeCode) return nullptr;
  return dynamic_cast<const T*>(entry);
}

// The text id of an entry's name.
uint64_t NameId(const dalvo::TTreeItemEntry& item) { return item.nameTextId; }
uint64_t NameId(const dalvo::TUser& user) { return user.nameTextId; }
uint64_t NameId(const dalvo::TLoan& loan) { return loan.nameId; }
uint32_t IconOf(const dalvo::TTreeItemEntry& item) { return item.iconIndex; }
uint32_t IconOf(const dalvo::TUser& user) { return user.iconIndex; }
uint32_t IconOf(const dalvo::TLoan&) { return 0; }

}  // namespace

template <class T>
const TRegisterList::TItemLook& TRegisterList::Look(std::unordered_map<uint64_t, TItemLook>& cache,
                                                    uint64_t id) {
  auto [found, added] = cache.try_emplace(id);
  if (added && id != 0) {
    if (const T* entry = Visible<T>(db_, id)) {
      found->second.found = true;
      found->second.name = Text(db_.TextOf(NameId(*entry)));
      found->second.icon = IconOf(*entry);
    }
  }
  return found->second;
}

VTNode& TRegisterList::DirectoryRow(VTNode& parent, uint64_t id, int32_t groupKind) {
  // A row found for this parent and item earlier in the fill is the same
  // row: its chain need not be looked up and built again.
  const TDirectoryKey key{&parent, id, groupKind};
  if (const auto found = directoryRows_.find(key); found != directoryRows_.end())
    return *found->second;
  VTNode& row = VTUtils::AddCategoryRow(tree_, parent, db_, id, CategoryIcons, groupKind);
  directoryRows_.emplace(key, &row);
  return row;
}

bool TRegisterList::InView(uint64_t accountId) const {
  return accountId != 0 && accounts_.count(accountId) != 0;
}

double TRegisterList::RateToView(uint64_t accountId) const {
  return db_.GetExchangeRate(db_.GetAccountCurrency(accountId), viewCurrency_);
}

void TRegisterList::AddTransactionRow(const TTransaction& t) {
  VTNode* parent = ParentRow(t);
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
    for (const auto& directory : directories) {
      if (!directory.on) continue;
      parent = &DirectoryRow(*parent, directory.id, directory.groupKind);
    }
  }
  if (Options.GroupByDescription && !t.description.empty()) parent = &DescriptionParent(*parent, t);
  AddEntryRow(*parent, t);
}

VTNode* TRegisterList::ParentRow(const TTransaction& t) {
  VTNode* parent = nullptr;
  if (Options.GroupByDay) {
    if (t.status == dalvo::kStatusUncleared && t.date <= today_) {
      parent = &GroupRow(kAwaitingApprovalKey, VTUtils::gkIncomeAndExpenses, kAwaitingApprovalIcon,
                         Texts.AwaitingApproval);
    } else {
      parent = &DayRow(t.date);
      // The list runs by day, so a day row ends with its last balance.
      SetAmountText(parent->Row, Col::kBalance, t.runningBalance,
                    Amounts(viewCurrency_).Format(t.runningBalance, true));
    }
  } else if (t.IsTransfer()) {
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
  found->Row.Keep = false;
  checks_.erase(found);
  if (earlier != builtFrom_.end()) {
    const TTransaction* first = earlier->second;
    builtFrom_.erase(earlier);
    AddEntryRow(group, *first);
  }
  return group;
}

VTNode& TRegisterList::AddSplitRow(VTNode& parent, const TTransaction& part) {
  std::unique_ptr<dalvo::TSplit>& cached = splits_[part.parentId];
  if (!cached) {
    cached = std::make_unique<dalvo::TSplit>();
    cached->date = ADate(0);
    cached->status = dalvo::kStatusUncleared;
    if (const auto* stored = Visible<dalvo::TSplit>(db_, part.parentId)) {
      *cached = *stored;
      cached->LoadTexts(db_);
    }
  }
  const dalvo::TSplit& split = *cached;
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
  SetStatusCell(row, TransactionIcons, split.status);
  if (!split.attachedFiles.empty())
    VTUtils::SetIconCell(row, Col::kFiles, TransactionIcons, kFilesIcon);
  SetAccessCells(row, split.header.ownerId, split.header.hidden != 0, split.header.readOnly != 0);
  row.StruckOut = split.status == dalvo::kStatusUncleared && split.date <= today_;
  if (split.status != dalvo::kStatusUncleared || split.date > today_) {
    SetAmountText(row, Col::kBalance, part.runningBalance,
                  Amounts(viewCurrency_).Format(part.runningBalance, false));
  }
  return node;
}

VTNode& TRegisterList::AddEntryRow(VTNode& parent, const TTransaction& t) {
  VTNode& node = tree_.FindOrAddRow(parent, t.header.id, VTUtils::rkEntry);
  VTRow& row = node.Row;
  if (Options.CheckBoxes && !(t.parentId != 0 && Options.GroupBySplit))
    SetCheckBox(node, t.status != dalvo::kStatusUncleared);
  // Only description groups compare it.
  if (Options.GroupByDescription) row.GroupText = Upper(t.description);
  row.Planned = t.plannedCopy != 0;
  row.ScheduleId = row.Planned ? t.scheduleId : 0;
  row.Period = t.date.DayNumber();
  if (Options.ScheduledMode) {
    row.StruckOut = false;
    row.Gray = t.occurrenceMark != 0;
  } else {
    row.StruckOut = t.status == dalvo::kStatusUncleared && t.date <= today_;
    row.Gray = row.Planned || row.StruckOut || t.date > today_;
  }
  SetEntryCells(row, t);
  SetLookupCells(row, t);
  SetMoneyCells(row, t);
  if (!searchText_.isEmpty()) row.Keep = VTUtils::RowContainsText(row, searchText_);
  if (Options.GroupByDescription) builtFrom_[&node] = &t;
  return node;
}

void TRegisterList::SetEntryCells(VTRow& row, const TTransaction& t) {
  const uint32_t typeIcon =
      t.IsTransfer() ? kTransferIcon : (t.sourceAccountId != 0 ? kExpenseIcon : kIncomeIcon);
  VTUtils::SetNameCell(row, TransactionIcons, typeIcon, QString());
  VTUtils::SetTextCell(row, Col::kName, Text(t.description));
  VTUtils::SetTextCell(row, Col::kComment, Text(t.comment));
  VTUtils::SetTextCell(row, Col::kCustom1, Text(t.customField1));
  VTUtils::SetTextCell(row, Col::kCustom3, Text(t.customField3));
  if (VTUtils::HasCell(row, Col::kDate)) {
    QString& day = dayTexts_[t.date.DayNumber()];
    if (day.isEmpty()) day = FormatDate(t.date);
    if (Options.ScheduledMode) {
      const bool hasNextDay = t.date.DayNumber() > 0;
      VTUtils::SetTextCell(row, Col::kDate, hasNextDay ? day : QString());
      VTUtils::SetIconCell(row, Col::kDate, TransactionIcons,
                           hasNextDay ? kScheduleActiveIcon : kScheduleEndedIcon);
    } else {
      VTUtils::SetTextCell(row, Col::kDate, day);
      if (t.plannedCopy) VTUtils::SetIconCell(row, Col::kDate, TransactionIcons, kPlannedIcon);
    }
    VTUtils::SetIntCell(row, Col::kDate, t.date.DayNumber());
  }
  VTUtils::SetIconCell(row, Col::kCustom2, TransactionIcons,
                       t.customField2 ? kCustom2SetIcon : kCustom2ClearIcon);
  SetStatusCell(row, TransactionIcons, t.status);
  if (!t.attachedFiles.empty())
    VTUtils::SetIconCell(row, Col::kFiles, TransactionIcons, kFilesIcon);
}

void TRegisterList::SetLookupCells(VTRow& row, const TTransaction& t) {
  const struct {
    int32_t column;
    uint64_t id;
  } directories[] = {{Col::kCategory, t.categoryId},
                     {Col::kFamilyMember, t.familyMemberId},
                     {Col::kPayee, t.payeeId},
                     {Col::kProject, t.projectId}};
  for (const auto& directory : directories) {
    if (!VTUtils::HasCell(row, directory.column)) continue;
    const TItemLook& item = Look<dalvo::TCategory>(categories_, directory.id);
    if (item.found) {
      VTUtils::SetTextCell(row, directory.column, item.name);
      VTUtils::SetIconCell(row, directory.column, CategoryIcons, item.icon);
    }
  }
  if (VTUtils::HasCell(row, Col::kTags)) {
    std::vector<uint32_t> icons;
    for (uint64_t tagId : t.tagIds) {
      const TItemLook& tag = Look<dalvo::TCategory>(categories_, tagId);
      if (!tag.found) continue;
      icons.push_back(tag.icon);
      if (t.tagIds.size() == 1) VTUtils::SetTextCell(row, Col::kTags, tag.name);
    }
    VTUtils::SetIconsCell(row, Col::kTags, CategoryIcons, icons);
  }
  const bool accountColumns = VTUtils::HasCell(row, Col::kAccount) ||
                              VTUtils::HasCell(row, Col::kWithdrawAccount) ||
                              VTUtils::HasCell(row, Col::kTargetAccount);
  if (accountColumns) {
    const TItemLook& source = Look<dalvo::TAccount>(accountLooks_, t.sourceAccountId);
    const TItemLook& target = Look<dalvo::TAccount>(accountLooks_, t.targetAccountId);
    if (source.found) {
      VTUtils::SetTextCell(row, Col::kWithdrawAccount, source.name);
      VTUtils::SetIconCell(row, Col::kWithdrawAccount, CategoryIcons, source.icon);
    }
    if (target.found) {
      VTUtils::SetTextCell(row, Col::kTargetAccount, target.name);
      VTUtils::SetIconCell(row, Col::kTargetAccount, CategoryIcons, target.icon);
    }
    if (VTUtils::HasCell(row, Col::kAccount)) {
      QString text = source.name;
      if (target.found) text += (text.isEmpty() ? QString() : QStringLiteral(" > ")) + target.name;
      VTUtils::SetTextCell(row, Col::kAccount, text);
    }
  }
  if (VTUtils::HasCell(row, Col::kLoan)) {
    const TItemLook& loan = Look<dalvo::TLoan>(loans_, t.loanId);
    if (loan.found) VTUtils::SetTextCell(row, Col::kLoan, loan.name);
  }
  SetAccessCells(row, t.header.ownerId, t.header.hidden != 0, t.header.readOnly != 0);
}

void TRegisterList::SetAccessCells(VTRow& row, uint64_t ownerId, bool hidden, bool readOnly) {
  if (VTUtils::HasCell(row, Col::kOwner)) {
    const TItemLook& user = Look<dalvo::TUser>(users_, ownerId);
    if (user.found) {
      VTUtils::SetTextCell(row, Col::kOwner, user.name);
      VTUtils::SetIconCell(row, Col::kOwner, CategoryIcons, user.icon);
    } else {
      VTUtils::SetTextCell(row, Col::kOwner, Texts.Administrator);
    }
  }
  if (VTUtils::HasCell(row, Col::kAccess)) {
    std::vector<uint32_t> icons;
    if (hidden) icons.push_back(kHiddenIcon);
    if (readOnly) icons.push_back(kReadOnlyIcon);
    VTUtils::SetIconsCell(row, Col::kAccess, TransactionIcons, icons);
  }
}

void TRegisterList::SetMoneyCells(VTRow& row, const TTransaction& t) {
  const VTUtils::TAmountFormatter& view = Amounts(viewCurrency_);
  const double converted = t.convertedAmount;
  if (!t.IsTransfer() && t.loanId == 0) {
    const double price = t.GetPrice();
    SetAmountText(row, Col::kPrice, price, view.Format(price, false));
    SetAmountText(row, Col::kQuantity, t.quantity, view.FormatQuantity(t.quantity));
  }
  row.Amount = converted;
  row.Base = std::fabs(converted);
  row.Quantity = t.GetQuantity();
  row.Debit = row.Credit = row.Tax = row.NetAmount = row.Rest = 0;
  row.KeptChildren = 0;

  SetAmountText(row, Col::kAmount, converted, view.Format(converted, false));
  if (t.IsTransfer() && VTUtils::HasCell(row, Col::kAmount)) {
    QString legs;
    if (InView(t.targetAccountId)) {
      legs = u'-' + Amounts(db_.GetAccountCurrency(t.sourceAccountId)).Format(t.amountPaid, true);
    }
    if (InView(t.sourceAccountId)) {
      if (!legs.isEmpty()) legs += QStringLiteral(" / ");
      legs +=
          u'+' + Amounts(db_.GetAccountCurrency(t.targetAccountId)).Format(t.amountReceived, true);
    }
    VTUtils::SetCellSubTexts(row, Col::kAmount, legs, QString());
  }
  if (t.status != dalvo::kStatusUncleared || t.date > today_) {
    SetAmountText(row, Col::kBalance, t.runningBalance, view.Format(t.runningBalance, false));
  }
  // A side's own text: in the transaction's currency when it was entered in
  // one, else in the account's.
  const auto sideText = [&](double accountAmount, uint64_t accountId) {
    if (t.currencyId != 0) return Amounts(t.currencyId).Format(t.currencyAmount, true);
    return Amounts(db_.GetAccountCurrency(accountId)).Format(accountAmount, true);
  };
  if (VTUtils::HasCell(row, Col::kDebit) && InView(t.sourceAccountId)) {
    row.Debit = t.amountPaid * RateToView(t.sourceAccountId);
    SetAmountText(row, Col::kDebit, row.Debit, sideText(t.amountPaid, t.sourceAccountId));
  }
  if (VTUtils::HasCell(row, Col::kCredit) && InView(t.targetAccountId)) {
    row.Credit = t.amountReceived * RateToView(t.targetAccountId);
    SetAmountText(row, Col::kCredit, row.Credit, sideText(t.amountReceived, t.targetAccountId));
  }
  if (VTUtils::HasCell(row, Col::kTax) || VTUtils::HasCell(row, Col::kNetAmount)) {
    const uint64_t taxAccount = t.targetAccountId != 0 ? t.targetAccountId : t.sourceAccountId;
    row.Tax = t.IsTransfer() && !InView(t.targetAccountId)
                  ? 0.0
                  : t.taxOrDiscount * RateToView(taxAccount);
    row.NetAmount = t.targetAccountId != 0 ? converted - row.Tax : converted + row.Tax;
    SetAmountText(row, Col::kTax, row.Tax, view.Format(row.Tax, false));
    SetAmountText(row, Col::kNetAmount, row.NetAmount, view.Format(row.NetAmount, false));
  }
  if (VTUtils::HasCell(row, Col::kProgress))
    VTUtils::SetProgressCell(row, Col::kProgress, t.progressShare, Options.ProgressCellFlag);
  SetAmountText(row, Col::kRemainder, t.progressDifference,
                view.Format(t.progressDifference, false));
}
