/*
 * Maps each editor icon enumerator to the name of a toolbar image and loads that image through
 * ToolbarImage.
 */
#include "ui/editor/editor_icons.h"

#include "ui/common/toolbar_images.h"

namespace {

// The price-rows pair is crossed: kPriceRowsHidden takes the "PriceRowsShow" image and
// kPriceRowsShown the "PriceRowsHide" one.
const char* NameOf(TEditorIcon icon) {
  switch (icon) {
    case TEditorIcon::kCalculator:
      return "Calculator";
    case TEditorIcon::kPriceRowsHidden:
      return "PriceRowsShow";
    case TEditorIcon::kPriceRowsShown:
      return "PriceRowsHide";
    case TEditorIcon::kUncleared:
      return "Uncleared";
    case TEditorIcon::kCleared:
      return "Cleared";
    case TEditorIcon::kReconciled:
      return "Reconciled";
    case TEditorIcon::kExpense:
      return "TransactionExpense";
    case TEditorIcon::kIncome:
      return "TransactionIncome";
    case TEditorIcon::kTransfer:
      return "TransactionTransfer";
    case TEditorIcon::kHistory:
      return "History";
    case TEditorIcon::kAdvanced:
      return "AdvancedSettings";
    case TEditorIcon::kCategorize:
      return "Category";
    case TEditorIcon::kExtraFields:
      return "ExtraFields";
    case TEditorIcon::kFiles:
      return "AttachedFiles";
    case TEditorIcon::kSchedule:
      return "Schedule";
    case TEditorIcon::kCurrency:
      return "CurrencyList";
    case TEditorIcon::kLoan:
      return "Loan";
    case TEditorIcon::kAdd:
      return "Add";
    case TEditorIcon::kRemove:
      return "Remove";
  }
  // Reached only for a value outside the enumerators; ToolbarImage then gets an empty name.
  return "";
}

}  // namespace

// The names are plain ASCII, so fromLatin1 converts them unchanged.
QIcon EditorIcon(TEditorIcon icon) { return ToolbarImage(QString::fromLatin1(NameOf(icon))); }
