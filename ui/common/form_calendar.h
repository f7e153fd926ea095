#pragma once

#include <QDialog>

#include "db/entries/adate.h"

class QCalendarWidget;
class QPushButton;

namespace dalvo {
class TDalvoDB;
}

// The custom interval dialog: a calendar for the first and one for the last
// day, OK, and a button for the whole span from the earliest transaction to
// today. The period bar and the export dialogs choose date ranges with it.
class TFormCalendar : public QDialog {
  Q_OBJECT

 public:
  // The database gives the earliest transaction day and the first day of
  // the week.
  TFormCalendar(QWidget* owner, dalvo::TDalvoDB& database);

  // Runs the dialog on a period. OK takes the two calendars' days, unless the
  // last is before the first (then nothing changes and the answer is false);
  // the span button takes the earliest transaction day to today. Any other
  // way of closing answers false.
  bool Execute(dalvo::ADate& first, dalvo::ADate& last);

  // Fills the dialog without running it.
  void Start(dalvo::ADate first, dalvo::ADate last);
  // What the dialog's closing makes of the period (as Execute answers).
  bool Finish(int result, dalvo::ADate& first, dalvo::ADate& last) const;

  // The dialog's results: OK, and the span up to today.
  static constexpr int kResultOk = QDialog::Accepted;
  static constexpr int kResultTillToday = 8;

 private:
  dalvo::TDalvoDB& database_;
  QCalendarWidget* begin_;
  QCalendarWidget* end_;
  QPushButton* tillToday_;
  dalvo::ADate earliest_;
};

// Conversions between the engine's days and QDate.
QDate ToQDate(dalvo::ADate day);
dalvo::ADate FromQDate(const QDate& date);
