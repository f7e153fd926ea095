#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "db/entries/adate.h"
#include "db/model/entry_lists.h"
#include "ui/common/list_frame_base.h"
#include "ui/common/posted_notice.h"
#include "ui/register/register_list.h"
#include "ui/register/row_hint.h"

class QAction;
class QMenu;
class QToolButton;
class TRegisterTreeView;

// The transaction register: the list of transactions that the Transactions,
// Today, Calendar, Reports, Loans and Scheduler pages, the reconciliation
// dialog and the windows of a selection's transactions embed. It shows
// transactions as a tree of group rows (days, "Awaiting approval", income,
// expenses, transfers, loans, the total), directory rows, description groups,
// split rows and transaction rows, and offers add, copy, edit, delete and
// "Apply now" (through the transaction and split editors, entry_editors.h),
// batch changes from its actions side bar, filters and a search box in its
// filter side bar, dragging rows onto a directory or day row, a rich hint of
// a selected transaction row, typing to find a row, reconciliation check
// boxes and printing.
//
// How a host drives it:
//
//   1. Construct it with the host's session (object name "TransactionsFrame1"
//      by default), then Init once with the host's notice receiver, the
//      host's settings section and its three flags:
//        Transactions page  "TransactionsFrame", false, false, false
//        Today page         <section> + "_Transactions", false, false, false
//        Scheduler page     <section> + "_Transactions", false, false, true
//        reports drill-down <section> + "_Transactions", true, false, false
//        reconciliation     <section>, true, false, false
//        loans repayments   "LoansView_Transactions", true, false, false
//        selection windows  <section>, false, true, false (or true, false, false
//                           for a given list)
//   2. Localize after Init and whenever the language changes.
//   3. For every rebuild: SetViewOptions, SetListOptions, SetGroupOptions as
//      the host needs (they keep their values; all off at the start), then one
//      fill: LoadTransactions (a query of stored and planned transactions),
//      LoadScheduledTransactions (scheduled mode) or ShowTransactions (a list
//      the host holds).
//   4. Done when the host stores its settings (pages: when the program
//      closes; dialogs: when they close). Init binds it again.
//
// The register never refills itself. It tells its host, by posted notices
// with both parameters 0:
//   Notices::kRebuild (+10)           after a command, batch change, drop,
//                                     column change or filter change: the host
//                                     sets the switches and calls a fill;
//   Notices::kSelectionChanged (+6)   after every fill and selection change:
//                                     the host shows GetSelectionTotalText();
//   kCheckChanged (+5)                a reconciliation box changed (check-box
//                                     mode): the host reads GetCheckedTotal().
//
// Column widths, order, visibility and the sort are kept per host and per
// database in the section <host section>_<database id>; its filter bar uses
// <host section>_Filters.
class TTransactionsFrame : public TListFrameBase {
  Q_OBJECT

 public:
  static constexpr uint32_t kCheckChanged = kWmUser + 5;

  explicit TTransactionsFrame(TSession& session, QWidget* parent = nullptr);
  ~TTransactionsFrame() override;

  // --- Host interface (with Done, Print, CustomizeColumns, ShowFilterPanel,
  // ShowButtonsPanel and ExecuteAction of the base) ---

  // Binds the register to its host; ignored while bound. hideButtons hides
  // the buttons panel with its actions bar; showClose shows a Close button
  // (modal result 11 in a dialog); scheduledMode lists scheduled
  // transactions: Add makes scheduled ones and offers no split, the Balance
  // column is hidden, rows are not struck out or grayed by their date.
  void Init(const TNoticeTarget& owner, const QString& section, bool hideButtons, bool showClose,
            bool scheduledMode);
  void SetViewOptions(bool groupByDay, bool showIncomeExpense, bool showTransfers, bool showLoans,
                      bool showTotal, bool showFutureTransactions);
  // Known columns: 30 with the Progress and Remainder columns, 29 with
  // Progress alone, else 28.
  void SetListOptions(bool showAllDays, bool progressColumn, bool progressCellFlag, bool checkBoxes,
                      bool remainderColumn, bool daysAscending);
  void SetGroupOptions(bool byCategory, bool byFamilyMember, bool byPayee, bool byProject,
                       bool bySplit, bool byDescription);
  void Localize();
  // The fills (TRegisterList); LoadTransactions and LoadScheduledTransactions
  // do nothing while unbound.
  void LoadTransactions(const std::set<uint64_t>& accounts, bool statusFilterOn,
                        dalvo::ADate firstDay, dalvo::ADate lastDay, uint64_t currencyId,
                        uint8_t status);
  void LoadScheduledTransactions(bool stateFilterOn, bool activeOnly);
  void ShowTransactions(const dalvo::TTransactions& transactions, uint64_t currencyId);
  // The total of two or more selected rows in the view's currency, without
  // symbol; empty for one row or none.
  QString GetSelectionTotalText() const;

  // Reconciliation: the total of the checked top-level rows; every box
  // checked or cleared (no notice); the marks written back as statuses in
  // the undo step the host opened.
  double GetCheckedTotal() const;
  void SetAllChecked(bool checked);
  void ApplyReconciliation();

  // --- For the hosts and tests ---

  TRegisterList& List() { return list_; }
  const TRegisterList& List() const { return list_; }
  TRegisterTreeView* TreeView() const { return tree_; }
  int KnownColumns() const;

 private:
  // --- The base's hooks ---
  VTUtils::TListTreeViewBase* CreateView(QWidget* parent) override;
  QAbstractButton* CreateAddButton(QWidget* parent) override;
  QList<QAction*> CreateMenuAddItems(QMenu* menu) override;
  QIcon CommandIcon(TCommandIcon icon) const override;
  void AddClicked() override { BtAddClick(); }
  void MenuAddClicked() override { BtMenuAddClick(); }
  void CopyClicked() override { BtCopyClick(); }
  void EditClicked() override { BtEditClick(); }
  void DeleteClicked() override { BtDeleteClick(); }
  void ApplyNowClicked() override { BtApplyClick(); }
  void ApplyAction(int code) override;
  void RowsDropped(VTUtils::VTNode* underDrop) override;
  void SelectionChanged() override;
  QString ColumnsSection() const override;
  std::vector<Settings::TColumn> ReadColumns(Settings::CSettingsStorage& settings,
                                             const QString& section) const override;
  uint32_t SortColumnNumber(int stored) const override;
  // The stored direction goes to the header before it is built.
  void HeaderAboutToBeSetUp() override;
  void ClearRows() override { list_.ClearRows(); }

  void BeginFill();
  void AfterFill();
  // The filter side bar's choice, while its panel is shown.
  std::optional<TRegisterFilterChoice> FilterChoice() const;
  void CheckToggled();
  std::vector<THintLine> HintLinesOf(const VTUtils::VTNode& node);
  std::vector<VTUtils::VTNode*> SelectedRows() const;
  dalvo::ADate Proposed() const;

  // Commands.
  void BtAddClick();
  void BtAddTransactionClick(int kind);
  void AddChosenKind();
  void AddTransaction();
  void AddSplit();
  void BtMenuAddClick();
  void BtCopyClick();
  void BtEditClick();
  void BtDeleteClick();
  void BtApplyClick();

  TRegisterList list_;
  bool filling_ = false;  // one selection notice per fill
  int addKind_ = 0;       // 0 transaction, 1 split
  std::unique_ptr<VTUtils::TImageList> fileIcons_;

  TRegisterTreeView* tree_ = nullptr;
  QToolButton* btAddTool_ = nullptr;
  QMenu* addMenu_ = nullptr;
  QAction* btAddTransaction_ = nullptr;
  QAction* btAddSplit_ = nullptr;
  QAction* btMenuAddSplit_ = nullptr;
};
