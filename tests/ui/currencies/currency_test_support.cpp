/*
 * Builds the fixtures the currency window tests share: a database stripped of currencies and
 * accounts, currencies added without leaving anything to undo, a snapshot of the stored rates, and
 * drivers for modal dialogs. EmptyOfCurrencies also installs the test transport, so it runs before
 * any download dialog in a test. RunDownloadDialog and WhenDialogShown queue their work on the
 * event loop, so it only runs once a dialog's own modal loop is spinning.
 */
#include "currency_test_support.h"

#include <QApplication>
#include <QTimer>
#include <memory>

#include "db/file/database.h"
#include "ui/currencies/form_download_rates.h"

using namespace window_test;

namespace currency_test {

TRateTransportSettings TestTransport() {
  TRateTransportSettings settings;
  settings.proxy = QNetworkProxy(QNetworkProxy::NoProxy);
  // Long enough for a loaded machine running the tests side by side (a
  // download under the address checker there took 6 s); a server that stays
  // silent still ends a test within seconds.
  settings.idleTimeoutMs = 2000;
  settings.totalTimeoutMs = 15000;
  // No pause between converter requests, so a run of several pairs finishes quickly.
  settings.converterPauseMs = 0;
  return settings;
}

TTestDatabase EmptyOfCurrencies(TWindowTestEnvironment& world) {
  SetRateTransportSettings(TestTransport());
  TTestDatabase data = TTestDatabase::Empty(world.FilePath("currencies.ovd"));
  dalvo::TDataBase& db = data.Database();
  // The deletions go into an undo step that is then discarded, so the emptied database starts with
  // nothing to undo.
  db.NewUndoStep(dalvo::kUndoDelete);
  // Ids are gathered first so the table is not changed while it is being iterated.
  std::vector<uint64_t> ids;
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableGeneral)) {
    if (entry->header.typeCode == dalvo::kTypeCurrency ||
        entry->header.typeCode == dalvo::kTypeAccount)
      ids.push_back(id);
  }
  for (uint64_t id : ids) db.DeleteEntry(dalvo::kTableGeneral, id, false);
  db.DiscardUndoStep();
  // Zero leaves the database with no default currency.
  db.defaultCurrencyId = 0;
  return data;
}

uint64_t AddCurrency(TSession& session, const TNewCurrency& currency) {
  dalvo::TDataBase& db = session.Database();
  auto entry = std::make_unique<dalvo::TCurrency>();
  entry->name = currency.name.toStdU16String();
  entry->symbol = currency.code.toStdU16String();
  entry->SetCode(currency.code.toStdU16String());
  entry->enabled = currency.enabled;
  entry->updateRate = currency.update;
  entry->codeLocked = currency.builtIn;
  // The add is wrapped in a discarded step so that setup never counts as an undo step; tests later
  // expect CanUndo to be 0.
  db.NewUndoStep(dalvo::kUndoAdd);
  const uint64_t id = db.AddEntry(std::move(entry), dalvo::TDataBase::NewId());
  db.DiscardUndoStep();
  return id;
}

TRateRows StoredRates(dalvo::TDataBase& db) {
  TRateRows rows;
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableExRates)) {
    const auto& rate = static_cast<const dalvo::TExRate&>(*entry);
    rows.emplace_back(rate.firstCurrencyId, rate.secondCurrencyId, rate.rate);
  }
  return rows;
}

void RunDownloadDialog(TSession& session, bool startAtOnce,
                       std::function<void(TFormDownloadRates&)> press,
                       std::function<void(TFormDownloadRates&)> inspect) {
  TFormDownloadRates dialog(session, nullptr);
  // A dialog left open after its run is closed by the user.
  QObject::connect(
      &dialog, &TFormDownloadRates::DownloadEnded, &dialog,
      [&dialog] {
        if (dialog.isVisible()) dialog.reject();
      },
      Qt::QueuedConnection);
  if (press) {
    // A zero timer fires only once Execute's event loop runs, so press acts on a dialog that is
    // already shown.
    QTimer::singleShot(0, &dialog, [&dialog, press] { press(dialog); });
  } else if (!startAtOnce) {
    // Without press and without an automatic start, nothing else would end the dialog, so it is
    // rejected as soon as its loop runs.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
  }
  dialog.Execute(startAtOnce);
  if (inspect) inspect(dialog);
}

void WhenDialogShown(const QString& objectName, std::function<void(QWidget*)> step) {
  auto* timer = new QTimer(qApp);
  // Shared so the copied lambda can count its 5 ms ticks; 2000 ticks make the ten seconds.
  auto waited = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, waited, objectName, step = std::move(step)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->objectName() != objectName || !modal->isVisible()) {
      // Gives up after ten seconds.
      if (++*waited > 2000) timer->deleteLater();
      return;
    }
    // Stopped before step runs, so a step that opens its own modal loop cannot have this tick call
    // it again.
    timer->stop();
    timer->deleteLater();
    step(modal);
  });
  timer->start(5);
}

}  // namespace currency_test
