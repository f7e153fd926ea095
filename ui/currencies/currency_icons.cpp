/*
 * Maps each image of the currency windows to the name of a toolbar image and loads it through
 * ToolbarImage.
 */
#include "ui/currencies/currency_icons.h"

#include "ui/common/toolbar_images.h"

namespace {

// Each enumerator has its own case; a value outside the enum falls through to the empty name.
const char* NameOf(TCurrencyIcon which) {
  switch (which) {
    case TCurrencyIcon::kAdd:
      return "Add";
    case TCurrencyIcon::kEdit:
      return "Edit";
    case TCurrencyIcon::kDelete:
      return "Delete";
    case TCurrencyIcon::kClose:
      return "Close";
    case TCurrencyIcon::kDownload:
      return "Download";
    case TCurrencyIcon::kDefaultMark:
      return "DefaultCurrency";
    case TCurrencyIcon::kEnable:
      return "EnableCurrency";
    case TCurrencyIcon::kDisable:
      return "DisableCurrency";
    case TCurrencyIcon::kExchangeRates:
      return "ExchangeRates";
    case TCurrencyIcon::kSearch:
      return "Search";
    case TCurrencyIcon::kClearSearch:
      return "Clear";
    case TCurrencyIcon::kCalculator:
      return "Calculator";
    case TCurrencyIcon::kCurrency:
      return "CurrencyList";
  }
  return "";
}

}  // namespace

QIcon CurrencyIcon(TCurrencyIcon which) { return ToolbarImage(QString::fromLatin1(NameOf(which))); }
