/*
 * Checks how the date range dialog turns its two calendars into a first and a last date. Finish
 * writes the calendars' dates back only for an OK whose end is not before its begin. The
 * till-today choice runs from the earliest stored transaction to today, or covers today alone when
 * no transaction exists.
 */
#include "ui/common/form_calendar.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/ui/bars/bars_fixture.h"

namespace {

using dalvo::ADate;

using FormCalendar = bars_test::BarsTest;

TEST_F(FormCalendar, OkTakesTheCalendarsUnlessTheEndIsBeforeTheBegin) {
  TFormCalendar form(nullptr, db);
  ADate first(kToday - 10), last(kToday);
  form.Start(first, last);
  auto* begin = form.findChild<QCalendarWidget*>("CalendarBegin");
  auto* end = form.findChild<QCalendarWidget*>("CalendarEnd");
  begin->setSelectedDate(ToQDate(ADate(kToday - 3)));
  end->setSelectedDate(ToQDate(ADate(kToday - 5)));
  // An end five days back lies before a begin three days back, so Finish refuses and leaves first
  // and last at their inputs.
  EXPECT_FALSE(form.Finish(TFormCalendar::kResultOk, first, last));
  EXPECT_EQ(first, ADate(kToday - 10));
  EXPECT_EQ(last, ADate(kToday));

  end->setSelectedDate(ToQDate(ADate(kToday - 3)));
  EXPECT_TRUE(form.Finish(TFormCalendar::kResultOk, first, last));
  EXPECT_EQ(first, ADate(kToday - 3));
  EXPECT_EQ(last, ADate(kToday - 3));
  // A rejected dialog returns false whatever the calendars hold.
  EXPECT_FALSE(form.Finish(QDialog::Rejected, first, last));
}

TEST_F(FormCalendar, SpanButtonRunsFromTheEarliestTransactionToToday) {
  ADate first(kToday - 10), last(kToday - 1);
  QTimer::singleShot(0, [] {
    auto* form = QApplication::activeModalWidget();
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->findChild<QPushButton*>("BtTillToday"), Qt::LeftButton);
  });
  TFormCalendar empty(nullptr, db);
  EXPECT_TRUE(empty.Execute(first, last));  // no transaction: today to today
  EXPECT_EQ(first, ADate(kToday));
  EXPECT_EQ(last, ADate(kToday));

  const uint64_t account = build.Account(u"Cash");
  // A transaction forty days back makes that day the start of the range.
  build.Transaction(account, 0, 5, 5, kToday - 40);
  TFormCalendar form(nullptr, db);
  form.Start(first, last);
  EXPECT_TRUE(form.Finish(TFormCalendar::kResultTillToday, first, last));
  EXPECT_EQ(first, ADate(kToday - 40));
  EXPECT_EQ(last, ADate(kToday));
}

}  // namespace
