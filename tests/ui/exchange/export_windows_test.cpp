// The export dialogs driven as a person would: the period, the account, the
// columns, OK, and the file that comes out (or the message when it cannot).
#include <unistd.h>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include "services/process_services.h"
#include "tests/ui/exchange/exchange_fixture.h"
#include "ui/common/form_calendar.h"
#include "ui/exchange/exchange_texts.h"
#include "ui/exchange/exchange_widgets.h"
#include "ui/exchange/form_export_to_csv.h"
#include "ui/exchange/form_export_to_qif.h"
#include "ui/exchange/form_import_from_qif.h"

namespace exchange_test {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // A file that cannot be opened reads as empty bytes.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder the export cannot write into, also for root (who may write into
// any folder whose permissions say otherwise).
QString UnwritableFolder(const QString& folder) {
  if (geteuid() == 0) return u"/proc"_s;
  // Owner read and execute without write: the folder can be listed and entered, but no file can be
  // made in it.
  QDir(folder).mkdir(u"locked"_s);
  const QString locked = QDir(folder).filePath(u"locked"_s);
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  return locked;
}

// The fixture swaps the folder opener for a recorder, so a Yes to the open-folder question adds
// the URL to opened instead of opening anything. The destructor puts nullptr back so no later code
// calls a lambda that holds this fixture after it is gone.
class ExportWindowTest : public ExchangeWindowTest {
 protected:
  ExportWindowTest() {
    ExchangeWidgets::SetFolderOpenerForTests([this](const QUrl& url) { opened.push_back(url); });
  }
  ~ExportWindowTest() override { ExchangeWidgets::SetFolderOpenerForTests(nullptr); }

  void Add(uint64_t source, uint64_t target, double amount, dalvo::ADate day,
           const std::u16string& description = u"") {
    // Each call adds one transaction with amount used as both the paid and the received amount,
    // inside an undo step that is then discarded.
    db.NewUndoStep(dalvo::kUndoAdd);
    auto t = dalvo::testing::NewTransaction(source, target, amount, amount, day.DayNumber());
    t->description = description;
    build.Add(std::move(t));
    db.DiscardUndoStep();
  }

  std::vector<QUrl> opened;
};

TEST_F(ExportWindowTest, QifOfAQuarterReadsBackToTheSameBalance) {
  // Checking's running balance: +500 and -50 in December give 450 at the end of 31 December. Then
  // -20 and +100 on 1 January give 530, the transfer of 30 to savings 500, and +10 on 31 March
  // 510. The -5 of 2 April falls after the quarter.
  Add(0, checking, 500, Day(2025, 12, 20));
  Add(checking, 0, 50, Day(2025, 12, 31));
  Add(checking, 0, 20, Day(2026, 1, 1));
  Add(0, checking, 100, Day(2026, 1, 1));
  Add(checking, savings, 30, Day(2026, 2, 10));
  Add(0, checking, 10, Day(2026, 3, 31));
  Add(checking, 0, 5, Day(2026, 4, 2));
  const double balance = BalanceAt(checking, Day(2026, 3, 31));
  ASSERT_EQ(balance, 510);
  // The dialog's period below must not move the database's own period.
  const dalvo::ADate sharedFirst = db.periodFirstDay;

  const QString path = world.FilePath(u"checking.qif"_s);
  WhenDialog(u"FormExportToQIF"_s, [](QWidget* dialog) {
    auto* accounts = dialog->findChild<QComboBox*>(u"CBAccounts"_s);
    accounts->setCurrentIndex(accounts->findText(u"Checking"_s));
    EXPECT_TRUE(dialog->findChild<QCheckBox*>(u"CBExportTransactions"_s)->isChecked());
    EXPECT_FALSE(dialog->findChild<QCheckBox*>(u"CBExportCategories"_s)->isChecked());
    WhenDialog(u"FormCalendar"_s, [](QWidget* calendar) {
      calendar->findChild<QCalendarWidget*>(u"CalendarBegin"_s)->setSelectedDate({2026, 1, 1});
      calendar->findChild<QCalendarWidget*>(u"CalendarEnd"_s)->setSelectedDate({2026, 3, 31});
      Click(calendar, u"BtOk"_s);
    });
    Click(dialog, u"BtTimeRange"_s);
    // The calendar's 1 January to 31 March is captioned as the quarter.
    EXPECT_EQ(dialog->findChild<QPushButton*>(u"BtTimeRange"_s)->text(), u"Q1 2026"_s);
    // Neither section ticked: OK is off.
    Click(dialog, u"CBExportTransactions"_s);
    EXPECT_FALSE(dialog->findChild<QPushButton*>(u"BtOK"_s)->isEnabled());
    Click(dialog, u"CBExportTransactions"_s);
    Click(dialog, u"BtOK"_s);
  });
  // The Yes answers the open-folder question after the export, which is why opened gets the
  // folder's URL.
  window_test::AnswerMessageBoxes({QMessageBox::Yes});
  EXPECT_TRUE(TFormExportToQIF(session, nullptr).Execute(path, 3));
  EXPECT_EQ(Messages(), std::vector<QString>{ExchangeTexts::ExportSuccessful()});
  EXPECT_EQ(opened, std::vector<QUrl>{QUrl::fromLocalFile(QDir(world.Folder()).absolutePath())});
  EXPECT_EQ(db.periodFirstDay, sharedFirst);  // the shared period stays
  const QByteArray file = ReadAll(path);
  // The first three bytes are the UTF-8 byte order mark, then the type header.
  EXPECT_TRUE(file.startsWith("\xEF\xBB\xBF!Type:CCard"));
  EXPECT_TRUE(file.contains("T450.00"));     // the balance at the end of 31 December
  // The -5 of 2 April lies after the period and is left out.
  EXPECT_FALSE(file.contains("D02/04/26"));  // after the period
  // The ticked sections are written to the settings after the export.
  EXPECT_EQ(GetSettings().ReadInteger(u"QIFExport"_s, u"ExportTransactions"_s, -1), 1);

  // A copy that holds only the accounts takes the file back with its opening
  // balance and comes to the same balance.
  const QString copy = world.FilePath(u"copy.ovd"_s);
  ASSERT_EQ(session.CreateNew(copy, true, true, false, false), dalvo::kStatusOk);
  ASSERT_EQ(session.Open(copy), dalvo::kStatusOk);
  EXPECT_EQ(Count(dalvo::kTypeTransaction), 0u);
  uint64_t copiedChecking = 0;
  // The copy's Checking is looked up by its name.
  for (const dalvo::TAccount& account : ExchangeWidgets::OfferedAccounts(db)) {
    if (account.name != u"Checking") continue;
    copiedChecking = account.header.id;
    // The new database carries the cleared balance into the account; like
    // the original, the copy starts at 0, so the file's opening balance alone
    // brings it to where the original stood.
    auto restarted = std::make_unique<dalvo::TAccount>(account);
    restarted->initialBalance = 0;
    db.NewUndoStep(dalvo::kUndoEdit);
    ASSERT_TRUE(db.UpdateEntry(std::move(restarted)));
    db.DiscardUndoStep();
  }
  ASSERT_NE(copiedChecking, 0u);
  // Clearing the ticked skip box lets the file's opening balance of 450 come in as a record. With
  // the four quarter transactions that makes the 5 of ImportComplete(5, 5), and 450 - 20 + 100 -
  // 30 + 10 gives back 510.
  WhenDialog(u"FormImportFromQIF"_s, [](QWidget* dialog) {
    auto* skip = dialog->findChild<QCheckBox*>(u"CBSkipOpeningBalance"_s);
    EXPECT_TRUE(skip->isChecked());
    Click(dialog, u"CBSkipOpeningBalance"_s);
    WhenDialog(u"FormImportPreview"_s, [](QWidget* preview) { Click(preview, u"BtOk"_s); });
    Click(dialog, u"BtOK"_s);
  });
  EXPECT_EQ(TFormImportFromQIF(session, nullptr).Execute(path, copiedChecking), 1);
  EXPECT_EQ(Messages(), std::vector<QString>{ExchangeTexts::ImportComplete(5, 5)});
  EXPECT_EQ(BalanceAt(copiedChecking, Day(2026, 3, 31)), balance);
}

TEST_F(ExportWindowTest, CsvOfAllAccountsWithColumnsReordered) {
  Add(checking, 0, 12.5, dalvo::ADate::Today(), u"Bread");
  Add(0, savings, 40, dalvo::ADate::Today(), u"Interest");
  // The period is today alone, so both transactions fall inside it.
  db.periodFirstDay = db.periodLastDay = dalvo::ADate::Today();

  const QString path = world.FilePath(u"all.csv"_s);
  QStringList chosen;  // the ticked columns in the list's order when OK was pressed
  WhenDialog(u"FormExportToCSV"_s, [&chosen](QWidget* dialog) {
    EXPECT_EQ(dialog->findChild<QComboBox*>(u"CBAccounts"_s)->currentText(), u"<all>"_s);
    // For a .csv path the delimiter field is hidden; the .txt export in the next test shows it.
    EXPECT_FALSE(dialog->findChild<QComboBox*>(u"CBDelimiter"_s)->isVisible());
    auto* list = dialog->findChild<QListWidget*>(u"ColumnsList"_s);
    ASSERT_EQ(list->count(), 23);
    const QList<QListWidgetItem*> amount = list->findItems(u"Amount"_s, Qt::MatchExactly);
    ASSERT_EQ(amount.size(), 1);
    // The click selects the Amount item, which BtColumnTop then moves to the top.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(amount.front()).center());
    Click(dialog, u"BtColumnTop"_s);
    EXPECT_EQ(list->item(0)->text(), u"Amount"_s);
    // chosen keeps the ticked captions in list order just before OK; the file's header line must
    // equal them joined by ';'.
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->checkState() == Qt::Checked) chosen << list->item(i)->text();
    }
    Click(dialog, u"BtOK"_s);
  });
  EXPECT_TRUE(TFormExportToCSV(session, nullptr).Execute(path, 0, 3));
  EXPECT_EQ(Messages(), std::vector<QString>{ExchangeTexts::ExportSuccessful()});
  EXPECT_TRUE(opened.empty());  // answered No
  // mid(3) drops the byte order mark before splitting on CR LF.
  const QStringList lines = QString::fromUtf8(ReadAll(path).mid(3)).split(u"\r\n"_s);
  ASSERT_GE(lines.size(), 3);
  EXPECT_TRUE(chosen.startsWith(u"Amount"_s));
  EXPECT_EQ(lines[0], chosen.join(u';'));
  // Either row may hold either transaction, so each is looked for in both.
  EXPECT_TRUE(lines[1].contains(u"Bread"_s) || lines[2].contains(u"Bread"_s));
  EXPECT_TRUE(lines[1].contains(u"Interest"_s) || lines[2].contains(u"Interest"_s));
  // The new order is written to the settings, which is why the next dialog opens with Amount
  // first.
  EXPECT_EQ(GetSettings().ReadInteger(u"CSV_Export"_s, u"ColumnsOrder_3"_s, -1), 0);

  // A folder that cannot be written: the message names the path, and the
  // column choice made before stays.
  const QString locked = QDir(UnwritableFolder(world.Folder())).filePath(u"out.csv"_s);
  WhenDialog(u"FormExportToCSV"_s, [](QWidget* dialog) {
    EXPECT_EQ(dialog->findChild<QListWidget*>(u"ColumnsList"_s)->item(0)->text(), u"Amount"_s);
    Click(dialog, u"BtOK"_s);
  });
  // Execute returns false, the one message starts with CantOpenFile for the path, and no file is
  // left there.
  EXPECT_FALSE(TFormExportToCSV(session, nullptr).Execute(locked, 1, 0));
  const std::vector<QString> messages = Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].startsWith(ExchangeTexts::CantOpenFile(locked)))
      << messages[0].toStdString();
  EXPECT_FALSE(QFile::exists(locked));
}

TEST_F(ExportWindowTest, AFailedWriteKeepsTheOldFileAndLostCharactersAreTold) {
  // The description holds characters beyond plain ASCII: the export below succeeds, but its
  // message carries a warning ahead of ExportSuccessful.
  Add(checking, 0, 3, dalvo::ADate::Today(), u"Caf\u00e9 \u20ac \u4e2d");
  db.periodFirstDay = db.periodLastDay = dalvo::ADate::Today();
  const QString path = world.FilePath(u"text.txt"_s);
  WhenDialog(u"FormExportToCSV"_s, [](QWidget* dialog) {
    EXPECT_TRUE(dialog->findChild<QComboBox*>(u"CBDelimiter"_s)->isVisible());
    // The letter "a" is refused as a delimiter with BadDelimiter and the dialog stays open; "|" is
    // then taken.
    dialog->findChild<QComboBox*>(u"CBDelimiter"_s)->setCurrentText(u"a"_s);
    Click(dialog, u"BtOK"_s);  // refused: the dialog stays
    dialog->findChild<QComboBox*>(u"CBDelimiter"_s)->setCurrentText(u"|"_s);
    Click(dialog, u"BtOK"_s);
  });
  EXPECT_TRUE(TFormExportToCSV(session, nullptr).Execute(path, 1, 0));
  std::vector<QString> messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], ExchangeTexts::BadDelimiter(u"a"_s));
  EXPECT_TRUE(messages[1].endsWith(ExchangeTexts::ExportSuccessful()));
  EXPECT_NE(messages[1], ExchangeTexts::ExportSuccessful());  // with the loss warning first
  const QByteArray written = ReadAll(path);
  EXPECT_TRUE(written.contains("|"));

  // The same name in a folder that cannot be written: the message, and a
  // file already there stays as it was.
  const QString folder = UnwritableFolder(world.Folder());
  // Under root the folder is /proc, where no earlier file can be placed, so this part runs only
  // for an ordinary user.
  if (folder != u"/proc"_s) {
    // Write permission is given back just long enough to copy the earlier export in, then taken
    // away again.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::copy(path, QDir(folder).filePath(u"text.txt"_s));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString old = QDir(folder).filePath(u"text.txt"_s);
    WhenDialog(u"FormExportToQIF"_s, [](QWidget* dialog) { Click(dialog, u"BtOK"_s); });
    EXPECT_FALSE(TFormExportToQIF(session, nullptr).Execute(old, 0));
    // After the failed QIF export, the file there holds exactly the bytes written before.
    EXPECT_EQ(ReadAll(old), written);
    messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].startsWith(ExchangeTexts::CantOpenFile(old)));
  }
}

}  // namespace
}  // namespace exchange_test
