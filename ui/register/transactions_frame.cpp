#include "ui/register/transactions_frame.h"

#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/session.h"
#include "db/file/database.h"
#include "services/clamp.h"
#include "services/process_services.h"
#include "ui/common/category_icons.h"
#include "ui/common/entry_editors.h"
#include "ui/common/form_columns.h"
#include "ui/common/frame_actions.h"
#include "ui/common/frame_filters.h"
#include "ui/common/image_list.h"
#include "ui/common/list_printer.h"
#include "ui/common/row_tree_model.h"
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

// Hourglass while a fill runs.
class TBusyCursor {
 public:
  TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TBusyCursor() { QApplication::restoreOverrideCursor(); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;
};

QPushButton* MakeButton(QWidget* parent, const char* name, int image) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(RegisterButtonIcon(image));
  button->setMinimumHeight(26);
  return button;
}

QAction* MakeAction(QObject* parent, const char* name, int image) {
  auto* action = new QAction(parent);
  action->setObjectName(QString::fromLatin1(name));
  if (image >= 0) action->setIcon(RegisterButtonIcon(image));
  return action;
}

void SetCaption(QAbstractButton* button, const QString& text) {
  button->setText(text);
  button->setAccessibleName(text);
}

}  // namespace

TTransactionsFrame::TTransactionsFrame(TSession& session, QWidget* parent)
    : QWidget(parent), session_(session), list_(session.Database()) {
  setObjectName(QStringLiteral("TransactionsFrame1"));
  self_ = new TNoticeReceiver(this, [this](const TNotice& notice) { OnNotice(notice); });
  list_.TransactionIcons = &TransactionIconList();
  list_.CategoryIcons = &CategoryImageList();
  list_.Texts = TRegisterTexts::Localized();
  fileIcons_ = std::make_unique<VTUtils::TImageList>(QSize(16, 16));
  BuildControls();
  connect(&session_, &TSession::DatabaseOpened, this, [this] { columnsLoaded_ = false; });
  connect(&session_, &TSession::DatabaseClosed, this, [this] {
    StoreColumnWidths();
    columnsSection_.clear();
    columnsLoaded_ = false;
    list_.ClearRows();
  });
}

TTransactionsFrame::~TTransactionsFrame() {
  // The view and its model read the rows, which go with the frame's members
  // before the widget base deletes its children.
  delete tree_;
}

void TTransactionsFrame::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 8, 8);
  layout->setSpacing(8);

  leftPanel_ = new QWidget(this);
  leftPanel_->setObjectName(QStringLiteral("LeftPanel"));
  auto* left = new QVBoxLayout(leftPanel_);
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(6);
  filterPanel_ = new QWidget(leftPanel_);
  filterPanel_->setObjectName(QStringLiteral("FilterPanel"));
  auto* filters = new QHBoxLayout(filterPanel_);
  filters->setContentsMargins(0, 0, 0, 0);
  filters_ = new TFrameFilters(filterPanel_);
  filters_->setObjectName(QStringLiteral("FrameFilters1"));
  filters->addWidget(filters_);
  filterPanel_->hide();
  left->addWidget(filterPanel_);
  tree_ = new TRegisterTreeView(list_, leftPanel_);
  tree_->setObjectName(QStringLiteral("TransactionsTreeView"));
  left->addWidget(tree_, 1);
  layout->addWidget(leftPanel_, 1);

  buttonsPanel_ = new QWidget(this);
  buttonsPanel_->setObjectName(QStringLiteral("ButtonsPanel"));
  auto* buttons = new QVBoxLayout(buttonsPanel_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(6);
  btAdd_ = new QToolButton(buttonsPanel_);
  btAdd_->setObjectName(QStringLiteral("BtAdd"));
  btAdd_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  btAdd_->setIcon(RegisterButtonIcon(ButtonIcon::kAdd));
  btAdd_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  btAdd_->setMinimumHeight(26);
  addMenu_ = new QMenu(btAdd_);
  addMenu_->setObjectName(QStringLiteral("AddMenu"));
  auto* kinds = new QActionGroup(addMenu_);
  btAddTransaction_ = MakeAction(kinds, "BtAddTransaction", ButtonIcon::kAdd);
  btAddSplit_ = MakeAction(kinds, "BtAddSplit", ButtonIcon::kAddSplit);
  for (QAction* action : {btAddTransaction_, btAddSplit_}) {
    action->setCheckable(true);
    addMenu_->addAction(action);
  }
  btAddTransaction_->setChecked(true);
  connect(btAddTransaction_, &QAction::triggered, this, [this] { BtAddTransactionClick(0); });
  connect(btAddSplit_, &QAction::triggered, this, [this] { BtAddTransactionClick(1); });
  btAdd_->setMenu(addMenu_);
  btAdd_->setPopupMode(QToolButton::MenuButtonPopup);
  connect(btAdd_, &QToolButton::clicked, this, &TTransactionsFrame::BtAddClick);
  btCopy_ = MakeButton(buttonsPanel_, "BtCopy", ButtonIcon::kCopy);
  btEdit_ = MakeButton(buttonsPanel_, "BtEdit", ButtonIcon::kEdit);
  btDelete_ = MakeButton(buttonsPanel_, "BtDelete", ButtonIcon::kDelete);
  connect(btCopy_, &QPushButton::clicked, this, &TTransactionsFrame::BtCopyClick);
  connect(btEdit_, &QPushButton::clicked, this, &TTransactionsFrame::BtEditClick);
  connect(btDelete_, &QPushButton::clicked, this, &TTransactionsFrame::BtDeleteClick);
  for (QWidget* button : {static_cast<QWidget*>(btAdd_), static_cast<QWidget*>(btCopy_),
                          static_cast<QWidget*>(btEdit_), static_cast<QWidget*>(btDelete_)}) {
    buttons->addWidget(button);
  }
  buttons->addSpacing(6);
  actions_ = new TFrameActions(buttonsPanel_);
  actions_->setObjectName(QStringLiteral("FrameActions1"));
  buttons->addWidget(actions_);
  buttons->addStretch(1);
  btClose_ = MakeButton(buttonsPanel_, "BtClose", ButtonIcon::kClose);
  btClose_->hide();
  connect(btClose_, &QPushButton::clicked, this, [this] {
    emit CloseClicked();
    if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->done(11);
  });
  buttons->addWidget(btClose_);
  layout->addWidget(buttonsPanel_);

  transactionMenu_ = new QMenu(this);
  transactionMenu_->setObjectName(QStringLiteral("TransactionMenu"));
  btApply_ = MakeAction(transactionMenu_, "BtApply", ButtonIcon::kApplyNow);
  btMenuAdd_ = MakeAction(transactionMenu_, "BtMenuAdd", ButtonIcon::kAdd);
  btMenuAddSplit_ = MakeAction(transactionMenu_, "BtMenuAddSplit", ButtonIcon::kAddSplit);
  btMenuCopy_ = MakeAction(transactionMenu_, "BtMenuCopy", ButtonIcon::kCopy);
  btMenuEdit_ = MakeAction(transactionMenu_, "BtMenuEdit", ButtonIcon::kEdit);
  btMenuDelete_ = MakeAction(transactionMenu_, "BtMenuDelete", ButtonIcon::kDelete);
  btExpandAll_ = MakeAction(transactionMenu_, "BtExpandAll", ButtonIcon::kExpandAll);
  btCollapseAll_ = MakeAction(transactionMenu_, "BtCollapseAll", ButtonIcon::kCollapseAll);
  transactionMenu_->addAction(btApply_);
  transactionMenu_->addSeparator()->setObjectName(QStringLiteral("N1"));
  for (QAction* action : {btMenuAdd_, btMenuAddSplit_, btMenuCopy_, btMenuEdit_, btMenuDelete_})
    transactionMenu_->addAction(action);
  transactionMenu_->addSeparator()->setObjectName(QStringLiteral("N4"));
  transactionMenu_->addAction(btExpandAll_);
  transactionMenu_->addAction(btCollapseAll_);
  // The menu's items work from the keyboard too, while the list has the focus.
  btMenuDelete_->setShortcut(QKeySequence::Delete);
  btMenuDelete_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  tree_->addAction(btMenuDelete_);
  connect(btApply_, &QAction::triggered, this, &TTransactionsFrame::BtApplyClick);
  connect(btMenuAdd_, &QAction::triggered, this, &TTransactionsFrame::BtMenuAddClick);
  connect(btMenuAddSplit_, &QAction::triggered, this, &TTransactionsFrame::AddSplit);
  connect(btMenuCopy_, &QAction::triggered, this, &TTransactionsFrame::BtCopyClick);
  connect(btMenuEdit_, &QAction::triggered, this, &TTransactionsFrame::BtEditClick);
  connect(btMenuDelete_, &QAction::triggered, this, &TTransactionsFrame::BtDeleteClick);
  connect(btExpandAll_, &QAction::triggered, tree_, &TRegisterTreeView::ExpandAll);
  connect(btCollapseAll_, &QAction::triggered, tree_, &TRegisterTreeView::CollapseAll);

  connect(tree_, &QTreeView::doubleClicked, this, [this] { BtEditClick(); });
  connect(tree_, &QWidget::customContextMenuRequested, this, &TTransactionsFrame::ShowRowMenu);
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TTransactionsFrame::SelectionChanged);
  connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TTransactionsFrame::SelectionChanged);
  connect(tree_, &VTUtils::TRowTreeView::SortChanged, this, &TTransactionsFrame::SortChosen);
  connect(tree_, &TRegisterTreeView::ColumnDragged, this, &TTransactionsFrame::ColumnsDragged);
  connect(tree_, &TRegisterTreeView::HeaderRightClicked, this,
          &TTransactionsFrame::CustomizeColumns);
  connect(tree_, &TRegisterTreeView::CheckToggled, this, &TTransactionsFrame::CheckToggled);
  connect(tree_, &TRegisterTreeView::RowsDropped, this, &TTransactionsFrame::RowsDropped);
  tree_->CanStartDrag = [this] { return CanDragSelection(SelectedRows()); };
  tree_->HintLines = [this](const VTNode& node) { return HintLinesOf(node); };
  SelectionChanged();
}

// --- Host interface ---

void TTransactionsFrame::Init(const TNoticeTarget& owner, const QString& section, bool hideButtons,
                              bool showClose, bool scheduledMode) {
  if (bound_) return;
  QFont headerFont = tree_->header()->font();
  headerFont.setFamily(QApplication::font().family());
  tree_->header()->setFont(headerFont);
  list_.Options.ScheduledMode = scheduledMode;
  filterPanel_->hide();
  section_ = section;
  owner_ = owner;
  dalvo::TDataBase& db = session_.Database();
  buttonsPanel_->setVisible(!hideButtons);
  if (!hideButtons) {
    TActionButtons offered;
    offered.categorize = true;
    offered.categoryRoot = 4;
    offered.favorites = true;
    offered.transactionStatus = true;
    offered.rename = true;
    offered.customRename = true;
    offered.access = true;
    actions_->Init(self_, db, offered);
    btClose_->setVisible(showClose);
  }
  if (scheduledMode) {
    btAdd_->setPopupMode(QToolButton::DelayedPopup);
    btAdd_->setMenu(nullptr);
    btMenuAddSplit_->setVisible(false);
  }
  columnsLoaded_ = false;
  list_.SetDays(ADate::Today(), ADate::Today());
  TFilterButtons offeredFilters;
  offeredFilters.account = scheduledMode;
  offeredFilters.favorites = true;
  offeredFilters.transactionStatus = true;
  offeredFilters.search = true;
  offeredFilters.directories = true;
  filters_->Init(self_, db, section + QStringLiteral("_Filters"), 4, offeredFilters);
  bound_ = true;
}

void TTransactionsFrame::SetViewOptions(bool groupByDay, bool showIncomeExpense, bool showTransfers,
                                        bool showLoans, bool showTotal,
                                        bool showFutureTransactions) {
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
  if (!bound_) return;
  Settings::CSettingsStorage& settings = GetSettings();
  tree_->SetListFontSize(settings.FontSize);
  QFont headerFont = tree_->header()->font();
  headerFont.setPointSize(settings.GetFontSize());
  tree_->header()->setFont(headerFont);
  list_.Texts = TRegisterTexts::Localized();
  SetCaption(btAdd_, GetLocalizedText(4, QStringLiteral("Add")));
  SetCaption(btCopy_, GetLocalizedText(10, QStringLiteral("Copy")));
  SetCaption(btEdit_, GetLocalizedText(5, QStringLiteral("Edit")));
  SetCaption(btDelete_, GetLocalizedText(6, QStringLiteral("Delete")));
  SetCaption(btClose_, GetLocalizedText(8, QStringLiteral("Close")));
  btApply_->setText(GetLocalizedText(1086, QStringLiteral("Apply now")));
  btMenuCopy_->setText(GetLocalizedText(10, QStringLiteral("Copy")));
  btMenuEdit_->setText(GetLocalizedText(5, QStringLiteral("Edit")));
  btMenuDelete_->setText(GetLocalizedText(6, QStringLiteral("Delete")));
  btAddTransaction_->setText(GetLocalizedText(2000, QStringLiteral("Transaction")));
  btAddSplit_->setText(GetLocalizedText(23009, QStringLiteral("Split")));
  btMenuAddSplit_->setText(GetLocalizedText(23010, QStringLiteral("Add split")));
  btMenuAdd_->setText(GetLocalizedText(23032, QStringLiteral("Add transaction")));
  btExpandAll_->setText(GetLocalizedText(23014, QStringLiteral("Expand all")));
  btCollapseAll_->setText(GetLocalizedText(23015, QStringLiteral("Collapse all")));
  actions_->Localize();
  filters_->Localize();

  // Room for the longest caption beside its glyph.
  const QFontMetrics metrics(btCopy_->font());
  int w = std::max(50, metrics.horizontalAdvance(btAdd_->text()) + 12);
  for (const QPushButton* button : {btCopy_, btEdit_, btDelete_}) {
    w = std::max(w, metrics.horizontalAdvance(button->text()));
  }
  if (!btClose_->isHidden()) w = std::max(w, metrics.horizontalAdvance(btClose_->text()));
  int categorize = 0;
  if (const auto* button = actions_->findChild<QToolButton*>(QStringLiteral("BtCategorize")))
    categorize = button->sizeHint().width();
  buttonsPanel_->setFixedWidth(Clamp(std::max(w + 36, categorize), 100, 250));
}

void TTransactionsFrame::LoadTransactions(const std::set<uint64_t>& accounts, bool statusFilterOn,
                                          ADate firstDay, ADate lastDay, uint64_t currencyId,
                                          uint8_t status) {
  if (!bound_) return;
  TBusyCursor busy;
  actions_->Reload();
  filters_->Reload();
  BeginFill();
  const std::optional<TRegisterFilterChoice> choice = FilterChoice();
  list_.LoadTransactions(accounts, statusFilterOn, firstDay, lastDay, currencyId, status,
                         choice ? &*choice : nullptr);
  AfterFill();
}

void TTransactionsFrame::LoadScheduledTransactions(bool stateFilterOn, bool activeOnly) {
  if (!bound_) return;
  TBusyCursor busy;
  actions_->Reload();
  filters_->Reload();
  BeginFill();
  const std::optional<TRegisterFilterChoice> choice = FilterChoice();
  list_.LoadScheduledTransactions(stateFilterOn, activeOnly, choice ? &*choice : nullptr);
  AfterFill();
}

void TTransactionsFrame::ShowTransactions(const dalvo::TTransactions& transactions,
                                          uint64_t currencyId) {
  TBusyCursor busy;
  if (actions_->IsAttached()) actions_->Reload();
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
  choice.status = uint8_t(filters_->GetTransactionStatusFilter());
  choice.searchText = filters_->GetSearchText();
  filters_->GetAccountFilter(choice.accounts);
  return choice;
}

void TTransactionsFrame::BeginFill() {
  filling_ = true;
  list_.CategoryIcons = &CategoryImageList();
  if (!columnsLoaded_) {
    columnsLoaded_ = true;
    ApplyColumnSettings();
  }
  list_.Formats = GetSettings().FormatSettings;
}

void TTransactionsFrame::AfterFill() {
  const bool grouped = list_.Options.Grouped();
  tree_->setRootIsDecorated(!grouped);
  if (grouped) {
    const VTNode& root = list_.Tree().Root();
    for (int i = 0; i < root.ChildCount(); ++i) tree_->expand(tree_->IndexOf(&root.Child(i)));
  }
  filling_ = false;
  SelectionChanged();
}

void TTransactionsFrame::Done() {
  if (!bound_) return;
  StoreColumnWidths();
  actions_->Done();
  filters_->Done();
  owner_ = nullptr;
  bound_ = false;
}

void TTransactionsFrame::ShowFilterPanel(bool show) {
  filterPanel_->setVisible(show);
  if (!show) return;
  if (auto* search = filters_->findChild<QWidget*>(QStringLiteral("EdSearch"))) search->setFocus();
}

void TTransactionsFrame::ShowButtonsPanel(bool show) { buttonsPanel_->setVisible(show); }

// --- Columns ---

void TTransactionsFrame::StoreColumnWidths() {
  if (columnsSection_.isEmpty() || !HasSettings()) return;
  tree_->StoreColumnWidths(GetSettings(), columnsSection_);
}

void TTransactionsFrame::ApplyColumnSettings() {
  if (!bound_) return;
  StoreColumnWidths();
  Settings::CSettingsStorage& settings = GetSettings();
  dalvo::TDataBase& db = session_.Database();
  columnsSection_ = ColumnSettingsSection(section_, db.DbHeader().databaseId);
  const std::vector<Settings::TColumn> columns = ReadRegisterColumns(
      settings, columnsSection_, KnownColumns(), list_.Options.ScheduledMode, &db);
  sortTag_ = settings.ReadInteger(columnsSection_, QStringLiteral("SortIndex"), 0);
  sortAscending_ = settings.ReadInteger(columnsSection_, QStringLiteral("SortOrder"), 0) == 1;
  VTUtils::VTRowTree& tree = list_.Tree();
  tree.SetSort(tree.Header().SortColumn(), sortAscending_);
  tree_->SetupHeader(columns, uint32_t(std::max(0, sortTag_)));
  tree.SetSort(tree.Header().SortColumn(), sortAscending_);
  sortTag_ = tree.Header().SortTag();
  tree_->header()->setSortIndicator(tree.Header().SortColumn(),
                                    sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TTransactionsFrame::SortChosen(int32_t columnTag, bool ascending) {
  if (!bound_ || columnsSection_.isEmpty()) return;
  if (columnTag != sortTag_ && ascending != sortAscending_) {
    // Another column sorts in the direction the list had.
    const int index = list_.Tree().Header().IndexOfTag(columnTag);
    sortTag_ = columnTag;
    tree_->header()->setSortIndicator(index,
                                      sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    return;
  }
  sortTag_ = columnTag;
  sortAscending_ = ascending;
  Settings::CSettingsStorage& settings = GetSettings();
  settings.WriteInteger(columnsSection_, QStringLiteral("SortOrder"), ascending ? 1 : 0);
  settings.WriteInteger(columnsSection_, QStringLiteral("SortIndex"), columnTag);
  VTUtils::VTRowTree& tree = list_.Tree();
  tree.BeginUpdate();
  tree.UpdateStripes(tree.Root(), true);
  tree.EndUpdate();
}

void TTransactionsFrame::ColumnsDragged(const QList<int32_t>& columnsInOrder) {
  if (!bound_ || columnsSection_.isEmpty()) return;
  Settings::CSettingsStorage& settings = GetSettings();
  for (int position = 0; position < columnsInOrder.size(); ++position) {
    settings.WriteInteger(
        columnsSection_,
        QStringLiteral("ColumnsOrder_") + QString::number(columnsInOrder[position]), position);
  }
  list_.ClearRows();
  ApplyColumnSettings();
  RequestReload();
}

void TTransactionsFrame::CustomizeColumns() {
  if (!bound_) return;
  const QString section =
      ColumnSettingsSection(section_, session_.Database().DbHeader().databaseId);
  StoreColumnWidths();
  const std::vector<Settings::TColumn> columns = ReadRegisterColumns(
      GetSettings(), section, KnownColumns(), list_.Options.ScheduledMode, &session_.Database());
  TFormColumns chooser(this);
  if (!chooser.Execute(section, columns)) return;
  list_.ClearRows();
  ApplyColumnSettings();
  RequestReload();
}

// --- Notices ---

void TTransactionsFrame::RequestReload() { PostNotice(owner_, Notices::kRebuild); }

void TTransactionsFrame::OnNotice(const TNotice& notice) {
  if (notice.message == Notices::kRebuild) RequestReload();
  if (notice.message == Notices::kApplyAction) OnAction(int(notice.lParam));
}

void TTransactionsFrame::OnAction(int code) {
  if (!bound_) return;
  const TActionsState& state = actions_->State();
  TBatchValues values;
  values.categoryId = state.CategoryId;
  values.familyMemberId = state.FamilyId;
  values.payeeId = state.PayeeId;
  values.projectId = state.ProjectId;
  values.tagIds.assign(state.TagIds.begin(), state.TagIds.end());
  values.favourite = state.FavoriteChecked();
  values.status = uint8_t(std::clamp(state.TransactionStatus(), 0, 2));
  values.renameText = state.RenameText;
  values.readOnly = state.ReadOnly;
  values.hidden = state.Hidden;
  values.ownerId = state.OwnerId;
  if (ApplyBatchChange(session_.Database(), code, values, SelectedRows())) ChangesMade();
  RequestReload();
}

std::vector<VTNode*> TTransactionsFrame::SelectedRows() const { return tree_->SelectedNodes(); }

size_t TTransactionsFrame::SelectedCount() const {
  return size_t(tree_->selectionModel()->selectedRows().size());
}

void TTransactionsFrame::SelectionChanged() {
  if (filling_) return;
  const TCommandStates states = CommandStatesFor(SelectedCount(), tree_->FocusedNode());
  btCopy_->setEnabled(states.copy);
  btEdit_->setEnabled(states.edit);
  btDelete_->setEnabled(states.remove);
  btApply_->setVisible(states.applyNow);
  btMenuCopy_->setEnabled(states.copy);
  btMenuEdit_->setEnabled(states.edit);
  btMenuDelete_->setEnabled(states.remove);
  PostNotice(owner_, Notices::kSelectionChanged);
}

QString TTransactionsFrame::GetSelectionTotalText() const {
  if (SelectedCount() < 2) return {};
  const VTUtils::TAmountFormatter amounts(session_.Database(), list_.ViewCurrency(),
                                          GetSettings().FormatSettings);
  return amounts.Format(SelectionTotal(SelectedRows()), false);
}

void TTransactionsFrame::ShowRowMenu(const QPoint& at) {
  if (!VTUtils::TRowTreeModel::NodeOf(tree_->indexAt(at))) return;
  transactionMenu_->popup(tree_->viewport()->mapToGlobal(at));
}

void TTransactionsFrame::ChangesMade() { session_.NotifyChanged(); }

// --- Commands ---

ADate TTransactionsFrame::Proposed() const {
  return ProposedDate(GetSettings().LastEntryDate, list_.FirstDay(), list_.LastDay());
}

void TTransactionsFrame::ExecuteAction(int code) {
  switch (code) {
    case 1:
      BtAddClick();
      break;
    case 2:
      BtCopyClick();
      break;
    case 3:
      BtEditClick();
      break;
    case 4:
      BtDeleteClick();
      break;
    default:
      break;
  }
}

void TTransactionsFrame::BtAddClick() {
  if (list_.Options.ScheduledMode) {
    AddTransaction();
    return;
  }
  if (!btAddTransaction_->isChecked() && !btAddSplit_->isChecked()) {
    addMenu_->popup(btAdd_->mapToGlobal(QPoint(0, btAdd_->height())));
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
  if (id != 0) RequestReload();
}

void TTransactionsFrame::AddSplit() {
  if (list_.Options.ScheduledMode) return;
  const ADate date = GroupDayOf(SelectedCount(), tree_->FocusedNode()).value_or(Proposed());
  if (EntryEditors::SplitEditor(session_, this)->Execute(date, 0, 0, list_.DefaultAccount()))
    RequestReload();
}

void TTransactionsFrame::BtMenuAddClick() {
  if (AddCopiesRow(SelectedCount(), tree_->FocusedNode())) {
    BtCopyClick();
  } else {
    AddTransaction();
  }
}

void TTransactionsFrame::BtCopyClick() {
  const VTNode* focused = tree_->FocusedNode();
  if (SelectedCount() != 1 || !focused) return;
  const std::optional<TCopyRequest> request = CopyRequestFor(*focused, list_, Proposed());
  if (!request) return;
  const uint64_t id = EntryEditors::TransactionEditor(session_, this)
                          ->ExecuteAddPrefilled(request->scheduled, request->prefill);
  if (id != 0) RequestReload();
}

void TTransactionsFrame::BtEditClick() {
  const TEditRequest request =
      EditRequestFor(session_.Database(), SelectedCount(), tree_->FocusedNode());
  bool stored = false;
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
  if (stored) RequestReload();
}

void TTransactionsFrame::BtDeleteClick() {
  const std::vector<VTNode*> selected = SelectedRows();
  if (selected.empty()) return;
  if (DeleteSelectedRows(session_.Database(), selected)) ChangesMade();
  RequestReload();
}

void TTransactionsFrame::BtApplyClick() {
  const VTNode* focused = tree_->FocusedNode();
  if (SelectedCount() != 1 || !focused || focused->Row.RowKind != VTUtils::rkEntry ||
      !focused->Row.Planned) {
    return;
  }
  session_.Database().ApplyNowTransaction(focused->Row.ScheduleId);
  ChangesMade();
  RequestReload();
}

// --- Drag and drop, hints, marks, printing ---

void TTransactionsFrame::RowsDropped(VTNode* underDrop) {
  const VTNode* target = DropTarget(underDrop);
  if (!target) return;
  DropTransactions(session_.Database(), list_.Options, *target, SelectedRows());
  tree_->expand(tree_->IndexOf(underDrop));
  ChangesMade();
  RequestReload();
}

std::vector<THintLine> TTransactionsFrame::HintLinesOf(const VTNode& node) {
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
  context.DatabaseFolder = path.left(path.lastIndexOf(u'/') + 1);
  context.ProgramPath = QApplication::applicationFilePath();
  context.Administrator = list_.Texts.Administrator;
  return HintLines(db, node.Row, t, context);
}

void TTransactionsFrame::CheckToggled() {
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

void TTransactionsFrame::Print(VTUtils::IPrintCanvas& canvas, int& position, int unit) {
  VTUtils::TListPrinter printer(canvas, unit, GetSettings().FormatSettings);
  printer.SetPos(position);
  const auto columns = VTUtils::MakePrintColumns(list_.Tree().Header(), canvas.PageWidth(), unit);
  printer.PrintColumnHeaders(columns);
  printer.PrintRows(list_.Tree().Root(), 0, columns,
                    [this](const VTNode& node) { return tree_->IsExpanded(node); });
  position = printer.Pos();
}
