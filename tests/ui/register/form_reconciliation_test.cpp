/*
 * Drives TFormReconciliation through fakes that the fixture installs in the list and editor
 * factories. FakeList stands in for the embedded register and FakeEditor for the transaction
 * editor. The fixture books three transactions on two euro accounts, Checking at 100 and Savings
 * at 50. Run opens the modal dialog and works in it from a WhenModal callback. Afterwards the
 * tests check the stored statuses, each account's legacyDate as its last reconciliation date, the
 * message boxes shown, the editor prefills and the undo steps. The last tests clear the list
 * factory so that the dialog embeds the real register.
 */
#include "ui/register/form_reconciliation.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/ui/directories/directories_fixture.h"
#include "ui/common/entry_editors.h"
#include "ui/common/form_calendar.h"
#include "ui/common/message_box.h"
#include "ui/register/reconciliation_list.h"
#include "ui/register/register_list.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/transactions_frame.h"

namespace {

using directories_test::DirectoriesTest;

// A list standing in for the register: one row per listed transaction, its
// tick from the stored status, the ticks written back as statuses.
class FakeList : public IReconciliationList {
 public:
  FakeList(dalvo::TDataBase& db, QWidget* parent) : db_(db), widget_(new QWidget(parent)) {}

  QWidget* Widget() override { return widget_; }
  void Init(const TNoticeTarget& owner, const QString& section) override {
    owner_ = owner;
    section_ = section;
  }
  void Localize() override {}
  void Show(const dalvo::TTransactions& transactions, uint64_t) override {
    rows_.clear();
    for (const dalvo::TTransaction& t : transactions) {
      // Bookings that are cleared or reconciled start ticked; only uncleared ones start unticked.
      rows_.push_back({t.header.id, t.convertedAmount, t.status != dalvo::kStatusUncleared});
    }
  }
  std::map<uint64_t, bool> Ticks() const override {
    std::map<uint64_t, bool> ticks;
    for (const Row& row : rows_) ticks[row.id] = row.ticked;
    return ticks;
  }
  // Ids missing from the map keep their tick, and ticks for ids not listed are ignored.
  void SetTicks(const std::map<uint64_t, bool>& ticks) override {
    for (Row& row : rows_) {
      if (auto it = ticks.find(row.id); it != ticks.end()) row.ticked = it->second;
    }
  }
  double CheckedTotal() const override {
    double total = 0;
    // Sums the convertedAmount of the ticked rows only.
    for (const Row& row : rows_) total += row.ticked ? row.amount : 0;
    return total;
  }
  void SetAllChecked(bool checked) override {
    for (Row& row : rows_) row.ticked = checked;
  }
  // Writes every listed row back: ticked rows become reconciled, unticked rows uncleared. It opens
  // no undo step itself.
  void ApplyReconciliation() override {
    for (const Row& row : rows_) {
      auto copy = std::make_unique<dalvo::TTransaction>(
          *dalvo::testing::Stored<dalvo::TTransaction>(db_, row.id));
      copy->LoadTexts(db_);
      copy->status = row.ticked ? dalvo::kStatusReconciled : dalvo::kStatusUncleared;
      db_.UpdateEntry(std::move(copy));
    }
  }
  void Done() override {
    if (done_) *done_ = true;
  }

  // What a user does in the register.
  void Tick(uint64_t id, bool ticked) {
    for (Row& row : rows_) {
      if (row.id == id) row.ticked = ticked;
    }
    // Posts kCheckChanged to the dialog as the register would, so the dialog recomputes its
    // figures.
    PostNotice(owner_, kCheckChanged);
  }

  struct Row {
    uint64_t id;
    double amount;
    bool ticked;
  };
  std::vector<Row> rows_;
  TNoticeTarget owner_;
  QString section_;
  bool* done_ = nullptr;

 private:
  dalvo::TDataBase& db_;
  QWidget* widget_;
};

// The transaction editor: records the prefill and, when told to, stores it
// in an add step of its own, as reconciled.
class FakeEditor : public ITransactionEditor {
 public:
  using TEdit = std::function<uint64_t(uint64_t)>;
  FakeEditor(TSession& session, std::vector<TPrefill>& seen, bool store, const TEdit& edit)
      : session_(session), seen_(seen), store_(store), edit_(edit) {}
  uint64_t ExecuteAdd(bool, bool, double, uint64_t, dalvo::ADate, uint64_t) override { return 0; }
  uint64_t ExecuteEdit(bool, uint64_t id) override { return edit_ ? edit_(id) : 0; }
  // Records every prefill; when storeAdjustment is false nothing is stored and 0 comes back.
  uint64_t ExecuteAddPrefilled(bool, const TPrefill& prefill) override {
    seen_.push_back(prefill);
    if (!store_) return 0;
    // Its own add step lets the adjustment be undone apart from the reconciliation, as the second
    // Undo in the adjustment test relies on.
    session_.OpenUndoStep(dalvo::kUndoAdd);
    const double amount = prefill.amount;
    // A negative amount is paid out of the source and a positive one received, so −0.01 becomes
    // amountPaid 0.01.
    auto t = dalvo::testing::NewTransaction(prefill.sourceAccountId, prefill.targetAccountId,
                                            amount < 0 ? -amount : 0, amount > 0 ? amount : 0,
                                            prefill.date.DayNumber());
    t->status = dalvo::kStatusReconciled;
    auto& db = session_.Database();
    return db.AddEntry(std::move(t), db.NewId());
  }

 private:
  TSession& session_;
  std::vector<TPrefill>& seen_;
  bool store_;
  // Held by reference to the fixture's edit, so a lambda assigned later in a test is the one
  // called.
  const TEdit& edit_;
};

class ReconciliationDialog : public DirectoriesTest {
 protected:
  ReconciliationDialog() {
    eur = build.Currency(u"EUR", u"Euro");
    db.defaultCurrencyId = eur;
    checking = Account(u"Checking", eur, 100);
    savings = Account(u"Savings", eur, 50);
    cleared = Booking(checking, -30, kToday - 2, dalvo::kStatusCleared);
    open = Booking(checking, 12, kToday - 1, dalvo::kStatusUncleared);
    other = Booking(savings, 4, kToday - 1, dalvo::kStatusCleared);
    // Keeps the list the dialog creates in list_ so that a step can tick rows and read its
    // section, and points done_ at listDone.
    ReconciliationList::SetFactory([this](TSession&, QWidget* parent) {
      auto list = std::make_unique<FakeList>(db, parent);
      list_ = list.get();
      list_->done_ = &listDone;
      return list;
    });
    EntryEditors::SetTransactionEditorFactory([this](TSession& s, QWidget*) {
      return std::make_unique<FakeEditor>(s, prefills, storeAdjustment, edit);
    });
    // Clears the message boxes recorded so far, so TakeShown reports only this test's boxes.
    TMessageBox::Reset();
  }
  // Restores empty factories, so no later test gets these fakes.
  ~ReconciliationDialog() override {
    ReconciliationList::SetFactory({});
    EntryEditors::SetTransactionEditorFactory({});
  }

  // Runs the dialog; the step works in it once it is open.
  void Run(const std::function<void(TFormReconciliation&)>& step) {
    // WhenModal registers the step before Execute opens the dialog. The 5-second timer closes the
    // modal even if the step fails, so a test cannot hang.
    TFormReconciliation dialog(session, nullptr);
    window_test::WhenModal([&](QWidget* modal) {
      QTimer::singleShot(5000, modal, [modal] { modal->close(); });
      step(dynamic_cast<TFormReconciliation&>(*modal));
    });
    dialog.Execute();
  }

  static QString Text(TFormReconciliation& d, const char* name) {
    return d.findChild<QLineEdit*>(name)->text();
  }
  static void Type(TFormReconciliation& d, const QString& text) {
    // Selects the whole field first, so the typed text replaces the balance.
    auto* edit = d.findChild<QLineEdit*>("EdCurrentBalance");
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  static void Press(TFormReconciliation& d, const char* name) {
    QTest::mouseClick(d.findChild<QPushButton*>(name), Qt::LeftButton);
  }

  uint8_t Status(uint64_t id) const {
    return dalvo::testing::Stored<dalvo::TTransaction>(db, id)->status;
  }
  // legacyDate is where the dialog stores an account's last reconciliation; day 0 means never.
  dalvo::ADate LastDate(uint64_t account) const {
    return dalvo::testing::Stored<dalvo::TAccount>(db, account)->legacyDate;
  }

  uint64_t eur = 0, checking = 0, savings = 0, cleared = 0, open = 0, other = 0;
  FakeList* list_ = nullptr;  // while the dialog runs
  bool listDone = false;
  std::vector<ITransactionEditor::TPrefill> prefills;
  bool storeAdjustment = true;
  FakeEditor::TEdit edit;
};

TEST_F(ReconciliationDialog, TicksReachTheStatementAndOkReconcilesInOneStep) {
  Run([&](TFormReconciliation& d) {
    // The section the dialog passes to Init.
    EXPECT_EQ(list_->section_, "Reconciliation_transactions");
    d.findChild<QComboBox*>("CBAccounts")->setCurrentIndex(1);  // Checking
    // "--" means Checking has no reconciliation yet.
    EXPECT_EQ(d.findChild<QLabel*>("LbLastReconciliation")->text(),
              "Previous reconciliation date: --");
    // The cleared booking starts ticked: the statement shows where it leads.
    EXPECT_EQ(Text(d, "EdCurrentBalance"), "70.00");
    EXPECT_EQ(Text(d, "EdDifference"), "0.00");

    Type(d, "82");
    EXPECT_EQ(Text(d, "EdCalculatedBalance"), "70.00");
    // The difference is the typed balance less the calculated one: 82 − 70 = 12.
    EXPECT_EQ(Text(d, "EdDifference"), "12.00");
    list_->Tick(open, true);
    // The wait lets the posted notice reach the dialog before the figures are read.
    QTest::qWait(20);
    EXPECT_EQ(Text(d, "EdDifference"), "0.00");

    // An edit in the register refills the list: the ticks and the typed
    // balance stay, the new amount counts.
    auto copy = std::make_unique<dalvo::TTransaction>(
        *dalvo::testing::Stored<dalvo::TTransaction>(db, open));
    copy->LoadTexts(db);
    copy->amountReceived = 15;
    session.OpenUndoStep(dalvo::kUndoEdit);
    db.UpdateEntry(std::move(copy));
    // A rebuild notice makes the dialog refill the list from the stored entries.
    PostNotice(list_->owner_, Notices::kRebuild);
    QTest::qWait(20);
    EXPECT_EQ(Text(d, "EdCurrentBalance"), "82");
    // 100 − 30 + 15 = 85 with the edited amount, against the typed 82.
    EXPECT_EQ(Text(d, "EdCalculatedBalance"), "85.00");
    EXPECT_EQ(Text(d, "EdDifference"), "-3.00");

    // A balance that is not an amount is marked and changes nothing.
    auto* balance = d.findChild<QLineEdit*>("EdCurrentBalance");
    // Without a selection, the x is appended and the field reads 82x.
    QTest::keyClicks(balance, "x");
    EXPECT_TRUE(balance->property("invalid").toBool());
    EXPECT_EQ(Text(d, "EdDifference"), "-3.00");
    Type(d, "85");
    EXPECT_FALSE(balance->property("invalid").toBool());
    EXPECT_EQ(Text(d, "EdDifference"), "0.00");

    Press(d, "BtOk");
  });
  // With no difference left, Ok asks nothing.
  EXPECT_TRUE(TMessageBox::TakeShown().empty());  // nothing to adjust
  EXPECT_TRUE(listDone);
  EXPECT_EQ(Status(cleared), dalvo::kStatusReconciled);
  EXPECT_EQ(Status(open), dalvo::kStatusReconciled);
  EXPECT_EQ(Status(other), dalvo::kStatusCleared);  // another account
  EXPECT_EQ(LastDate(checking), dalvo::ADate(kToday));
  // Savings was not reconciled, so its date stays unset.
  EXPECT_EQ(LastDate(savings).DayNumber(), 0);

  EXPECT_EQ(session.CanUndo(), dalvo::kUndoReconciliation);
  // One Undo takes back both statuses and the date together.
  session.Undo();
  EXPECT_EQ(Status(cleared), dalvo::kStatusCleared);
  EXPECT_EQ(Status(open), dalvo::kStatusUncleared);
  EXPECT_EQ(LastDate(checking).DayNumber(), 0);
}

TEST_F(ReconciliationDialog, ADifferenceIsBookedOnTheFirstAccountWhenAllAreChosen) {
  Run([&](TFormReconciliation& d) {
    // All accounts: 150 to start, the cleared ones ticked.
    EXPECT_EQ(Text(d, "EdCurrentBalance"), "124.00");
    Type(d, "123.99");
    EXPECT_EQ(Text(d, "EdDifference"), "-0.01");
    // The new date refills the list, dropping the typed 123.99, so the difference returns to 0.
    d.findChild<QDateEdit*>("EdDate")->setDate(ToQDate(dalvo::ADate(kToday - 1)));
    // A new date fills afresh: the balance follows the ticks again.
    EXPECT_EQ(Text(d, "EdDifference"), "0.00");
    Press(d, "BtClearAll");
    // No ticks leaves just the 150 of the two accounts.
    EXPECT_EQ(Text(d, "EdCalculatedBalance"), "150.00");
    Press(d, "BtSelectAll");
    // All ticked: 150 − 30 + 12 + 4 = 136.
    EXPECT_EQ(Text(d, "EdCalculatedBalance"), "136.00");
    Type(d, "135.99");
    // The Yes answers the adjustment question that Ok raises for the −0.01 left over.
    window_test::AnswerMessageBoxes({QMessageBox::Yes});
    Press(d, "BtOk");
  });
  const auto shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Adjust balance?");
  ASSERT_EQ(prefills.size(), 1u);
  EXPECT_EQ(prefills[0].description, "Balance adjustment");
  EXPECT_DOUBLE_EQ(prefills[0].amount, -0.01);
  // The difference is booked on Checking, the first account, as money paid out.
  EXPECT_EQ(prefills[0].sourceAccountId, checking);
  EXPECT_EQ(prefills[0].targetAccountId, 0u);
  EXPECT_EQ(prefills[0].date, dalvo::ADate(kToday - 1));
  EXPECT_EQ(LastDate(checking), dalvo::ADate(kToday - 1));
  // With all accounts chosen, both accounts get the statement date.
  EXPECT_EQ(LastDate(savings), dalvo::ADate(kToday - 1));
  EXPECT_EQ(Status(open), dalvo::kStatusReconciled);

  // The adjustment waits for the next statement; it goes with the second
  // Undo.
  dalvo::TTransactions all;
  db.GetTransactionList(all, false);
  ASSERT_EQ(all.size(), 4u);
  // The last transaction in the list is the adjustment, added after the three bookings.
  const uint64_t adjustment = all.back().header.id;
  // FakeEditor stored the adjustment as reconciled, yet after Ok it is cleared.
  EXPECT_EQ(Status(adjustment), dalvo::kStatusCleared);
  // The first Undo takes back only the reconciliation; the second removes the add step FakeEditor
  // opened.
  session.Undo();
  EXPECT_EQ(Status(open), dalvo::kStatusUncleared);
  EXPECT_NE(dalvo::testing::Stored<dalvo::TTransaction>(db, adjustment), nullptr);
  session.Undo();
  EXPECT_EQ(dalvo::testing::Stored<dalvo::TTransaction>(db, adjustment), nullptr);
}

TEST_F(ReconciliationDialog, CancelWritesNothingAndNoAccountShowsNothing) {
  Run([&](TFormReconciliation& d) {
    Press(d, "BtClearAll");
    Press(d, "BtCancel");
  });
  EXPECT_EQ(Status(cleared), dalvo::kStatusCleared);
  EXPECT_EQ(LastDate(checking).DayNumber(), 0);
  // Even on Cancel the dialog writes its width under Reconciliation.
  EXPECT_EQ(GetSettings().ReadInteger("Reconciliation", "WindowWidth", 0), 950);

  // No account the user sees: the dialog is not shown at all.
  session.OpenUndoStep(dalvo::kUndoDelete);
  db.DeleteAccount(checking);
  db.DeleteAccount(savings);
  TFormReconciliation dialog(session, nullptr);
  dialog.Execute();
  EXPECT_FALSE(dialog.isVisible());
}

// The same with the register the dialog embeds, driven by mouse and keys.
TEST_F(ReconciliationDialog, InTheRegisterTicksSurviveAnEdit) {
  // An empty factory makes the dialog embed the real register frame.
  ReconciliationList::SetFactory({});
  // The editor pays 20 instead of 30.
  edit = [this](uint64_t id) -> uint64_t {
    auto copy =
        std::make_unique<dalvo::TTransaction>(*dalvo::testing::Stored<dalvo::TTransaction>(db, id));
    copy->LoadTexts(db);
    copy->amountPaid = 20;
    session.OpenUndoStep(dalvo::kUndoEdit);
    return db.UpdateEntry(std::move(copy)) ? id : 0;
  };
  Run([&](TFormReconciliation& d) {
    // With the real register, the list's widget is a TTransactionsFrame.
    auto* frame = dynamic_cast<TTransactionsFrame*>(d.List()->Widget());
    ASSERT_NE(frame, nullptr);
    d.findChild<QComboBox*>("CBAccounts")->setCurrentIndex(1);  // Checking
    QTest::qWait(20);
    TRegisterTreeView& view = *frame->TreeView();
    // Finds a top-level row by entry id; on failure it records a failure and returns the root.
    auto row = [&](uint64_t id) -> const VTUtils::VTNode& {
      const VTUtils::VTNode& root = frame->List().Tree().Root();
      for (int i = 0; i < root.ChildCount(); ++i) {
        if (root.Child(i).Row.Key == id) return root.Child(i);
      }
      ADD_FAILURE() << "no row " << id;
      return root;
    };
    EXPECT_EQ(Text(d, "EdCurrentBalance"), "70.00");

    Type(d, "82");
    EXPECT_EQ(Text(d, "EdDifference"), "12.00");
    // A click on the box of the uncleared +12 row ticks it, closing the difference.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      view.CheckBoxRect(row(open)).center());
    QTest::qWait(20);
    EXPECT_EQ(Text(d, "EdDifference"), "0.00");

    // An edit from the register: the ticks and the typed balance stay.
    const QPoint at = view.visualRect(view.IndexOf(&row(cleared))).center();
    // The first click selects the cleared row, and the double click opens the editor, which runs
    // the edit lambda and pays 20.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(20);
    EXPECT_EQ(Text(d, "EdCurrentBalance"), "82");
    // 100 − 20 + 12 = 92, while the typed 82 stays.
    EXPECT_EQ(Text(d, "EdCalculatedBalance"), "92.00");
    EXPECT_TRUE(frame->List().IsChecked(row(open)));
    Type(d, "92");
    EXPECT_EQ(Text(d, "EdDifference"), "0.00");
    Press(d, "BtOk");
  });
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
  EXPECT_EQ(Status(cleared), dalvo::kStatusReconciled);
  EXPECT_EQ(Status(open), dalvo::kStatusReconciled);
  EXPECT_EQ(session.CanUndo(), dalvo::kUndoReconciliation);
  session.Undo();
  EXPECT_EQ(Status(open), dalvo::kStatusUncleared);
  // After the reconciliation is undone, the edit made from inside the dialog is next.
  EXPECT_EQ(session.CanUndo(), dalvo::kUndoEdit);
}

// A screen reader finds the register's ticks in the dialog and ticks the
// unticked row as a click on its box does: the same figures, statuses and
// undo step.
TEST_F(ReconciliationDialog, AScreenReaderTicksARowAsAClickDoes) {
  ReconciliationList::SetFactory({});
  for (const bool screenReader : {false, true}) {
    SCOPED_TRACE(screenReader ? "screen reader" : "click");
    Run([&](TFormReconciliation& d) {
      auto* frame = dynamic_cast<TTransactionsFrame*>(d.List()->Widget());
      ASSERT_NE(frame, nullptr);
      d.findChild<QComboBox*>("CBAccounts")->setCurrentIndex(1);  // Checking
      QTest::qWait(20);
      Type(d, "82");
      EXPECT_EQ(Text(d, "EdDifference"), "12.00");
      TRegisterTreeView& view = *frame->TreeView();
      if (screenReader) {
        QAccessibleTableInterface* table =
            QAccessible::queryAccessibleInterface(&view)->tableInterface();
        ASSERT_NE(table, nullptr);
        // Checking shows two rows, the cleared −30 and the open +12.
        ASSERT_EQ(table->rowCount(), 2);
        int unticked = -1;
        for (int row = 0; row < table->rowCount(); ++row) {
          const QAccessible::State state = table->cellAt(row, 0)->state();
          EXPECT_TRUE(state.checkable);
          if (!state.checked) unticked = row;
        }
        ASSERT_GE(unticked, 0);
        QAccessibleInterface* cell = table->cellAt(unticked, 0);
        // The unticked row is the open booking, which receives money.
        EXPECT_TRUE(cell->text(QAccessible::Name).startsWith("Income"));
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(cell->state().checked);
      } else {
        const VTUtils::VTNode* node = nullptr;
        const VTUtils::VTNode& root = frame->List().Tree().Root();
        for (int i = 0; i < root.ChildCount(); ++i) {
          if (root.Child(i).Row.Key == open) node = &root.Child(i);
        }
        ASSERT_NE(node, nullptr);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                          view.CheckBoxRect(*node).center());
      }
      QTest::qWait(20);
      // Either way, 70 + 12 = 82 matches the typed balance.
      EXPECT_EQ(Text(d, "EdCalculatedBalance"), "82.00");
      EXPECT_EQ(Text(d, "EdDifference"), "0.00");
      Press(d, "BtOk");
    });
    EXPECT_EQ(Status(cleared), dalvo::kStatusReconciled);
    EXPECT_EQ(Status(open), dalvo::kStatusReconciled);
    EXPECT_EQ(session.CanUndo(), dalvo::kUndoReconciliation);
    session.Undo();
    EXPECT_EQ(Status(cleared), dalvo::kStatusCleared);
    EXPECT_EQ(Status(open), dalvo::kStatusUncleared);
  }
}

}  // namespace
