#pragma once

#include <QIcon>

// The images of the currency windows, drawn here: the buttons of the
// currencies window, the default-currency mark, the search box, the
// calculator button of the rate field and the windows' own icons. Each is
// drawn at 16, 24 and 32 pixels; Qt greys the disabled look itself.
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
