#pragma once

#include <QIcon>

// The images of the currency windows: the buttons of the currencies window,
// the default-currency mark, the search box, the calculator button of the
// rate field and the windows' own icons, the named images of
// toolbar_images.h.
enum class TCurrencyIcon {
  kAdd,
  kEdit,
  kDelete,
  kClose,
  kDownload,
  kDefaultMark,
  kEnable,
  kDisable,
  kExchangeRates,
  kSearch,
  kClearSearch,
  kCalculator,
  kCurrency,  // the windows' icon: a coin
};

QIcon CurrencyIcon(TCurrencyIcon which);
