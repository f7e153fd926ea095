/*
 * Builds the text a screen reader gets for one calendar day cell. SpokenDate spells out the cell's
 * date. SpokenContents lists, joined with "; ", what the cell paints in the model's present look:
 * the kind words, the grouped entries, the transactions or the events, followed by the cash flow
 * and the running balance. Amounts are formatted by the database in the model's currency.
 */
#include "ui/calendar/calendar_spoken.h"

#include <QStringList>

#include "db/file/database.h"
#include "services/calendar_names.h"
#include "services/process_services.h"
#include "ui/calendar/calendar_model.h"
#include "ui/calendar/calendar_texts.h"

namespace Calendar {

namespace {

// Turns the database's UTF-16 amount text into a QString; the false flag is passed as it stands.
QString Amount(const dalvo::TDataBase& database, double amount, uint64_t currency) {
  return QString::fromStdU16String(database.FormatAmount(amount, currency, false));
}

}  // namespace

QString SpokenDate(const TCalendarCell& cell) {
  return LongDayName(cell.day.DayOfWeek()) + QStringLiteral(", ") +
         QString::number(cell.day.Day()) + QLatin1Char(' ') + MonthNameInDates(cell.day.Month()) +
         QLatin1Char(' ') + QString::number(cell.day.Year());
}

QString SpokenContents(const TCalendarModel& model, const dalvo::TDataBase& database,
                       const TCalendarCell& cell) {
  // A day outside the period speaks nothing at all, not even the cash flow or the balance.
  if (!cell.inRange) return QString();
  QStringList parts;
  if (model.compact) {
    bool task = false;
    bool event = false;
    // Each event sets either the task flag or the event flag. Each kind word therefore appears at
    // most once, always in the order transactions, tasks, events.
    for (const auto& e : cell.events) (e.isTask ? task : event) = true;
    if (cell.hasTransactions) parts << GetLocalizedText(1011, QStringLiteral("Transactions"));
    if (task) parts << GetLocalizedText(34013, QStringLiteral("Tasks"));
    if (event) parts << GetLocalizedText(58, QStringLiteral("Events"));
  } else if (model.Grouped()) {
    for (const TCategoryEntry& entry : cell.entries) {
      // A grouped entry speaks its name and then its amount when transactions are shown, else its
      // count, for example "Food 3".
      const QString value = model.showTransactions
                                ? Amount(database, entry.amount, model.Currency())
                                : QString::number(uint32_t(entry.count));
      parts << entry.name + QLatin1Char(' ') + value;
    }
  } else if (model.showTransactions) {
    for (const dalvo::TTransaction& t : cell.transactions) {
      parts << QString::fromStdU16String(t.description) + QLatin1Char(' ') +
                   Amount(database, t.convertedAmount, model.Currency());
    }
  } else {
    for (const dalvo::TEvent& e : cell.events) parts << QString::fromStdU16String(e.description);
  }
  // The cash flow needs a day with transactions, but the running balance is spoken whenever the
  // model shows it.
  if (model.showCashFlow && cell.hasTransactions) {
    parts << GetLocalizedText(23020, QStringLiteral("Cash flow")) + QStringLiteral(": ") +
                 cell.cashFlowText;
  }
  if (model.showBalance) {
    parts << GetLocalizedText(23012, QStringLiteral("Running balance")) + QStringLiteral(": ") +
                 cell.balanceText;
  }
  return parts.join(QStringLiteral("; "));
}

}  // namespace Calendar
