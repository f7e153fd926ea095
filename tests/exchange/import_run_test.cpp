/*
 * Checks that ImportRun turns CSV, QIF and OFX records into transactions and stores them. Each
 * test passes reader output through CsvRowsToImportInfo and AddCsvRows, AddQifRows or AddOfxRows
 * into one run, inspects run.Rows(), then calls SetMarks and Execute. Building rows and previewing
 * them must leave the database as it was. Execute writes only the marked rows and creates the
 * names they need, leaving one undo step of kind kUndoImport, or none when nothing was imported.
 * The fixture's Snapshot records the directory, the entry counts and the undo position, so a test
 * can compare the database before and after.
 */
#include <QStringList>

#include "exchange/csv_columns.h"
#include "exchange/csv_import.h"
#include "exchange/csv_reader.h"
#include "exchange/import_preview.h"
#include "exchange/import_run.h"
#include "exchange/ofx_import.h"
#include "exchange/qif_import.h"
#include "tests/exchange/exchange_test_support.h"

namespace ExportUtils {
namespace {

using dalvo::TCategory;
using dalvo::TTransaction;
using exchange_test::Q;

class ImportRunTest : public exchange_test::ExchangeTest {
 protected:
  // The rows of the text, each dated by a last cell of its own.
  ImportRun CsvRun(const QString& text, std::vector<int> types, uint64_t defaultAccount) {
    ImportRun run(db);
    CsvTable table = ReadCsv(text.toUtf8(), u';', kEncodingUtf8);
    for (QStringList& row : table.rows) {
      while (row.size() < static_cast<qsizetype>(types.size())) row.append(QString());
      row.append(u"01.02.2023"_s);
    }
    // Every row thus carries 1 February 2023 in the dd.MM.yyyy form passed below, and each test's
    // types describe only the cells before it.
    types.push_back(kCsvDate);
    std::vector<ImportTransactionInfo> records;
    EXPECT_TRUE(
        CsvRowsToImportInfo(table, types, 1, u"dd.MM.yyyy"_s, u',', records, run.Warnings()));
    AddCsvRows(records, defaultAccount, run);
    return run;
  }

  ImportRun QifRun(const QStringList& lines, QifImportOptions options = {}) {
    QifReadOptions read;
    read.dateFormat = u"dd/MM/yyyy"_s;
    ImportRun run(db);
    // A zero account id means none was chosen, and the fixture's checking account then becomes the
    // account the QIF lines belong to.
    if (options.accountId == 0) options.accountId = checking;
    // The lines are joined with line feeds and read as UTF-8, as a loaded file's bytes would be.
    AddQifRows(ReadQif(lines.join(u'\n').toUtf8(), read), options, run);
    return run;
  }

  // The stored transactions in the order they were added.
  std::vector<const TTransaction*> Stored() const {
    std::vector<const TTransaction*> list;
    for (const auto& [id, entry] : db.EntryTable(dalvo::kTableTransactions)) {
      list.push_back(static_cast<const TTransaction*>(entry.get()));
    }
    return list;
  }

  // What a cancelled or undone import must leave as it was.
  struct State {
    // Pairs each item's parent id with its name, so names an import creates show up here even when
    // no transaction refers to them.
    std::vector<std::pair<uint64_t, std::u16string>> directory;
    size_t transactions, splits, steps;
    uint32_t currentStep;
    // The defaulted comparison checks every field, so a leftover entry, a changed name or a moved
    // undo position each make two snapshots differ.
    bool operator==(const State&) const = default;
  };
  State Snapshot() const {
    return {Directory(), Count(dalvo::kTypeTransaction), Count(dalvo::kTypeSplit),
            db.UndoStepCount(), db.CurrentUndoStep()};
  }
};

TEST_F(ImportRunTest, CsvAccountsDebitsCreditsAndRatesThenCancelOrConfirm) {
  const State before = Snapshot();
  // Row one names the Card account and a debit, so it is an expense of Card. Row two names no
  // account and falls to Card. Row three's "checking:savings" names the source and the target of a
  // transfer.
  ImportRun run = CsvRun(u"Card;20;;Food\n;;15;\nchecking:savings;100;;\n"_s,
                         {kCsvAccount, kCsvDebit, kCsvCredit, kCsvCategory}, checking);
  ASSERT_EQ(run.Rows().size(), 3u);
  const TTransaction& expense = run.Rows()[0].transaction;
  EXPECT_EQ(expense.sourceAccountId, card);
  EXPECT_EQ(expense.targetAccountId, 0u);
  EXPECT_EQ(expense.amountPaid, 20);
  EXPECT_EQ(run.Rows()[0].category->Name(), u"Food"_s);
  const TTransaction& income = run.Rows()[1].transaction;
  EXPECT_EQ(income.targetAccountId, card);  // Card became the default account
  EXPECT_EQ(income.amountReceived, 15);
  const TTransaction& transfer = run.Rows()[2].transaction;
  EXPECT_EQ(transfer.sourceAccountId, checking);
  EXPECT_EQ(transfer.targetAccountId, savings);
  EXPECT_EQ(transfer.amountPaid, 100);
  // The fixture's accounts make 100 paid from checking arrive as 200 in savings.
  EXPECT_EQ(transfer.amountReceived, 200);

  // Building and previewing touch nothing: a cancel drops the run.
  ImportPreviewModel preview(db, run.Rows());
  preview.DetectDuplicates();
  EXPECT_EQ(Snapshot(), before);

  // The preview's marks decide which rows Execute stores; none is taken for a duplicate here, so
  // all three go in.
  run.SetMarks(preview.Marks());
  const ImportRun::Counts counts = run.Execute();
  EXPECT_EQ(counts.read, 3u);
  EXPECT_EQ(counts.imported, 3u);
  EXPECT_EQ(Count(dalvo::kTypeTransaction), 3u);
  // The category named only in the CSV is created by Execute, so the first stored transaction
  // refers to a new "Food".
  const uint64_t food = Stored()[0]->categoryId;
  EXPECT_EQ(Q(db.GetCategoryName(food)), u"Food"_s);
  EXPECT_EQ(db.CanUndo(), dalvo::kUndoImport);
  // One undo takes back the whole import: the transactions and the category it created.
  db.Undo();
  EXPECT_EQ(Snapshot().directory, before.directory);
  EXPECT_EQ(Count(dalvo::kTypeTransaction), 0u);
}

TEST_F(ImportRunTest, CsvAmountRules) {
  const std::vector<int> types = {kCsvAccount, kCsvWithdrawAccount, kCsvTargetAccount, kCsvAmount,
                                  kCsvDebit,   kCsvCredit,          kCsvPrice,         kCsvQuantity,
                                  kCsvTax,     kCsvAmountWithoutTax};
  ImportRun run = CsvRun(
      u";;;-25;;;;;;\n"                     // 0 expense of the default account
      ";;;25;;;;;;\n"                       // 1 income of the default account
      ";Card;;-10;;;;;;\n"                  // 2 withdraw account only: the amount's size
      ";;Card;;;-7;;;;\n"                   // 3 target account only, from the credit
      ";Checking;Savings;;30;-40;;;;\n"     // 4 transfer: debit and credit
      ";Checking;Savings;100;;;;;;\n"       // 5 transfer of an income amount: rate backwards
      ";Card;Card;-5;;;;;;\n"               // 6 one account on both sides
      ";;;-10;;;2,5;;;\n"                   // 7 quantity from the price
      ";;;-10;;;2,5;0;;\n"                  // 8 a quantity of 0 is 1
      ";;;;;;;;-10;-90\n"                   // 9 amount from the amount without tax and the tax
      "Savings:Nowhere;;;-10;;;;;;\n"       // 10 the unknown side is the default account
      ";Checking;Savings;-10;;;5;3;;\n"_s,  // 11 a transfer keeps quantity 1
      types, checking);
  const auto& rows = run.Rows();
  ASSERT_EQ(rows.size(), 12u);
  struct Expected {
    uint64_t source, target;
    double paid, received, quantity;
  };
  // Each entry gives source, target, paid, received and quantity for the row with the same index.
  // Row 5 moves 100 into savings, so paid is 100 / 2 = 50. Row 7 pays 10 at a price of 2.5, so
  // quantity is 10 / 2.5 = 4. Row 9 pays 90 without tax plus 10 of tax, so 100. In row 10 the
  // unknown side becomes checking, and 10 paid from savings arrive as 5.
  const Expected expected[] = {
      {checking, 0, 25, 0, 1},  {0, checking, 0, 25, 1},        {card, 0, 10, 0, 1},
      {0, card, 0, 7, 1},       {checking, savings, 30, 40, 1}, {checking, savings, 50, 100, 1},
      {card, card, 5, 5, 1},    {checking, 0, 10, 0, 4},        {checking, 0, 10, 0, 1},
      {checking, 0, 100, 0, 1}, {savings, checking, 10, 5, 1},  {checking, savings, 10, 20, 1},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const TTransaction& t = rows[i].transaction;
    EXPECT_EQ(t.sourceAccountId, expected[i].source) << i;
    EXPECT_EQ(t.targetAccountId, expected[i].target) << i;
    EXPECT_DOUBLE_EQ(t.amountPaid, expected[i].paid) << i;
    EXPECT_DOUBLE_EQ(t.amountReceived, expected[i].received) << i;
    EXPECT_DOUBLE_EQ(t.quantity, expected[i].quantity) << i;
  }
  // The tax cell is kept with its sign as taxOrDiscount, while the amount paid is the positive
  // total.
  EXPECT_EQ(rows[9].transaction.taxOrDiscount, -10);
}

TEST_F(ImportRunTest, CsvNamesAreLookedUpAndMadeOnlyForMarkedRows) {
  const uint64_t home = Item(u"Home", TCategory::kRootTags);
  const uint64_t food = Item(u"Food", TCategory::kRootExpense);
  // Forty "x" letters joined by colons give a path of 40 levels, which draws the one warning
  // checked below.
  const QString deep = QString(40, u'x').split(QString(), Qt::SkipEmptyParts).join(u':');
  ImportRun run = CsvRun(
      u"food;\"home\nNew\nnew\";Anna;Shop:Corner;Build;-1\n"
      "Food;;;;;-2\nDrop;;;;;-3\n"_s +
          deep + u";;;;;-4\n"_s,
      {kCsvCategory, kCsvTags, kCsvFamilyMember, kCsvPayee, kCsvProject, kCsvAmount}, checking);
  ASSERT_EQ(run.Rows().size(), 4u);
  const ImportRow& first = run.Rows()[0];
  EXPECT_EQ(first.transaction.categoryId, food);
  EXPECT_EQ(first.transaction.tagIds, std::vector<uint64_t>({home}));
  // "New" and "new" make a single new tag, while Home already exists and goes straight into
  // tagIds.
  ASSERT_EQ(first.tags.size(), 1u);  // "New" once
  EXPECT_EQ(first.payee->levels, QStringList({u"Shop"_s, u"Corner"_s}));
  EXPECT_FALSE(run.Rows()[1].HasNewNames());
  const std::vector<ImportWarning> warnings = run.Warnings().All();
  ASSERT_EQ(warnings.size(), 1u);  // the path of 40 levels
  EXPECT_EQ(warnings[0].line, 6);

  // Only the first two rows are marked, so the "Drop" category of the third row is never created,
  // as the final loop checks.
  run.SetMarks({1, 1, 0, 0});
  EXPECT_EQ(run.Execute().imported, 2u);
  const TTransaction* stored = Stored()[0];
  TTransaction withTags = *stored;
  withTags.LoadTags(db);
  // Loading the tags from the database yields Home and the tag created for "New".
  EXPECT_EQ(withTags.tagIds.size(), 2u);
  EXPECT_EQ(Q(db.GetCategoryPath(stored->payeeId, u":")), u"Shop:Corner"_s);
  EXPECT_EQ(Q(db.GetCategoryName(stored->familyMemberId)), u"Anna"_s);
  EXPECT_EQ(Q(db.GetCategoryName(stored->projectId)), u"Build"_s);
  for (const auto& [parent, name] : Directory()) EXPECT_NE(name, u"Drop") << parent;
}

TEST_F(ImportRunTest, QifPlainTransfersAndSplits) {
  QifImportOptions options;
  options.payeeTarget = kTargetPayee;
  // The first record is a split. Its second D line moves its date to 3 January, CX sets its
  // status, and its S and $ lines give parts of -30 for Food and -10 for Fuel. The next three
  // records are transfers, the last one to an account that does not exist. The !Type:Cat block
  // only creates a category.
  ImportRun run = QifRun({u"!Type:Bank"_s,
                          u"D02/01/2023"_s,
                          u"T-40"_s,
                          u"SFood"_s,
                          u"$-30"_s,
                          u"D03/01/2023"_s,
                          u"CX"_s,
                          u"SFuel"_s,
                          u"$-10"_s,
                          u"^"_s,
                          u"D01/01/2023"_s,
                          u"T-100"_s,
                          u"L[savings]"_s,
                          u"PShops:Corner"_s,
                          u"^"_s,
                          u"D01/01/2023"_s,
                          u"T100"_s,
                          u"L[Savings]"_s,
                          u"^"_s,
                          u"D01/01/2023"_s,
                          u"T-5"_s,
                          u"L[Nowhere]"_s,
                          u"^"_s,
                          u"!Type:Cat"_s,
                          u"NHobby:Books"_s,
                          u"^"_s},
                         options);
  ASSERT_EQ(run.Rows().size(), 5u);
  // The two split parts come first in Rows(), so the transfer to savings is row 2.
  const TTransaction& out = run.Rows()[2].transaction;
  EXPECT_EQ(out.sourceAccountId, checking);
  EXPECT_EQ(out.targetAccountId, savings);
  EXPECT_EQ(out.amountPaid, 100);
  EXPECT_EQ(out.amountReceived, 200);
  ASSERT_TRUE(run.Rows()[2].payee.has_value());
  const TTransaction& in = run.Rows()[3].transaction;
  // An income from [Savings] runs the other way: savings pays 200 and checking receives 100. The
  // name finds the same account that [savings] found above.
  EXPECT_EQ(in.sourceAccountId, savings);
  EXPECT_EQ(in.amountPaid, 200);
  EXPECT_EQ(in.amountReceived, 100);
  const TTransaction& nowhere = run.Rows()[4].transaction;
  // With no account named Nowhere, the row keeps checking as its source and gets no target.
  EXPECT_EQ(nowhere.sourceAccountId, checking);
  EXPECT_EQ(nowhere.targetAccountId, 0u);
  EXPECT_EQ(nowhere.amountReceived, 5);

  const ImportRun::Counts counts = run.Execute();
  EXPECT_EQ(counts.read, 5u);
  EXPECT_EQ(counts.imported, 5u);
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 5u);
  // Plain transactions first, then the split's parts under its head.
  EXPECT_EQ(stored[0]->parentId, 0u);
  EXPECT_EQ(stored[2]->parentId, 0u);
  const uint64_t head = stored[3]->parentId;
  const auto* split = dynamic_cast<const dalvo::TSplit*>(db.FindEntry(head, dalvo::kTableGeneral));
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(stored[4]->parentId, head);
  EXPECT_EQ(split->date, exchange_test::ADate(2023, 0, 3));
  EXPECT_EQ(split->status, 2);
  EXPECT_EQ(stored[3]->date, split->date);
  EXPECT_EQ(Q(db.GetCategoryPath(stored[3]->categoryId, u":")), u"Food"_s);
  // The category block is imported even though no transaction uses it.
  EXPECT_NE(FindOrCreateDirectoryPath(TCategory::kRootIncomeAndExpense, u"Hobby:Books"_s, u':',
                                      false, db),
            0u);
  EXPECT_EQ(Q(db.GetCategoryPath(stored[0]->payeeId, u":")), u"Shops:Corner"_s);
}

TEST_F(ImportRunTest, QifTextTargetsAndTheOpeningBalance) {
  const QStringList lines = {u"POpening Balance"_s, u"T50"_s,   u"CX"_s,  u"^"_s, u"PShop"_s,
                             u"NCheck 7"_s,         u"MMemo"_s, u"T-1"_s, u"^"_s};
  QifImportOptions options;
  options.checkNumberTarget = kTargetDescription;
  options.payeeTarget = kTargetDescription;
  // The opening balance record is dropped by default. With the check number and the payee both
  // aimed at the description, the remaining row's description ends as "Shop".
  ImportRun skipped = QifRun(lines, options);
  ASSERT_EQ(skipped.Rows().size(), 1u);
  EXPECT_EQ(skipped.Rows()[0].transaction.description, u"Shop");

  options.skipOpeningBalance = false;
  options.checkNumberTarget = kTargetCustomField1;
  options.payeeTarget = kTargetCustomField3;
  ImportRun kept = QifRun(lines, options);
  ASSERT_EQ(kept.Rows().size(), 2u);
  const TTransaction& opening = kept.Rows()[0].transaction;
  // When kept, the opening balance becomes an income of 50 into the QIF account, with a
  // description of its own whatever its P line said.
  EXPECT_EQ(opening.description, u"Opening balance");
  EXPECT_EQ(opening.targetAccountId, checking);
  EXPECT_EQ(opening.amountReceived, 50);
  EXPECT_EQ(opening.status, 2);
  const TTransaction& plain = kept.Rows()[1].transaction;
  EXPECT_EQ(plain.customField1, u"Check 7");
  EXPECT_EQ(plain.customField3, u"Shop");
  EXPECT_EQ(plain.description, u"Memo");
}

TEST_F(ImportRunTest, OfxTargetsAndKinds) {
  const QString text =
      u"<OFX><BANKTRANLIST><STMTTRN><DTPOSTED>20230101<TRNAMT>-12.50<NAME>Shop<FITID>F1"
      "<CHECKNUM>7</STMTTRN><STMTTRN><DTPOSTED>20230102<TRNAMT>40.00<NAME>Pay</STMTTRN>"
      "</BANKTRANLIST>"_s;
  ImportRun run(db);
  OfxImportOptions options;
  options.accountId = savings;
  options.transactionIdTarget = kTargetDescription;
  options.checkNumberTarget = kTargetDescription;
  // ReadOfx gets default read options, so its amounts are read with ".".
  AddOfxRows(ReadOfx(text.toUtf8(), {}), options, run);
  ASSERT_EQ(run.Rows().size(), 2u);
  // The FITID and the check number both target the description, and the check number "7" is what
  // remains there.
  EXPECT_EQ(run.Rows()[0].transaction.description, u"7");
  EXPECT_EQ(run.Rows()[0].transaction.sourceAccountId, savings);
  EXPECT_EQ(run.Rows()[0].transaction.amountPaid, 12.5);
  EXPECT_EQ(run.Rows()[1].transaction.description, u"");  // no FITID, no CHECKNUM
  EXPECT_EQ(run.Rows()[1].transaction.targetAccountId, savings);
  EXPECT_EQ(run.Rows()[1].transaction.amountReceived, 40);
  // With no row marked, nothing is written and Execute adds no undo step at all.
  run.SetMarks({0, 0});
  const ImportRun::Counts counts = run.Execute();
  EXPECT_EQ(counts.read, 2u);
  EXPECT_EQ(counts.imported, 0u);
  EXPECT_EQ(db.CanUndo(), dalvo::kUndoNone);  // the empty step is no step
}

}  // namespace
}  // namespace ExportUtils
