/*
 * Implements the transaction register on top of TListFrameBase. The base's hooks build the tree
 * view, the Add button with its kind menu and the extra context-menu item, and send clicks, batch
 * actions and drops here. Rows and options live in list_, which the tree view reads. Every fill
 * runs BeginFill, one TRegisterList fill, then AfterFill, and filling_ keeps selection notices
 * quiet in between. Commands open the entry editors or call register helpers, then call
 * RequestRebuild rather than refilling, so the host does the refill. Init must bind the frame
 * before Localize or either Load fill does anything.
 */
#include "ui/register/transactions_frame.h"

#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>
#include <algorithm>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/category_icons.h"
#include "ui/common/entry_editors.h"
#include "ui/common/frame_actions.h"
#include "ui/common/frame_filters.h"
#include "ui/common/image_list.h"
#include "ui/register/batch_changes.h"
#include "ui/register/reconciliation_marks.h"
#include "ui/register/register_columns.h"
#include "ui/register/register_commands.h"
#include "ui/register/register_icons.h"
#include "ui/register/register_selection.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/row_hint.h"
#include "ui/register/transaction_drop.h"

using dalvo::ADate;
using VTUtils::VTNode;

namespace {

// The glyphs of the shared buttons and menu items.
constexpr TListFrameBase::TCommandImages kCommandImages{
    RegisterButtonIcon,    ButtonIcon::kAdd,       ButtonIcon::kCopy,
    ButtonIcon::kEdit,     ButtonIcon::kDelete,    ButtonIcon::kClose,
    ButtonIcon::kApplyNow, ButtonIcon::kExpandAll, ButtonIcon::kCollapseAll};

// Names the action so it can be found by object name and gives it the register glyph for image.
// The parent QObject owns it. When the parent is a QActionGroup, Qt also inserts the action into
// that group.
QAction* MakeAction(QObject* parent, const char* name, int image) {
  auto* action = new QAction(parent);
  action->setObjectName(QString::fromLatin1(name));
  action->setIcon(RegisterButtonIcon(image));
  return action;
}

}  // namespace

TTransactionsFrame::TTransactionsFrame(TSession& session, QWidget* parent)
    : TListFrameBase(
          session,
          {"TransactionsFrame1", "TransactionsView", "TransactionMenu", "N4", kCommandImages},
          parent),
      list_(session.Database()) {
  list_.TransactionIcons = &TransactionIconList();
  list_.CategoryIcons = &CategoryImageList();
  list_.Texts = TRegisterTexts::Localized();
  // A fresh 16×16 list. HintLinesOf replaces it for every hint, so file icons never pile up across
  // hints.
  fileIcons_ = std::make_unique<VTUtils::TImageList>(QSize(16, 16));
  // The constructor uses tree_ right after this call, so the CreateView hook must have run by now.
  BuildControls();
  connect(tree_, &TRegisterTreeView::CheckToggled, this, &TTransactionsFrame::CheckToggled);
  // A drag may start only while the selection holds a transaction row. Other selections cannot be
  // dragged.
  tree_->CanStartDrag = [this] { return CanDragSelection(SelectedRows()); };
  tree_->HintLines = [this](const VTNode& node) { return HintLinesOf(node); };
  // Sets the command states for the empty starting selection. filling_ is still false, so this
  // call is not suppressed.
  SelectionChanged();
}

TTransactionsFrame::~TTransactionsFrame() {
  // The view and its model read the rows, which go with the frame's members
  // before the widget base deletes its children.
  delete tree_;
}

// Keeps the typed pointer for this frame's own use and hands the base its generic view.
VTUtils::TListTreeViewBase* TTransactionsFrame::CreateView(QWidget* parent) {
  tree_ = new TRegisterTreeView(list_, parent);
  tree_->setObjectName(QStringLiteral("TransactionsTreeView"));
  return tree_;
}

QAbstractButton* TTransactionsFrame::CreateAddButton(QWidget* parent) {
  // A tool button in MenuButtonPopup mode: its main part runs AddClicked, and its arrow opens the
  // kind menu.
  btAddTool_ = new QToolButton(parent);
  btAddTool_->setObjectName(QStringLiteral("BtAdd"));
  btAddTool_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  btAddTool_->setIcon(RegisterButtonIcon(ButtonIcon::kAdd));
  btAddTool_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  btAddTool_->setMinimumHeight(26);
  addMenu_ = new QMenu(btAddTool_);
  addMenu_->setObjectName(QStringLiteral("AddMenu"));
  // An exclusive group, so checking one kind unchecks the other. AddChosenKind relies on this to
  // pick exactly one editor.
  auto* kinds = new QActionGroup(addMenu_);
  btAddTransaction_ = MakeAction(kinds, "BtAddTransaction", ButtonIcon::kAdd);
  btAddSplit_ = MakeAction(kinds, "BtAddSplit", ButtonIcon::kAddSplit);
  for (QAction* action : {btAddTransaction_, btAddSplit_}) {
    action->setCheckable(true);
    addMenu_->addAction(action);
  }
  // Transaction is the kind at the start, matching addKind_ = 0.
  btAddTransaction_->setChecked(true);
  // Picking a kind from the menu both remembers it and adds one entry at once.
  connect(btAddTransaction_, &QAction::triggered, this, [this] { BtAddTransactionClick(0); });
  connect(btAddSplit_, &QAction::triggered, this, [this] { BtAddTransactionClick(1); });
  btAddTool_->setMenu(addMenu_);
  btAddTool_->setPopupMode(QToolButton::MenuButtonPopup);
  return btAddTool_;
}

QList<QAction*> TTransactionsFrame::CreateMenuAddItems(QMenu* menu) {
  // The context menu's Add split item. Init hides it in scheduled mode.
  btMenuAddSplit_ = MakeAction(menu, "BtMenuAddSplit", ButtonIcon::kAddSplit);
  connect(btMenuAddSplit_, &QAction::triggered, this, &TTransactionsFrame::AddSplit);
  return {btMenuAddSplit_};
}

// --- Host interface ---

void TTransactionsFrame::Init(const TNoticeTarget& owner, const QString& section, bool hideButtons,
                              bool showClose, bool scheduledMode) {
  // A second Init while bound changes nothing, so the options below are set only once per binding.
  if (bound_) return;
  // The header keeps its own size and style but takes the application's font family.
  QFont headerFont = tree_->header()->font();
  headerFont.setFamily(QApplication::font().family());
  tree_->header()->setFont(headerFont);
  list_.Options.ScheduledMode = scheduledMode;
  TActionButtons offered;
  offered.categorize = true;
  offered.categoryRoot = 4;
  offered.favorites = true;
  offered.transactionStatus = true;
  offered.rename = true;
  offered.customRename = true;
  offered.access = true;
  // Scheduled mode has no splits. The button loses its menu and becomes a plain Add button, and
  // the split item is hidden.
  if (scheduledMode) {
    btAddTool_->setPopupMode(QToolButton::DelayedPopup);
    btAddTool_->setMenu(nullptr);
    btMenuAddSplit_->setVisible(false);
  }
  // The list starts with a one-day range of today until a fill sets the real days. Proposed reads
  // this range.
  list_.SetDays(ADate::Today(), ADate::Today());
  TFilterButtons offeredFilters;
  // The account filter is offered only in scheduled mode.
  offeredFilters.account = scheduledMode;
  offeredFilters.favorites = true;
  offeredFilters.transactionStatus = true;
  offeredFilters.search = true;
  offeredFilters.directories = true;
  // Bind comes last, after the offered actions and filters and the scheduled flag are set.
  Bind(owner, section, hideButtons, showClose, offered, offeredFilters, 4);
}

void TTransactionsFrame::SetViewOptions(bool groupByDay, bool showIncomeExpense, bool showTransfers,
                                        bool showLoans, bool showTotal,
                                        bool showFutureTransactions) {
  // These setters only store values in list_.Options. Nothing changes on screen until the next
  // fill reads them.
  TRegisterOptions& o = list_.Options;
  o.GroupByDay = groupByDay;
  o.ShowIncomeExpense = showIncomeExpense;
  o.ShowTransfers = showTransfers;
  o.ShowLoans = showLoans;
  o.ShowTotal = showTotal;
  o.ShowFutureTransactions = showFutureTransactions;
}

void TTransactionsFrame::SetListOptions(bool showAllDays, bool progressColumn,
                                        bool progressCellFlag, bool checkBoxes,
                                        bool remainderColumn, bool daysAscending) {
  TRegisterOptions& o = list_.Options;
  o.ShowAllDays = showAllDays;
  o.ProgressColumn = progressColumn;
  o.ProgressCellFlag = progressCellFlag;
  o.CheckBoxes = checkBoxes;
  o.RemainderColumn = remainderColumn;
  o.DaysAscending = daysAscending;
}

void TTransactionsFrame::SetGroupOptions(bool byCategory, bool byFamilyMember, bool byPayee,
                                         bool byProject, bool bySplit, bool byDescription) {
  TRegisterOptions& o = list_.Options;
  o.GroupByCategory = byCategory;
  o.GroupByFamilyMember = byFamilyMember;
  o.GroupByPayee = byPayee;
  o.GroupByProject = byProject;
  o.GroupBySplit = bySplit;
  o.GroupByDescription = byDescription;
}

int TTransactionsFrame::KnownColumns() const {
  return KnownColumnCount(list_.Options.ProgressColumn, list_.Options.RemainderColumn);
}

void TTransactionsFrame::Localize() {
  // Controls and texts exist only after binding, so an unbound frame skips this.
  if (!bound_) return;
  list_.Texts = TRegisterTexts::Localized();
  LocalizeControls(GetSettings().FontSize);
  // Each text is looked up by its number, with the English string as fallback.
  tree_->setAccessibleName(GetLocalizedText(1011, QStringLiteral("Transactions")));
  btAddTransaction_->setText(GetLocalizedText(2000, QStringLiteral("Transaction")));
  btAddSplit_->setText(GetLocalizedText(23009, QStringLiteral("Split")));
  btMenuAddSplit_->setText(GetLocalizedText(23010, QStringLiteral("Add split")));
  btMenuAdd_->setText(GetLocalizedText(23032, QStringLiteral("Add transaction")));
}

void TTransactionsFrame::LoadTransactions(const std::set<uint64_t>& accounts, bool statusFilterOn,
                                          ADate firstDay, ADate lastDay, uint64_t currencyId,
                                          uint8_t status) {
  if (!bound_) return;
  // The busy cursor and the layout hold are scoped objects. Both stay in place until the fill and
  // AfterFill are done.
  TBusyCursor busy;
  const VTUtils::TRowTreeView::TLayoutHold hold(*tree_);
  // Both side bars reload first, so FilterChoice reads the filter lists as they now stand.
  actions_->Reload();
  filters_->Reload();
  BeginFill();
  const std::optional<TRegisterFilterChoice> choice = FilterChoice();
  // A hidden filter panel gives no choice, and a null pointer tells the list not to filter.
  list_.LoadTransactions(accounts, statusFilterOn, firstDay, lastDay, currencyId, status,
                         choice ? &*choice : nullptr);
  AfterFill();
}

void TTransactionsFrame::LoadScheduledTransactions(bool stateFilterOn, bool activeOnly) {
  if (!bound_) return;
  TBusyCursor busy;
  const VTUtils::TRowTreeView::TLayoutHold hold(*tree_);
  actions_->Reload();
  filters_->Reload();
  BeginFill();
  const std::optional<TRegisterFilterChoice> choice = FilterChoice();
  list_.LoadScheduledTransactions(stateFilterOn, activeOnly, choice ? &*choice : nullptr);
  AfterFill();
}

// Works while unbound as well. It reloads the actions bar only when that bar is attached.
void TTransactionsFrame::ShowTransactions(const dalvo::TTransactions& transactions,
                                          uint64_t currencyId) {
  TBusyCursor busy;
  const VTUtils::TRowTreeView::TLayoutHold hold(*tree_);
  if (actions_->IsAttached()) actions_->Reload();
  // The host supplies the list as it is, so the filter side bar is hidden and not applied.
  filterPanel_->hide();
  BeginFill();
  list_.ShowTransactions(transactions, currencyId);
  AfterFill();
}

std::optional<TRegisterFilterChoice> TTransactionsFrame::FilterChoice() const {
  if (filterPanel_->isHidden()) return std::nullopt;
  TRegisterFilterChoice choice;
  filters_->GetCategoryFilter(choice.categories);
  filters_->GetFamilyFilter(choice.familyMembers);
  filters_->GetPayeeFilter(choice.payees);
  filters_->GetProjectFilter(choice.projects);
  filters_->GetTagFilter(choice.tags);
  choice.favouriteOn = filters_->IsFilterOn(TFilterChoices::kFavorites);
  choice.favourite = filters_->FavoritesChecked();
  choice.statusOn = filters_->IsFilterOn(TFilterChoices::kTransactionStatus);
  // The filter's status arrives as a plain value and is narrowed to the byte the choice stores.
  choice.status = uint8_t(filters_->GetTransactionStatusFilter());
  choice.searchText = filters_->GetSearchText();
  filters_->GetAccountFilter(choice.accounts);
  return choice;
}

void TTransactionsFrame::BeginFill() {
  // From here until AfterFill, SelectionChanged returns at once, so a fill sends exactly one
  // selection notice.
  filling_ = true;
  // Icons, columns and number formats are refreshed from the current settings before each fill, so
  // the rows are built with them.
  list_.CategoryIcons = &CategoryImageList();
  EnsureColumns();
  list_.Formats = GetSettings().FormatSettings;
}

void TTransactionsFrame::AfterFill() {
  // Grouped lists hide the top-level expanders and open every top-level group row. Ungrouped lists
  // keep the expanders so split rows can be opened.
  const bool grouped = list_.Options.Grouped();
  tree_->setRootIsDecorated(!grouped);
  if (grouped) {
    const VTNode& root = list_.Tree().Root();
    for (int i = 0; i < root.ChildCount(); ++i) tree_->expand(tree_->IndexOf(&root.Child(i)));
  }
  filling_ = false;
  // The single selection notice of this fill.
  SelectionChanged();
}

// --- Columns ---

QString TTransactionsFrame::ColumnsSection() const {
  // Joins the host section with the database id, so each database keeps its own column layout.
  return ColumnSettingsSection(section_, session_.Database().DbHeader().databaseId);
}

std::vector<Settings::TColumn> TTransactionsFrame::ReadColumns(Settings::CSettingsStorage& settings,
                                                               const QString& section) const {
  return ReadRegisterColumns(settings, section, KnownColumns(), list_.Options.ScheduledMode,
                             &session_.Database());
}

uint32_t TTransactionsFrame::SortColumnNumber(int stored) const {
  // Stored numbers below 0 count as column 0, e.g. -1 gives 0.
  return uint32_t(std::max(0, stored));
}

void TTransactionsFrame::HeaderAboutToBeSetUp() {
  VTUtils::VTRowTree& tree = list_.Tree();
  // Keeps the header's sort column and applies the stored direction sortAscending_.
  tree.SetSort(tree.Header().SortColumn(), sortAscending_);
}

// --- Batch changes, selection ---

void TTransactionsFrame::ApplyAction(int code) {
  if (!bound_) return;
  const TActionsState& state = actions_->State();
  TBatchValues values;
  // The base part of the values is filled from the actions bar state; the register-only fields
  // follow.
  static_cast<TListActionValues&>(values) = ListActionValuesOf(state);
  values.favourite = state.FavoriteChecked();
  // Status is kept within 0..2, e.g. 5 becomes 2 and -1 becomes 0.
  values.status = uint8_t(std::clamp(state.TransactionStatus(), 0, 2));
  // ChangesMade is called only when the batch changed something. The rebuild is requested either
  // way.
  if (ApplyBatchChange(session_.Database(), code, values, SelectedRows())) ChangesMade();
  RequestRebuild();
}

std::vector<VTNode*> TTransactionsFrame::SelectedRows() const { return tree_->SelectedNodes(); }

void TTransactionsFrame::SelectionChanged() {
  // Ignored during a fill. AfterFill calls it once at the end.
  if (filling_) return;
  const TCommandStates states = CommandStatesFor(SelectedCount(), tree_->FocusedNode());
  ShowCommandStates(states.copy, states.edit, states.remove, states.applyNow);
  PostNotice(owner_, Notices::kSelectionChanged);
}

QString TTransactionsFrame::GetSelectionTotalText() const {
  // One or no row gives no total text.
  if (SelectedCount() < 2) return {};
  const VTUtils::TAmountFormatter amounts(session_.Database(), list_.ViewCurrency(),
                                          GetSettings().FormatSettings);
  return amounts.Format(SelectionTotal(SelectedRows()), false);
}

// --- Commands ---

ADate TTransactionsFrame::Proposed() const {
  // Depends on the last entry date and on the list's first and last day.
  return ProposedDate(GetSettings().LastEntryDate, list_.FirstDay(), list_.LastDay());
}

void TTransactionsFrame::BtAddClick() {
  if (list_.Options.ScheduledMode) {
    AddTransaction();
    return;
  }
  // With neither kind checked, the kind menu opens just under the button instead of adding.
  if (!btAddTransaction_->isChecked() && !btAddSplit_->isChecked()) {
    addMenu_->popup(btAddTool_->mapToGlobal(QPoint(0, btAddTool_->height())));
    return;
  }
  AddChosenKind();
}

void TTransactionsFrame::BtAddTransactionClick(int kind) {
  addKind_ = kind;
  (kind == 0 ? btAddTransaction_ : btAddSplit_)->setChecked(true);
  btAdd_->setIcon(RegisterButtonIcon(kind == 0 ? ButtonIcon::kAdd : ButtonIcon::kAddSplit));
  AddChosenKind();
}

void TTransactionsFrame::AddChosenKind() {
  // Decides by the checked action, not by addKind_.
  if (btAddTransaction_->isChecked()) {
    AddTransaction();
  } else {
    AddSplit();
  }
}

void TTransactionsFrame::AddTransaction() {
  const uint64_t id = EntryEditors::TransactionEditor(session_, this)
                          ->ExecuteAdd(list_.Options.ScheduledMode, true, 0.0, 0, Proposed(),
                                       list_.DefaultAccount());
  // A zero id means nothing was stored, and then no rebuild is requested.
  if (id != 0) RequestRebuild();
}

void TTransactionsFrame::AddSplit() {
  // Also guards the path through AddChosenKind and the context menu in scheduled mode.
  if (list_.Options.ScheduledMode) return;
  // Uses the day of the selected group day row when GroupDayOf finds one; otherwise the proposed
  // date.
  const ADate date = GroupDayOf(SelectedCount(), tree_->FocusedNode()).value_or(Proposed());
  if (EntryEditors::SplitEditor(session_, this)->Execute(date, 0, 0, list_.DefaultAccount()))
    RequestRebuild();
}

void TTransactionsFrame::BtMenuAddClick() {
  // The context menu's Add copies the focused row when AddCopiesRow allows it; otherwise it opens
  // a blank transaction.
  if (AddCopiesRow(SelectedCount(), tree_->FocusedNode())) {
    BtCopyClick();
  } else {
    AddTransaction();
  }
}

void TTransactionsFrame::BtCopyClick() {
  const VTNode* focused = tree_->FocusedNode();
  // Copying needs exactly one selected row and a focused row.
  if (SelectedCount() != 1 || !focused) return;
  const std::optional<TCopyRequest> request = CopyRequestFor(*focused, list_, Proposed());
  // No request means the focused row cannot be copied.
  if (!request) return;
  const uint64_t id = EntryEditors::TransactionEditor(session_, this)
                          ->ExecuteAddPrefilled(request->scheduled, request->prefill);
  if (id != 0) RequestRebuild();
}

void TTransactionsFrame::BtEditClick() {
  const TEditRequest request =
      EditRequestFor(session_.Database(), SelectedCount(), tree_->FocusedNode());
  bool stored = false;
  // The transaction editor handles stored and scheduled entries, told apart by a flag. Splits open
  // in the split editor with the last entry date.
  switch (request.kind) {
    case TEditRequest::kNothing:
      return;
    case TEditRequest::kScheduled:
    case TEditRequest::kTransaction:
      stored = EntryEditors::TransactionEditor(session_, this)
                   ->ExecuteEdit(request.kind == TEditRequest::kScheduled, request.id) != 0;
      break;
    case TEditRequest::kSplit:
      stored = EntryEditors::SplitEditor(session_, this)
                   ->Execute(ADate(GetSettings().LastEntryDate), request.id, request.splitId, 0);
      break;
  }
  if (stored) RequestRebuild();
}

void TTransactionsFrame::BtDeleteClick() {
  const std::vector<VTNode*> selected = SelectedRows();
  if (selected.empty()) return;
  // The rebuild follows even when nothing was deleted.
  if (DeleteSelectedRows(session_.Database(), selected)) ChangesMade();
  RequestRebuild();
}

void TTransactionsFrame::BtApplyClick() {
  // Only a planned row can be applied. Without one the command does nothing.
  const VTNode* focused = PlannedRowToApply();
  if (!focused) return;
  // The row's ScheduleId names the scheduled transaction to apply now.
  session_.Database().ApplyNowTransaction(focused->Row.ScheduleId);
  ChangesMade();
  RequestRebuild();
}

// --- Drag and drop, hints, marks ---

void TTransactionsFrame::RowsDropped(VTNode* underDrop) {
  const VTNode* target = DropTarget(underDrop);
  // With no target, such as the totals row or empty space, the drop is ignored.
  if (!target) return;
  DropTransactions(session_.Database(), list_.Options, *target, SelectedRows());
  // Opens the row dropped on, then reports a change and asks the host to refill.
  tree_->expand(tree_->IndexOf(underDrop));
  ChangesMade();
  RequestRebuild();
}

std::vector<THintLine> TTransactionsFrame::HintLinesOf(const VTNode& node) {
  // Rows without a hint, judged also by whether the row is selected, give no lines.
  if (!RowHasHint(node.Row, tree_->IsSelected(node))) return {};
  dalvo::TDataBase& db = session_.Database();
  const dalvo::TTransaction t = HintTransaction(db, node.Row);
  fileIcons_ = std::make_unique<VTUtils::TImageList>(QSize(16, 16));
  THintContext context;
  context.TransactionIcons = list_.TransactionIcons;
  context.CategoryIcons = list_.CategoryIcons;
  context.FileIcons = fileIcons_.get();
  context.Formats = GetSettings().FormatSettings;
  const QString path = session_.Path();
  // Keeps the path up to and including the last slash: "/data/books/main.db" gives "/data/books/".
  // With no slash, lastIndexOf gives -1 and the folder is empty.
  context.DatabaseFolder = path.left(path.lastIndexOf(u'/') + 1);
  context.ProgramPath = QApplication::applicationFilePath();
  context.Administrator = list_.Texts.Administrator;
  return HintLines(db, node.Row, t, context);
}

void TTransactionsFrame::CheckToggled() {
  // Only check-box mode reports box changes to the host.
  if (list_.Options.CheckBoxes) PostNotice(owner_, kCheckChanged);
}

double TTransactionsFrame::GetCheckedTotal() const { return CheckedTotal(list_); }

void TTransactionsFrame::SetAllChecked(bool checked) {
  ::SetAllChecked(list_, checked);
  tree_->viewport()->update();
}

void TTransactionsFrame::ApplyReconciliation() {
  ::ApplyReconciliation(session_.Database(), list_);
}
