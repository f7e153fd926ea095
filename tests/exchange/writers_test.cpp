/*
 * Tests the exporters and their round trips. QueryExportTransactions picks the transactions of
 * chosen accounts within a period, BuildQifLines and BuildCsvLines turn them into text lines, and
 * EncodeExportLines and SaveExportFile turn those lines into bytes and files. The fixture adds to
 * the ExchangeTest database categories, a payee, tags, a family member, a project and three named
 * custom fields, and AddMonth adds an expense, an income, a transfer and a two-part split. The
 * round-trip tests read the output back with ReadQif, or with ReadCsv, CsvRowsToImportInfo and
 * AddCsvRows, and compare every field with what was exported.
 */
#include <QDir>
#include <QTemporaryDir>

#include "exchange/csv_columns.h"
#include "exchange/csv_import.h"
#include "exchange/csv_reader.h"
#include "exchange/csv_writer.h"
#include "exchange/export_queries.h"
#include "exchange/qif_reader.h"
#include "exchange/qif_writer.h"
#include "tests/exchange/exchange_test_support.h"

namespace ExportUtils {
namespace {

using dalvo::ADate;
using dalvo::TCategory;
using dalvo::TTransaction;
using exchange_test::Floating;

class WritersTest : public exchange_test::ExchangeTest {
 protected:
  // Item files each name under a root, or under another item: fuel sits under food, so it is
  // written out as Food:Fuel. The three custom field names become the CSV captions Ref, Flag and
  // Note. NewUndoStep is called before the first transactions are added.
  WritersTest() {
    food = Item(u"Food", TCategory::kRootExpense);
    fuel = Item(u"Fuel", food);
    shop = Item(u"Shop", TCategory::kRootPayees);
    home = Item(u"Home", TCategory::kRootTags);
    work = Item(u"Work", TCategory::kRootTags);
    anna = Item(u"Anna", TCategory::kRootFamilyMembers);
    build_ = Item(u"Build", TCategory::kRootProjects);
    db.SetCustomFieldName(0, u"Ref");
    db.SetCustomFieldName(1, u"Flag");
    db.SetCustomFieldName(2, u"Note");
    db.NewUndoStep(dalvo::kUndoAdd);
  }

  uint64_t Add(TTransaction t) { return db.AddTransactionCopy(t); }
  // Builds a transaction between two accounts, where 0 stands for no account; status defaults to
  // 1.
  static TTransaction Tx(uint64_t source, uint64_t target, double paid, double received, ADate day,
                         uint8_t status = 1) {
    TTransaction t;
    t.sourceAccountId = source;
    t.targetAccountId = target;
    t.amountPaid = paid;
    t.amountReceived = received;
    t.date = day;
    t.status = status;
    return t;
  }
  // The period is passed as ADate(2023, 10, 1) to ADate(2023, 10, 30), with months counted from
  // zero. A single account uses its own currency; any other set of accounts uses eur.
  dalvo::TTransactions Query(std::set<uint64_t> accounts) {
    dalvo::TTransactions list;
    QueryExportTransactions(db, accounts,
                            accounts.size() == 1 ? db.GetAccountCurrency(*accounts.begin()) : eur,
                            ADate(2023, 10, 1), ADate(2023, 10, 30), list);
    return list;
  }

  // An expense with every field filled, an income, a transfer and a split
  // with one uncategorised part, in November 2023.
  void AddMonth() {
    // Status 0 becomes a bare C in QIF and an empty status in CSV. The quote and semicolon in
    // description force CSV quoting, and the comment starting with "=" comes out with an
    // apostrophe in front. customField2 = 1 is written as "+".
    TTransaction full = Tx(checking, 0, 12.5, 0, ADate(2023, 10, 1), 0);
    full.categoryId = food;
    full.payeeId = shop;
    full.familyMemberId = anna;
    full.projectId = build_;
    full.tagIds = {home, work};
    full.description = u"a\"b;c";
    full.comment = u"=1+2";
    full.quantity = 1234;
    full.taxOrDiscount = 1.5;
    full.customField1 = u"c1";
    full.customField2 = 1;
    full.customField3 = u"c3";
    Add(full);
    // With no source account, this is an income into checking; status 2 is written as CX in QIF
    // and as R in CSV.
    TTransaction pay = Tx(0, checking, 0, 100, ADate(2023, 10, 2), 2);
    pay.description = u"Pay";
    Add(pay);
    // A transfer paying 25.5 and receiving 51: seen from checking it is -25.50, and seen from
    // savings it is 51.00.
    TTransaction deposit = Tx(checking, savings, 25.5, 51, ADate(2023, 10, 3));
    deposit.description = u"Deposit";
    Add(deposit);
    // SaveSplit stores both parts as one split; the second part has no category, so the writer
    // gives it no S line.
    dalvo::TSplit split;
    split.date = ADate(2023, 10, 5);
    TTransaction fuelPart = Tx(checking, 0, 10, 0, split.date);
    fuelPart.categoryId = fuel;
    fuelPart.description = u"fuel";
    TTransaction otherPart = Tx(checking, 0, 5, 0, split.date);
    otherPart.description = u"misc";
    split.parts = {fuelPart, otherPart};
    ASSERT_TRUE(db.SaveSplit(split));
  }

  uint64_t food = 0, fuel = 0, shop = 0, home = 0, work = 0, anna = 0, build_ = 0;
};

TEST_F(WritersTest, QifRecordsOfTheExportedAccount) {
  AddMonth();
  QifWriteOptions options;
  options.accountId = checking;
  options.periodStart = ADate(2023, 10, 1);
  options.openingBalance = 1500;
  options.exportCategories = false;
  // exportCategories is off, so no category section is written. The opening balance record carries
  // periodStart's date, CX and the exported account itself in brackets. The split is written once,
  // as its sum -15.00 followed by each part's lines. The uncategorised part starts with its E
  // line, which the reader takes as a new part because it follows an amount.
  const QStringList lines = BuildQifLines(db, Query({checking}), options);
  const QStringList expected = {u"!Type:CCard"_s, u"D01/11/23"_s, u"T1500.00"_s,
                                u"POpening balance"_s, u"CX"_s, u"L[Checking]"_s, u"^"_s,
                                // The expense: uncleared, so a bare C.
                                u"D01/11/23"_s, u"T-12.50"_s, u"C"_s, u"PShop"_s, u"LFood"_s,
                                u"Ma\"b;c"_s, u"^"_s, u"D02/11/23"_s, u"T100.00"_s, u"CX"_s,
                                u"MPay"_s, u"^"_s, u"D03/11/23"_s, u"T-25.50"_s, u"C*"_s,
                                u"L[Savings]"_s, u"MDeposit"_s, u"^"_s,
                                // The split, once, with the sum first.
                                u"D05/11/23"_s, u"T-15.00"_s, u"C*"_s, u"SFood:Fuel"_s, u"Efuel"_s,
                                u"$-10.00"_s, u"Emisc"_s, u"$-5.00"_s, u"^"_s};
  EXPECT_EQ(lines, expected);

  // From savings, the same transfer shows the received 51.00, and checking is named as the other
  // account.
  options.accountId = savings;
  const QStringList fromSavings = BuildQifLines(db, Query({savings}), options);
  EXPECT_TRUE(fromSavings.contains(u"T51.00"_s));
  EXPECT_TRUE(fromSavings.contains(u"L[Checking]"_s));
}

TEST_F(WritersTest, QifValuesCannotStartRecordsOrTransfers) {
  TTransaction t = Tx(checking, 0, 1, 0, ADate(2023, 10, 1));
  // Line breaks and the end mark inside a value must not make a new record, so the breaks are
  // dropped and the M value stays on one line. A category named "[Savings]" loses its leading
  // bracket in both the L and the N line, so reading the file back gives an ordinary kind 0 record
  // with no account, not a transfer.
  t.description = u"x\r\n^\nD01/01/99\nT-99999";
  t.categoryId = Item(u"[Savings]", TCategory::kRootExpense);
  db.NewUndoStep(dalvo::kUndoAdd);
  Add(t);
  QifWriteOptions options;
  options.accountId = checking;
  options.exportCategories = true;
  const QStringList lines = BuildQifLines(db, Query({checking}), options);
  EXPECT_TRUE(lines.contains(u"Mx^D01/01/99T-99999"_s));
  EXPECT_TRUE(lines.contains(u"LSavings]"_s));
  EXPECT_TRUE(lines.contains(u"NSavings]"_s));
  const QifReadResult back = ReadQif(lines.join(u"\r\n").toUtf8(), {});
  EXPECT_EQ(back.records.size(), 2u);
  EXPECT_EQ(back.records[1].kind, 0);
  EXPECT_EQ(back.records[1].account, u""_s);
}

TEST_F(WritersTest, QifSectionsByTheSwitches) {
  QifWriteOptions options;
  options.accountId = checking;
  options.exportTransactions = false;
  // With transactions off, only the category list is written: one N line, one empty E line and an
  // end mark for each category. With both sections off nothing is written, and encoding no lines
  // as UTF-8 still yields the byte-order mark alone.
  const QStringList categories = BuildQifLines(db, {}, options);
  EXPECT_EQ(categories, QStringList({u"!Type:Cat"_s, u"NFood"_s, u"E"_s, u"^"_s, u"NFood:Fuel"_s,
                                     u"E"_s, u"^"_s}));
  options.exportCategories = false;
  EXPECT_TRUE(BuildQifLines(db, {}, options).isEmpty());
  EXPECT_EQ(EncodeExportLines({}, kExportUtf8), QByteArray("\xEF\xBB\xBF"));
}

TEST_F(WritersTest, QifReadsBackToTheSameRecords) {
  AddMonth();
  QifWriteOptions options;
  options.accountId = checking;
  options.periodStart = ADate(2023, 10, 1);
  // Written in UTF-16 LE and still read back without warnings: an opening balance, three
  // transactions and the two split parts, which share group 1.
  const QByteArray file =
      EncodeExportLines(BuildQifLines(db, Query({checking}), options), kExportUtf16Le);
  const QifReadResult back = ReadQif(file, {});
  ASSERT_TRUE(back.ok);
  EXPECT_TRUE(back.warnings.Empty());
  EXPECT_EQ(back.categories, QStringList({u"Food"_s, u"Food:Fuel"_s}));
  ASSERT_EQ(back.records.size(), 6u);
  const auto& r = back.records;
  EXPECT_EQ(r[0].description, QString::fromUtf16(kOpeningBalanceMark));
  EXPECT_EQ(r[1].date, Floating(2023, 11, 1));
  EXPECT_EQ(r[1].amount, -12.5);
  EXPECT_EQ(r[1].status, 0);
  EXPECT_EQ(r[1].payee, u"Shop"_s);
  EXPECT_EQ(r[1].categoryPath, u"Food"_s);
  EXPECT_EQ(r[1].description, u"a\"b;c"_s);
  EXPECT_EQ(r[2].status, 2);
  EXPECT_EQ(r[2].amount, 100);
  EXPECT_EQ(r[3].kind, 2);
  EXPECT_EQ(r[3].account, u"Savings"_s);
  EXPECT_EQ(r[3].status, 1);
  EXPECT_EQ(r[4].groupNumber, 1u);
  EXPECT_EQ(r[4].categoryPath, u"Food:Fuel"_s);
  EXPECT_EQ(r[4].amount, -10);
  EXPECT_EQ(r[5].groupNumber, 1u);
  EXPECT_EQ(r[5].categoryPath, u""_s);
  EXPECT_EQ(r[5].description, u"misc"_s);
  EXPECT_EQ(r[5].amount, -5);
}

// One column for each code from 0 to kCsvColumnCount - 1, in code order, so an index into the
// result equals the column code; the captions come from the database, custom field names included.
std::vector<Settings::TColumn> AllColumns(const dalvo::TDalvoDB& db) {
  std::vector<Settings::TColumn> columns;
  for (int code = 0; code < kCsvColumnCount; ++code) {
    Settings::TColumn column;
    column.Column = static_cast<uint32_t>(code);
    column.Caption = CsvExportColumnCaption(code, db);
    columns.push_back(column);
  }
  return columns;
}

TEST_F(WritersTest, CsvFieldsOfEachKindOfTransaction) {
  AddMonth();
  CsvWriteOptions options;
  options.accountIds = {checking};
  options.columns = AllColumns(db);
  options.decimalSeparator = u',';
  // A caption line and five rows, with each split part on its own row. In the first row the tags
  // are joined by a line break and quoted. Price 0,01 is 12.50 / 1234, and the amount without tax
  // is -12.50 + 1.50 = -11,00. The transfer's account reads Checking:Savings, and the balance
  // after it is 100,00 - 25,50 = 74,50.
  const QStringList lines = BuildCsvLines(db, Query({checking}), options);
  ASSERT_EQ(lines.size(), 6);
  EXPECT_EQ(lines[0],
            u"Name;Comment;Date;Amount;Category;Family member;Payee;Project;Tags;Account;"
            "Withdraw account;Target account;Debit;Credit;Price;Quantity;Balance;Tax/Discount;"
            "Amount (wo tax/discount);Ref;Flag;Note;Status"_s);
  EXPECT_EQ(lines[1],
            u"\"a\"\"b;c\";'=1+2;01/11/23;-12,50;Food;Anna;Shop;Build;\"Home\nWork\";Checking;"
            "Checking;;12,50;;0,01;1234;0,00;1,50;-11,00;c1;+;c3;"_s);
  EXPECT_EQ(lines[2],
            u"Pay;;02/11/23;100,00;;;;;;Checking;;Checking;;100,00;100,00;1;100,00;0,00;"
            "100,00;;;;R"_s);
  EXPECT_EQ(lines[3],
            u"Deposit;;03/11/23;-25,50;;;;;;Checking:Savings;Checking;Savings;25,50;"
            "51,00;25,50;1;74,50;0,00;-25,50;;;;C"_s);

  // Without columns every line, the caption line included, is empty, but the count of lines stays
  // the same.
  options.columns.clear();
  EXPECT_EQ(BuildCsvLines(db, Query({checking}), options),
            QStringList({u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
}

TEST_F(WritersTest, CsvQuotingAndNumberForms) {
  // A field is quoted when it holds a quote (which is doubled), a carriage return or the
  // separator: "-1234,50" stays bare with ';' and is quoted with ','.
  EXPECT_EQ(QuoteCsvField(u"a\"b", u';'), u"\"a\"\"b\""_s);
  EXPECT_EQ(QuoteCsvField(u"one\rtwo", u';'), u"\"one\rtwo\""_s);
  EXPECT_EQ(QuoteCsvField(u"-1234,50", u';'), u"-1234,50"_s);
  EXPECT_EQ(QuoteCsvField(u"-1234,50", u','), u"\"-1234,50\""_s);
  EXPECT_EQ(QuoteCsvField(u"", u';'), u""_s);

  db.NewUndoStep(dalvo::kUndoAdd);
  // The currency has no decimal places, so 1234.5 is written as -1235. The quantity keeps all its
  // digits and uses the default decimal point.
  auto yen = std::make_unique<dalvo::TCurrency>();
  yen->decimalPlaces = 0;
  const uint64_t yenAccount = build.Account(u"Yen", build.Add(std::move(yen)));
  TTransaction t = Tx(yenAccount, 0, 1234.5, 0, ADate(2023, 10, 1));
  t.quantity = 0.000123;
  Add(t);
  CsvWriteOptions options;
  options.accountIds = {yenAccount};
  options.columns = {AllColumns(db)[kCsvAmount], AllColumns(db)[kCsvQuantity]};
  const QStringList lines = BuildCsvLines(db, Query({yenAccount}), options);
  EXPECT_EQ(lines.at(1), u"-1235;0.000123"_s);
}

TEST_F(WritersTest, CsvOfAllColumnsReadsBackToTheSameTransactions) {
  AddMonth();
  CsvWriteOptions options;
  options.columns = AllColumns(db);
  // An empty account set selects the transactions of all accounts in the period. types lists every
  // column code in AllColumns' order, so each CSV column maps back to its own field.
  const dalvo::TTransactions exported = Query({});
  const QByteArray file = EncodeExportLines(BuildCsvLines(db, exported, options), kExportUtf8);
  const CsvTable table = ReadCsv(file, u';', kEncodingAuto);
  std::vector<int> types;
  for (int code = 0; code < kCsvColumnCount; ++code) types.push_back(code);
  ImportRun run(db);
  std::vector<ImportTransactionInfo> records;
  ASSERT_TRUE(CsvRowsToImportInfo(table, types, 2, u"dd/MM/yy"_s, u'.', records, run.Warnings()));
  EXPECT_TRUE(run.Warnings().Empty());
  ASSERT_EQ(records.size(), exported.size());
  EXPECT_EQ(records[0].description, u"a\"b;c"_s);
  EXPECT_EQ(records[0].comment, u"=1+2"_s);
  EXPECT_EQ(records[0].tags, QStringList({u"Home"_s, u"Work"_s}));
  EXPECT_EQ(records[0].quantity, 1234);

  // The rows are added to the card account, yet each row must come back with its original accounts
  // and with no new names, since every name already exists. Tax is expected only on rows that are
  // not transfers, and quantity is compared with GetQuantity.
  AddCsvRows(records, card, run);
  auto original = exported.begin();
  for (const ImportRow& row : run.Rows()) {
    const TTransaction& t = row.transaction;
    const TTransaction& o = *original++;
    SCOPED_TRACE(QString::fromStdU16String(o.description).toStdString());
    EXPECT_FALSE(row.HasNewNames());
    EXPECT_EQ(t.date, o.date);
    EXPECT_EQ(t.sourceAccountId, o.sourceAccountId);
    EXPECT_EQ(t.targetAccountId, o.targetAccountId);
    EXPECT_EQ(t.amountPaid, o.amountPaid);
    EXPECT_EQ(t.amountReceived, o.amountReceived);
    EXPECT_EQ(t.quantity, o.GetQuantity());
    EXPECT_EQ(t.taxOrDiscount, o.IsTransfer() ? 0 : o.taxOrDiscount);
    EXPECT_EQ(t.status, o.status);
    EXPECT_EQ(t.categoryId, o.categoryId);
    EXPECT_EQ(t.payeeId, o.payeeId);
    EXPECT_EQ(t.familyMemberId, o.familyMemberId);
    EXPECT_EQ(t.projectId, o.projectId);
    EXPECT_EQ(t.tagIds, o.tagIds);
    EXPECT_EQ(t.description, o.description);
    EXPECT_EQ(t.comment, o.comment);
    EXPECT_EQ(t.customField1, o.customField1);
    EXPECT_EQ(t.customField2, o.customField2);
    EXPECT_EQ(t.customField3, o.customField3);
  }
}

TEST_F(WritersTest, EncodingsAndFailedWrites) {
  int lost = -1;
  // Two characters that the ANSI code page cannot hold become "?", and lost counts them as 2. The
  // UTF-16 forms start with their byte-order mark and end each line with CR LF in two-byte units.
  // The byte length 8 is given because the data holds NUL bytes.
  EXPECT_EQ(EncodeExportLines({u"€ 日本"_s}, kExportAnsi, &lost), QByteArray("\x80 ??\r\n"));
  EXPECT_EQ(lost, 2);
  EXPECT_EQ(EncodeExportLines({u"a"_s}, kExportUtf16Be, &lost),
            QByteArray("\xFE\xFF\0a\0\r\0\n", 8));
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(EncodeExportLines({u"a"_s}, kExportUtf16Le), QByteArray("\xFF\xFE"
                                                                    "a\0\r\0\n\0",
                                                                    8));

  QTemporaryDir dir;
  // SaveExportFile writes each line ended by CR LF in the chosen encoding. A path inside a folder
  // that does not exist fails with ok false and a non-empty error text.
  const ExportResult saved = SaveExportFile(dir.filePath("out.csv"), {u"x"_s, u"ü"_s}, kExportAnsi);
  EXPECT_TRUE(saved.ok);
  QFile written(dir.filePath("out.csv"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray("x\r\n\xFC\r\n"));
  const ExportResult failed =
      SaveExportFile(dir.filePath("no/such/folder/out.csv"), {}, kExportUtf8);
  EXPECT_FALSE(failed.ok);
  EXPECT_FALSE(failed.error.isEmpty());
}

}  // namespace
}  // namespace ExportUtils
