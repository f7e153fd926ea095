/*
 * Decides which register commands apply to a selection and totals the selected amounts. Two or
 * more selected rows allow only removal. A single focused non-root row allows copy, edit and
 * removal for entries, and apply-now for planned entries. The total skips group rows and rows
 * lying under an already counted row.
 */
#include "ui/register/register_selection.h"

#include <cmath>
#include <unordered_set>

#include "ui/common/row_tree.h"

TCommandStates CommandStatesFor(size_t selectedCount, const VTUtils::VTNode* focused) {
  TCommandStates states;
  if (selectedCount >= 2) {
    states.remove = true;
    return states;
  }
  if (!focused || focused->IsRoot()) return states;
  const bool entry = focused->Row.RowKind == VTUtils::rkEntry;
  states.copy = true;
  states.edit = entry;
  states.remove = entry;
  states.applyNow = entry && focused->Row.Planned;
  return states;
}

double SelectionTotal(const std::vector<VTUtils::VTNode*>& selected) {
  std::unordered_set<const VTUtils::VTNode*> counted;
  double total = 0;
  for (const VTUtils::VTNode* node : selected) {
    if (!node || node->IsRoot() || node->Row.RowKind == VTUtils::rkGroup) continue;
    bool inCounted = false;
    for (const VTUtils::VTNode* up = node->Parent(); up && !up->IsRoot() && !inCounted;
         up = up->Parent()) {
      inCounted = counted.count(up) != 0;
    }
    if (inCounted) continue;
    counted.insert(node);
    // Non-finite amounts are left out of the total.
    if (std::isfinite(node->Row.Amount)) total += node->Row.Amount;
  }
  return total;
}
