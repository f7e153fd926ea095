#pragma once

// Helpers of the currency window tests: a database whose currencies are the
// test's own, the rates as they stand, and runs of the download dialog.

#include <QString>
#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

#include "ui/currencies/network_http_get.h"
#include "ui/support/window_test_support.h"

class TFormDownloadRates;

namespace currency_test {

// Requests straight to 127.0.0.1, with short waits.
TRateTransportSettings TestTransport();

// A new database without its built-in currencies and accounts, no default
// currency and nothing to undo; the proxy off for the rate download.
window_test::TTestDatabase EmptyOfCurrencies(window_test::TWindowTestEnvironment& world);

struct TNewCurrency {
  TNewCurrency(QString name, QString code, uint8_t enabled = 1, uint8_t update = 1,
               uint8_t builtIn = 0)
      : name(std::move(name)),
        code(std::move(code)),
        enabled(enabled),
        update(update),
        builtIn(builtIn) {}
  QString name;
  QString code;
  uint8_t enabled;
  uint8_t update;
  uint8_t builtIn;
};
// Adds a currency in a step that is then discarded; its id.
uint64_t AddCurrency(TSession& session, const TNewCurrency& currency);

// Every stored rate entry as (first currency, second currency, rate).
using TRateRows = std::vector<std::tuple<uint64_t, uint64_t, double>>;
TRateRows StoredRates(dalvo::TDataBase& db);

// Runs the download dialog. With startAtOnce the run starts by itself;
// otherwise press is called once the dialog is shown (it may press
// Download). A dialog that stays open after its run is closed, as the user
// would; inspect sees the dialog before it goes.
void RunDownloadDialog(TSession& session, bool startAtOnce,
                       std::function<void(TFormDownloadRates&)> press = nullptr,
                       std::function<void(TFormDownloadRates&)> inspect = nullptr);

// Runs step on the modal dialog of that object name once it is shown (a
// dialog opened from another one).
void WhenDialogShown(const QString& objectName, std::function<void(QWidget*)> step);

}  // namespace currency_test
