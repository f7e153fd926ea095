/*
 * Drives the transaction dialog, TFormTransaction, as a user would, through WhenDialogOpen and the
 * typing helpers. The temporary database holds a test euro and dollar (1 euro to 1.25 dollars), a
 * Cash account in euros, a Dollars account and a Food category. Each test queues its steps, then
 * calls ExecuteAdd, ExecuteEdit or ExecuteAddPrefilled, which run the modal dialog and return the
 * stored id or 0. The test then checks the stored entry, the dialog settings written back and the
 * undo history. One history store is shared by every dialog of a test.
 */
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "services/process_services.h"
#include "tests/ui/editor/dialog_test_support.h"
#include "tests/ui/editor/editor_test_support.h"
#include "ui/common/frame_access_restrictions.h"
#include "ui/common/frame_schedule.h"
#include "ui/common/schedule_kinds.h"
#include "ui/editor/collapsible_panel.h"
#include "ui/editor/frame_category_selector.h"
#include "ui/editor/frame_currency_selector.h"
#include "ui/editor/history_lists.h"
#include "ui/editor/transaction_basic_settings_frame.h"
#include "ui/support/window_test_support.h"

using namespace window_test;
using namespace editor_test;
using C = dalvo::TCategory;

namespace {

class TransactionDialog : public testing::Test {
 protected:
  TransactionDialog() : data_(TTestDatabase::Empty(world_.FilePath(QStringLiteral("t.ovd")))) {
    dalvo::TDataBase& db = Db();
    euro_ = AddCurrency(db, QStringLiteral("TEU"), QStringLiteral("Test Euro"));
    dollar_ = AddCurrency(db, QStringLiteral("TUS"), QStringLiteral("Test Dollar"));
    cash_ = AddAccount(db, QStringLiteral("Cash"), euro_);
    dollars_ = AddAccount(db, QStringLiteral("Dollars"), dollar_);
    // This is the only rate in the database; the transfers and foreign amounts below use it.
    db.SetExchangeRate(euro_, dollar_, 1.25);
    food_ = AddCategory(db, C::kRootExpense, QStringLiteral("Food"));
    // New transactions take this status, which the expense test checks as cleared.
    GetSettings().LastTransactionStatus = dalvo::kStatusCleared;
    // An undo step opened and dropped at once; after it the tests expect CanUndo() to be 0 until a
    // dialog stores something.
    db.NewUndoStep(dalvo::kUndoAdd);
    db.DiscardUndoStep();
  }

  dalvo::TDataBase& Db() { return data_.Database(); }
  TSession& Session() { return data_.Session(); }
  // An id counts as stored when FindEntry finds it in the given table.
  bool Stored(uint64_t id, uint8_t table) { return Db().FindEntry(id, table) != nullptr; }
  // The stored transaction is a transfer from the cash account.
  void ExpectTransfer(uint64_t id, uint64_t target, double paid, double received) {
    const dalvo::TTransaction t = StoredTransaction(Db(), id);
    EXPECT_EQ(t.sourceAccountId, cash_);
    EXPECT_EQ(t.targetAccountId, target);
    EXPECT_EQ(t.amountPaid, paid);
    EXPECT_EQ(t.amountReceived, received);
  }

  TWindowTestEnvironment world_;
  TTestDatabase data_;
  // Passed to every dialog; its loaded history feeds the typing suggestions and the history menu.
  THistoryStore store_;
  uint64_t euro_ = 0, dollar_ = 0, cash_ = 0, dollars_ = 0, food_ = 0;
};

TEST_F(TransactionDialog, OnePanelIsOpenAtATimeAndAHiddenRightPanelKeepsItsWidth) {
  Settings::CSettingsStorage& settings = GetSettings();
  const QString section = QStringLiteral("Transaction");
  // Stored sizes: a dialog 900 wide, with a right panel 400 wide that is hidden.
  settings.WriteInteger(section, QStringLiteral("Width"), 900);
  settings.WriteInteger(section, QStringLiteral("RightPanelWidth"), 400);
  settings.WriteInteger(section, QStringLiteral("RightPanelVisible"), 0);
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen(
      [](TFormTransaction* d) {
        // With RightPanelVisible at 0, the advanced panel starts hidden.
        EXPECT_FALSE(FindChild<QWidget>(d, QStringLiteral("AdvancedSettingsPanel"))->isVisible());
        EXPECT_TRUE(d->Panel(0)->IsExpanded());
        // Expanding one panel collapses every other one, panel 0 included.
        d->Panel(6)->Header()->click();  // the loan panel
        // Every other panel is now collapsed.
        for (int tag : {0, 1, 2, 3, 5}) EXPECT_FALSE(d->Panel(tag)->IsExpanded()) << tag;
        EXPECT_TRUE(d->Panel(6)->IsExpanded());
        // Clicking panel 0 again collapses the loan panel.
        d->Panel(0)->Header()->click();
        EXPECT_FALSE(d->Panel(6)->IsExpanded());
        // The files panel counts its attachments in its caption.
        EXPECT_EQ(d->Panel(2)->Caption(), QStringLiteral("Files (0)"));
        Press(d, "BtCancel");
      },
      false);
  // Cancel stores nothing: 0 comes back and nothing can be undone.
  EXPECT_EQ(form.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), cash_), 0u);
  EXPECT_EQ(Db().CanUndo(), 0u);
  // The hidden panel's width and visibility and the dialog's width are written back unchanged.
  EXPECT_EQ(settings.ReadInteger(section, QStringLiteral("RightPanelWidth"), 0), 400);
  EXPECT_EQ(settings.ReadInteger(section, QStringLiteral("RightPanelVisible"), 1), 0);
  EXPECT_EQ(settings.ReadInteger(section, QStringLiteral("Width"), 0), 900);
}

TEST_F(TransactionDialog, AnExpenseOfPriceTimesQuantityWithADiscount) {
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen([](TFormTransaction* d) {
    Type(d, "EdDescription", QStringLiteral("Apples"));
    // Shows the price rows, where price and quantity make the amount.
    Trigger(d, "BtPriceRows");
    Type(d, "EdPrice", QStringLiteral("2.50"));
    Type(d, "EdQuantity", QStringLiteral("4"));
    Type(d, "EdTax", QStringLiteral("-1"));  // 10 % off the 10.00
  });
  const uint64_t id = form.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), cash_);
  ASSERT_NE(id, 0u);
  const dalvo::TTransaction t = StoredTransaction(Db(), id);
  EXPECT_EQ(t.description, u"Apples");
  EXPECT_EQ(t.sourceAccountId, cash_);
  EXPECT_EQ(t.targetAccountId, 0u);
  // 2.50 × 4 = 10.00, less 10 %, gives 9.00 paid; quantity and tax are stored as typed.
  EXPECT_EQ(t.amountPaid, 9.0);
  EXPECT_EQ(t.quantity, 4.0);
  EXPECT_EQ(t.taxOrDiscount, -1.0);
  EXPECT_EQ(t.date.DayNumber(), kToday);
  EXPECT_EQ(t.status, dalvo::kStatusCleared);
  // That the price rows were used is remembered for the next dialog.
  EXPECT_EQ(
      GetSettings().ReadInteger(QStringLiteral("Transaction"), QStringLiteral("PriceVisible"), 0),
      1);
  // The add is one undo step.
  Session().Undo();
  EXPECT_FALSE(Stored(id, dalvo::kTableTransactions));
}

TEST_F(TransactionDialog, ATransferBetweenCurrenciesFollowsTheRate) {
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen([](TFormTransaction* d) {
    // TransferTo switches to a transfer and chooses the target account.
    TransferTo(d, QStringLiteral("Dollars"));
    // Between two currencies, EdQuantity holds the exchange rate, filled from the euro-to-dollar
    // rate.
    EXPECT_EQ(FindChild<QLineEdit>(d, QStringLiteral("EdQuantity"))->text(), "1.25");
    EXPECT_FALSE(d->Panel(5)->isVisibleTo(d));  // no transaction currency
    // EdPrice holds the amount paid, so 100 × 1.25 = 125 is received.
    Type(d, "EdPrice", QStringLiteral("100"));
  });
  const uint64_t id = form.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), cash_);
  ExpectTransfer(id, dollars_, 100, 125);
  // A transfer stores no transaction currency.
  EXPECT_EQ(StoredTransaction(Db(), id).currencyId, 0u);
  Session().Undo();
  EXPECT_FALSE(Stored(id, dalvo::kTableTransactions));
}

TEST_F(TransactionDialog, ATransferInOneCurrencyShowsOneAmountAndStoresIt) {
  const uint64_t bank = AddAccount(Db(), QStringLiteral("Bank"), euro_);
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen([](TFormTransaction* d) {
    TransferTo(d, QStringLiteral("Bank"));
    // In one currency there is no rate, so price and quantity are hidden and the single amount is
    // both paid and received.
    for (const char* hidden : {"EdPrice", "EdQuantity"})
      EXPECT_FALSE(FindChild<QWidget>(d, QString::fromLatin1(hidden))->isVisible()) << hidden;
    QLineEdit* amount = FindChild<QLineEdit>(d->BasicFrame(), QStringLiteral("EdAmount"));
    EXPECT_TRUE(amount->isVisible() && amount->isEnabled());
    Type(d->BasicFrame(), "EdAmount", QStringLiteral("250"));
    EXPECT_EQ(amount->text(), QStringLiteral("250"));
  });
  // 250 leaves Cash and 250 arrives in Bank.
  ExpectTransfer(form.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), cash_), bank, 250, 250);
}

// Each number field that cannot be read, or is empty, is named; the dialog
// stays open, and Escape then closes it with nothing stored.
TEST_F(TransactionDialog, AnUnreadableOrEmptyNumberIsNamedAndEscapeStoresNothing) {
  AddAccount(Db(), QStringLiteral("Bank"), euro_);
  struct TCase {
    const char* target;  // a transfer to this account; none: an expense
    bool priceRows;
    const char* field;
    const char* text;
    const char* named;
  };
  // Each case names the field whose text is wrong and the label the message must quote. A lone
  // space counts as empty. In a transfer to Dollars, EdQuantity is the rate and EdPrice the
  // amount.
  const TCase cases[] = {
      {nullptr, false, "EdAmount", "", "Amount"},
      {nullptr, true, "EdPrice", "1.2.3", "Price"},
      {nullptr, true, "EdQuantity", "", "Quantity"},
      {nullptr, true, "EdTax", "ten", "Tax/Discount"},
      {"Dollars", false, "EdQuantity", "1,25x", "Exchange rate"},
      {"Dollars", false, "EdPrice", "", "Amount"},
      {"Bank", false, "EdAmount", " ", "Amount"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.field + std::string(" ") + c.text);
    // Written before the form is built, so the price rows show from the start when a case needs
    // them.
    GetSettings().WriteInteger(QStringLiteral("Transaction"), QStringLiteral("PriceVisible"),
                               c.priceRows ? 1 : 0);
    TFormTransaction form(Session(), nullptr, &store_);
    WhenDialogOpen(
        [&c](TFormTransaction* d) {
          if (c.target != nullptr) TransferTo(d, QString::fromLatin1(c.target));
          Type(d->BasicFrame(), c.field, QString::fromLatin1(c.text));
          // OK with a bad field shows one message and leaves the dialog open.
          Press(d, "BtOk");
          EXPECT_TRUE(d->isVisible());
          const auto shown = TMessageBox::TakeShown();
          ASSERT_EQ(shown.size(), 1u);
          EXPECT_TRUE(shown[0].text.contains(QLatin1Char('"') + QString::fromLatin1(c.named) +
                                             QLatin1Char('"')))
              << shown[0].text.toStdString();
          // Escape closes the dialog like Cancel, which is why WhenDialogOpen is told not to press
          // OK.
          QTest::keyClick(d, Qt::Key_Escape);
        },
        false);
    // Nothing is stored: 0 comes back and there is nothing to undo.
    EXPECT_EQ(form.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), cash_), 0u);
    EXPECT_EQ(Db().CanUndo(), 0u);
  }
}

TEST_F(TransactionDialog, TheDateIsTypedInTheSettingsFormatAndSteppedByTheArrows) {
  Settings::TFormatSettings& formats = GetSettings().FormatSettings;
  // The dialog's date edit follows this month-first format and separator.
  formats.ShortDateFormat = QStringLiteral("mm/dd/yyyy");
  formats.DateSeparator = u'/';
  // The day the dialog opens with.
  const dalvo::ADate first = ScheduleKinds::FromQDate(QDate(2026, 12, 1));
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen([](TFormTransaction* d) {
    auto* date = FindChild<QDateEdit>(d, QStringLiteral("EdDate"));
    EXPECT_EQ(date->text(), QStringLiteral("12/01/2026"));
    // Entered by Tab: month, day and year as the settings order them.
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(date, QStringLiteral("11/05/2027"));
    EXPECT_EQ(date->date(), QDate(2027, 11, 5));
    // A click on the day and two digits make a new day.
    QLineEdit* line = date->findChild<QLineEdit*>();
    const QFontMetrics metrics(line->font());
    // A point inside the first digit of the day: past "11/", the first three characters, plus half
    // a digit's width.
    const QPoint day(2 + metrics.horizontalAdvance(line->text().left(3)) +
                         metrics.horizontalAdvance(QLatin1Char('0')) / 2,
                     line->height() / 2);
    QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, day);
    Settle();
    // The arrow steps the section under the cursor, the day, from 5 to 6.
    QTest::keyClick(date, Qt::Key_Up);
    EXPECT_EQ(date->date(), QDate(2027, 11, 6));
    // Two typed digits replace that day with 10.
    QTest::keyClicks(date, QStringLiteral("10"));
    EXPECT_EQ(date->date(), QDate(2027, 11, 10));
  });
  const uint64_t id = form.ExecuteAdd(false, true, 0, 0, first, cash_);
  // The last date in the edit is the one stored.
  EXPECT_EQ(StoredTransaction(Db(), id).date, ScheduleKinds::FromQDate(QDate(2027, 11, 10)));
}

TEST_F(TransactionDialog, AdvancedSettingsWidenTheDialogUntilBothPanelsShowWhole) {
  Settings::CSettingsStorage& settings = GetSettings();
  const QString section = QStringLiteral("Transaction");
  // The screen room the dialog must stay within.
  const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
  // A name that needs more than the dialog's least width beside the panel.
  AddAccount(Db(), QStringLiteral("Checking account of the whole household, joint"), euro_);
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen(
      [room](TFormTransaction* d) {
        // With no width stored, the dialog opens 600 wide.
        EXPECT_EQ(d->width(), 600);
        Trigger(d, "BtExSettings");
        auto* advanced = FindChild<QScrollArea>(d, QStringLiteral("AdvancedSettingsPanel"));
        ASSERT_TRUE(advanced->isVisible());
        // Showing the advanced panel widens the dialog, but not past the screen and not so far
        // that the panel scrolls sideways.
        EXPECT_GT(d->width(), 600);
        EXPECT_LE(d->frameGeometry().width(), room.width());
        EXPECT_FALSE(advanced->horizontalScrollBar()->isVisible());
        // Every field of both panels and every panel's header at its full width.
        for (int tag : {0, 1, 2, 3, 5, 6}) {
          // Each panel in turn is expanded, which collapses the others, and every field must still
          // fit.
          d->Panel(tag)->Header()->click();
          Settle();
          EXPECT_FALSE(advanced->horizontalScrollBar()->isVisible()) << tag;
          QList<QWidget*> fields = d->BasicFrame()->findChildren<QWidget*>();
          fields << advanced->widget()->findChildren<QWidget*>();
          for (QWidget* field : fields) {
            // What shows a text or a choice; an edit's own buttons and a
            // button of a fixed width ("...") are laid out as designed.
            const bool shows = qobject_cast<QLabel*>(field) || qobject_cast<QComboBox*>(field) ||
                               qobject_cast<QAbstractSpinBox*>(field) ||
                               qobject_cast<QAbstractButton*>(field);
            // Skipped: widgets that show nothing, hidden ones, buttons inside a line edit, and
            // widgets of fixed width.
            if (!shows || !field->isVisible() || qobject_cast<QLineEdit*>(field->parentWidget()) ||
                field->minimumWidth() == field->maximumWidth())
              continue;
            // A list or a date shows its whole text at its size hint.
            const bool whole =
                qobject_cast<QComboBox*>(field) || qobject_cast<QAbstractSpinBox*>(field);
            // Labels and buttons must get at least their minimum size hint. Combo boxes and spin
            // boxes show their text whole only at their size hint, so they must get that.
            EXPECT_GE(field->width(),
                      whole ? field->sizeHint().width() : field->minimumSizeHint().width())
                << tag << " " << field->objectName().toStdString() << " "
                << field->metaObject()->className();
          }
        }
        // Resized as a user would; the size is written back when the dialog closes.
        d->resize(d->width() + 40, 700);  // the user's own size
        Settle();
        Press(d, "BtCancel");
      },
      false);
  EXPECT_EQ(form.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), cash_), 0u);
  const int kept = settings.ReadInteger(section, QStringLiteral("Width"), 0);
  // d->width() was over 600, so the width kept after adding 40 is over 640.
  EXPECT_GT(kept, 640);
  EXPECT_EQ(settings.ReadInteger(section, QStringLiteral("Height"), 0), 700);

  // The next dialog opens at the kept size; a stored size beyond the screen
  // is brought within it.
  TFormTransaction again(Session(), nullptr, &store_);
  // The next dialog opens at the stored width.
  WhenDialogOpen([kept](TFormTransaction* d) { EXPECT_EQ(d->width(), kept); }, true);
  again.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), cash_);
  // A stored size bigger than the screen must be shrunk to the available room.
  settings.WriteInteger(section, QStringLiteral("Width"), 5000);
  settings.WriteInteger(section, QStringLiteral("Height"), 4000);
  TFormTransaction huge(Session(), nullptr, &store_);
  WhenDialogOpen(
      [room](TFormTransaction* d) {
        EXPECT_LE(d->frameGeometry().width(), room.width());
        EXPECT_LE(d->frameGeometry().height(), room.height());
        Press(d, "BtCancel");
      },
      false);
  huge.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), cash_);
}

TEST_F(TransactionDialog, AnEntryInAForeignCurrency) {
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen([](TFormTransaction* d) {
    Type(d, "EdDescription", QStringLiteral("Hotel"));
    // The currency panel is among the advanced settings, so those are shown first.
    Trigger(d, "BtExSettings");
    d->Panel(5)->Header()->click();
    TFrameCurrencySelector* frame = d->CurrencyFrame();
    auto* currency = FindChild<QComboBox>(frame, QStringLiteral("CBCurrency"));
    Choose(currency, currency->findText(QStringLiteral("Test Dollar")));
    // 50 in the transaction currency.
    Type(frame, "EdAmount", QStringLiteral("50"));
    // The account amount follows at 50 / 1.25 = 40.00.
    EXPECT_EQ(FindChild<QLineEdit>(d->BasicFrame(), QStringLiteral("EdAmount"))->text(), "40.00");
    EXPECT_TRUE(d->Panel(5)->Caption().startsWith(QStringLiteral("Transaction currency: Test")));
  });
  const uint64_t id = form.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), cash_);
  const dalvo::TTransaction t = StoredTransaction(Db(), id);
  EXPECT_EQ(t.currencyId, dollar_);
  EXPECT_EQ(t.currencyAmount, 50.0);
  // Both amounts are stored: 50 dollars as the currency amount and 40 euros paid.
  EXPECT_EQ(t.amountPaid, 40.0);
  Session().Undo();
  EXPECT_FALSE(Stored(id, dalvo::kTableTransactions));
}

TEST_F(TransactionDialog, AScheduledTransactionMonthlyOnTheLastDay) {
  // A value that storing a schedule must leave untouched.
  GetSettings().LastEntryDate = 5;
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen([](TFormTransaction* d) {
    // Scheduled mode opens the right panel on the schedule.
    EXPECT_TRUE(d->Panel(3)->IsExpanded());
    EXPECT_FALSE(d->Panel(0)->IsExpanded());
    Type(d, "EdDescription", QStringLiteral("Rent"));
    Type(d->BasicFrame(), "EdAmount", QStringLiteral("700"));
    // Index 2 of CBType gives a monthly schedule, as the caption and the stored rule show.
    FindChild<QComboBox>(d->ScheduleFrame(), QStringLiteral("CBType"))->setCurrentIndex(2);
    // Index 31 of the day list is the entry that stores kLastDayOfMonth.
    FindChild<QComboBox>(d->ScheduleFrame(), QStringLiteral("CBDayOfMonth"))->setCurrentIndex(31);
    Settle();
    // A schedule has no single date, so the date edit is disabled.
    EXPECT_FALSE(d->BasicFrame()->DateEdit()->isEnabled());
    EXPECT_EQ(d->Panel(3)->Caption(), QStringLiteral("Schedule: Monthly"));
  });
  // The first argument, true, asks for a scheduled transaction.
  const uint64_t id = form.ExecuteAdd(true, true, 0, 0, dalvo::ADate(kToday), cash_);
  const dalvo::TScheduledTransaction s = StoredSchedule(Db(), id);
  EXPECT_EQ(s.description, u"Rent");
  EXPECT_EQ(s.amountPaid, 700.0);
  EXPECT_EQ(s.rule.kind, dalvo::TScheduleRule::kMonthly);
  EXPECT_EQ(s.rule.interval, dalvo::TScheduleRule::kLastDayOfMonth);
  // Storing a schedule does not move the last entry date.
  EXPECT_EQ(GetSettings().LastEntryDate, 5.0);
  // The right panel was shown, so its visibility is written as 1.
  EXPECT_EQ(GetSettings().ReadInteger(QStringLiteral("Transaction"),
                                      QStringLiteral("RightPanelVisible"), 0),
            1);
  Session().Undo();
  // Schedules are stored in the general table.
  EXPECT_FALSE(Stored(id, dalvo::kTableGeneral));
}

// A schedule may start in the past: the start picker offers a day a month
// back and the rule keeps it.
TEST_F(TransactionDialog, AScheduleStartsOnADayInThePast) {
  TFormTransaction form(Session(), nullptr, &store_);
  // Forty days before today.
  const QDate start = ScheduleKinds::ToQDate(dalvo::ADate(kToday - 40));
  WhenDialogOpen([&](TFormTransaction* d) {
    Type(d, "EdDescription", QStringLiteral("Gym"));
    Type(d->BasicFrame(), "EdAmount", QStringLiteral("30"));
    // Index 3 of CBType stores kEveryNDays.
    FindChild<QComboBox>(d->ScheduleFrame(), QStringLiteral("CBType"))->setCurrentIndex(3);
    Settle();
    auto* begin = FindChild<QDateEdit>(d->ScheduleFrame(), QStringLiteral("EdBeginDate"));
    // The start picker's lower limit must reach back to the chosen day.
    EXPECT_LE(begin->minimumDate(), start);
    begin->setDate(start);
    EXPECT_EQ(begin->date(), start);
  });
  const uint64_t id = form.ExecuteAdd(true, true, 0, 0, dalvo::ADate(kToday), cash_);
  const dalvo::TScheduledTransaction s = StoredSchedule(Db(), id);
  EXPECT_EQ(s.rule.kind, dalvo::TScheduleRule::kEveryNDays);
  // The rule keeps the start in the past.
  EXPECT_EQ(s.rule.firstDay.DayNumber(), kToday - 40);
}

// A monthly schedule at the default font: the side panel needs no
// horizontal scroll bar and the account's name shows whole.
TEST_F(TransactionDialog, AMonthlyScheduleShowsItsFieldsWhole) {
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen(
      [](TFormTransaction* d) {
        FindChild<QComboBox>(d->ScheduleFrame(), QStringLiteral("CBType"))->setCurrentIndex(2);
        Settle();
        auto* side = FindChild<QScrollArea>(d, QStringLiteral("AdvancedSettingsPanel"));
        EXPECT_FALSE(side->horizontalScrollBar()->isVisible());
        // Each visible combo box of the basic frame gets at least its size hint, so its text is
        // not cut.
        for (auto* combo : d->BasicFrame()->findChildren<QComboBox*>()) {
          if (!combo->isVisible()) continue;
          EXPECT_GE(combo->width(), combo->sizeHint().width()) << combo->objectName().toStdString();
        }
        // reject closes the dialog with nothing stored.
        d->reject();
      },
      false);
  form.ExecuteAdd(true, true, 0, 0, dalvo::ADate(kToday), cash_);
}

// Every kind of schedule at the default font on the test screen: the
// editor opens (or grows, when the kind changes) to show the whole schedule
// panel without a vertical scroll bar, down to its End row, on the screen.
TEST_F(TransactionDialog, EveryKindOfScheduleShowsWholeWithoutScrolling) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Each kind of schedule is tried in a fresh dialog.
  for (int entry : {ScheduleKinds::kEntryNotSet, ScheduleKinds::kEntryWeekly,
                    ScheduleKinds::kEntryMonthly, ScheduleKinds::kEntryRegular}) {
    TFormTransaction form(Session(), nullptr, &store_);
    WhenDialogOpen(
        [&](TFormTransaction* d) {
          // Choose also emits activated, as a user's choice does, so the dialog can grow for the
          // new kind.
          Choose(FindChild<QComboBox>(d->ScheduleFrame(), QStringLiteral("CBType")), entry);
          auto* side = FindChild<QScrollArea>(d, QStringLiteral("AdvancedSettingsPanel"));
          EXPECT_FALSE(side->verticalScrollBar()->isVisible()) << entry;
          const QRect seen = side->viewport()->rect();
          // Every shown widget of the schedule frame, scroll bars aside, must lie inside the
          // visible viewport.
          for (QWidget* field : d->ScheduleFrame()->findChildren<QWidget*>()) {
            if (!field->isVisibleTo(d) || !field->isWidgetType() ||
                qobject_cast<QScrollBar*>(field) != nullptr)
              continue;
            const QRect at(field->mapTo(side->viewport(), QPoint(0, 0)), field->size());
            EXPECT_TRUE(seen.contains(at)) << entry << " " << field->objectName().toStdString();
          }
          // The whole dialog, frame included, stays on the screen.
          EXPECT_TRUE(screen.contains(d->frameGeometry())) << entry;
          d->reject();
        },
        false);
    form.ExecuteAdd(true, true, 0, 0, dalvo::ADate(kToday), cash_);
  }
  // A stored monthly schedule opens whole at once.
  GetSettings().WriteInteger(QStringLiteral("Transaction"), QStringLiteral("Height"), 400);
  // With a small stored height of 400, the dialog must grow on its own to show the stored
  // schedule.
  dalvo::TScheduledTransaction rent;
  rent.sourceAccountId = cash_;
  rent.amountPaid = 700;
  rent.description = u"Rent";
  rent.rule.kind = dalvo::TScheduleRule::kMonthly;
  rent.rule.interval = 1;
  // Every month is chosen, and the rule runs from today for 400 days.
  for (uint8_t& month : rent.rule.months) month = 1;
  rent.rule.firstDay = dalvo::ADate(kToday);
  rent.rule.lastDay = dalvo::ADate(kToday + 400);
  const uint64_t id = Db().AddEntry(std::make_unique<dalvo::TScheduledTransaction>(rent),
                                    dalvo::TDataBase::NewId());
  TFormTransaction edit(Session(), nullptr, &store_);
  WhenDialogOpen(
      [&](TFormTransaction* d) {
        auto* side = FindChild<QScrollArea>(d, QStringLiteral("AdvancedSettingsPanel"));
        EXPECT_FALSE(side->verticalScrollBar()->isVisible());
        // EdEndDate is the End row, so if it is in view the whole panel is.
        auto* end = FindChild<QWidget>(d->ScheduleFrame(), QStringLiteral("EdEndDate"));
        const QRect at(end->mapTo(side->viewport(), QPoint(0, 0)), end->size());
        EXPECT_TRUE(side->viewport()->rect().contains(at));
        d->reject();
      },
      false);
  // Edits the stored schedule with the scheduled flag set.
  edit.ExecuteEdit(true, id);
}

TEST_F(TransactionDialog, TypingOffersHistoryTemplatesAndDirectoriesAndAChoiceFills) {
  dalvo::TDataBase& db = Db();
  // Four entries start with g: the Gifts category, the Grocer's payee, an earlier Groceries
  // expense with Food and a comment, and the Gym membership template.
  const uint64_t gifts = AddCategory(db, C::kRootExpense, QStringLiteral("Gifts"));
  AddCategory(db, C::kRootPayees, QStringLiteral("Grocer's"));
  dalvo::TTransaction earlier =
      MakeTransaction(cash_, 0, kToday - 5, 12, 0, QStringLiteral("Groceries"));
  earlier.categoryId = food_;
  earlier.comment = u"weekly";
  AddTransaction(db, earlier);
  dalvo::TScheduledTransaction gym;
  gym.sourceAccountId = cash_;
  gym.description = u"Gym membership";
  gym.rule.kind = dalvo::TScheduleRule::kMonthly;
  db.AddScheduledTransactionCopy(gym);

  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen([&](TFormTransaction* d) {
    // The history store finishes loading only while events are processed, and the suggestions need
    // it.
    ASSERT_TRUE(WaitFor([&] { return store_.Loaded() != nullptr; }));
    QLineEdit* description = FindChild<QLineEdit>(d, QStringLiteral("EdDescription"));
    QMenu* menu = d->BasicFrame()->SuggestionMenu();
    description->setFocus();
    // One typed letter opens the suggestion menu.
    QTest::keyClicks(description, QStringLiteral("g"));
    ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }));
    QStringList lines;
    for (QAction* action : menu->actions())
      lines << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Earlier transactions come first, then the templates, the categories and the payees; a
    // separator comes before each group's heading.
    EXPECT_EQ(lines, (QStringList{"Groceries", "-", "Templates", "Gym membership", "-",
                                  "Categories", "Gifts", "-", "Payee", "Grocer's"}));
    // The Templates heading is a disabled item, not a choice.
    EXPECT_FALSE(menu->actions()[2]->isEnabled());

    // A directory item goes into the classification and empties the text.
    QAction* chosen = FindAction(menu, QStringLiteral("QExpence_6"));
    ASSERT_NE(chosen, nullptr);
    chosen->trigger();
    menu->hide();
    Settle();
    EXPECT_EQ(d->CategoryFrame()->CategoryId(), gifts);
    // A directory choice goes into the classification and clears the typed text.
    EXPECT_TRUE(description->text().isEmpty());

    // An earlier transaction fills the dialog from it.
    QTest::keyClicks(description, QStringLiteral("gro"));
    ASSERT_TRUE(WaitFor([&] { return menu->isVisible(); }));
    // The earlier Groceries transaction.
    chosen = FindAction(menu, QStringLiteral("QExpence_0"));
    ASSERT_NE(chosen, nullptr);
    chosen->trigger();
    menu->hide();
    Settle();
    EXPECT_EQ(description->text(), QStringLiteral("Groceries"));
    // Choosing it copies the amount, the category and the comment.
    EXPECT_EQ(FindChild<QLineEdit>(d->BasicFrame(), QStringLiteral("EdAmount"))->text(), "12.00");
    EXPECT_EQ(d->CategoryFrame()->CategoryId(), food_);
  });
  const uint64_t id = form.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), cash_);
  const dalvo::TTransaction t = StoredTransaction(Db(), id);
  EXPECT_EQ(t.description, u"Groceries");
  EXPECT_EQ(t.comment, u"weekly");
  EXPECT_EQ(t.categoryId, food_);
  EXPECT_EQ(t.amountPaid, 12.0);
  EXPECT_EQ(t.date.DayNumber(), kToday);  // the day the dialog opened with
}

TEST_F(TransactionDialog, AnotherUsersEntryKeepsItsOwnerFlagsAccountAndHiddenTags) {
  dalvo::TDataBase& db = Db();
  const uint64_t ann = AddUser(db, QStringLiteral("Ann"));
  const uint64_t bob = AddUser(db, QStringLiteral("Bob"));
  // Ann's own account and tag, which Bob cannot see.
  auto account = std::make_unique<dalvo::TAccount>();
  account->name = u"Ann's savings";
  account->currencyId = euro_;
  account->SetAccess(0, 1, ann);
  const uint64_t savings = db.AddEntry(std::move(account), dalvo::TDataBase::NewId());
  auto secret = std::make_unique<dalvo::TCategory>();
  secret->parentId = C::kRootTags;
  secret->name = u"Secret";
  secret->SetAccess(0, 1, ann);
  const uint64_t secretTag = db.AddEntry(std::move(secret), dalvo::TDataBase::NewId());
  const uint64_t openTag = AddCategory(db, C::kRootTags, QStringLiteral("Open"));
  dalvo::TTransaction owned = MakeTransaction(savings, 0, kToday, 20, 0, QStringLiteral("Ann's"));
  // Owned by Ann, with one tag anyone can see and one that only she can see.
  owned.SetAccess(0, 0, ann);
  owned.tagIds = {openTag, secretTag};
  const uint64_t id = AddTransaction(db, owned);

  // Bob edits Ann's entry.
  db.SetCurrentUser(bob);
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen([](TFormTransaction* d) {
    // The hidden flag and Bob's owner item both start disabled.
    QAction* hidden = FindAction(d, QStringLiteral("BtHidden"));
    QAction* bobItem = FindAction(d, QStringLiteral("UsersMenuItem_2"));
    EXPECT_FALSE(hidden->isEnabled());
    EXPECT_FALSE(bobItem->isEnabled());
    // Even actions forced on store nothing of them.
    hidden->setEnabled(true);
    hidden->trigger();
    bobItem->setEnabled(true);
    bobItem->trigger();
    Type(d, "EdDescription", QStringLiteral("Seen by Bob"));
  });
  // The edit keeps the id it was given.
  EXPECT_EQ(form.ExecuteEdit(false, id), id);
  // Switches away from Bob before reading the entry back.
  db.SetCurrentUser(0);
  const dalvo::TTransaction t = StoredTransaction(db, id);
  EXPECT_EQ(t.description, u"Seen by Bob");
  // Only the description changed. The owner, the hidden flag, the account Bob cannot see and both
  // tags, in their order, are kept.
  EXPECT_EQ(t.header.ownerId, ann);
  EXPECT_EQ(t.header.hidden, 0);
  EXPECT_EQ(t.sourceAccountId, savings);
  EXPECT_EQ(t.tagIds, (std::vector<uint64_t>{openTag, secretTag}));
}

TEST_F(TransactionDialog, AReadOnlyEntryOfAnotherUserCanOnlyBeCancelled) {
  const uint64_t ann = AddUser(Db(), QStringLiteral("Ann"));
  const uint64_t bob = AddUser(Db(), QStringLiteral("Bob"));
  dalvo::TTransaction owned = MakeTransaction(cash_, 0, kToday, 20, 0, QStringLiteral("Locked"));
  // Read-only and owned by Ann.
  owned.SetAccess(1, 0, ann);
  const uint64_t id = AddTransaction(Db(), owned);
  Db().SetCurrentUser(bob);
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen(
      [](TFormTransaction* d) {
        // Bob can only cancel.
        EXPECT_FALSE(FindChild<QPushButton>(d, QStringLiteral("BtOk"))->isEnabled());
        Press(d, "BtCancel");
      },
      false);
  // Cancel returns 0 and leaves nothing to undo.
  EXPECT_EQ(form.ExecuteEdit(false, id), 0u);
  EXPECT_EQ(Db().CanUndo(), 0u);
}

TEST_F(TransactionDialog, AFieldThatIsNoNumberStoresNothingAndSaysWhich) {
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen(
      [](TFormTransaction* d) {
        // Not a number: OK names the Amount field and keeps the dialog open.
        Type(d->BasicFrame(), "EdAmount", QStringLiteral("12x"));
        Press(d, "BtOk");
        EXPECT_TRUE(d->isVisible());
        const auto shown = TMessageBox::TakeShown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("\"Amount\"")))
            << shown[0].text.toStdString();
        Press(d, "BtCancel");
      },
      false);
  EXPECT_EQ(form.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), cash_), 0u);
  EXPECT_EQ(Db().CanUndo(), 0u);
}

TEST_F(TransactionDialog, AnEditWhoseEntryVanishedIsReportedNotStored) {
  const uint64_t id =
      AddTransaction(Db(), MakeTransaction(cash_, 0, kToday, 3, 0, QStringLiteral("Gone")));
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen(
      [this, id](TFormTransaction*) { Db().DeleteEntry(dalvo::kTableTransactions, id, true); });
  // The edit fails with 0 and one error message, and the entry is not written back.
  EXPECT_EQ(form.ExecuteEdit(false, id), 0u);
  const auto shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, TMessageBox::kError);
  EXPECT_FALSE(Stored(id, dalvo::kTableTransactions));
}

TEST_F(TransactionDialog, AnEditKeepsTheKindAndAPlainTransactionGetsNoSchedule) {
  // An income two days old: Cash is the target and there is no source account.
  dalvo::TTransaction income = MakeTransaction(0, cash_, kToday - 2, 0, 80, QStringLiteral("Pay"));
  income.status = dalvo::kStatusReconciled;
  const uint64_t id = AddTransaction(Db(), income);
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen([](TFormTransaction* d) {
    // An income edit opens on the income kind, with the account labelled as the target.
    EXPECT_TRUE(FindAction(d, QStringLiteral("BtIncome"))->isChecked());
    EXPECT_EQ(FindChild<QLabel>(d, QStringLiteral("LbAccount"))->text(), "Target account");
    // Editing a plain transaction offers no schedule panel.
    EXPECT_FALSE(d->Panel(3)->isVisibleTo(d));
    Trigger(d, "BtExpense");  // the kind can change any number of times
    Trigger(d, "BtIncome");
  });
  EXPECT_EQ(form.ExecuteEdit(false, id), id);
  const dalvo::TTransaction t = StoredTransaction(Db(), id);
  EXPECT_EQ(t.targetAccountId, cash_);
  EXPECT_EQ(t.sourceAccountId, 0u);
  EXPECT_EQ(t.amountReceived, 80.0);
  // Storing the edit remembers its status and its date for the next entry.
  EXPECT_EQ(GetSettings().LastTransactionStatus, dalvo::kStatusReconciled);
  EXPECT_EQ(GetSettings().LastEntryDate, dalvo::ADate(kToday - 2).ToDateTime());
  // Undoing an edit restores the entry rather than deleting it, so 80 is still received.
  Session().Undo();
  EXPECT_EQ(StoredTransaction(Db(), id).amountReceived, 80.0);
}

TEST_F(TransactionDialog, ALoanGivesItsCurrencyAndATransferDropsIt) {
  auto loan = std::make_unique<dalvo::TLoan>();
  loan->name = u"Car";
  loan->currencyId = dollar_;
  loan->amount = 1000;
  loan->repaymentAmount = 1000;
  const uint64_t loanId = Db().AddEntry(std::move(loan), dalvo::TDataBase::NewId());
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen([loanId](TFormTransaction* d) {
    Type(d->BasicFrame(), "EdAmount", QStringLiteral("30"));
    d->BuildLoansMenu();
    // Choosing the loan shows its name on the button and fixes the transaction currency to the
    // loan's.
    FindAction(d->LoansMenu(), QStringLiteral("Loan_") + QString::number(loanId))->trigger();
    Settle();
    EXPECT_EQ(FindChild<QToolButton>(d, QStringLiteral("BtSelectLoan"))->text(), "Car");
    EXPECT_FALSE(
        FindChild<QComboBox>(d->CurrencyFrame(), QStringLiteral("CBCurrency"))->isEnabled());
  });
  const uint64_t id = form.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), cash_);
  const dalvo::TTransaction t = StoredTransaction(Db(), id);
  EXPECT_EQ(t.loanId, loanId);
  // The stored entry takes the loan and the loan's dollar currency.
  EXPECT_EQ(t.currencyId, dollar_);

  TFormTransaction transfer(Session(), nullptr, &store_);
  // Edits the entry into a transfer.
  WhenDialogOpen([](TFormTransaction* d) { Trigger(d, "BtTransfer"); });
  EXPECT_NE(transfer.ExecuteEdit(false, id), 0u);
  const dalvo::TTransaction moved = StoredTransaction(Db(), id);
  // A transfer keeps no loan, no currency and no currency amount.
  EXPECT_EQ(moved.loanId, 0u);
  EXPECT_EQ(moved.currencyId, 0u);
  EXPECT_EQ(moved.currencyAmount, 0.0);
}

TEST_F(TransactionDialog, TheHistoryMenuOffersTheKindAndATemplateFillsAPlainTransaction) {
  dalvo::TDataBase& db = Db();
  AddTransaction(db, MakeTransaction(cash_, 0, kToday - 9, 4, 0, QStringLiteral("Bread")));
  // An expense and an income; only the expense matches this dialog's kind.
  AddTransaction(db, MakeTransaction(0, cash_, kToday - 8, 0, 9, QStringLiteral("Refund")));
  dalvo::TScheduledTransaction water;
  water.sourceAccountId = cash_;
  water.amountPaid = 33;
  water.description = u"Water bill";
  water.rule.kind = dalvo::TScheduleRule::kWeekly;
  const uint64_t template_ = db.AddScheduledTransactionCopy(water);
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen([template_](TFormTransaction* d) {
    // Builds the history menu for the current kind.
    d->BtFillFormClick();
    QMenu* menu = d->HistoryMenu();
    QStringList lines;
    for (QAction* action : menu->actions())
      lines << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // The income Refund is not offered.
    EXPECT_EQ(lines, (QStringList{"Templates", "-", "Bread"}));
    // The template's action is named after its id.
    QAction* chosen = FindAction(menu, QStringLiteral("QExpence_") + QString::number(template_));
    ASSERT_NE(chosen, nullptr);
    chosen->trigger();
    Settle();
    EXPECT_EQ(FindChild<QLineEdit>(d, QStringLiteral("EdDescription"))->text(), "Water bill");
  });
  const uint64_t id = form.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), cash_);
  const dalvo::TTransaction t = StoredTransaction(db, id);
  EXPECT_EQ(t.description, u"Water bill");
  // The template fills the plain transaction's description and amount.
  EXPECT_EQ(t.amountPaid, 33.0);
}

TEST_F(TransactionDialog, ACopyStartsClearedOwnedByTheUserAndADatabaseWithoutAccountsOpensNothing) {
  dalvo::TTransaction source = MakeTransaction(cash_, 0, kToday - 30, 7, 0, QStringLiteral("Tea"));
  source.status = dalvo::kStatusReconciled;
  // A reconciled, read-only source.
  source.SetAccess(1, 0, 0);
  const uint64_t sourceId = AddTransaction(Db(), source);
  // Prefill from the source, with today's date.
  ITransactionEditor::TPrefill copy;
  copy.sourceId = sourceId;
  copy.date = dalvo::ADate(kToday);
  TFormTransaction form(Session(), nullptr, &store_);
  WhenDialogOpen([](TFormTransaction* d) {
    EXPECT_FALSE(FindAction(d, QStringLiteral("BtReadOnly"))->isChecked());
  });
  // The copy is a new entry.
  const uint64_t id = form.ExecuteAddPrefilled(false, copy);
  ASSERT_NE(id, sourceId);
  const dalvo::TTransaction t = StoredTransaction(Db(), id);
  EXPECT_EQ(t.description, u"Tea");
  // The copy starts cleared, on the given date, and not read-only.
  EXPECT_EQ(t.status, dalvo::kStatusCleared);
  EXPECT_EQ(t.date.DayNumber(), kToday);
  EXPECT_EQ(t.header.readOnly, 0);

  TTestDatabase bare = TTestDatabase::Empty(world_.FilePath(QStringLiteral("bare.ovd")));
  std::vector<dalvo::TAccount> accounts;
  bare.Database().GetAccounts(accounts, true, false, 0, 0, dalvo::ADate(kToday));
  // Deletes every account the bare database lists.
  for (const dalvo::TAccount& a : accounts) bare.Database().DeleteAccount(a.header.id);
  TFormTransaction none(bare.Session(), nullptr, &store_);
  // With no account the dialog does not open: 0 comes back and there is nothing to undo.
  EXPECT_EQ(none.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), 0), 0u);
  EXPECT_EQ(bare.Database().CanUndo(), 0u);
}

}  // namespace
