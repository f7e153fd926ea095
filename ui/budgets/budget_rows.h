#pragma once

// The rows of the budget tree, without widgets: one group row per interval
// kind, the directory rows of the chosen grouping, and a row per budget with
// the figures of the shown period; group rows total their budgets in the
// view currency. The tree is refreshed in place (rows that survive keep
// their nodes), so the view keeps expansion, selection and focus.
//
// It also keeps, for every row that directly holds budgets (an interval or
// directory row), the budgets filed under it, also those that got no row for
// lack of figures: the chart of a group row adds them up. The map is keyed
// by the node, so a category row under "Month" never takes the weekly
// budgets of the same category under "Week".

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "db/model/entry_lists.h"
#include "services/format_settings.h"
#include "ui/common/row_tree.h"

namespace dalvo {
class TDataBase;
}

namespace VTUtils {
class TImageList;
}

struct BudgetRowsOptions {
  int32_t periodOffset = 0;
  bool budgetsChosen = true;  // the progress flag of the group rows
  bool showAll = false;       // list budgets without figures, gray
  bool byCategories = false;
  bool byFamily = false;
  bool byPayee = false;
  bool byProjects = false;
  QString searchText;  // upper case; empty keeps every row
  uint64_t viewCurrency = 0;
  QStringList monthNames;  // twelve, January first
  QString administratorText;
  Settings::TFormatSettings formats;
  const VTUtils::TImageList* icons = nullptr;        // the shared icon list
  const VTUtils::TImageList* accessIcons = nullptr;  // read-only, hidden
};

class BudgetRows {
 public:
  BudgetRows(VTUtils::VTRowTree& tree, dalvo::TDataBase& db) : tree_(tree), db_(db) {}

  // Refreshes the tree from the budgets (in their order), then the group
  // totals, deletion of rows no longer made, sort and stripes.
  void Build(const dalvo::TBudgets& budgets, const BudgetRowsOptions& options);

  // The period every budget with figures shows in the last build, empty when
  // they show different ones or none has figures.
  QString CommonPeriodText() const { return periodsDiffer_ ? QString() : commonPeriod_; }

  // The budgets filed under the node and every row below it, each once.
  std::set<uint64_t> BudgetsUnder(const VTUtils::VTNode* node) const;

 private:
  void AddBudgetRows(const dalvo::TBudget& budget, const BudgetRowsOptions& options);
  void SetDirectoryCell(VTUtils::VTRow& row, int32_t tag, uint64_t id,
                        const BudgetRowsOptions& options) const;

  VTUtils::VTRowTree& tree_;
  dalvo::TDataBase& db_;
  std::map<const VTUtils::VTNode*, std::vector<uint64_t>> idMap_;
  QString commonPeriod_;
  bool periodsDiffer_ = false;
};
