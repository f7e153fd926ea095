#pragma once

#include <QIcon>
#include <cstdint>

// The images of the import preview: a row's kind (expense, income,
// transfer), a name the import creates, the same with the number of the
// split it belongs to, and the buttons that mark or clear every row; the
// named images of toolbar_images.h.
enum class TExchangeIcon { kExpense, kIncome, kTransfer, kNewName, kSelectAll, kClearAll };

QIcon ExchangeIcon(TExchangeIcon which);
// The icon with the split's number written small in its lower left corner.
QIcon SplitPartIcon(const QIcon& kind, uint64_t group);
