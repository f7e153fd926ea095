/*
 * Builds the world of the exchange dialog tests and gives them helpers. The constructor creates an
 * empty database file in the test folder and adds the accounts Checking and Savings. Other helpers
 * add entries, write input files, count or inspect stored data and collect the message boxes
 * shown. A modal dialog's exec blocks the test until it closes, so WhenDialog and Click act on
 * dialogs from a timer. Members are initialised in declaration order: world must exist before data
 * asks it for a file path, and db and session refer into data.
 */
#include "tests/ui/exchange/exchange_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <memory>

namespace exchange_test {

ExchangeWindowTest::ExchangeWindowTest()
    : data(window_test::TTestDatabase::Empty(world.FilePath(u"exchange.ovd"_s))),
      db(data.Database()),
      session(data.Session()) {
  checking = AddAccount(u"Checking");
  savings = AddAccount(u"Savings");
}

uint64_t ExchangeWindowTest::AddAccount(const std::u16string& name, uint64_t currencyId) {
  // Each addition opens an undo step and then discards it, so the database starts with nothing to
  // undo. A currency id of 0 selects the database's default currency.
  db.NewUndoStep(dalvo::kUndoAdd);
  const uint64_t id = build.Account(name, currencyId != 0 ? currencyId : db.defaultCurrencyId);
  db.DiscardUndoStep();
  return id;
}

uint64_t ExchangeWindowTest::AddItem(const std::u16string& name, uint64_t parentId) {
  db.NewUndoStep(dalvo::kUndoAdd);
  const uint64_t id = build.Category(name, parentId);
  db.DiscardUndoStep();
  return id;
}

QString ExchangeWindowTest::WriteFile(const QString& name, const QByteArray& bytes) {
  const QString path = world.FilePath(name);
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

size_t ExchangeWindowTest::Count(uint32_t typeCode) const {
  size_t count = 0;
  // Every table is scanned, so an entry counts whatever table holds it.
  for (uint8_t table = 0; table < dalvo::kTableCount; ++table) {
    for (const auto& [id, entry] : db.EntryTable(table)) {
      if (entry->header.typeCode == typeCode) ++count;
    }
  }
  return count;
}

std::vector<QString> ExchangeWindowTest::NamesUnder(uint64_t rootId) const {
  std::vector<QString> names;
  // Only category entries of the general table are considered, and IsCategoryWithin decides
  // whether an item lies under the root at any depth.
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableGeneral)) {
    const auto* item = dynamic_cast<const dalvo::TCategory*>(entry.get());
    if (item != nullptr && db.IsCategoryWithin(rootId, item->header.id)) {
      names.push_back(QString::fromStdU16String(db.TextOf(item->nameTextId)));
    }
  }
  return names;
}

double ExchangeWindowTest::BalanceAt(uint64_t accountId, dalvo::ADate day) {
  dalvo::TDayBalances balances;
  // The query spans a single day. If that day is missing from the result, the balance is 0.0.
  db.GetDayBalances({accountId}, db.GetAccountCurrency(accountId), day, day, balances);
  auto found = balances.find(day.DayNumber());
  return found != balances.end() ? found->second.balance : 0.0;
}

std::vector<QString> ExchangeWindowTest::Messages() {
  std::vector<QString> texts;
  for (const TMessageBox::TShown& shown : TMessageBox::TakeShown()) texts.push_back(shown.text);
  return texts;
}

// The timer polls every 5 ms for an active modal widget with the given object name. Any other
// modal is ignored, so a nested dialog's step waits for its parent's step to open it. After 10
// seconds without a match, the test fails and any open dialog is rejected so its exec returns. The
// timer is parented to qApp and deleted later once it stops.
void WhenDialog(const QString& objectName, std::function<void(QWidget*)> step) {
  auto* timer = new QTimer(qApp);
  auto waited = std::make_shared<QElapsedTimer>();
  waited->start();
  QObject::connect(timer, &QTimer::timeout, [timer, waited, objectName, step = std::move(step)] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal->objectName() != objectName) {
      if (waited->elapsed() > 10000) {
        timer->stop();
        timer->deleteLater();
        ADD_FAILURE() << "no dialog " << objectName.toStdString();
        // Whatever is open instead is closed, so the test ends.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      }
      return;
    }
    timer->stop();
    timer->deleteLater();
    step(modal);
  });
  timer->start(5);
}

void Click(QWidget* dialog, const QString& buttonName) {
  auto* button = dialog->findChild<QAbstractButton*>(buttonName);
  ASSERT_NE(button, nullptr) << buttonName.toStdString();
  // A check box takes clicks on its box and caption only, not on the rest
  // of its row.
  QPoint where = button->rect().center();
  if (auto* box = qobject_cast<QCheckBox*>(button)) {
    QStyleOptionButton option;
    option.initFrom(box);
    where = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
  }
  QTest::mouseClick(button, Qt::LeftButton, {}, where);
}

dalvo::ADate Day(int year, int month, int day) {
  // ADate counts months from zero, so Day(2026, 12, 15) passes month 11.
  return dalvo::ADate(static_cast<int16_t>(year), static_cast<int16_t>(month - 1),
                      static_cast<int16_t>(day));
}

}  // namespace exchange_test
