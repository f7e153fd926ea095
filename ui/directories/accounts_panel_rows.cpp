/*
 * Builds the accounts panel's rows: a VTRowTree plus a map from each node to its TAccountNodeData,
 * refreshed in place only when the inputs recorded in TBuiltFrom changed. Reload marks the rows it
 * finds again, drops the rest with their data, orders siblings by stored position, then renumbers
 * every row while summing accounts into their group. The frame asks the other methods for a row's
 * data, whether to select or open it, its hint texts and its formatted amounts. SelectedAccounts
 * writes the chosen rows' ids to the settings and the focused id to the database, where the next
 * Reload and SelectAccount read them.
 */
#include "ui/directories/accounts_panel_rows.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/directories/tree_order.h"

using VTUtils::VTNode;

namespace {

constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kLoss = 0x990000;
constexpr uint32_t kGain = 0x004400;

// Values within 1e-9 of zero count as no change, so rounding left over from conversions does not
// colour a hint.
bool IsZero(double value) { return std::fabs(value) < 1e-9; }

uint32_t ChangeColour(double change) {
  if (IsZero(change)) return kGrey;
  return change < 0 ? kLoss : kGain;
}

// The colour follows the resulting sum, but turns grey when the change itself is zero: change 0
// with sum -50 is grey, change -10 with sum 40 is the gain colour.
uint32_t SumColour(double change, double sum) {
  if (IsZero(change)) return kGrey;
  return sum < 0 ? kLoss : kGain;
}

}  // namespace

// Each parent's children are stable-sorted by position and their rank written as an int into cell
// 0, which rows.Sort then orders by; rows without data rank as position 0.
void OrderAccountRows(VTUtils::VTRowTree& rows,
                      const std::unordered_map<const VTNode*, TAccountNodeData>& data) {
  auto position = [&](const VTNode* node) {
    auto found = data.find(node);
    return found == data.end() ? 0u : found->second.position;
  };
  std::vector<VTNode*> stack{&rows.Root()};
  std::vector<VTNode*> order;
  while (!stack.empty()) {
    VTNode* parent = stack.back();
    stack.pop_back();
    order.clear();
    for (int i = 0; i < parent->ChildCount(); ++i) {
      order.push_back(&parent->Child(i));
      stack.push_back(&parent->Child(i));
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](const VTNode* a, const VTNode* b) { return position(a) < position(b); });
    for (size_t i = 0; i < order.size(); ++i) {
      VTUtils::SetIntCell(order[i]->Row, 0, static_cast<int32_t>(i));
    }
  }
  rows.Sort();
}

TAccountsPanelRows::TAccountsPanelRows(dalvo::TDataBase& db)
    : db_(db),
      overallCaption_(GetLocalizedText(1076, QStringLiteral("Overall balance"))),
      hiddenCaption_(GetLocalizedText(23019, QStringLiteral("Hidden accounts"))) {
  std::vector<Settings::TColumn> columns(1);
  columns[0].Column = 0;
  columns[0].Visible = true;
  columns[0].Width = 200;
  rows_.SetupHeader(columns, 0);
}

// The data is reset to defaults, so no amount or flag of the previous build carries over to a row
// found again.
VTNode& TAccountsPanelRows::Row(VTNode& parent, uint64_t id, TAccountNodeData::TKind kind) {
  VTNode& node = rows_.FindOrAddRow(parent, id, VTUtils::rkEntry);
  TAccountNodeData& data = data_[&node];
  data = TAccountNodeData{};
  data.id = id;
  data.kind = kind;
  return node;
}

// Today is part of the inputs, so the first reload on a new day builds again.
TAccountsPanelRows::TBuiltFrom TAccountsPanelRows::BuiltFrom(bool showHidden,
                                                             dalvo::ADate balanceDay) const {
  return {showHidden,
          balanceDay,
          dalvo::ADate::Today(),
          db_.ChangeCount(),
          db_.CurrentUserId(),
          db_.defaultCurrencyId,
          GetSettings().SelectedAccountItems,
          overallCaption_,
          hiddenCaption_};
}

void TAccountsPanelRows::Reload(bool showHidden, dalvo::ADate balanceDay) {
  TBuiltFrom builtFrom = BuiltFrom(showHidden, balanceDay);
  if (builtFrom_ == builtFrom) return;
  builtFrom_ = std::move(builtFrom);
  hiddenPresent_ = false;
  db_.GetAccounts(accounts_, true, true, 0, 0, balanceDay);
  db_.GetAccountGroups(groups_);

  // What the rows showed: a reload that finds it all again (nothing stored
  // changed, another page of the same accounts) leaves them as painted.
  const std::unordered_map<const VTNode*, TAccountNodeData> shown = data_;
  VTNode& root = rows_.Root();
  rows_.BeginUpdate();
  rows_.ClearKeepMarks(root);
  // The overall row has id 0, which SelectAccount and FindRow use to reach it.
  VTNode& overallNode = Row(root, 0, TAccountNodeData::kOverall);
  TAccountNodeData& overall = data_[&overallNode];
  overall.currencyId = db_.defaultCurrencyId;
  overall.name = overallCaption_;
  overall.expanded = true;
  VTUtils::SetTextCell(overallNode.Row, 0, overall.name);

  std::unordered_map<uint64_t, VTNode*> groupRows;
  for (const dalvo::TAccGroup& group : groups_) {
    VTNode& node = Row(overallNode, group.header.id, TAccountNodeData::kGroup);
    TAccountNodeData& data = data_[&node];
    data.position = static_cast<uint32_t>(group.position);
    data.currencyId = group.currencyId;
    data.icon = static_cast<int32_t>(group.iconIndex);
    data.name = QString::fromStdU16String(group.name);
    data.comment = QString::fromStdU16String(group.comment);
    data.expanded = group.expanded != 0;
    VTUtils::SetTextCell(node.Row, 0, data.name);
    groupRows[group.header.id] = &node;
  }

  for (const dalvo::TAccount& account : accounts_) {
    // Every account is converted into the overall row's currency, the database's default, before
    // it is added there.
    const double rate = db_.GetExchangeRate(account.currencyId, overall.currencyId);
    const double planned = account.plannedIncome + account.plannedExpense;
    const double uncleared = account.balance - account.clearedBalance;
    // A hidden account adds only to hiddenBalance and gets no row while hidden accounts are not
    // shown.
    if (account.visible == 0 && !showHidden) {
      overall.comment = hiddenCaption_;
      overall.hiddenBalance += rate * account.clearedBalance;
      hiddenPresent_ = true;
      continue;
    }
    overall.balance += rate * account.clearedBalance;
    overall.plannedChange += rate * planned;
    overall.uncleared += rate * uncleared;
    // An account whose group id names no group row falls under the overall row, like one without a
    // group.
    auto group = account.groupId != 0 ? groupRows.find(account.groupId) : groupRows.end();
    VTNode& parent = group != groupRows.end() ? *group->second : overallNode;
    VTNode& node = Row(parent, account.header.id, TAccountNodeData::kAccount);
    TAccountNodeData& data = data_[&node];
    data.underGroup = group != groupRows.end();
    data.position = static_cast<uint32_t>(account.position);
    data.currencyId = account.currencyId;
    data.icon = static_cast<int32_t>(account.iconIndex);
    data.visible = account.visible != 0;
    data.name = QString::fromStdU16String(account.name);
    data.comment = QString::fromStdU16String(account.comment);
    data.balance = account.clearedBalance;
    data.plannedChange = planned;
    data.uncleared = uncleared;
    VTUtils::SetTextCell(node.Row, 0, data.name);
  }

  // Groups without a shown account get no row.
  for (const auto& [id, node] : groupRows) {
    bool shown = false;
    // Stops at the first kept child.
    for (int i = 0; i < node->ChildCount() && !shown; ++i) shown = node->Child(i).Row.Keep;
    if (!shown) node->Row.Keep = false;
  }
  // data_ is keyed by node pointers, so entries of unmarked rows are erased before
  // DeleteUnmarkedRows removes those nodes.
  Forget(root);
  rows_.DeleteUnmarkedRows(root);
  OrderAccountRows(rows_, data_);
  // Numbers from 1, children before their parent, replacing the stored positions with tree order.
  uint32_t counter = 1;
  NumberRows(root, counter);
  // When the rebuild gave exactly the data already shown, the painted rows are kept.
  if (data_ == shown) rows_.KeepRowsPainted();
  rows_.EndUpdate();
}

void TAccountsPanelRows::Forget(VTNode& node) {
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

// Example: the overall row holding group G with accounts A and B numbers A 1, B 2, G 3 and the
// overall row 4. A group's sums start at zero from Row and gain each account converted into the
// group's currency.
void TAccountsPanelRows::NumberRows(VTNode& row, uint32_t& counter) {
  TAccountNodeData* parent = row.IsRoot() ? nullptr : &data_[&row];
  for (int i = 0; i < row.ChildCount(); ++i) {
    VTNode& child = row.Child(i);
    NumberRows(child, counter);
    TAccountNodeData& data = data_[&child];
    data.position = counter++;
    if (parent && parent->kind == TAccountNodeData::kGroup) {
      const double rate = db_.GetExchangeRate(data.currencyId, parent->currencyId);
      parent->balance += rate * data.balance;
      parent->plannedChange += rate * data.plannedChange;
      parent->uncleared += rate * data.uncleared;
    }
  }
}

const TAccountNodeData* TAccountsPanelRows::Data(const VTNode& node) const {
  auto found = data_.find(&node);
  return found == data_.end() ? nullptr : &found->second;
}

// Children are pushed last first, so the first child is visited first; only kept rows match.
VTNode* TAccountsPanelRows::FindRow(uint64_t id) {
  std::vector<VTNode*> stack{&rows_.Root()};
  while (!stack.empty()) {
    VTNode* node = stack.back();
    stack.pop_back();
    if (!node->IsRoot() && node->Row.Keep) {
      const TAccountNodeData* data = Data(*node);
      if (data && data->id == id) return node;
    }
    for (int i = node->ChildCount() - 1; i >= 0; --i) stack.push_back(&node->Child(i));
  }
  return nullptr;
}

bool TAccountsPanelRows::ShouldSelect(const VTNode& node) const {
  const TAccountNodeData* data = Data(node);
  // Nothing is selected before the first Reload, when builtFrom_ is empty.
  return data && builtFrom_ && builtFrom_->selected.count(data->id) != 0;
}

bool TAccountsPanelRows::ShouldExpand(const VTNode& node) const {
  const TAccountNodeData* data = Data(node);
  return data && data->kind != TAccountNodeData::kAccount && data->expanded;
}

// Selecting the overall row stands for all accounts: the gathered accounts are cleared and the
// loop stops, and the empty set then fills with every visible account, or every account while
// hidden ones are shown. Example: a group in currency 2 and an account in currency 3 give two
// currencies, so totals stay in the default currency.
TAccountsPanelRows::TSelection TAccountsPanelRows::SelectedAccounts(
    const std::vector<VTNode*>& selected, const VTNode* focused) const {
  TSelection selection;
  selection.currencyId = db_.defaultCurrencyId;
  std::set<uint64_t> rowIds;
  std::set<uint64_t> currencies;
  for (const VTNode* node : selected) {
    const TAccountNodeData* data = Data(*node);
    if (!data) continue;
    rowIds.insert(data->id);
    if (data->kind == TAccountNodeData::kOverall) {
      selection.accounts.clear();
      break;
    }
    currencies.insert(data->currencyId);
    if (data->kind == TAccountNodeData::kGroup) {
      for (const dalvo::TAccount& account : accounts_) {
        if (account.groupId == data->id) selection.accounts.insert(account.header.id);
      }
    } else {
      selection.accounts.insert(data->id);
    }
  }
  // The stored ids are part of the next TBuiltFrom, so a changed selection makes the next Reload
  // build again.
  GetSettings().SelectedAccountItems = rowIds;
  if (selection.accounts.empty()) {
    for (const dalvo::TAccount& account : accounts_) {
      if (account.visible != 0 || ShowHidden()) selection.accounts.insert(account.header.id);
    }
  }
  if (currencies.size() == 1) selection.currencyId = *currencies.begin();
  if (focused) {
    if (const TAccountNodeData* data = Data(*focused)) db_.accountsPanelItemId = data->id;
  }
  return selection;
}

void TAccountsPanelRows::SetExpanded(const VTNode& node, bool expanded) {
  auto found = data_.find(&node);
  // Only group rows keep an open state; the overall row and accounts are ignored.
  if (found == data_.end() || found->second.kind != TAccountNodeData::kGroup) return;
  found->second.expanded = expanded;
  StoreTreeOrder(db_, found->second.id, found->second.position, expanded);
}

QString TAccountsPanelRows::FormatAmount(double amount, uint64_t currencyId,
                                         bool withSymbol) const {
  return QString::fromStdU16String(db_.FormatAmount(amount, currencyId, withSymbol));
}

uint32_t TAccountsPanelRows::AmountColour(double balance) {
  // Example: -0.0004 is still dark green, -0.001 maroon.
  return balance < -0.0005 ? 0x800000 : 0x003300;
}

// The converted balance uses the default currency; the other amounts stay in the row's currency,
// and only positive changes get a "+".
TAccountsPanelRows::THint TAccountsPanelRows::Hint(const TAccountNodeData& row) const {
  THint hint;
  const uint64_t main = db_.defaultCurrencyId;
  const double rate = db_.GetExchangeRate(row.currencyId, main);
  hint.converted = FormatAmount(row.balance * rate, main, true);
  auto signedText = [&](double value) {
    QString text = FormatAmount(value, row.currencyId, false);
    return value > 0 ? QStringLiteral("+") + text : text;
  };
  hint.change = signedText(row.plannedChange);
  hint.changeSum = FormatAmount(row.balance + row.plannedChange, row.currencyId, true);
  hint.uncleared = signedText(row.uncleared);
  hint.unclearedSum = FormatAmount(row.balance + row.uncleared, row.currencyId, true);
  hint.changeColour = ChangeColour(row.plannedChange);
  hint.changeSumColour = SumColour(row.plannedChange, row.balance + row.plannedChange);
  hint.unclearedColour = ChangeColour(row.uncleared);
  hint.unclearedSumColour = SumColour(row.uncleared, row.balance + row.uncleared);
  return hint;
}

std::vector<QString> TAccountsPanelRows::HintWidthTexts(const TAccountNodeData& row) const {
  const uint64_t main = db_.defaultCurrencyId;
  const double rate = db_.GetExchangeRate(row.currencyId, main);
  // The balance in its own currency, then converted, then the planned change and the uncleared
  // amount, all with symbols.
  return {FormatAmount(row.balance, row.currencyId, true),
          FormatAmount(row.balance * rate, main, true),
          FormatAmount(row.plannedChange, row.currencyId, true),
          FormatAmount(row.uncleared, row.currencyId, true)};
}
