/*
 * Tests for the import preview. Rows of an ImportRun, or rows built here, go into an
 * ImportPreviewModel. Its DetectDuplicates unmarks each sound row that repeats a stored
 * transaction the current user may see, and returns how many it found; the marks then go back into
 * the run before Execute. Row builds a marked row, and Store saves its transaction in a discarded
 * undo step.
 */
#include "exchange/import_preview.h"
#include "exchange/import_run.h"
#include "exchange/ofx_import.h"
#include "services/process_services.h"
#include "tests/exchange/exchange_test_support.h"

namespace ExportUtils {
namespace {

using dalvo::TCategory;
using dalvo::TTransaction;

class ImportPreviewTest : public exchange_test::ExchangeTest {
 protected:
  // A marked row from one account to another (0 for none) on a day.
  static ImportRow Row(uint64_t source, uint64_t target, double paid, double received,
                       int32_t day = kToday) {
    ImportRow row;
    row.transaction.sourceAccountId = source;
    row.transaction.targetAccountId = target;
    row.transaction.amountPaid = paid;
    row.transaction.amountReceived = received;
    row.transaction.date = dalvo::ADate(day);
    row.transaction.importFlag = 1;
    return row;
  }
  uint64_t Store(const ImportRow& row, dalvo::testing::Access access = {}) {
    db.NewUndoStep(dalvo::kUndoAdd);
    const uint64_t id = build.Add(std::make_unique<TTransaction>(row.transaction), access);
    db.DiscardUndoStep();
    return id;
  }
};

TEST_F(ImportPreviewTest, AStatementImportedTwiceIsLeftUnmarked) {
  const QString text =
      u"<OFX><BANKTRANLIST><STMTTRN><DTPOSTED>20231101<TRNAMT>-3.50<NAME>Bakery</STMTTRN>"
      "<STMTTRN><DTPOSTED>20231101<TRNAMT>-3.50<NAME>Bakery</STMTTRN>"
      "<STMTTRN><DTPOSTED>20231102<TRNAMT>1200<NAME>Salary</STMTTRN></BANKTRANLIST>"_s;
  OfxImportOptions options;
  options.accountId = checking;
  ImportRun first(db);
  AddOfxRows(ReadOfx(text.toUtf8(), {}), options, first);
  // The two identical Bakery rows of one statement are not repeats of each other; only stored
  // transactions count.
  ImportPreviewModel firstPreview(db, first.Rows());
  EXPECT_EQ(firstPreview.DetectDuplicates(), 0);
  first.SetMarks(firstPreview.Marks());
  EXPECT_EQ(first.Execute().imported, 3u);

  ImportRun second(db);
  AddOfxRows(ReadOfx(text.toUtf8(), {}), options, second);
  ImportPreviewModel preview(db, second.Rows());
  // The second read finds all three, and each Bakery row is matched to its own stored copy.
  EXPECT_EQ(preview.DetectDuplicates(), 3);
  EXPECT_EQ(preview.Marks(), std::vector<uint8_t>({0, 0, 0}));
  // Each says which stored transaction it repeats.
  EXPECT_NE(preview.DuplicateOf(0), preview.DuplicateOf(1));
  // ADate takes a zero-based month, as Floating's month - 1 shows, so 10 here is the eleventh
  // month, matching the Salary entry's DTPOSTED.
  EXPECT_EQ(preview.DuplicateReason(2),
            u"Already in the database: %1, Checking %2, \"Salary\""_s.arg(
                GetSettings().FormatDate(exchange_test::ADate(2023, 10, 2).ToDateTime()),
                exchange_test::Q(db.FormatAccountAmount(1200, checking, true))));
}

// A row whose record has a problem stays unmarked and stands for no repeat,
// so the stored transaction is left for a sound row.
TEST_F(ImportPreviewTest, RowsWithAProblemStayUnmarkedAndRepeatNothing) {
  Store(Row(checking, 0, 3.5, 0));
  ImportRow doubtful = Row(checking, 0, 3.5, 0);
  doubtful.problem = u"no date"_s;
  doubtful.transaction.importFlag = 0;
  // One 3.5 expense is stored; the first sound row takes it and is unmarked, while the third finds
  // none left and stays marked.
  ImportPreviewModel preview(db, {doubtful, Row(checking, 0, 3.5, 0), Row(checking, 0, 3.5, 0)});
  EXPECT_EQ(preview.DetectDuplicates(), 1);
  EXPECT_EQ(preview.Marks(), std::vector<uint8_t>({0, 0, 1}));
  EXPECT_EQ(preview.DuplicateOf(0), 0u);
  EXPECT_NE(preview.DuplicateOf(1), 0u);
  EXPECT_TRUE(preview.DuplicateReason(0).isEmpty());
}

TEST_F(ImportPreviewTest, EachStoredTransactionStandsForOneRow) {
  Store(Row(checking, 0, 3.5, 0));
  ImportPreviewModel preview(db, {Row(checking, 0, 3.5, 0), Row(checking, 0, 3.5, 0)});
  EXPECT_EQ(preview.DetectDuplicates(), 1);
  EXPECT_EQ(preview.Marks(), std::vector<uint8_t>({0, 1}));
}

TEST_F(ImportPreviewTest, WhatMakesARowRepeatAStoredTransaction) {
  const uint64_t food = Item(u"Food", TCategory::kRootExpense);
  ImportRow categorised = Row(checking, 0, 20, 0);
  categorised.transaction.categoryId = food;
  // The stored amountReceived of 999, on a row with no target account, does not stop the match
  // with an expense that pays 10.
  Store(Row(checking, 0, 10, 999));
  Store(categorised);
  Store(Row(checking, savings, 5, 10));
  Store(Row(card, 0, 7, 0), {5, 1, 0});  // hidden from the user logged in below
  // The card entry stored with access {5,1,0} is not visible to user 6, so it cannot be matched.
  db.SetCurrentUser(6);

  ImportRow uncategorised = Row(checking, 0, 10.0001, 0);
  ImportRow otherCategory = Row(checking, 0, 20, 0);
  otherCategory.transaction.categoryId = food + 1;
  ImportRow newName = Row(checking, 0, 20, 0);
  newName.category = PendingName{TCategory::kRootExpense, {u"Food"_s}};
  struct Case {
    const char* name;
    ImportRow row;
    bool duplicate;
  } cases[] = {
      {"amount off by 0.0001, any category", uncategorised, true},
      {"amount off by 0.00011", Row(checking, 0, 10.00011, 0), false},
      {"category of the row differs", otherCategory, false},
      {"a name still to be made", newName, false},
      {"category matches", categorised, true},
      {"transfer, both amounts", Row(checking, savings, 5, 10), true},
      {"transfer, other amount in", Row(checking, savings, 5, 11), false},
      {"another day", Row(checking, 0, 10, 0, kToday - 1), false},
      {"hidden from the user", Row(card, 0, 7, 0), false},
      {"far future", Row(checking, 0, 10, 0, 2900000), false},
  };
  // A difference of 0.0001 still matches, 0.00011 does not; a row without a category matches any,
  // while another category or a name still to be made does not; a transfer needs both amounts, and
  // each match needs the same day.
  for (const Case& c : cases) {
    ImportPreviewModel preview(db, {c.row});
    EXPECT_EQ(preview.DetectDuplicates(), c.duplicate ? 1 : 0) << c.name;
    EXPECT_EQ(preview.IsMarked(0), !c.duplicate) << c.name;
  }
}

TEST_F(ImportPreviewTest, CellsColumnsAndMarks) {
  ImportRow expense = Row(checking, 0, 12.5, 0);
  expense.transaction.description = u"Bread";
  expense.payee = PendingName{TCategory::kRootPayees, {u"Shops"_s, u"Corner"_s}};
  ImportRow transfer = Row(checking, savings, 5, 10);
  transfer.transaction.status = dalvo::kStatusReconciled;
  transfer.transaction.parentId = 3;
  ImportPreviewModel preview(db, {expense, transfer});

  using M = ImportPreviewModel;
  EXPECT_EQ(preview.CellText(0, M::kColumnDescription), u"Bread"_s);
  EXPECT_EQ(preview.CellText(0, M::kColumnSourceAccount), u"Checking"_s);
  EXPECT_FALSE(preview.CellText(0, M::kColumnAmountOut).isEmpty());
  EXPECT_TRUE(preview.CellText(0, M::kColumnAmountIn).isEmpty());
  // A pending payee shows its last level and is flagged as a name still to be made.
  EXPECT_EQ(preview.CellText(0, M::kColumnPayee), u"Corner"_s);
  EXPECT_TRUE(preview.IsNewName(0, M::kColumnPayee));
  // The reconciled transfer shows X and the expense no status; GroupNumber gives the transfer's
  // parentId of 3.
  EXPECT_EQ(preview.CellText(1, M::kColumnStatus), u"X"_s);
  EXPECT_EQ(preview.CellText(0, M::kColumnStatus), u""_s);
  EXPECT_EQ(preview.Kind(0), M::kKindExpense);
  EXPECT_EQ(preview.Kind(1), M::kKindTransfer);
  EXPECT_EQ(preview.GroupNumber(1), 3u);
  EXPECT_EQ(preview.Caption(M::kColumnComment), u"Notes"_s);
  // With these two rows, Comment and CustomField2 are hidden, while AmountIn and Status, set only
  // on the transfer, are shown.
  EXPECT_FALSE(preview.IsColumnShown(M::kColumnComment));
  EXPECT_TRUE(preview.IsColumnShown(M::kColumnAmountIn));
  EXPECT_TRUE(preview.IsColumnShown(M::kColumnStatus));
  EXPECT_FALSE(preview.IsColumnShown(M::kColumnCustomField2));

  // ToggleMark flips row 1 alone; ClearAll and SelectAll set every mark.
  preview.ToggleMark(1);
  EXPECT_EQ(preview.Marks(), std::vector<uint8_t>({1, 0}));
  preview.ClearAll();
  EXPECT_EQ(preview.Marks(), std::vector<uint8_t>({0, 0}));
  preview.SelectAll();
  EXPECT_EQ(preview.Marks(), std::vector<uint8_t>({1, 1}));
  // Both rows are on kToday, so that is the first day.
  EXPECT_EQ(preview.FirstDay(), dalvo::ADate(kToday));

  // A model of no rows finds no repeats and has no marks.
  ImportPreviewModel empty(db, {});
  EXPECT_EQ(empty.DetectDuplicates(), 0);
  EXPECT_TRUE(empty.Marks().empty());
}

}  // namespace
}  // namespace ExportUtils
