#pragma once

#include <QIcon>

// The transaction editor's pictures: the calculator button, the price-rows
// toggle, the three statuses, the tool bar's kinds, History and Advanced
// settings, and the right panel's headers, the named images of
// toolbar_images.h.
enum class TEditorIcon {
  kCalculator,
  kPriceRowsHidden,
  kPriceRowsShown,
  kUncleared,
  kCleared,
  kReconciled,
  kExpense,
  kIncome,
  kTransfer,
  kHistory,
  kAdvanced,
  kCategorize,
  kExtraFields,
  kFiles,
  kSchedule,
  kCurrency,
  kLoan,
  kAdd,
  kRemove,
};

QIcon EditorIcon(TEditorIcon icon);
