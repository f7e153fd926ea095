#pragma once

// The frame of a main-window page that lists whole entries of one class in a
// tree (the Budget and Loans pages): the page's tool bar across the top; at
// the right the buttons Add, Edit and Delete with the actions side bar below
// them; filling the rest the filter side bar (hidden at start), the tree, a
// splitter and a bottom panel that the page fills (the budget chart, the
// repayments register).
//
// The base does what the two pages share:
//   - the page operations of TPageFrame (Init, Activate, Done, Localize,
//     Print, ExecuteAction), each running the page's hooks at its place;
//   - the columns: read from the per-database section (the page's section,
//     "_" and the database id) with their captions and alignment, the sort
//     column ("SortIndex", a column number) and direction ("SortOrder": 1
//     ascending, else descending; a new sort column keeps the direction),
//     the column chooser (also the right button on the header), a dragged
//     column ("ColumnsOrder_" of every column,
//     then the columns again and a rebuild), widths stored at Done;
//   - the buttons: Edit enabled for one focused entry row (row kind 4),
//     Delete for a focused entry row or two or more selected rows; the popup
//     menu (Add, Edit, Delete, Expand all, Collapse all) over rows; a double
//     click on an entry row edits it (on any row it also toggles it);
//   - Delete: every selected entry row, depth first, in one undo step of kind
//     delete opened before the first deletion that the store allows, without
//     a question; then a rebuild;
//   - the notices of the bars: kColumns, kRebuild, kApplyAction, kShowFilters,
//     kShowActions; any other goes to OnPageNotice;
//   - printing: the print dialog (the selection range offered for a focused
//     entry or directory row); all pages: the header row and the expanded
//     rows; the selection: PrintSelection of the page; the page footer.
//
// A page derives, creates its tool bar (a TPageToolBarBase) and its bottom
// widget, calls BuildLayout, and implements the hooks:
//
//   class TFrameLoansView : public TListPageBase {
//     TFrameLoansView(TSession& s, QWidget* parent)
//         : TListPageBase(s, {"LoansView", "_Options", "LoansTree", "LoanMenu",
//                             "LoansPanel", 17, 100, 8}, parent) {
//       toolBar_ = new TFrameLoansFilters(this);
//       register_ = new TTransactionsFrame(...);
//       BuildLayout(toolBar_, register_);
//     }
//     QString ColumnCaption(int32_t column) const override;
//     bool IsRightAlignedColumn(int32_t column) const override;
//     void Refresh() override;  // EnsureColumnsLoaded(), query, Tree() rows,
//                               // RefreshEnded()
//     void AddEntry() override;  // the editor; Refresh() on OK
//     void EditEntry(uint64_t id) override;
//     void ApplyAction(int code) override;  // BulkEdit<TLoan> (bulk_edit.h)
//   };
//
// Tests replace the print dialog (SetPrintDialog).

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "services/settings_column.h"
#include "ui/common/frame_actions.h"
#include "ui/common/frame_filters.h"
#include "ui/common/page_frame.h"
#include "ui/common/posted_notice.h"
#include "ui/common/row_tree.h"

class QMenu;
class QPrinter;
class QPushButton;
class QSplitter;
class TPageToolBarBase;

namespace VTUtils {
class IPrintCanvas;
class TListPrinter;
class TRowTreeView;
}  // namespace VTUtils

// What tells one list page from the other.
struct TListPageSetup {
  QString section;            // "BudgetView", "LoansView"
  QString toolBarSuffix;      // the tool bar's section: section + "_Settings" / "_Options"
  const char* treeName;       // "BudgetTree", "LoansTree"
  const char* menuName;       // "BudgetMenu", "LoanMenu"
  const char* listPanelName;  // "BudgetPanel", "LoansPanel"
  int columnCount;            // 14, 17
  int bottomMinimum;          // least height of the bottom panel: 150, 100
  uint64_t directoryKind;     // the Category choice of the side bars: 9, 8
};

class TListPageBase : public TPageFrame {
  Q_OBJECT

 public:
  // Runs instead of QPrintDialog: true to print. selectionOffered tells
  // whether the selection range may be chosen (printer.setPrintRange).
  using TPrintDialog =
      std::function<bool(QPrinter& printer, bool selectionOffered, QWidget* parent)>;
  static void SetPrintDialog(TPrintDialog dialog);

  ~TListPageBase() override;

  // --- TPageFrame ---
  void Init() override;
  void Activate() override;
  void Done() override;
  void Localize() override;
  void Print() override;
  // 1 add, 3 edit, 4 delete; every other code goes to the tool bar.
  void ExecuteAction(int code) override;
  bool CanExecuteAction(int code) const override;

  bool IsInitialised() const { return initialised_; }
  const QString& Section() const { return setup_.section; }
  // The page's section for the open database: section, "_", database id.
  QString DatabaseSection() const;

  VTUtils::VTRowTree& Tree() { return tree_; }
  VTUtils::TRowTreeView* View() const { return view_; }
  TFrameFilters* Filters() const { return filters_; }
  TFrameActions* Actions() const { return actions_; }
  QWidget* FilterPanel() const { return filterPanel_; }
  QWidget* ButtonsPanel() const { return buttonsPanel_; }
  QWidget* BottomPanel() const { return bottomPanel_; }

  // --- Columns ---
  // Stores the widths of the shown columns, reads the column settings, sets
  // up the tree header and its sort column and direction.
  void LoadColumns();
  // The columns are loaded by the first rebuild after Init, and again by
  // the first rebuild after another database was opened (its own columns);
  // a page's Refresh calls this first.
  void EnsureColumnsLoaded();
  // The column chooser; on OK the columns again and a rebuild.
  void CustomizeColumns();
  // The stored columns with their captions and alignment, in display order.
  std::vector<Settings::TColumn> ReadColumns() const;

  // --- Selection and commands ---
  // Enables Edit and Delete (buttons and popup menu) for the selection.
  void UpdateButtons();
  // The focused row, when it is an entry row (row kind 4).
  const VTUtils::VTRow* FocusedEntryRow() const;
  // The keys of the selected entry rows, depth first.
  std::vector<uint64_t> SelectedEntryIds() const;
  // Edit: exactly one row selected and the focused row an entry row.
  void EditFocused();
  // Delete: see above. Does nothing when no row is selected.
  void DeleteSelected();
  void ShowFilterPanel(bool show);
  void ShowButtonsPanel(bool show);

 protected:
  TListPageBase(TSession& session, const TListPageSetup& setup, QWidget* parent);

  // Lays the page out around the tool bar and the bottom widget (either may
  // be null); the page's constructor calls it once.
  void BuildLayout(TPageToolBarBase* toolBar, QWidget* bottom);
  TPageToolBarBase* ToolBar() const { return toolBar_; }
  TNoticeTarget Receiver() const { return receiver_; }
  // A page's Refresh ends with this: the buttons, then FocusChanged.
  void RefreshEnded();

  // --- Hooks ---
  virtual QString ColumnCaption(int32_t column) const = 0;
  virtual bool IsRightAlignedColumn(int32_t column) const = 0;
  // The full rebuild from the database (the tree's in-place refresh).
  virtual void Refresh() = 0;
  virtual void AddEntry() = 0;
  virtual void EditEntry(uint64_t id) = 0;
  virtual void ApplyAction(int code) = 0;
  // Further notices of the page's own bars and of itself.
  virtual void OnPageNotice(const TNotice& /*notice*/) {}
  // The page's own part of Init (after the tool bar and the actions side bar
  // are bound, before the filter side bar), of Activate (first), of Done
  // (before the filter side bar is unbound) and of Localize.
  virtual void InitPage() {}
  virtual void ActivatePage() {}
  virtual void DonePage() {}
  virtual void LocalizePage() {}
  // The focused row changed, or the tree was rebuilt.
  virtual void FocusChanged() {}
  // A row's height in pixels; 0 or less: the list font's height.
  virtual int RowHeightOf(const VTUtils::VTNode* /*node*/) const { return 0; }
  // Whether the print dialog offers the selection for the focused row:
  // entry and directory rows.
  virtual bool OffersSelection(const VTUtils::VTRow& row) const;
  // Prints the focused row for the selection range.
  virtual void PrintSelection(VTUtils::IPrintCanvas& /*canvas*/, VTUtils::TListPrinter& /*printer*/,
                              const std::vector<Settings::TColumn>& /*columns*/,
                              const VTUtils::VTRow& /*row*/) {}
  // The print job's title.
  virtual QString PrintTitle() const;

  // The tree keeps at least 300 pixels of the page's height.
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnNotice(const TNotice& notice);
  void SortChosen(int32_t columnTag, bool ascending);
  void ColumnMoved();
  void ShowPopupMenu(const QPoint& position);
  void FitButtonsPanel();
  void LimitBottomPanel();

  TListPageSetup setup_;
  VTUtils::VTRowTree tree_;
  VTUtils::TRowTreeView* view_ = nullptr;
  TNoticeReceiver* receiver_;
  TPageToolBarBase* toolBar_ = nullptr;
  TFrameFilters* filters_;
  TFrameActions* actions_;
  bool initialised_ = false;
  bool columnsLoaded_ = false;
  QString columnsSection_;  // the per-database section the columns came from
  bool settingSort_ = false;
  bool movingColumns_ = false;
  int32_t sortTag_ = 0;
  bool sortAscending_ = false;

  QWidget* buttonsPanel_;
  QPushButton* btAdd_;
  QPushButton* btEdit_;
  QPushButton* btDelete_;
  QWidget* filterPanel_;
  QWidget* listPanel_;
  QSplitter* splitter_;
  QWidget* bottomPanel_;
  QMenu* menu_;
  QAction* menuAdd_;
  QAction* menuEdit_;
  QAction* menuDelete_;
  QAction* expandAll_;
  QAction* collapseAll_;
};
