#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <set>

#include "db/entries/adate.h"
#include "db/model/entry_lists.h"
#include "ui/common/posted_notice.h"
#include "ui/register/register_list.h"
#include "ui/register/row_hint.h"

class QAction;
class QMenu;
class QPushButton;
class QToolButton;
class TFrameActions;
class TFrameFilters;
class TRegisterTreeView;
class TSession;

namespace VTUtils {
class IPrintCanvas;
class VTNode;
}  // namespace VTUtils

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
class TTransactionsFrame : public QWidget {
  Q_OBJECT

 public:
  static constexpr uint32_t kCheckChanged = kWmUser + 5;

  explicit TTransactionsFrame(TSession& session, QWidget* parent = nullptr);
  ~TTransactionsFrame() override;

  // --- Host interface ---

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
  // Stores the widths of the shown columns and unbinds.
  void Done();
  void ShowFilterPanel(bool show);
  void ShowButtonsPanel(bool show);
  // Prints the header row and the expanded rows at the running position
  // (device pixels, moved on), one line unit being the height of "T" in the
  // page's 8-point font; page breaks repeat the header row.
  void Print(VTUtils::IPrintCanvas& canvas, int& position, int unit);
  // The column chooser; on OK the columns are applied and the host rebuilds.
  void CustomizeColumns();
  // Main tool bar commands: 1 add, 2 copy, 3 edit, 4 delete; others nothing.
  void ExecuteAction(int code);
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

  bool IsBound() const { return bound_; }
  const QString& Section() const { return section_; }
  TRegisterList& List() { return list_; }
  const TRegisterList& List() const { return list_; }
  TRegisterTreeView* TreeView() const { return tree_; }
  TFrameFilters& Filters() const { return *filters_; }
  TFrameActions& Actions() const { return *actions_; }
  int KnownColumns() const;

 signals:
  // BtClose was clicked.
  void CloseClicked();

 private:
  void BuildControls();
  void ApplyColumnSettings();
  void StoreColumnWidths();
  void BeginFill();
  void AfterFill();
  // The filter side bar's choice, while its panel is shown.
  std::optional<TRegisterFilterChoice> FilterChoice() const;
  void RequestReload();
  void SelectionChanged();
  void OnNotice(const TNotice& notice);
  void OnAction(int code);
  void SortChosen(int32_t columnTag, bool ascending);
  void ColumnsDragged(const QList<int32_t>& columnsInOrder);
  void CheckToggled();
  void RowsDropped(VTUtils::VTNode* underDrop);
  void ShowRowMenu(const QPoint& at);
  std::vector<THintLine> HintLinesOf(const VTUtils::VTNode& node);
  std::vector<VTUtils::VTNode*> SelectedRows() const;
  size_t SelectedCount() const;
  dalvo::ADate Proposed() const;
  void ChangesMade();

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

  TSession& session_;
  TRegisterList list_;
  TNoticeTarget owner_;
  TNoticeReceiver* self_;
  bool bound_ = false;
  bool filling_ = false;  // one selection notice per fill
  QString section_ = QStringLiteral("TransactionsView");
  bool columnsLoaded_ = false;
  // The section the header's columns were read from: their widths go back
  // there, also after another database was opened.
  QString columnsSection_;
  int sortTag_ = 0;
  bool sortAscending_ = false;
  int addKind_ = 0;  // 0 transaction, 1 split
  std::unique_ptr<VTUtils::TImageList> fileIcons_;

  QWidget* leftPanel_;
  QWidget* filterPanel_;
  TFrameFilters* filters_;
  TFrameActions* actions_;
  TRegisterTreeView* tree_;
  QWidget* buttonsPanel_;
  QToolButton* btAdd_;
  QPushButton* btCopy_;
  QPushButton* btEdit_;
  QPushButton* btDelete_;
  QPushButton* btClose_;
  QMenu* addMenu_;
  QAction* btAddTransaction_;
  QAction* btAddSplit_;
  QMenu* transactionMenu_;
  QAction* btApply_;
  QAction* btMenuAdd_;
  QAction* btMenuAddSplit_;
  QAction* btMenuCopy_;
  QAction* btMenuEdit_;
  QAction* btMenuDelete_;
  QAction* btExpandAll_;
  QAction* btCollapseAll_;
};
