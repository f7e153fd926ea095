/*
 * Implements the Loans list page. A tree of loans is filled by TLoansViewModel from a
 * TLoansRequest, which is built from the tool bar and, while it is shown, the filter side bar.
 * Below the tree, a panel holds an embedded transactions register that shows the focused loan's
 * repayments. Focus and selection changes drive ShowRepayments and the enabled state of the
 * add-repayment button. Adding, editing or bulk-editing entries is followed by a full Refresh.
 */
#include "ui/loans/frame_loans_view.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "session/session.h"
#include "ui/common/bulk_edit.h"
#include "ui/common/category_icons.h"
#include "ui/common/entry_editors.h"
#include "ui/common/list_printer.h"
#include "ui/common/print_canvas.h"
#include "ui/common/row_tree_view.h"
#include "ui/common/toolbar_images.h"
#include "ui/loans/form_edit_loan.h"
#include "ui/loans/frame_loans_filters.h"
#include "ui/loans/loan_columns.h"
#include "ui/loans/loan_icons.h"
#include "ui/register/transactions_frame.h"

namespace {

// Page set-up handed to TListPageBase. The column count comes from LoanColumn::kCount, so the base
// class sizes its columns to the seventeen loan columns.
const TListPageSetup kSetup{QStringLiteral("LoansView"),
                            QStringLiteral("_Options"),
                            "LoansTree",
                            "LoanMenu",
                            "LoansPanel",
                            LoanColumn::kCount,
                            100,
                            8};

}  // namespace

TFrameLoansView::TFrameLoansView(TSession& session, QWidget* parent)
    : TListPageBase(session, kSetup, parent) {
  setObjectName(QStringLiteral("FrameLoansView"));
  // The model builds its rows into the base class's tree. Its builder receives the icon lists
  // here, in the constructor, before any Refresh can build name, directory and access cells.
  model_ =
      std::make_unique<TLoansViewModel>(session.Database(), GetSettings().FormatSettings, Tree());
  model_->Builder().SetImages(&LoanIconList(), &CategoryImageList());
  toolBar_ = new TFrameLoansFilters(this);

  // The lower panel stacks a button row above the register. The register gets stretch 1, so it
  // takes all height that the button row leaves.
  auto* bottom = new QWidget(this);
  bottom->setObjectName(QStringLiteral("RepaymentsPanel"));
  auto* top = new QWidget(bottom);
  top->setObjectName(QStringLiteral("TransactionsTopPanel"));
  btAddRepayment_ = new QToolButton(top);
  btAddRepayment_->setObjectName(QStringLiteral("BtAddRepayment"));
  btAddRepayment_->setIcon(ToolbarImage(QStringLiteral("Add")));
  btAddRepayment_->setText(QStringLiteral("+"));
  btAddRepayment_->setFixedSize(26, 26);
  lbRepayments_ = new QLabel(top);
  lbRepayments_->setObjectName(QStringLiteral("LbRepayments"));
  btCustomizeColumns_ = new QToolButton(top);
  btCustomizeColumns_->setObjectName(QStringLiteral("BtCustomizeColumns"));
  btCustomizeColumns_->setIcon(TPageToolBarBase::Image(1));
  btCustomizeColumns_->setFixedSize(26, 26);
  auto* topLayout = new QHBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->addWidget(btAddRepayment_);
  // The label gets the stretch, which pushes the add button to the left edge and the column button
  // to the right edge.
  topLayout->addWidget(lbRepayments_, 1);
  topLayout->addWidget(btCustomizeColumns_);
  register_ = new TTransactionsFrame(session, bottom);
  register_->setObjectName(QStringLiteral("TransactionsFrame1"));
  auto* bottomLayout = new QVBoxLayout(bottom);
  bottomLayout->setContentsMargins(0, 0, 0, 0);
  bottomLayout->addWidget(top);
  bottomLayout->addWidget(register_, 1);
  BuildLayout(toolBar_, bottom);

  connect(btAddRepayment_, &QToolButton::clicked, this, &TFrameLoansView::AddRepayment);
  // This button customizes the columns of the embedded repayments register, not those of the loans
  // tree.
  connect(btCustomizeColumns_, &QToolButton::clicked, register_,
          &TTransactionsFrame::CustomizeColumns);
  // Selection changes re-check the add button, because selecting a second row must disable it even
  // when the focus stays the same.
  connect(View()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TFrameLoansView::UpdateRepaymentButton);
  // Sets the button's state once while the page is being built, before any selection signal has
  // fired.
  UpdateRepaymentButton();
}

TFrameLoansView::~TFrameLoansView() = default;

QString TFrameLoansView::ColumnCaption(int32_t column) const { return LoanColumnCaption(column); }

bool TFrameLoansView::IsRightAlignedColumn(int32_t column) const {
  return IsLoanColumnRightAligned(column);
}

void TFrameLoansView::InitPage() {
  // The register's section is the page section with "_Transactions" appended, so its settings are
  // kept apart from the loans tree's settings.
  register_->Init(Receiver(), Section() + QStringLiteral("_Transactions"), true, false, false);
  register_->SetListOptions(false, true, false, false, true, false);
}

void TFrameLoansView::ActivatePage() {
  register_->SetViewOptions(false, false, false, false, false, true);
  register_->SetGroupOptions(false, false, false, false, false, false);
}

void TFrameLoansView::DonePage() { register_->Done(); }

void TFrameLoansView::LocalizePage() {
  // New builder texts take effect at the next Refresh. The two headings are kept for
  // PrintSelection.
  model_->Builder().SetTexts(TLoanTexts::Localized());
  loanHeading_ = GetLocalizedText(2055, QStringLiteral("Loan"));
  transactionsHeading_ = GetLocalizedText(1011, QStringLiteral("Transactions"));
  lbRepayments_->setText(GetLocalizedText(33104, QStringLiteral("Repayments")));
  const QString add = GetLocalizedText(65001, QStringLiteral("Add repayment"));
  btAddRepayment_->setToolTip(add);
  btAddRepayment_->setAccessibleName(add);
  const QString columns = GetLocalizedText(23005, QStringLiteral("Customize columns"));
  btCustomizeColumns_->setToolTip(columns);
  btCustomizeColumns_->setAccessibleName(columns);
  register_->Localize();
}

// Tool bar values come first. The directory filters and the search text are read only while the
// filter side bar is visible, so hiding the side bar widens the list without reading its choices.
// The layout switches and the grouping always come from the tool bar.
TLoansRequest TFrameLoansView::Request() const {
  TLoansRequest request;
  request.statusFilter = toolBar_->IsStatusFilterOn();
  request.completed = toolBar_->IsCompletedChosen();
  if (!FilterPanel()->isHidden()) {
    TFrameFilters* filters = Filters();
    filters->GetCategoryFilter(request.categories);
    filters->GetFamilyFilter(request.familyMembers);
    filters->GetPayeeFilter(request.payees);
    filters->GetProjectFilter(request.projects);
    filters->GetTagFilter(request.tags);
    // While the side bar is shown its status choice replaces the tool bar's.
    request.statusFilter = filters->IsFilterOn(TFilterChoices::kLoanStatus);
    request.completed = filters->LoanCompletedChosen();
    request.searchText = filters->GetSearchText();
  }
  request.layout.debtorsAndCreditors = toolBar_->DebtorsAndCreditors();
  request.layout.total = toolBar_->ShowTotal();
  request.layout.grouping = toolBar_->State().groupMode;
  return request;
}

void TFrameLoansView::Refresh() {
  // Refresh is a no-op until the base class reports that it is initialised.
  if (!IsInitialised()) return;
  EnsureColumnsLoaded();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  model_->Builder().SetFormats(GetSettings().FormatSettings);
  model_->Refresh(Request());
  // The Debtors and Credits groups are expanded after every rebuild. Either pointer is null when
  // the Debtors and Creditors switch is off, so each one is checked first.
  for (const VTUtils::VTNode* group : {model_->Builder().Debtors(), model_->Builder().Credits()}) {
    if (group) View()->setExpanded(View()->IndexOf(group), true);
  }
  QApplication::restoreOverrideCursor();
  RefreshEnded();
}

void TFrameLoansView::FocusChanged() {
  UpdateRepaymentButton();
  ShowRepayments();
}

void TFrameLoansView::UpdateRepaymentButton() {
  // "one" is true for zero or one selected node. For example, two selected loans disable the
  // button even when a loan row is focused.
  const bool one = View()->SelectedNodes().size() < 2;
  btAddRepayment_->setEnabled(one && FocusedEntryRow() != nullptr);
}

void TFrameLoansView::ShowRepayments() {
  const VTUtils::VTRow* row = FocusedEntryRow();
  // Group, directory and Total rows have no repayment list in the model, so they give null and the
  // register is emptied.
  const dalvo::TTransactions* list = row ? model_->Repayments(row->Key) : nullptr;
  dalvo::TDataBase& db = Session().Database();
  // The loan is read from the database for its currency and its borrowed flag. Both are used when
  // the register is set up.
  const auto* loan =
      row ? dynamic_cast<const dalvo::TLoan*>(db.GetEntry(row->Key, dalvo::TLoan::kTableIndex))
          : nullptr;
  if (!list || !loan) {
    register_->ShowTransactions({}, 0);
    return;
  }
  // The model's list is const, so it is copied, and LoadListTexts fills the texts on that copy.
  dalvo::TTransactions shown = *list;
  db.LoadListTexts(shown);
  // Only the third option depends on the loan (borrowed or not). The other options repeat the
  // values set in InitPage.
  register_->SetListOptions(false, true, loan->borrowed != 0, false, true, false);
  register_->ShowTransactions(shown, loan->currencyId);
}

void TFrameLoansView::AddRepayment() {
  // This check is stricter than the button's: zero selected nodes also returns here.
  if (View()->SelectedNodes().size() != 1) return;
  const VTUtils::VTRow* row = FocusedEntryRow();
  if (!row) return;
  // The proposal is built from the loan key and the last entry date. A null proposal ends the call
  // without opening an editor.
  const auto proposal = model_->ProposalFor(row->Key, dalvo::ADate(GetSettings().LastEntryDate));
  if (!proposal) return;
  auto editor = EntryEditors::TransactionEditor(Session(), this);
  const uint64_t id = editor->ExecuteAdd(false, proposal->accountIsSource, proposal->amount,
                                         proposal->loanId, proposal->date, proposal->accountId);
  // An id of 0 from the editor means nothing was added, so the tree is left as it is.
  if (id != 0) Refresh();
}

void TFrameLoansView::AddEntry() {
  TFormEditLoan editor(Session(), this);
  // Execute(0) opens the editor for a new loan. A nonzero result means a loan was stored.
  if (editor.Execute(0) != 0) Refresh();
}

void TFrameLoansView::EditEntry(uint64_t id) {
  TFormEditLoan editor(Session(), this);
  if (editor.Execute(id) != 0) Refresh();
}

void TFrameLoansView::ApplyAction(int code) {
  // BulkEdit applies the action code to the selected loan ids and opens an undo step through the
  // callback. Listeners are notified only when at least one entry was stored, but the tree is
  // refreshed in every case.
  const int stored = BulkEdit<dalvo::TLoan>::Apply(
      Session().Database(), code, Actions()->State(), SelectedEntryIds(),
      [this] { Session().OpenUndoStep(dalvo::kUndoEdit); });
  if (stored > 0) Session().NotifyChanged();
  Refresh();
}

int TFrameLoansView::RowHeightOf(const VTUtils::VTNode* node) const {
  // A null node or the root gets 27, the same height as a loan row.
  if (!node || node->IsRoot()) return 27;
  if (node->Row.RowKind == VTUtils::rkGroup)
    return node->Row.GroupKind == VTUtils::gkFirstFixed ? 30 : 50;
  return node->Row.RowKind == VTUtils::rkDirectory ? 29 : 27;
}

bool TFrameLoansView::OffersSelection(const VTUtils::VTRow& row) const {
  return row.RowKind == VTUtils::rkEntry;
}

void TFrameLoansView::PrintSelection(VTUtils::IPrintCanvas& canvas, VTUtils::TListPrinter& printer,
                                     const std::vector<Settings::TColumn>& columns,
                                     const VTUtils::VTRow& row) {
  // The block is laid out in units. For example, with unit 40 the loan heading is printed at p,
  // the row details at p+48, the Transactions heading 60 below where the details end, and the
  // register 48 below that. The register then advances position, and that value becomes the
  // printer's new position.
  const int unit = printer.Unit();
  const VTUtils::TRect page{0, 0, canvas.PageWidth(), canvas.PageHeight()};
  canvas.Text(unit, printer.Pos(), loanHeading_, VTUtils::kBlack, page);
  printer.SetPos(printer.Pos() + static_cast<int>(1.2 * unit));
  printer.PrintRowDetails(row, columns);
  printer.SetPos(printer.Pos() + static_cast<int>(1.5 * unit));
  canvas.Text(unit, printer.Pos(), transactionsHeading_, VTUtils::kBlack, page);
  printer.SetPos(printer.Pos() + static_cast<int>(1.2 * unit));
  int position = printer.Pos();
  register_->Print(canvas, position, unit);
  printer.SetPos(position);
}

QString TFrameLoansView::PrintTitle() const {
  return GetLocalizedText(1048, QStringLiteral("Orvella report"));
}

QString TFrameLoansView::ListName() const {
  return GetLocalizedText(1102, QStringLiteral("Loans"));
}
