/*
 * Sets up a transactions frame bound to a notice receiver whose message numbers are collected in
 * notices. The editor factories are replaced by fakes that log each request into the shared
 * TEditorCalls and return the answers a test puts there. A test calls Bind to initialise and show
 * the frame, then Fill to load rows, and Settle before reading notices with Count. FrameRow finds
 * rows by key, and Select, Click and DoubleClick drive the tree view as a user would. The
 * destructor empties both factories, since their lambdas hold this fixture.
 */
#pragma once

// A register frame bound to a recording host, with fake editors that record
// what they were asked and answer as a test says.

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTest>
#include <string>
#include <vector>

#include "tests/ui/register/register_fixture.h"
#include "ui/common/entry_editors.h"
#include "ui/common/row_tree_model.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/transactions_frame.h"

namespace register_test {

// What the fake editors were asked, in order.
struct TEditorCalls {
  // One text per editor call, naming its arguments. Bools print as 1 or 0 and amounts with six
  // decimals, so 12.5 reads "12.500000".
  std::vector<std::string> calls;
  // Filled only by ExecuteAddPrefilled, so its length can differ from calls.
  std::vector<ITransactionEditor::TPrefill> prefills;
  // Add, prefilled and split calls each append a date in call order, but edit calls add none.
  std::vector<dalvo::ADate> dates;
  uint64_t answer = 0;       // the id the transaction editor returns
  bool splitAnswer = false;  // what the split editor returns
};

// Keeps a reference to the fixture's TEditorCalls, so a fake must not outlive the fixture that
// built it.
class TFakeTransactionEditor : public ITransactionEditor {
 public:
  explicit TFakeTransactionEditor(TEditorCalls& calls) : calls_(calls) {}
  uint64_t ExecuteAdd(bool scheduled, bool accountIsSource, double amount, uint64_t linkId,
                      dalvo::ADate date, uint64_t accountId) override {
    calls_.calls.push_back("add scheduled=" + std::to_string(scheduled) +
                           " source=" + std::to_string(accountIsSource) +
                           " amount=" + std::to_string(amount) + " link=" + std::to_string(linkId) +
                           " account=" + std::to_string(accountId));
    calls_.dates.push_back(date);
    return calls_.answer;
  }
  // No date is recorded here, so calls and dates can differ in length once an edit has run.
  uint64_t ExecuteEdit(bool scheduled, uint64_t id) override {
    calls_.calls.push_back("edit scheduled=" + std::to_string(scheduled) +
                           " id=" + std::to_string(id));
    return calls_.answer;
  }
  uint64_t ExecuteAddPrefilled(bool scheduled, const TPrefill& prefill) override {
    calls_.calls.push_back("prefilled scheduled=" + std::to_string(scheduled) +
                           " fromSchedule=" + std::to_string(prefill.fromSchedule));
    calls_.prefills.push_back(prefill);
    calls_.dates.push_back(prefill.date);
    return calls_.answer;
  }

 private:
  TEditorCalls& calls_;
};

// Reports whatever splitAnswer holds, letting a test choose whether the split edit counts as done.
class TFakeSplitEditor : public ISplitEditor {
 public:
  explicit TFakeSplitEditor(TEditorCalls& calls) : calls_(calls) {}
  bool Execute(dalvo::ADate date, uint64_t partId, uint64_t splitId,
               uint64_t defaultAccountId) override {
    calls_.calls.push_back("split part=" + std::to_string(partId) +
                           " split=" + std::to_string(splitId) +
                           " account=" + std::to_string(defaultAccountId));
    calls_.dates.push_back(date);
    return calls_.splitAnswer;
  }

 private:
  TEditorCalls& calls_;
};

class FrameTest : public RegisterTest {
 protected:
  FrameTest() {
    // Each request builds a new fake, but all of them write into the same editors record.
    EntryEditors::SetTransactionEditorFactory(
        [this](TSession&, QWidget*) { return std::make_unique<TFakeTransactionEditor>(editors); });
    EntryEditors::SetSplitEditorFactory(
        [this](TSession&, QWidget*) { return std::make_unique<TFakeSplitEditor>(editors); });
    // Only the message number of each notice is kept; its other fields are dropped.
    host = new TNoticeReceiver(&hostObject,
                               [this](const TNotice& n) { notices.push_back(n.message); });
    frame.resize(900, 600);
  }
  // Resetting to empty functions keeps later code from calling lambdas that point at a destroyed
  // fixture.
  ~FrameTest() override {
    EntryEditors::SetTransactionEditorFactory({});
    EntryEditors::SetSplitEditorFactory({});
  }

  void Bind(bool hideButtons = false, bool scheduled = false) {
    // hideButtons and scheduled are passed through; the fourth flag is always false here.
    frame.Init(host, QStringLiteral("TestHost"), hideButtons, false, scheduled);
    frame.Localize();
    frame.show();
  }
  // A fill of both accounts over the range, then the notices it posted.
  void Fill(int32_t first = kToday - 40, int32_t last = kToday + 40) {
    // The default range runs from 40 days before today to 40 days after, in the fixture's eur
    // currency.
    frame.LoadTransactions({}, false, dalvo::ADate(first), dalvo::ADate(last), eur, 0);
    Settle();
  }
  // Delivers posted notices.
  void Settle() {
    // Run twice, so events posted while the first pass is handled also get delivered.
    QApplication::processEvents();
    QApplication::processEvents();
  }
  int Count(uint32_t message) const {
    return int(std::count(notices.begin(), notices.end(), message));
  }

  VTUtils::VTNode& FrameRoot() { return frame.List().Tree().Root(); }
  VTUtils::VTNode& FrameRow(uint64_t key) {
    // On a miss the test is marked failed and the root is returned, so callers still get a usable
    // reference.
    VTUtils::VTNode* node = Find(FrameRoot(), key);
    EXPECT_TRUE(node) << "no row " << key;
    return node ? *node : FrameRoot();
  }
  TRegisterTreeView& View() { return *frame.TreeView(); }
  // Selects the rows as a click and control clicks would; the first is focused.
  void Select(std::initializer_list<const VTUtils::VTNode*> nodes) {
    // Clearing first drops whatever an earlier step left selected.
    View().clearSelection();
    bool first = true;
    for (const VTUtils::VTNode* node : nodes) {
      const QModelIndex index = View().IndexOf(node);
      // NoUpdate moves focus to the first row without changing the selection; the select call
      // below then adds each row.
      if (first) View().selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
      View().selectionModel()->select(index,
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
      first = false;
    }
  }
  // A left click in the middle of a row's first cell.
  void Click(const VTUtils::VTNode& node, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The row must already be laid out and visible, which the constructor's resize and the show in
    // Bind provide.
    const QRect cell = View().visualRect(View().IndexOf(&node));
    QTest::mouseClick(View().viewport(), Qt::LeftButton, modifiers, cell.center());
  }
  // Press, release, the double click's press and its release, as the
  // system sends them.
  void DoubleClick(const VTUtils::VTNode& node) {
    const QPoint at = View().visualRect(View().IndexOf(&node)).center();
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The double-click event is sent directly to the viewport rather than synthesised by QTest.
    QMouseEvent press(QEvent::MouseButtonDblClick, at, View().viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(View().viewport(), &press);
    QTest::mouseRelease(View().viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }
  template <class T>
  T* Control(const char* name) {
    // Looks children up by object name and yields null when no child of that type has the name.
    return frame.findChild<T*>(QString::fromLatin1(name));
  }

  TEditorCalls editors;
  QObject hostObject;
  TNoticeReceiver* host;
  std::vector<uint32_t> notices;
  // Declared last, so it is destroyed first, before the editors record and the host object it
  // uses.
  TTransactionsFrame frame{data.Session()};
};

}  // namespace register_test
