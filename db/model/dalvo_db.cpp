#include "db/model/dalvo_db.h"

namespace dalvo {

TDalvoDB::TDalvoDB() : periodFirstDay(ADate::Today()), periodLastDay(periodFirstDay) {}

// The rate table goes first, then the core store releases every entry, text
// and undo step.
TDalvoDB::~TDalvoDB() { exchangeRates.Clear(); }

}  // namespace dalvo
