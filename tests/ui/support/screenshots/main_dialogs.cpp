/*
 * Lists the dialogs the screenshot run photographs, each as a name and a function that builds the
 * widget from a TContext (its session and main window) and returns it. Modal dialogs are filled
 * through their own Execute and rejected at once by a zero-delay timer, so Execute returns with
 * the dialog still built and filled. Import previews are made from small sample files written to
 * the data folder, and what a preview shows is held in a static list for the whole run.
 * DemoExpense supplies the demo's first account and its latest plain expense, which the OFX
 * sample, the import previews and the reconciliation shot use.
 */
#include "ui/support/screenshots/main_dialogs.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <iterator>
#include <memory>

#include "app/about_box.h"
#include "app/category_icons.h"
#include "app/form_application_settings.h"
#include "app/form_auto_synchronize.h"
#include "app/form_main.h"
#include "app/form_new_base_wizard.h"
#include "app/help_window.h"
#include "app/page_titles.h"
#include "app/shell_utils.h"
#include "db/entries/account.h"
#include "exchange/csv_guess.h"
#include "exchange/import_preview.h"
#include "services/install_folders.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/form_calculator.h"
#include "ui/common/form_calendar.h"
#include "ui/common/form_columns.h"
#include "ui/common/form_image_picker.h"
#include "ui/common/form_select_type.h"
#include "ui/common/page_frame.h"
#include "ui/currencies/form_currences.h"
#include "ui/currencies/form_download_rates.h"
#include "ui/currencies/form_edit_currency.h"
#include "ui/currencies/form_exchange_rate.h"
#include "ui/directories/form_accounts.h"
#include "ui/directories/form_types.h"
#include "ui/editor/form_transaction.h"
#include "ui/exchange/form_import_from_csv.h"
#include "ui/exchange/form_import_from_ofx.h"
#include "ui/exchange/form_import_from_qif.h"
#include "ui/exchange/form_import_preview.h"
#include "ui/exchange/import_job.h"
#include "ui/loans/form_edit_loan.h"
#include "ui/register/form_reconciliation.h"
#include "ui/register/register_columns.h"
#include "ui/split/form_batch_transactions.h"
#include "ui/split/form_transfer_info.h"
#include "ui/support/window_test_support.h"
#include "ui/users/form_login.h"
#include "ui/users/form_password_check.h"

namespace main_dialogs {

namespace {

// Closes a modal dialog as soon as its event loop runs, leaving it filled as
// its Execute fills it, for its picture.
void RejectWhenShown(QDialog* dialog) {
  // The timer fires only once an event loop runs, which is inside Execute. Because the dialog is
  // the context object, the call is dropped if the dialog is destroyed first.
  QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
}

// --- The import dialogs, each on a small file of its kind, and the preview
// each ends in ---

// What a preview shows must live as long as the picture is taken.
std::vector<std::shared_ptr<void>>& Kept() {
  // shared_ptr<void> holds objects of any type and still deletes each with its own type. Nothing
  // removes them, so they live until the program ends.
  static std::vector<std::shared_ptr<void>> kept;
  return kept;
}

// The first account of the demo and its latest plain expense, which the OFX
// file repeats, so its preview shows a repeat.
struct TDemoExpense {
  uint64_t account = 0;
  const dalvo::TTransaction* expense = nullptr;
};

// Takes the first account in GetAccounts order. Among transactions of the plain type with no
// parent, that account as source and no target, it keeps the one with the latest date; on equal
// dates the first one found stays. With no accounts it returns account 0 and no expense.
TDemoExpense DemoExpense(dalvo::TDataBase& db) {
  TDemoExpense found;
  std::vector<dalvo::TAccount> accounts;
  db.GetAccounts(accounts, false, false, 0, 0, dalvo::ADate::Today());
  if (accounts.empty()) return found;
  found.account = accounts.front().header.id;
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableTransactions)) {
    const auto* t = dynamic_cast<const dalvo::TTransaction*>(entry.get());
    if (t != nullptr && t->header.typeCode == dalvo::kTypeTransaction && t->parentId == 0 &&
        t->sourceAccountId == found.account && t->targetAccountId == 0 &&
        (found.expense == nullptr || t->date > found.expense->date)) {
      found.expense = t;
    }
  }
  return found;
}

// A day as an OFX date value writes it: 20261215.
int OfxDay(dalvo::ADate day) { return day.Year() * 10000 + (day.Month() + 1) * 100 + day.Day(); }

QString WriteSample(const QString& name, const QByteArray& bytes) {
  const QString path = Settings::GetDataFolder() + name;
  QFile file(path);
  // If the file cannot be opened, the path is still returned and nothing is written.
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

QString QifSample() {
  // Holds a record with no D line, a record divided over two categories by S and $ lines, and a
  // !Type:Invst section after the bank records.
  return WriteSample(QStringLiteral("sample.qif"),
                     "!Type:Bank\r\n"
                     "D01/12/2026\r\nT-42.80\r\nPCorner Market\r\nLFood\r\n^\r\n"
                     "D02/12/2026\r\nT2350.00\r\nPEmployer\r\nMDecember salary\r\n^\r\n"
                     "T-7.50\r\nPKiosk\r\n^\r\n"
                     "D04/12/2026\r\nT-80\r\nPHome store\r\nSHousehold\r\n$-50\r\n"
                     "SFood\r\n$-30\r\n^\r\n"
                     "!Type:Invst\r\nD05/12/2026\r\nNBuy\r\nYACME\r\nT-500\r\n^\r\n");
}

QString OfxSample(dalvo::TDataBase& db) {
  QByteArray repeat;
  const TDemoExpense demo = DemoExpense(db);
  // The extra record copies the demo expense's date and amount, so the preview finds it already in
  // the database.
  if (demo.expense != nullptr) {
    repeat = "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>" + QByteArray::number(OfxDay(demo.expense->date)) +
             "<TRNAMT>-" + QByteArray::number(demo.expense->amountPaid, 'f', 2) +
             "<FITID>R1<NAME>Seen before</STMTTRN>\r\n";
  }
  // One name holds a CDATA section with & and angle brackets, and the file ends inside the last
  // record, with no closing tags.
  return WriteSample(QStringLiteral("sample.ofx"),
                     "OFXHEADER:100\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS><BANKTRANLIST>\r\n" +
                         repeat +
                         "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261210<TRNAMT>-18.40<FITID>A1"
                         "<NAME><![CDATA[Smith & Sons <Bakery>]]></STMTTRN>\r\n"
                         "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261211<TRNAMT>120.00<FITID>A2"
                         "<NAME>Refund</STMTTRN>\r\n"
                         "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261212<TRNAMT>-6");
}

QString CsvSample() {
  // The rows hold a quoted field with a comma in it, an amount that is not a number, and a last
  // line that is cut short.
  return WriteSample(QStringLiteral("sample.csv"),
                     "Date,Payee,Memo,Amount\r\n"
                     "01/12/2026,Corner Market,\"Bread, milk\",-12.40\r\n"
                     "02/12/2026,Employer,December salary,2350.00\r\n"
                     "03/12/2026,Cafe,Coffee,abc\r\n"
                     "04/12/2026,Kiosk,Pap");
}

// The preview of an import as its dialog's OK opens it, filled but not run.
QWidget* PreviewOf(TContext& c, TImportPrepared prepared) {
  // When the import is not ready, the message goes to stderr and an empty widget stands in, so the
  // shot still gets a widget.
  if (prepared.status != TImportPrepared::kReady) {
    std::fprintf(stderr, "orvella_screenshots: no preview: %s\n", qPrintable(prepared.message));
    return new QWidget(&c.window);
  }
  // The run is moved into a shared_ptr so Kept can hold it. The preview model is built from the
  // run's rows, so both stay alive while the picture is taken.
  auto run = std::shared_ptr<ExportUtils::ImportRun>(std::move(prepared.run));
  auto rows = std::make_shared<ExportUtils::ImportPreviewModel>(c.session.Database(), run->Rows());
  Kept().push_back(run);
  Kept().push_back(rows);
  auto* preview = new TFormImportPreview(c.session.Database(), &c.window);
  preview->Prepare(*rows, true, prepared.notes);
  preview->resize(900, 420);
  return preview;
}

TCsvImportChoices CsvChoices(dalvo::TDataBase& db, const ExportUtils::CsvTable& table) {
  TCsvImportChoices choices;
  // The column types are guessed from the first row, so the table must have at least one row.
  choices.columnTypes = ExportUtils::CsvColumnTypesOfHeader(table.rows.front(), db);
  choices.firstRow = 2;
  choices.dateFormat = FirstDateFormat(GetSettings());
  choices.accountId = DemoExpense(db).account;
  return choices;
}

// The accounts of the demo database, in their order.
std::vector<dalvo::TAccount> ScreenshotAccounts(TContext& c) {
  std::vector<dalvo::TAccount> accounts;
  c.session.Database().GetAccounts(accounts, false, false, 0, 0, dalvo::ADate::Today());
  return accounts;
}

// The transfer dialog of a split row from the first account to another of
// its currency (one amount) or, when the demo has one, of another currency
// (both amounts and the rate).
QWidget* TransferDialog(TContext& c, bool oneCurrency) {
  // From is the first account and to starts as the last. The loop leaves to at the last other
  // account whose currency match equals oneCurrency. If there is none, to stays the last account.
  // The second amount is 100 times the rate between the two currencies.
  const std::vector<dalvo::TAccount> accounts = ScreenshotAccounts(c);
  const dalvo::TAccount& from = accounts.front();
  const dalvo::TAccount* to = &accounts.back();
  for (const dalvo::TAccount& account : accounts)
    if ((account.currencyId == from.currencyId) == oneCurrency && &account != &from) to = &account;
  const double rate = c.session.Database().GetExchangeRate(from.currencyId, to->currencyId);
  auto* dialog = new TFormTransferInfo(c.session, &c.window);
  dialog->Prepare(from.header.id, to->header.id, from.header.id, 100, 100 * rate);
  return dialog;
}

}  // namespace

std::vector<TShot> Shots() {
  return {
      {"dialog_application_settings",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormApplicationSettings(c.session, &c.window);
         RejectWhenShown(dialog);
         // Execute returns after the timer's reject, and the dialog, owned by the window, is
         // returned for its picture.
         dialog->Execute();
         return dialog;
       }},
      {"dialog_about", [](TContext& c) -> QWidget* { return new TAboutBox(&c.window); }},
      {"dialog_new_database",
       [](TContext& c) -> QWidget* {
         return new TFormNewBaseWizard(c.session, c.window.Texts(), &c.window);
       }},
      {"dialog_start", [](TContext& c) -> QWidget* { return new TFormOpenDemoWizard(&c.window); }},
      {"dialog_automatic_synchronization",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormAutoSynchronize(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute();
         return dialog;
       }},
      {"dialog_help",
       [](TContext& c) -> QWidget* { return new THelpWindow(HelpFilePath(), &c.window); }},
      // The small dialogs the bars and lists open.
      {"dialog_calculator",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormCalculator(&c.window);
         dialog->Start(1234.5, QChar());
         return dialog;
       }},
      {"dialog_icon_picker",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormImagePicker(&c.window);
         dialog->Start(12);
         return dialog;
       }},
      {"dialog_columns",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormColumns(&c.window);
         std::vector<Settings::TColumn> columns;
         // Six of the register's columns, under their titles.
         using namespace RegisterColumn;
         // Titles come from the register's column numbers, but each entry is numbered 0 to 5 in
         // its own order. All columns are shown except the sixth (k == 5).
         const int32_t kShown[] = {kDate, kAccount, kPayee, kCategory, kAmount, kComment};
         for (int k = 0; k < 6; ++k)
           columns.push_back({static_cast<uint32_t>(k), k, k != 5, 100, k == 4,
                              RegisterColumnTitle(kShown[k], &c.session.Database()), false});
         dialog->Frame()->Load(QStringLiteral("ScreenshotColumns"), columns);
         return dialog;
       }},
      {"dialog_custom_interval",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormCalendar(&c.window, c.session.Database());
         const dalvo::ADate today = dalvo::ADate::Today();
         // The interval runs from 30 days before today to today.
         dialog->Start(dalvo::ADate(today.DayNumber() - 30), today);
         return dialog;
       }},
      // Currencies and exchange rates.
      {"dialog_currencies",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormCurrences(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute();
         return dialog;
       }},
      {"dialog_edit_currency",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormEditCurrency(c.session, &c.window);
         RejectWhenShown(dialog);
         std::vector<dalvo::TCurrency> currencies;
         c.session.Database().GetCurrencies(currencies, false);
         dialog->Execute(currencies.empty() ? 0 : currencies.front().header.id);
         return dialog;
       }},
      {"dialog_exchange_rate",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormExchangeRate(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute();
         return dialog;
       }},
      {"dialog_download_rates",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormDownloadRates(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute(false);
         return dialog;
       }},
      // Accounts and directories.
      {"dialog_accounts",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormAccounts(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute();
         return dialog;
       }},
      {"dialog_directories",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormTypes(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute(4);
         return dialog;
       }},
      // The reconciliation dialog joins once the register fills its list
      // (until then it does not open).
      // Entering transactions: the editor with its right panel, the split
      // editor with three rows and the transfer dialog of a split row.
      {"dialog_transaction_advanced",
       [](TContext& c) -> QWidget* {
         // The setting is written before the editor is built, so it opens with its right panel.
         // The value stays in the settings afterwards.
         GetSettings().WriteInteger(QStringLiteral("Transaction"),
                                    QStringLiteral("RightPanelVisible"), 1);
         auto* dialog = new TFormTransaction(c.session, &c.window);
         QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
         dialog->ExecuteAdd(false, true, -42.5, 0, dalvo::ADate::Today(),
                            ScreenshotAccounts(c).front().header.id);
         return dialog;
       }},
      {"dialog_split",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormBatchTransactions(c.session, &c.window);
         // Only the first row exists after Open; NewExecute adds each later one.
         dialog->Open(dalvo::ADate::Today(), 0, 0, ScreenshotAccounts(c).front().header.id);
         struct TRow {
           const char16_t* description;
           double amount;
         };
         // The shopping in the language of the window.
         const bool russian = InterfaceLocale().language() == QLocale::Russian;
         const TRow english[] = {{u"Bread", 2.4}, {u"Cheese", 7.9}, {u"Washing powder", 12.5}};
         const TRow inRussian[] = {{u"Хлеб", 2.4}, {u"Сыр", 7.9}, {u"Стиральный порошок", 12.5}};
         const TRow* rows = russian ? inRussian : english;
         for (size_t i = 0; i < std::size(english); ++i) {
           if (i > 0) dialog->NewExecute();
           dalvo::TTransaction& part = dialog->Rows().Part(static_cast<int>(i));
           part.description = rows[i].description;
           part.amountPaid = rows[i].amount;
           // The part was changed in place through Rows().Part, so the row list is told of it
           // afterwards.
           dialog->Rows().PartChanged(static_cast<int>(i));
         }
         // Row 1 is the second row, the cheese.
         dialog->SelectRow(1);
         return dialog;
       }},
      {"dialog_transfer", [](TContext& c) -> QWidget* { return TransferDialog(c, false); }},
      {"dialog_transfer_one_currency",
       [](TContext& c) -> QWidget* { return TransferDialog(c, true); }},
      // Entering a transaction and picking its category.
      {"dialog_transaction_editor",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormTransaction(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->ExecuteAdd(false, true, 0, 0, dalvo::ADate::Today(), 0);
         return dialog;
       }},
      {"dialog_category_picker",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormSelectType(&c.window, c.session);
         dialog->StartOne(0, dalvo::TCategory::kRootIncomeAndExpense);
         return dialog;
       }},
      // The entry editors: the demo's car loan with its side panel of
      // advanced settings open, and the demo's first schedule.
      {"dialog_edit_loan",
       [](TContext& c) -> QWidget* {
         GetSettings().WriteInteger(QString::fromLatin1(TFormEditLoan::kSection),
                                    QStringLiteral("RightPanelVisible"), 1);
         auto* dialog = new TFormEditLoan(c.session, &c.window);
         RejectWhenShown(dialog);
         dalvo::TLoans loans;
         c.session.Database().GetLoanList(loans);
         dialog->Execute(loans.empty() ? 0 : loans.front().header.id);
         return dialog;
       }},
      {"dialog_edit_schedule",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormTransaction(c.session, &c.window);
         RejectWhenShown(dialog);
         uint64_t id = 0;
         // The id == 0 test keeps the first scheduled transaction in table order. With none, 0 is
         // passed.
         for (const auto& [key, entry] : c.session.Database().EntryTable(dalvo::kTableGeneral))
           if (entry->header.typeCode == dalvo::kTypeScheduledTransaction && id == 0) id = key;
         dialog->ExecuteEdit(true, id);
         return dialog;
       }},
      // Reconciling the demo's first account with a statement whose balance
      // differs from the ticked transactions.
      {"dialog_reconciliation",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormReconciliation(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute(DemoExpense(c.session.Database()).account);
         // selectAll and then typing replaces the statement balance. If no field has that name,
         // the dialog is shown as filled.
         if (auto* statement = dialog->findChild<QLineEdit*>(QStringLiteral("EdCurrentBalance"))) {
           statement->selectAll();
           QTest::keyClicks(statement, QStringLiteral("70000"));
         }
         return dialog;
       }},
      // The imports: each dialog on its file, then the preview its OK opens.
      {"dialog_import_qif",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormImportFromQIF(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute(QifSample());
         return dialog;
       }},
      {"dialog_import_qif_preview",
       [](TContext& c) -> QWidget* {
         dalvo::TDataBase& db = c.session.Database();
         // Built straight from the sample file, not through the dialog, on the demo's first
         // account and the stored QIF options.
         return PreviewOf(c, PrepareQifImport(db, QifSample(), DemoExpense(db).account,
                                              TQifImportOptions::Read(GetSettings())));
       }},
      {"dialog_import_ofx",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormImportFromOFX(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute(OfxSample(c.session.Database()));
         return dialog;
       }},
      {"dialog_import_ofx_preview",
       [](TContext& c) -> QWidget* {
         dalvo::TDataBase& db = c.session.Database();
         return PreviewOf(c, PrepareOfxImport(db, OfxSample(db), DemoExpense(db).account,
                                              TOfxImportOptions::Read(GetSettings())));
       }},
      {"dialog_import_csv",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormImportFromCSV(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute(CsvSample(), 0);
         return dialog;
       }},
      {"dialog_import_csv_preview",
       [](TContext& c) -> QWidget* {
         dalvo::TDataBase& db = c.session.Database();
         // The table is kept alongside the run and the model, so it also outlives the picture.
         auto table = std::make_shared<ExportUtils::CsvTable>(LoadCsvTable(CsvSample(), u',', 0));
         Kept().push_back(table);
         return PreviewOf(c, PrepareCsvImport(db, *table, CsvChoices(db, *table)));
       }},
      // Logging in.
      {"dialog_login",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormLogin(c.session, &c.window);
         RejectWhenShown(dialog);
         dialog->Execute();
         return dialog;
       }},
      {"dialog_password",
       [](TContext& c) -> QWidget* {
         auto* dialog = new TFormPasswordCheck(&c.window);
         RejectWhenShown(dialog);
         QString password;
         // The password stays empty, since the dialog is rejected as soon as it is shown.
         dialog->AskPassword(password);
         return dialog;
       }},
  };
}

}  // namespace main_dialogs
