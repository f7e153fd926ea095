#include "ui/loans/frame_loans_view.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include "db/model/dalvo_db.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "tests/ui/loans/loans_fixture.h"
#include "ui/common/entry_editors.h"
#include "ui/common/row_tree_view.h"
#include "ui/editor/collapsible_panel.h"
#include "ui/loans/frame_loans_filters.h"
#include "ui/loans/loan_columns.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/transactions_frame.h"

namespace {

using loans_test::kToday;
using loans_test::LoansFixture;
using VTUtils::VTNode;
using window_test::FindChild;
namespace Col = LoanColumn;

// Stands for the transaction editor: records the presets and, when told to,
// stores what they describe as the user's OK would.
class TFakeTransactionEditor : public ITransactionEditor {
 public:
  struct TCall {
    bool scheduled = false;
    bool accountIsSource = false;
    double amount = 0;
    uint64_t linkId = 0;
    dalvo::ADate date;
    uint64_t accountId = 0;
  };
  TFakeTransactionEditor(dalvo::TDataBase& db, std::vector<TCall>& calls, bool store)
      : db_(db), calls_(calls), store_(store) {}

  uint64_t ExecuteAdd(bool scheduled, bool accountIsSource, double amount, uint64_t linkId,
                      dalvo::ADate date, uint64_t accountId) override {
    calls_.push_back({scheduled, accountIsSource, amount, linkId, date, accountId});
    if (!store_) return 0;
    dalvo::TTransaction t;
    (accountIsSource ? t.sourceAccountId : t.targetAccountId) = accountId;
    (amount < 0 ? t.amountPaid : t.amountReceived) = std::fabs(amount);
    t.currencyAmount = std::fabs(amount);
    t.loanId = linkId;
    t.date = date;
    db_.NewUndoStep(dalvo::kUndoAdd);
    return db_.AddTransactionCopy(t);
  }
  uint64_t ExecuteEdit(bool, uint64_t) override { return 0; }
  uint64_t ExecuteAddPrefilled(bool, const TPrefill&) override { return 0; }

 private:
  dalvo::TDataBase& db_;
  std::vector<TCall>& calls_;
  bool store_;
};

class FrameLoansViewTest : public LoansFixture {
 protected:
  FrameLoansViewTest() {
    EntryEditors::SetTransactionEditorFactory([this](TSession&, QWidget*) {
      return std::make_unique<TFakeTransactionEditor>(db, calls, storeRepayment);
    });
  }
  ~FrameLoansViewTest() override {
    EntryEditors::SetTransactionEditorFactory({});
    TListPageBase::SetPrintDialog({});
  }

  // A loan given of 1000 from A, repaid 200 and 300 into A.
  void AddLoanGiven() {
    db.NewUndoStep(dalvo::kUndoAdd);
    dalvo::TLoan loan = MakeLoan(QStringLiteral("Neighbour"), false, 1000);
    loan.accountId = accountA;
    given = AddLoan(loan);
    AddLinked(given, accountA, false, 1000, kToday - 60);
    AddLinked(given, accountA, true, 200, kToday - 30);
    AddLinked(given, accountA, true, 300, kToday - 10);
    db.DiscardUndoStep();
  }

  void Show() {
    page = std::make_unique<TFrameLoansView>(data.Session());
    page->resize(1000, 700);
    page->Init();
    page->show();
    page->Activate();
    Settle();
  }
  static void Settle() {
    QApplication::processEvents();
    QApplication::processEvents();
  }
  VTNode* LoanNode(uint64_t id, VTNode* node = nullptr) {
    if (!node) node = &page->Tree().Root();
    for (int i = 0; i < node->ChildCount(); ++i) {
      VTNode& child = node->Child(i);
      if (child.Row.RowKind == VTUtils::rkEntry && child.Row.Key == id) return &child;
      if (VTNode* found = LoanNode(id, &child)) return found;
    }
    return nullptr;
  }
  void Focus(const VTNode* node) {
    page->View()->SetFocusedNode(node);
    Settle();
  }
  VTUtils::VTNode& RegisterRoot() { return page->Repayments()->List().Tree().Root(); }
  QString CellText(uint64_t id, int32_t tag) {
    const VTNode* node = LoanNode(id);
    if (!node) return QStringLiteral("<no row>");
    const VTUtils::VTColumn* cell = VTUtils::CellOfTag(node->Row, tag);
    return cell ? cell->Text : QStringLiteral("<no cell>");
  }
  // Shows a column that is hidden by default, as the column chooser does.
  void ShowColumn(int32_t tag) {
    GetSettings().WriteInteger(QStringLiteral("LoansView_") + data.Session().DatabaseIdText(),
                               QStringLiteral("ShowColumns_") + QString::number(tag), 1);
  }

  std::vector<TFakeTransactionEditor::TCall> calls;
  bool storeRepayment = true;
  std::unique_ptr<TFrameLoansView> page;
  uint64_t given = 0;
};

// The repayments of the focused loan with their running progress and
// remainder; a group row empties the register. Add repayment proposes the
// remainder into A and, once stored, the loan is repaid.
TEST_F(FrameLoansViewTest, RepaymentsAndAddRepayment) {
  AddLoanGiven();
  Show();
  VTNode* row = LoanNode(given);
  ASSERT_NE(row, nullptr);
  Focus(row);
  EXPECT_TRUE(page->AddRepaymentButton()->isEnabled());
  const dalvo::TTransactions* list = page->Model().Repayments(given);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 3u);
  const double converted[] = {-1000, 200, 300};
  const double progress[] = {0, 0.2, 0.5};
  const double remainder[] = {1000, 800, 500};
  int i = 0;
  for (const dalvo::TTransaction& t : *list) {
    EXPECT_DOUBLE_EQ(t.convertedAmount, converted[i]);
    EXPECT_DOUBLE_EQ(t.progressShare, progress[i]);
    EXPECT_DOUBLE_EQ(t.progressDifference, remainder[i]);
    ++i;
  }
  EXPECT_GT(RegisterRoot().ChildCount(), 0);

  Focus(page->Model().Builder().Debtors());
  EXPECT_EQ(RegisterRoot().ChildCount(), 0);
  EXPECT_FALSE(page->AddRepaymentButton()->isEnabled());

  Focus(LoanNode(given));
  page->View()->selectionModel()->select(
      page->View()->IndexOf(LoanNode(given)),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  QTest::mouseClick(page->AddRepaymentButton(), Qt::LeftButton);
  Settle();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(calls[0].scheduled);
  EXPECT_FALSE(calls[0].accountIsSource);
  EXPECT_EQ(calls[0].accountId, accountA);
  EXPECT_EQ(calls[0].linkId, given);
  EXPECT_DOUBLE_EQ(calls[0].amount, 500);
  const VTNode* after = LoanNode(given);
  ASSERT_NE(after, nullptr);
  EXPECT_DOUBLE_EQ(VTUtils::CellOfTag(after->Row, Col::kPaid)->Value, 1000);
  EXPECT_DOUBLE_EQ(VTUtils::CellOfTag(after->Row, Col::kRemainder)->Value, 0);
}

// A new loan through the page's Add: Lend 1000 at 6 % a year over 10 months.
// The crediting period does not move the repayment date, which the editor
// proposes at the end of the month; the Due date column shows that date and
// the Interest rate column the terms.
TEST_F(FrameLoansViewTest, NewLoanShowsItsTermsAndDueDate) {
  ShowColumn(Col::kInterestRate);
  Show();
  window_test::WhenModal([](QWidget* dialog) {
    FindChild<QToolButton>(dialog, "BtLend")->click();
    auto type = [&](const char* name, const QString& text) {
      auto* edit = FindChild<QLineEdit>(dialog, name);
      edit->selectAll();
      QTest::keyClicks(edit, text);
    };
    type("EdAmount", QStringLiteral("1000"));
    FindChild<QToolButton>(dialog, "BtExSettings")->click();
    FindChild<TCollapsiblePanel>(dialog, "PercentPanel")->Header()->click();
    QApplication::processEvents();
    type("EdPercent", QStringLiteral("6"));
    FindChild<QComboBox>(dialog, "CBPercentType")->setCurrentIndex(1);
    auto* period = FindChild<QSpinBox>(dialog, "EdPeriod");
    period->selectAll();
    QTest::keyClicks(period, QStringLiteral("10"));
    type("EdName", QStringLiteral("Bike"));
    QTest::mouseClick(FindChild<QPushButton>(dialog, "BtOk"), Qt::LeftButton);
  });
  QTest::mouseClick(FindChild<QPushButton>(page.get(), "BtAdd"), Qt::LeftButton);
  Settle();
  dalvo::TLoans loans;
  db.GetLoanList(loans);
  ASSERT_EQ(loans.size(), 1u);
  const dalvo::TLoan& loan = loans.front();
  EXPECT_EQ(loan.borrowed, 0);
  EXPECT_EQ(loan.interestRate, 6.0);
  EXPECT_EQ(loan.months, 10);
  EXPECT_EQ(loan.interestOnce, 0);
  EXPECT_EQ(loan.repaymentDate, dalvo::ADate(2026, 11, 31));
  EXPECT_EQ(CellText(loan.header.id, Col::kDueDate),
            GetSettings().FormatDate(dalvo::ADate(2026, 11, 31).ToDateTime()));
  EXPECT_EQ(CellText(loan.header.id, Col::kInterestRate), QStringLiteral("6% Annual, 10 Months"));
}

// A change of the separators and the date format in the settings shows at
// the next rebuild (the main window shows the page again after the settings
// dialog), not only after a restart.
TEST_F(FrameLoansViewTest, FollowsTheFormatSettings) {
  AddLoanGiven();
  ShowColumn(Col::kInterestRate);
  db.NewUndoStep(dalvo::kUndoEdit);
  dalvo::TLoan loan = *StoredLoan(given);
  loan.LoadTexts(db);
  loan.interestRate = 7.5;
  loan.interestOnce = 1;
  db.UpdateEntry(loan.Clone());
  Show();
  EXPECT_EQ(CellText(given, Col::kAmount), QStringLiteral("USD1,000.00"));
  GetSettings().SetFormats(QStringLiteral("yyyy-MM-dd"), u',', u'.');
  page->Activate();
  Settle();
  EXPECT_EQ(CellText(given, Col::kAmount), QStringLiteral("USD1.000,00"));
  EXPECT_EQ(CellText(given, Col::kPaid), QStringLiteral("USD500,00"));
  EXPECT_EQ(CellText(given, Col::kDate), QStringLiteral("2026-09-06"));
  EXPECT_EQ(CellText(given, Col::kInterestRate), QStringLiteral("7,5% Once"));
  const VTNode* total = page->Model().Builder().Total();
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(VTUtils::CellOfTag(total->Row, Col::kRemainder)->Text, QStringLiteral("USD500,00"));
}

// Printing the selection of a focused loan: "Loan", the loan's details,
// "Transactions" and its repayments.
TEST_F(FrameLoansViewTest, PrintsTheFocusedLoan) {
  AddLoanGiven();
  Show();
  Focus(LoanNode(given));
  const QString pdf = world.FilePath(QStringLiteral("loan.pdf"));
  bool offered = false;
  TListPageBase::SetPrintDialog([&](QPrinter& printer, bool selectionOffered, QWidget*) {
    offered = selectionOffered;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPrintRange(QPrinter::Selection);
    return true;
  });
  page->Print();
  EXPECT_TRUE(offered);
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(20000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  const qsizetype loanAt = printed.indexOf(QStringLiteral("Loan"));
  const qsizetype nameAt = printed.indexOf(QStringLiteral("Neighbour"));
  const qsizetype transactionsAt = printed.indexOf(QStringLiteral("Transactions"));
  EXPECT_GE(loanAt, 0) << printed.toStdString();
  EXPECT_GT(nameAt, loanAt);
  EXPECT_GT(transactionsAt, nameAt);
  EXPECT_GT(printed.indexOf(QStringLiteral("300.00"), transactionsAt), transactionsAt);
}

// A screen reader walks the columns the loans list and the register of its
// repayments show, in order, and none of the hidden ones.
TEST_F(FrameLoansViewTest, AScreenReaderWalksTheShownColumnsOnly) {
  AddLoanGiven();
  Show();
  const VTUtils::VTHeader& header = page->Tree().Header();
  EXPECT_LT(header.VisibleCount(), header.Count());
  for (QTreeView* view : {static_cast<QTreeView*>(page->View()),
                          static_cast<QTreeView*>(page->Repayments()->TreeView())}) {
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(view)->tableInterface();
    ASSERT_NE(table, nullptr);
    QStringList heard;
    for (int column = 0; column < table->columnCount(); ++column) {
      heard << table->columnDescription(column);
    }
    QStringList shown;
    for (int visual = 0; visual < view->header()->count(); ++visual) {
      const int logical = view->header()->logicalIndex(visual);
      if (!view->header()->isSectionHidden(logical)) {
        shown << view->model()->headerData(logical, Qt::Horizontal).toString();
      }
    }
    EXPECT_EQ(heard, shown);
    EXPECT_FALSE(heard.contains(QString()));
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(page->View())->tableInterface()->columnCount(),
            header.VisibleCount());
}

// "Total" unticked: the Total row goes at the rebuild it asks for, and the
// switch is stored only when the program closes.
TEST_F(FrameLoansViewTest, TotalSwitch) {
  AddLoanGiven();
  Show();
  ASSERT_NE(page->Model().Builder().Total(), nullptr);
  page->LoansToolBar()->TotalItem()->trigger();
  Settle();
  EXPECT_EQ(page->Model().Builder().Total(), nullptr);
  const QString section = QStringLiteral("LoansView_Options");
  EXPECT_EQ(GetSettings().ReadInteger(section, QStringLiteral("ShowTotal"), -1), -1);
  page->Done();
  EXPECT_EQ(GetSettings().ReadInteger(section, QStringLiteral("ShowTotal"), -1), 0);
}

// Renaming the selected loans through the actions side bar: one edit step
// holds both; a loan read-only for the logged-in user stays as it was; the
// transactions of the loans are not touched; Undo restores the names.
TEST_F(FrameLoansViewTest, BulkRenameAndDelete) {
  AddLoanGiven();
  const uint64_t user = AddUser(QStringLiteral("B"));
  db.NewUndoStep(dalvo::kUndoAdd);
  dalvo::TLoan own = MakeLoan(QStringLiteral("Own"), true, 100);
  own.SetAccess(0, 0, user);
  const uint64_t ownId = AddLoan(own);
  dalvo::TLoan locked = MakeLoan(QStringLiteral("Locked"), true, 100);
  locked.SetAccess(1, 0, 0);
  const uint64_t lockedId = AddLoan(locked);
  db.DiscardUndoStep();
  ASSERT_TRUE(db.Login(user, u""));
  Show();
  auto* selection = page->View()->selectionModel();
  for (const uint64_t id : {given, ownId, lockedId})
    selection->select(page->View()->IndexOf(LoanNode(id)),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  page->Actions()->SetDialogs(
      [](QWidget*, const QString&, QString& text) {
        text = QStringLiteral("Renamed");
        return true;
      },
      {}, {});
  window_test::FindAction(page->Actions(), QStringLiteral("BtName"))->trigger();
  Settle();
  auto name = [&](uint64_t id) {
    dalvo::TLoan copy = *StoredLoan(id);
    copy.LoadTexts(db);
    return copy.name;
  };
  EXPECT_EQ(name(given), u"Renamed");
  EXPECT_EQ(name(ownId), u"Renamed");
  EXPECT_EQ(name(lockedId), u"Locked");
  EXPECT_EQ(db.CanUndo(), dalvo::kUndoEdit);
  db.Undo();
  EXPECT_EQ(name(given), u"Neighbour");
  EXPECT_EQ(name(ownId), u"Own");

  // Deleting the selection: the loans the user may delete go in one step;
  // their transactions stay.
  page->Activate();
  Settle();
  for (const uint64_t id : {given, ownId, lockedId})
    selection->select(page->View()->IndexOf(LoanNode(id)),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
  page->ExecuteAction(TPageFrame::kActionDelete);
  Settle();
  EXPECT_EQ(StoredLoan(given), nullptr);
  EXPECT_EQ(StoredLoan(ownId), nullptr);
  EXPECT_NE(StoredLoan(lockedId), nullptr);
  EXPECT_EQ(db.CanUndo(), dalvo::kUndoDelete);
  dalvo::TTransactions list;
  db.GetTransactionList(list);
  EXPECT_EQ(list.size(), 3u);
}

}  // namespace
