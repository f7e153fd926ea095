/*
 * Turns a list of budgets into rows of a tree that is refreshed in place. Build clears the
 * per-build state, then, inside one tree refresh, runs AddBudgetRows for each budget and
 * afterwards has the group rows summed in the view currency. Each budget is filed under a group
 * row for its interval kind and, below that, a chain of directory rows for the enabled groupings.
 * Its own row shows the chosen period's figures in the budget's currency. idMap_ records which
 * budgets sit directly under each node, and BudgetsUnder walks a subtree to collect them.
 */
#include "ui/budgets/budget_rows.h"

#include <QStringList>

#include "db/entries/account.h"
#include "db/entries/user.h"
#include "db/file/database.h"
#include "services/lenient_parsing.h"
#include "ui/budgets/budget_row_figures.h"
#include "ui/budgets/budget_texts.h"
#include "ui/common/amount_formatter.h"
#include "ui/common/category_rows.h"
#include "ui/common/group_totals.h"
#include "ui/common/row_compare.h"

namespace {

using VTUtils::VTNode;
using VTUtils::VTRow;

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

// A directory item the user may see, or null.
const dalvo::TCategory* DirectoryItem(const dalvo::TDataBase& db, uint64_t id) {
  // Looks the id up in the general table and returns it only when its type code is a category;
  // unknown ids and entries of other types give null.
  const dalvo::TBaseEntry* entry = db.GetEntry(id, dalvo::kTableGeneral);
  if (entry == nullptr || entry->header.typeCode != dalvo::kTypeCategory) return nullptr;
  return static_cast<const dalvo::TCategory*>(entry);
}

// The name of a directory item or user (the stored entry keeps text ids).
template <class T>
QString LoadedName(dalvo::TDataBase& db, const T& entry) {
  // Works on a copy so that LoadTexts, which fills in the name, leaves the entry held by the
  // database unchanged.
  T copy(entry);
  copy.LoadTexts(db);
  return Text(copy.name);
}

QString PeriodText(dalvo::ADate first, dalvo::ADate last, const BudgetRowsOptions& options) {
  return FormatPeriodText(first.ToDateTime(), last.ToDateTime(), options.monthNames,
                          options.formats);
}

}  // namespace

void BudgetRows::Build(const dalvo::TBudgets& budgets, const BudgetRowsOptions& options) {
  // Keys are node addresses, so the map is emptied first and then holds only the nodes filed
  // during this build.
  idMap_.clear();
  commonPeriod_.clear();
  periodsDiffer_ = false;
  const VTUtils::TAmountFormatter viewAmounts(db_, options.viewCurrency, options.formats);
  // The first step adds every row in list order; the second runs after it, so the group totals see
  // every budget.
  tree_.Refresh(
      [&] {
        for (const dalvo::TBudget& budget : budgets) AddBudgetRows(budget, options);
      },
      [&] { VTUtils::SumBudgetGroups(tree_.Root(), &viewAmounts); });
}

void BudgetRows::AddBudgetRows(const dalvo::TBudget& budget, const BudgetRowsOptions& options) {
  // One group row per interval kind, keyed by the interval value: all monthly budgets, for
  // example, share one group row.
  VTNode& group =
      tree_.FindOrAddRow(tree_.Root(), static_cast<uint64_t>(budget.interval), VTUtils::rkGroup);
  VTUtils::SetNameCell(group.Row, nullptr, 0, BudgetIntervalName(budget.interval));
  group.Row.GroupKind = VTUtils::gkBudgetInterval;
  group.Row.ProgressFlag = options.budgetsChosen;

  VTNode* parent = &group;
  // Switches and ids are paired by position, so directory rows nest as categories, family, payee,
  // projects; with byCategories and byPayee set, a budget goes under its group row, then its
  // category row, then its payee row.
  const bool switches[] = {options.byCategories, options.byFamily, options.byPayee,
                           options.byProjects};
  const uint64_t ids[] = {budget.categoryId, budget.familyMemberId, budget.payeeId,
                          budget.projectId};
  for (int i = 0; i < 4; ++i) {
    if (!switches[i]) continue;
    parent = &VTUtils::AddCategoryRow(tree_, *parent, db_, ids[i], options.icons, 5);
  }
  // Filed before the figures check below, so a budget that gets no row of its own still counts in
  // BudgetsUnder and in the group charts.
  idMap_[parent].push_back(budget.header.id);

  const double rate = db_.GetExchangeRate(budget.currencyId, options.viewCurrency);
  const BudgetRowFigures figures = BudgetRowFigures::Of(budget, options.periodOffset, rate);
  const QString period = PeriodText(figures.first, figures.last, options);
  // The first budget with figures sets the common period. Any later one with a different text sets
  // periodsDiffer_, which stays set for the rest of the build. Budgets without figures take no
  // part in this.
  if (figures.hasFigures) {
    if (commonPeriod_.isEmpty()) commonPeriod_ = period;
    periodsDiffer_ = periodsDiffer_ || period != commonPeriod_;
  }
  // Without figures, the budget stays filed but gets no row, unless showAll asks for gray rows.
  if (!figures.hasFigures && !options.showAll) return;

  VTRow& row = tree_.FindOrAddRow(*parent, budget.header.id, VTUtils::rkEntry).Row;
  VTUtils::SetTextCell(row, BudgetColumn::kName, Text(budget.name));
  VTUtils::SetTextCell(row, BudgetColumn::kComment, Text(budget.comment));
  row.Gray = !figures.hasFigures;
  VTUtils::SetTextCell(row, BudgetColumn::kInterval, period);
  row.Base = figures.groupTarget;
  row.Amount = figures.groupActual;
  row.Rest = figures.groupRemainder;
  if (figures.hasFigures) {
    // Amount texts use the budget's own currency, while the group totals use the view currency
    // given to Build.
    const VTUtils::TAmountFormatter amounts(db_, budget.currencyId, options.formats);
    const std::pair<int32_t, double> cells[] = {{BudgetColumn::kTarget, figures.target},
                                                {BudgetColumn::kActual, figures.actual},
                                                {BudgetColumn::kRemainder, figures.remainder}};
    // Each amount column gets both a numeric value and its formatted text.
    for (const auto& [tag, value] : cells) {
      VTUtils::SetAmountCell(row, tag, value);
      VTUtils::SetTextCell(row, tag, amounts.Format(value, true));
    }
    VTUtils::SetProgressCell(row, BudgetColumn::kProgress, figures.progress, figures.spending);
  } else {
    // A row kept from the last build may still hold amount texts, so they are emptied when there
    // are no figures.
    for (int32_t tag : {BudgetColumn::kTarget, BudgetColumn::kActual, BudgetColumn::kRemainder}) {
      VTUtils::SetTextCell(row, tag, QString());
    }
  }

  SetDirectoryCell(row, BudgetColumn::kCategory, budget.categoryId, options);
  SetDirectoryCell(row, BudgetColumn::kFamilyMember, budget.familyMemberId, options);
  SetDirectoryCell(row, BudgetColumn::kPayee, budget.payeeId, options);
  SetDirectoryCell(row, BudgetColumn::kProject, budget.projectId, options);

  // One tag shows its name as text. Several tags show only their icons, so their names are
  // gathered for the spoken text below. A tag id that is not a category adds neither an icon nor a
  // name.
  std::vector<uint32_t> tagIcons;
  if (budget.tagIds.size() == 1) {
    if (const dalvo::TCategory* tag = DirectoryItem(db_, budget.tagIds.front())) {
      VTUtils::SetTextCell(row, BudgetColumn::kTags, LoadedName(db_, *tag));
    }
  }
  QStringList tagNames;
  for (uint64_t id : budget.tagIds) {
    if (const dalvo::TCategory* tag = DirectoryItem(db_, id)) {
      tagIcons.push_back(tag->iconIndex);
      if (budget.tagIds.size() > 1) tagNames << LoadedName(db_, *tag);
    }
  }
  VTUtils::SetIconsCell(row, BudgetColumn::kTags, options.icons, tagIcons);
  // Several tags show their pictures alone: a screen reader hears their names.
  if (tagNames.size() > 1) {
    VTUtils::SetCellSpokenText(row, BudgetColumn::kTags, tagNames.join(u", "));
  }

  // Hidden adds icon 1 and read-only adds icon 0 of options.accessIcons; a budget that is both
  // shows two icons.
  std::vector<uint32_t> access;
  if (budget.header.hidden != 0) access.push_back(1);
  if (budget.header.readOnly != 0) access.push_back(0);
  VTUtils::SetIconsCell(row, BudgetColumn::kAccess, options.accessIcons, access);

  // An owner that is not a user entry, including an id that is not found, shows the administrator
  // text without an icon.
  const dalvo::TBaseEntry* owner = db_.GetEntry(budget.header.ownerId, dalvo::kTableGeneral);
  if (owner != nullptr && owner->header.typeCode == dalvo::kTypeUser) {
    const auto& user = static_cast<const dalvo::TUser&>(*owner);
    VTUtils::SetIconCell(row, BudgetColumn::kOwner, options.icons, user.iconIndex);
    VTUtils::SetTextCell(row, BudgetColumn::kOwner, LoadedName(db_, user));
  } else {
    VTUtils::SetTextCell(row, BudgetColumn::kOwner, options.administratorText);
  }

  // Runs last, after every cell is set, because the match reads the row's cells. With empty search
  // text, Keep is left untouched.
  if (!options.searchText.isEmpty()) {
    row.Keep = VTUtils::RowContainsText(row, options.searchText);
  }
}

void BudgetRows::SetDirectoryCell(VTRow& row, int32_t tag, uint64_t id,
                                  const BudgetRowsOptions& options) const {
  // Ids that are not category entries, such as an unset id, leave the cell empty.
  const dalvo::TCategory* item = DirectoryItem(db_, id);
  if (item == nullptr) return;
  VTUtils::SetTextCell(row, tag, LoadedName(db_, *item));
  VTUtils::SetIconCell(row, tag, options.icons, item->iconIndex);
}

// Walks the subtree with an explicit stack. The set keeps each id once, and a null node gives an
// empty set.
std::set<uint64_t> BudgetRows::BudgetsUnder(const VTNode* node) const {
  std::set<uint64_t> ids;
  if (node == nullptr) return ids;
  std::vector<const VTNode*> stack{node};
  while (!stack.empty()) {
    const VTNode* current = stack.back();
    stack.pop_back();
    auto found = idMap_.find(current);
    if (found != idMap_.end()) ids.insert(found->second.begin(), found->second.end());
    for (int i = 0; i < current->ChildCount(); ++i) stack.push_back(&current->Child(i));
  }
  return ids;
}
