/*
 * Gives every list frame the same body: filters and a row tree view on the left, and the command
 * buttons, actions bar and Close button on the right, plus a row menu. Buttons, menu items, keys
 * and double clicks all lead into handlers such as AddClicked and EditClicked. BuildControls must
 * run before the other members, since they use the widgets it makes. Bind ties the frame to an
 * owner and a settings section, and Done undoes that. Column layout and sort are read from
 * settings lazily through EnsureColumns. They are written back on sorting, dragging, customising,
 * Done and database close.
 */
#include "ui/common/list_frame_base.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "db/file/database.h"
#include "services/clamp.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/form_columns.h"
#include "ui/common/frame_actions.h"
#include "ui/common/frame_filters.h"
#include "ui/common/list_keys.h"
#include "ui/common/list_printer.h"
#include "ui/common/list_tree_view_base.h"
#include "ui/common/row_tree_model.h"

using VTUtils::VTNode;

namespace {

// Sets the same text as caption and accessible name, so a screen reader says what is shown.
void SetCaption(QAbstractButton* button, const QString& text) {
  button->setText(text);
  button->setAccessibleName(text);
  // A screen reader names the button's popup menu as the button.
  if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->menu())
    tool->menu()->setAccessibleName(text);
}

}  // namespace

// Holds the wait cursor for this object's life. Qt stacks override cursors, so nested instances
// restore in turn.
TListFrameBase::TBusyCursor::TBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

TListFrameBase::TBusyCursor::~TBusyCursor() { QApplication::restoreOverrideCursor(); }

// section_ starts as names.section, and Bind replaces it.
TListFrameBase::TListFrameBase(TSession& session, const TNames& names, QWidget* parent)
    : QWidget(parent),
      session_(session),
      section_(QString::fromLatin1(names.section)),
      names_(names) {
  setObjectName(QString::fromLatin1(names.frame));
  // self_ is the notice target that Bind hands to the actions bar and the filters; their notices
  // come back through OnNotice.
  self_ = new TNoticeReceiver(this, [this](const TNotice& notice) { OnNotice(notice); });
  // A newly opened database makes the next EnsureColumns read the columns again.
  connect(&session_, &TSession::DatabaseOpened, this, [this] { columnsLoaded_ = false; });
  // Widths are stored under the old section before columnsSection_ is cleared, because
  // StoreColumnWidths does nothing with an empty section.
  connect(&session_, &TSession::DatabaseClosed, this, [this] {
    StoreColumnWidths();
    columnsSection_.clear();
    columnsLoaded_ = false;
    ClearRows();
  });
}

TListFrameBase::~TListFrameBase() = default;

// The caption is left empty here; LocalizeControls sets it, with the accessible name, through
// SetCaption.
QPushButton* TListFrameBase::MakeCommandButton(QWidget* parent, const char* name, int image) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(names_.images.icon(image));
  button->setMinimumHeight(26);
  return button;
}

QAction* TListFrameBase::MakeCommandAction(QObject* parent, const char* name, int image) {
  auto* action = new QAction(parent);
  action->setObjectName(QString::fromLatin1(name));
  action->setIcon(names_.images.icon(image));
  return action;
}

// Builds the widgets once. The panels, buttons, list, actions bar and menu stay null until it has
// run, and CreateView and CreateAddButton supply the list and the Add button.
void TListFrameBase::BuildControls() {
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
  // It stays hidden until ShowFilterPanel(true); Bind hides it again.
  filterPanel_->hide();
  left->addWidget(filterPanel_);
  listView_ = CreateView(leftPanel_);
  // Stretch 1 lets the list take the spare height, and the left panel takes the spare width while
  // LocalizeControls fixes the buttons panel's width.
  left->addWidget(listView_, 1);
  layout->addWidget(leftPanel_, 1);

  buttonsPanel_ = new QWidget(this);
  buttonsPanel_->setObjectName(QStringLiteral("ButtonsPanel"));
  auto* buttons = new QVBoxLayout(buttonsPanel_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(6);
  btAdd_ = CreateAddButton(buttonsPanel_);
  btCopy_ = MakeCommandButton(buttonsPanel_, "BtCopy", names_.images.copy);
  btEdit_ = MakeCommandButton(buttonsPanel_, "BtEdit", names_.images.edit);
  btDelete_ = MakeCommandButton(buttonsPanel_, "BtDelete", names_.images.remove);
  connect(btAdd_, &QAbstractButton::clicked, this, [this] { AddClicked(); });
  connect(btCopy_, &QPushButton::clicked, this, [this] { CopyClicked(); });
  connect(btEdit_, &QPushButton::clicked, this, [this] { EditClicked(); });
  connect(btDelete_, &QPushButton::clicked, this, [this] { DeleteClicked(); });
  // The casts give the initializer list a single element type, whatever the Add button's own type
  // is.
  for (QWidget* button : {static_cast<QWidget*>(btAdd_), static_cast<QWidget*>(btCopy_),
                          static_cast<QWidget*>(btEdit_), static_cast<QWidget*>(btDelete_)}) {
    buttons->addWidget(button);
  }
  buttons->addSpacing(6);
  actions_ = new TFrameActions(buttonsPanel_);
  actions_->setObjectName(QStringLiteral("FrameActions1"));
  buttons->addWidget(actions_);
  // The stretch pushes the Close button to the bottom of the panel.
  buttons->addStretch(1);
  btClose_ = MakeCommandButton(buttonsPanel_, "BtClose", names_.images.close);
  btClose_->hide();
  // Listeners hear CloseClicked first; the dialog, if the frame's window is one, is ended only
  // after that with result 11.
  connect(btClose_, &QPushButton::clicked, this, [this] {
    emit CloseClicked();
    if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->done(11);
  });
  buttons->addWidget(btClose_);
  layout->addWidget(buttonsPanel_);

  rowMenu_ = new QMenu(this);
  rowMenu_->setObjectName(QString::fromLatin1(names_.rowMenu));
  btApply_ = MakeCommandAction(rowMenu_, "BtApply", names_.images.applyNow);
  btMenuAdd_ = MakeCommandAction(rowMenu_, "BtMenuAdd", names_.images.add);
  // The extra add items are made here so that they land right after Add in the menu. The menu is
  // the parent of every action, so it owns them.
  const QList<QAction*> addItems = CreateMenuAddItems(rowMenu_);
  btMenuCopy_ = MakeCommandAction(rowMenu_, "BtMenuCopy", names_.images.copy);
  btMenuEdit_ = MakeCommandAction(rowMenu_, "BtMenuEdit", names_.images.edit);
  btMenuDelete_ = MakeCommandAction(rowMenu_, "BtMenuDelete", names_.images.remove);
  btExpandAll_ = MakeCommandAction(rowMenu_, "BtExpandAll", names_.images.expandAll);
  btCollapseAll_ = MakeCommandAction(rowMenu_, "BtCollapseAll", names_.images.collapseAll);
  rowMenu_->addAction(btApply_);
  rowMenu_->addSeparator()->setObjectName(QStringLiteral("N1"));
  rowMenu_->addAction(btMenuAdd_);
  rowMenu_->addActions(addItems);
  for (QAction* action : {btMenuCopy_, btMenuEdit_, btMenuDelete_}) rowMenu_->addAction(action);
  rowMenu_->addSeparator()->setObjectName(QString::fromLatin1(names_.lastSeparator));
  rowMenu_->addAction(btExpandAll_);
  rowMenu_->addAction(btCollapseAll_);
  // Ins, Ctrl+C, Enter and Del act on the list while it has the focus; the
  // list owns them then, also under the main window's Edit menu.
  new TListKeys(listView_, [this](int code) { ExecuteAction(code); });
  connect(btApply_, &QAction::triggered, this, [this] { ApplyNowClicked(); });
  connect(btMenuAdd_, &QAction::triggered, this, [this] { MenuAddClicked(); });
  connect(btMenuCopy_, &QAction::triggered, this, [this] { CopyClicked(); });
  connect(btMenuEdit_, &QAction::triggered, this, [this] { EditClicked(); });
  connect(btMenuDelete_, &QAction::triggered, this, [this] { DeleteClicked(); });
  connect(btExpandAll_, &QAction::triggered, listView_, &VTUtils::TRowTreeView::ExpandAll);
  connect(btCollapseAll_, &QAction::triggered, listView_, &VTUtils::TRowTreeView::CollapseAll);

  connect(listView_, &QTreeView::doubleClicked, this, [this] { EditClicked(); });
  connect(listView_, &QWidget::customContextMenuRequested, this, &TListFrameBase::ShowRowMenu);
  // Both signals call SelectionChanged, so moving the current row without changing the selection
  // also refreshes the command states.
  connect(listView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { SelectionChanged(); });
  connect(listView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { SelectionChanged(); });
  connect(listView_, &VTUtils::TRowTreeView::SortChanged, this, &TListFrameBase::SortChosen);
  connect(listView_, &VTUtils::TListTreeViewBase::ColumnDragged, this,
          &TListFrameBase::ColumnsDragged);
  connect(listView_, &VTUtils::TListTreeViewBase::HeaderRightClicked, this,
          &TListFrameBase::CustomizeColumns);
  connect(listView_, &VTUtils::TListTreeViewBase::RowsDropped, this,
          [this](VTNode* underDrop) { RowsDropped(underDrop); });
}

// --- Host interface ---

void TListFrameBase::Bind(const TNoticeTarget& owner, const QString& section, bool hideButtons,
                          bool showClose, const TActionButtons& offeredActions,
                          const TFilterButtons& offeredFilters, uint64_t filterCategoryRoot) {
  // The actions bar is initialised only when the buttons panel is shown. columnsLoaded_ is cleared
  // so the next EnsureColumns reads the columns under the new section. The filters store their
  // state under section plus "_Filters".
  section_ = section;
  owner_ = owner;
  dalvo::TDataBase& db = session_.Database();
  buttonsPanel_->setVisible(!hideButtons);
  if (!hideButtons) {
    actions_->Init(self_, db, offeredActions);
    btClose_->setVisible(showClose);
  }
  columnsLoaded_ = false;
  filterPanel_->hide();
  filters_->Init(self_, db, section + QStringLiteral("_Filters"), filterCategoryRoot,
                 offeredFilters);
  bound_ = true;
}

void TListFrameBase::Done() {
  // An unbound frame does nothing. Widths are stored while the section is still known, and then
  // the owner is dropped.
  if (!bound_) return;
  StoreColumnWidths();
  actions_->Done();
  filters_->Done();
  owner_ = nullptr;
  bound_ = false;
}

void TListFrameBase::LocalizeControls(int listFontSize) {
  Settings::CSettingsStorage& settings = GetSettings();
  listView_->SetListFontSize(listFontSize);
  QFont headerFont = listView_->header()->font();
  headerFont.setPointSize(settings.GetFontSize());
  listView_->header()->setFont(headerFont);
  // The number is the text's id, and the quoted text is the fallback.
  SetCaption(btAdd_, GetLocalizedText(4, QStringLiteral("Add")));
  SetCaption(btCopy_, GetLocalizedText(10, QStringLiteral("Copy")));
  SetCaption(btEdit_, GetLocalizedText(5, QStringLiteral("Edit")));
  SetCaption(btDelete_, GetLocalizedText(6, QStringLiteral("Delete")));
  SetCaption(btClose_, GetLocalizedText(8, QStringLiteral("Close")));
  btApply_->setText(GetLocalizedText(1086, QStringLiteral("Apply now")));
  btMenuCopy_->setText(GetLocalizedText(10, QStringLiteral("Copy")));
  btMenuEdit_->setText(GetLocalizedText(5, QStringLiteral("Edit")));
  btMenuDelete_->setText(GetLocalizedText(6, QStringLiteral("Delete")));
  btExpandAll_->setText(GetLocalizedText(23014, QStringLiteral("Expand all")));
  btCollapseAll_->setText(GetLocalizedText(23015, QStringLiteral("Collapse all")));
  actions_->Localize();
  filters_->Localize();

  // Room for the longest caption beside its glyph.
  const QFontMetrics metrics(btCopy_->font());
  // The Add caption gets 12 extra pixels, and the width never drops below 50. For example, Add at
  // 40 px gives 52, and Delete at 61 px then raises w to 61.
  int w = std::max(50, metrics.horizontalAdvance(btAdd_->text()) + 12);
  for (const QPushButton* button : {btCopy_, btEdit_, btDelete_})
    w = std::max(w, metrics.horizontalAdvance(button->text()));
  // isHidden is true until Bind shows the Close button, so a hidden Close does not widen the
  // panel.
  if (!btClose_->isHidden()) w = std::max(w, metrics.horizontalAdvance(btClose_->text()));
  // The actions bar's buttons share one width (its least), which the panel
  // holds whole.
  const int bar = actions_->minimumSizeHint().width();
  // Worked example: w = 61 and a bar of 80 give max(97, 80) = 97, which is clamped up to 100. With
  // w = 230 the width would be 266, which is clamped down to 250.
  buttonsPanel_->setFixedWidth(Clamp(std::max(w + 36, bar), 100, 250));
}

void TListFrameBase::ShowFilterPanel(bool show) {
  filterPanel_->setVisible(show);
  if (!show) return;
  // The search field is found by its object name; if the filters have none, the focus stays where
  // it is.
  if (auto* search = filters_->findChild<QWidget*>(QStringLiteral("EdSearch"))) search->setFocus();
}

void TListFrameBase::ShowButtonsPanel(bool show) { buttonsPanel_->setVisible(show); }

// These are the codes TListKeys passes: 1 Add, 2 Copy, 3 Edit, 4 Delete. Other codes are ignored.
void TListFrameBase::ExecuteAction(int code) {
  switch (code) {
    case 1:
      AddClicked();
      break;
    case 2:
      CopyClicked();
      break;
    case 3:
      EditClicked();
      break;
    case 4:
      DeleteClicked();
      break;
    default:
      break;
  }
}

// --- Columns ---

void TListFrameBase::StoreColumnWidths() {
  // Before the first LoadColumns, or after a database close, there is no section to store under.
  if (columnsSection_.isEmpty() || !HasSettings()) return;
  listView_->StoreColumnWidths(GetSettings(), columnsSection_);
}

void TListFrameBase::EnsureColumns() {
  if (!columnsLoaded_) LoadColumns();
}

void TListFrameBase::LoadColumns() {
  // The flag is set before the bound_ check, so an unbound frame does not retry on every
  // EnsureColumns; Bind and a database open clear it again.
  columnsLoaded_ = true;
  if (!bound_) return;
  // The widths are stored under the section in use before columnsSection_ switches to the new one.
  StoreColumnWidths();
  Settings::CSettingsStorage& settings = GetSettings();
  columnsSection_ = ColumnsSection();
  const std::vector<Settings::TColumn> columns = ReadColumns(settings, columnsSection_);
  const int storedSort = settings.ReadInteger(columnsSection_, QStringLiteral("SortIndex"), 0);
  // SortOrder 1 means ascending; a missing or 0 value means descending. SortIndex holds a column
  // tag, which SortColumnNumber turns into a column.
  sortAscending_ = settings.ReadInteger(columnsSection_, QStringLiteral("SortOrder"), 0) == 1;
  VTUtils::VTRowTree& tree = listView_->Tree();
  HeaderAboutToBeSetUp();
  listView_->SetupHeader(columns, SortColumnNumber(storedSort));
  // The tree sorts by the column the header settled on, and sortTag_ is taken back from the
  // header, so a stored tag that is no longer shown does not stay in use.
  tree.SetSort(tree.Header().SortColumn(), sortAscending_);
  sortTag_ = tree.Header().SortTag();
  listView_->header()->setSortIndicator(tree.Header().SortColumn(),
                                        sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TListFrameBase::SortChosen(int32_t columnTag, bool ascending) {
  if (!bound_ || columnsSection_.isEmpty()) return;
  VTUtils::VTRowTree& tree = listView_->Tree();
  if (columnTag != sortTag_ && ascending != sortAscending_) {
    // Another column sorts in the direction the list had.
    const int index = tree.Header().IndexOfTag(columnTag);
    sortTag_ = columnTag;
    listView_->header()->setSortIndicator(
        index, sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    return;
  }
  sortTag_ = columnTag;
  sortAscending_ = ascending;
  Settings::CSettingsStorage& settings = GetSettings();
  settings.WriteInteger(columnsSection_, QStringLiteral("SortOrder"), ascending ? 1 : 0);
  settings.WriteInteger(columnsSection_, QStringLiteral("SortIndex"), columnTag);
  // Settings are written first. The stripes are then redone over the whole tree between
  // BeginUpdate and EndUpdate.
  tree.BeginUpdate();
  tree.UpdateStripes(tree.Root(), true);
  tree.EndUpdate();
}

void TListFrameBase::ColumnsDragged(const QList<int32_t>& columnsInOrder) {
  if (!bound_ || columnsSection_.isEmpty()) return;
  Settings::CSettingsStorage& settings = GetSettings();
  // Tags [7, 2, 5] write ColumnsOrder_7 = 0, ColumnsOrder_2 = 1 and ColumnsOrder_5 = 2.
  for (int position = 0; position < columnsInOrder.size(); ++position) {
    settings.WriteInteger(
        columnsSection_,
        QStringLiteral("ColumnsOrder_") + QString::number(columnsInOrder[position]), position);
  }
  // The rows are cleared before the header is rebuilt from the new order, and the owner is then
  // asked to fill them again.
  ClearRows();
  LoadColumns();
  RequestRebuild();
}

void TListFrameBase::CustomizeColumns() {
  if (!bound_) return;
  const QString section = ColumnsSection();
  // Widths are stored first so the chooser reads the current ones. A cancelled chooser leaves rows
  // and columns as they were.
  StoreColumnWidths();
  const std::vector<Settings::TColumn> columns = ReadColumns(GetSettings(), section);
  TFormColumns chooser(this);
  if (!chooser.Execute(section, columns)) return;
  ClearRows();
  LoadColumns();
  RequestRebuild();
}

// --- Notices, selection and the row menu ---

void TListFrameBase::RequestRebuild() { PostNotice(owner_, Notices::kRebuild); }

void TListFrameBase::ChangesMade() { session_.NotifyChanged(); }

void TListFrameBase::OnNotice(const TNotice& notice) {
  // A rebuild notice from the actions bar or the filters is passed on to the owner. An apply
  // notice carries its action code in lParam.
  if (notice.message == Notices::kRebuild) RequestRebuild();
  if (notice.message == Notices::kApplyAction) ApplyAction(int(notice.lParam));
}

size_t TListFrameBase::SelectedCount() const {
  // selectedRows counts only rows whose every column is selected.
  return size_t(listView_->selectionModel()->selectedRows().size());
}

void TListFrameBase::ShowCommandStates(bool copy, bool edit, bool remove, bool applyNow) {
  // Only copy, edit and delete count toward the signal; a change in Apply now's visibility alone
  // emits nothing.
  const bool changed = copy != canCopy_ || edit != canEdit_ || remove != canDelete_;
  canCopy_ = copy;
  canEdit_ = edit;
  canDelete_ = remove;
  btCopy_->setEnabled(copy);
  btEdit_->setEnabled(edit);
  btDelete_->setEnabled(remove);
  btApply_->setVisible(applyNow);
  btMenuCopy_->setEnabled(copy);
  btMenuEdit_->setEnabled(edit);
  btMenuDelete_->setEnabled(remove);
  if (changed) emit CommandStatesChanged();
}

// The codes match those of ExecuteAction. Add and unknown codes are always allowed.
bool TListFrameBase::CanExecuteAction(int code) const {
  switch (code) {
    case 2:
      return canCopy_;
    case 3:
      return canEdit_;
    case 4:
      return canDelete_;
    default:
      return true;
  }
}

const VTNode* TListFrameBase::PlannedRowToApply() const {
  const VTNode* focused = listView_->FocusedNode();
  // A row qualifies only if exactly one row is selected and the focused node is a planned entry.
  // Any other case gives null.
  if (SelectedCount() != 1 || !focused || focused->Row.RowKind != VTUtils::rkEntry ||
      !focused->Row.Planned) {
    return nullptr;
  }
  return focused;
}

void TListFrameBase::ShowRowMenu(const QPoint& at) {
  // A click on empty space shows no menu. PrepareRowMenu runs before the popup so that the items
  // reflect the clicked row.
  if (!VTUtils::TRowTreeModel::NodeOf(listView_->indexAt(at))) return;
  PrepareRowMenu();
  rowMenu_->popup(listView_->viewport()->mapToGlobal(at));
}

// --- Printing ---

void TListFrameBase::Print(VTUtils::IPrintCanvas& canvas, int& position, int unit) {
  // position is both input and output: printing starts there and it returns where the printer
  // stopped. Column fitting and row printing both use the view's expanded state.
  VTUtils::TListPrinter printer(canvas, unit, GetSettings().FormatSettings);
  printer.SetPos(position);
  const VTUtils::VTRowTree& tree = listView_->Tree();
  const VTUtils::TIsExpanded isExpanded = [this](const VTNode& node) {
    return listView_->IsExpanded(node);
  };
  const auto columns = VTUtils::FitPrintColumns(canvas, tree, isExpanded, unit);
  printer.PrintColumnHeaders(columns);
  printer.PrintRows(tree.Root(), 0, columns, isExpanded);
  position = printer.Pos();
}
