/*
 * Converts between engine days and QDate by counting days from 1 January 1970, and builds the
 * custom interval dialog with two calendars, a span button, OK and Cancel. Each button ends the
 * dialog with its own result code, and Finish turns that code into a period. Start, exec and
 * Finish must run in that order, because Start stores the earliest transaction day that Finish
 * returns for the span button.
 */
#include "ui/common/form_calendar.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "db/model/dalvo_db.h"
#include "services/date_text.h"
#include "services/process_services.h"
#include "ui/common/interface_font.h"

namespace {

// Day number 0; day number 1 is 2 January 1970, and negative numbers fall before the epoch.
const QDate kEpoch(1970, 1, 1);

}  // namespace

QDate ToQDate(dalvo::ADate day) { return kEpoch.addDays(day.DayNumber()); }

dalvo::ADate FromQDate(const QDate& date) {
  return dalvo::ADate(static_cast<int32_t>(kEpoch.daysTo(date)));
}

TFormCalendar::TFormCalendar(QWidget* owner, dalvo::TDalvoDB& database)
    : QDialog(owner), database_(database) {
  setObjectName(QStringLiteral("FormCalendar"));
  ApplyInterfaceFont(this);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setWindowTitle(GetLocalizedText(13001, QStringLiteral("Custom Interval")));

  // Maps the stored value onto Qt's Monday = 1 .. Sunday = 7; the double modulo keeps negative
  // values in range: 0 gives Monday, 6 gives Sunday, -1 gives (-1 + 7) % 7 + 1 = 7, Sunday, and 7
  // gives Monday.
  const auto firstDay = static_cast<Qt::DayOfWeek>(
      ((static_cast<int>(database_.DbHeader().firstDayOfWeek) % 7) + 7) % 7 + 1);
  auto makeCalendar = [this, firstDay](const char* name, QLabel* label) {
    auto* calendar = new QCalendarWidget(this);
    calendar->setObjectName(QString::fromLatin1(name));
    calendar->setFirstDayOfWeek(firstDay);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar->setGridVisible(false);
    calendar->setAccessibleName(label->text());
    label->setBuddy(calendar);
    // Qt's own parts of the calendar, named for a screen reader.
    if (auto* view = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_calendarview")))
      view->setAccessibleName(label->text());
    if (auto* back = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_prevmonth")))
      back->setAccessibleName(GetLocalizedText(21905, QStringLiteral("Previous period")));
    if (auto* next = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_nextmonth")))
      next->setAccessibleName(GetLocalizedText(21906, QStringLiteral("Next period")));
    if (auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        month && month->menu())
      month->menu()->setAccessibleName(GetLocalizedText(21013, QStringLiteral("Month")));
    return calendar;
  };
  auto* beginLabel = new QLabel(GetLocalizedText(13002, QStringLiteral("Begin")), this);
  beginLabel->setObjectName(QStringLiteral("LbBegin"));
  auto* endLabel = new QLabel(GetLocalizedText(13003, QStringLiteral("End")), this);
  endLabel->setObjectName(QStringLiteral("LbEnd"));
  begin_ = makeCalendar("CalendarBegin", beginLabel);
  end_ = makeCalendar("CalendarEnd", endLabel);

  tillToday_ = new QPushButton(this);
  tillToday_->setObjectName(QStringLiteral("BtTillToday"));
  tillToday_->setAutoDefault(false);
  auto* ok = new QPushButton(GetLocalizedText(1, QStringLiteral("OK")), this);
  ok->setObjectName(QStringLiteral("BtOk"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(GetLocalizedText(2, QStringLiteral("Cancel")), this);
  cancel->setObjectName(QStringLiteral("BtCancel"));
  cancel->setAutoDefault(false);
  // OK ends with QDialog::Accepted and the span button with 8, so exec returns a code Finish can
  // tell apart; Cancel returns Rejected.
  connect(ok, &QPushButton::clicked, this, [this] { done(kResultOk); });
  connect(tillToday_, &QPushButton::clicked, this, [this] { done(kResultTillToday); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QGridLayout(this);
  layout->addWidget(beginLabel, 0, 0);
  layout->addWidget(endLabel, 0, 2);
  layout->addWidget(begin_, 1, 0, 1, 2);
  layout->addWidget(end_, 1, 2, 1, 2);
  layout->addWidget(tillToday_, 2, 0, Qt::AlignLeft);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 2, 2, 1, 2);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Tab goes through both calendars first, then OK and Cancel, and reaches the span button last.
  setTabOrder(begin_, end_);
  setTabOrder(end_, ok);
  setTabOrder(ok, cancel);
  setTabOrder(cancel, tillToday_);
}

void TFormCalendar::Start(dalvo::ADate first, dalvo::ADate last) {
  // The earliest day is read again on each Start, so new transactions count on the next opening.
  earliest_ = database_.GetFirstTransactionDay();
  begin_->setSelectedDate(ToQDate(first));
  end_->setSelectedDate(ToQDate(last));
  Settings::CSettingsStorage& settings = GetSettings();
  const dalvo::ADate today = dalvo::ADate::Today();
  const QString span = settings.FormatDate(earliest_.ToDateTime()) + QStringLiteral(" - ") +
                       settings.FormatDate(today.ToDateTime());
  tillToday_->setText(span);
  tillToday_->setAccessibleName(span);
}

// Equal first and last days are accepted as a one-day period; only a last day before the first is
// refused, leaving first and last as they were.
bool TFormCalendar::Finish(int result, dalvo::ADate& first, dalvo::ADate& last) const {
  if (result == kResultOk) {
    const dalvo::ADate begin = FromQDate(begin_->selectedDate());
    const dalvo::ADate end = FromQDate(end_->selectedDate());
    if (end < begin) return false;
    first = begin;
    last = end;
    return true;
  }
  if (result == kResultTillToday) {
    first = earliest_;
    // Today is read when the dialog closes, not when Start filled in the caption.
    last = dalvo::ADate::Today();
    return true;
  }
  return false;
}

bool TFormCalendar::Execute(dalvo::ADate& first, dalvo::ADate& last) {
  Start(first, last);
  return Finish(exec(), first, last);
}
