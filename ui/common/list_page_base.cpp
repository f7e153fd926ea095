/*
 * Implements a list page. A row tree view sits in a vertical splitter above a bottom panel, with a
 * hidden filter side bar above the splitter. A buttons panel on the right holds Add, Edit, Delete
 * and the actions bar, and a row menu offers the same commands. Init binds the tool bar, actions
 * bar and filter bar to the page's notice receiver once and restores the splitter; Activate
 * reloads and refreshes; Done stores the settings and unbinds. Columns, sort and column order live
 * in a per-database settings section, are loaded lazily, and are reloaded after choosing, sorting
 * or dragging columns. Notices from the bars arrive in OnNotice, and unknown ones go on to the
 * page's own handler.
 */
#include "ui/common/list_page_base.h"

#include <QAction>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "db/core/undo_step.h"
#include "db/file/database.h"
#include "services/clamp.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "session/session.h"
#include "ui/common/form_columns.h"
#include "ui/common/list_header.h"
#include "ui/common/list_printer.h"
#include "ui/common/page_footer.h"
#include "ui/common/page_toolbar_base.h"
#include "ui/common/print_canvas.h"
#include "ui/common/print_font.h"
#include "ui/common/row_tree_view.h"
#include "ui/common/toolbar_images.h"

namespace {

// A function-local static, shared by every page; while it is empty, the standard QPrintDialog is
// used.
TListPageBase::TPrintDialog& PrintDialogHook() {
  static TListPageBase::TPrintDialog dialog;
  return dialog;
}

// Returns whether printing goes ahead. The Selection range is offered only when the caller says
// the focused row allows it.
bool RunPrintDialog(QPrinter& printer, bool selectionOffered, QWidget* parent) {
  if (PrintDialogHook()) return PrintDialogHook()(printer, selectionOffered, parent);
  QPrintDialog dialog(&printer, parent);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, selectionOffered);
  return dialog.exec() == QDialog::Accepted;
}

QPushButton* SideButton(QWidget* parent, const char* name, const QString& image) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(ToolbarImage(image));
  button->setMinimumHeight(26);
  return button;
}

void SetTexts(QPushButton* button, QAction* item, const QString& text) {
  button->setText(text);
  button->setAccessibleName(text);
  item->setText(text);
}

}  // namespace

void TListPageBase::SetPrintDialog(TPrintDialog dialog) { PrintDialogHook() = std::move(dialog); }

TListPageBase::TListPageBase(TSession& session, const TListPageSetup& setup, QWidget* parent)
    : TPageFrame(session, parent), setup_(setup) {
  // Every bar is given this receiver in Init, so their notices reach OnNotice.
  receiver_ = new TNoticeReceiver(this, [this](const TNotice& n) { OnNotice(n); });

  view_ = new VTUtils::TRowTreeView(tree_, this);
  view_->setObjectName(QString::fromLatin1(setup_.treeName));
  // Each row's height comes from the page's RowHeightOf.
  view_->SetRowHeights([this](const VTUtils::VTNode* node) { return RowHeightOf(node); });
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  view_->header()->setSectionsMovable(true);
  view_->header()->setFirstSectionMovable(true);
  connect(view_, &VTUtils::TRowTreeView::SortChanged, this, &TListPageBase::SortChosen);
  // The move is handled a turn later, after the header has finished it. movingColumns_ blocks the
  // sectionMoved signals that ColumnMoved's own moveSection calls raise.
  connect(view_->header(), &QHeaderView::sectionMoved, this, [this] {
    if (!movingColumns_) QTimer::singleShot(0, this, &TListPageBase::ColumnMoved);
  });
  connect(view_, &QWidget::customContextMenuRequested, this, &TListPageBase::ShowPopupMenu);
  // The right button on the header opens the column chooser.
  view_->header()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_->header(), &QWidget::customContextMenuRequested, this,
          [this] { CustomizeColumns(); });
  connect(view_, &QAbstractItemView::doubleClicked, this, [this] { EditFocused(); });
  // A focus change updates the buttons and calls FocusChanged; a plain selection change only
  // updates the buttons.
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    UpdateButtons();
    FocusChanged();
  });
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdateButtons(); });

  filters_ = new TFrameFilters(this);
  filters_->setObjectName(QStringLiteral("FrameFilters1"));
  actions_ = new TFrameActions(this);
  actions_->setObjectName(QStringLiteral("FrameActions1"));

  menu_ = new QMenu(this);
  menu_->setObjectName(QString::fromLatin1(setup_.menuName));
  // Items start without text; Localize sets the captions.
  auto addItem = [this](const char* name, const QString& image) {
    QAction* item = menu_->addAction(ToolbarImage(image), QString());
    item->setObjectName(QString::fromLatin1(name));
    return item;
  };
  menuAdd_ = addItem("BtMenuAdd", QStringLiteral("Add"));
  menuEdit_ = addItem("BtMenuEdit", QStringLiteral("Edit"));
  menuDelete_ = addItem("BtMenuDelete", QStringLiteral("Delete"));
  menu_->addSeparator();
  expandAll_ = addItem("BtExpandAll", QStringLiteral("ExpandAll"));
  collapseAll_ = addItem("BtCollapseAll", QStringLiteral("CollapseAll"));
  connect(menuAdd_, &QAction::triggered, this, [this] { AddEntry(); });
  connect(menuEdit_, &QAction::triggered, this, [this] { EditFocused(); });
  connect(menuDelete_, &QAction::triggered, this, [this] { DeleteSelected(); });
  connect(expandAll_, &QAction::triggered, view_, &VTUtils::TRowTreeView::ExpandAll);
  connect(collapseAll_, &QAction::triggered, view_, &VTUtils::TRowTreeView::CollapseAll);

  buttonsPanel_ = new QWidget(this);
  buttonsPanel_->setObjectName(QStringLiteral("ButtonsPanel"));
  btAdd_ = SideButton(buttonsPanel_, "BtAdd", QStringLiteral("Add"));
  btEdit_ = SideButton(buttonsPanel_, "BtEdit", QStringLiteral("Edit"));
  btDelete_ = SideButton(buttonsPanel_, "BtDelete", QStringLiteral("Delete"));
  connect(btAdd_, &QPushButton::clicked, this, [this] { AddEntry(); });
  connect(btEdit_, &QPushButton::clicked, this, [this] { EditFocused(); });
  connect(btDelete_, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  auto* buttons = new QVBoxLayout(buttonsPanel_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(6);
  buttons->addWidget(btAdd_);
  buttons->addWidget(btEdit_);
  buttons->addWidget(btDelete_);
  buttons->addSpacing(8);
  buttons->addWidget(actions_);
  buttons->addStretch(1);
  // This width holds until Localize calls FitButtonsPanel.
  buttonsPanel_->setFixedWidth(111);

  filterPanel_ = new QWidget(this);
  filterPanel_->setObjectName(QStringLiteral("FilterPanel"));
  auto* filterLayout = new QVBoxLayout(filterPanel_);
  filterLayout->setContentsMargins(0, 0, 0, 4);
  filterLayout->addWidget(filters_);
  filterPanel_->hide();

  listPanel_ = new QWidget(this);
  listPanel_->setObjectName(QString::fromLatin1(setup_.listPanelName));
  auto* listLayout = new QVBoxLayout(listPanel_);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->addWidget(view_);

  bottomPanel_ = new QWidget(this);
  bottomPanel_->setObjectName(QStringLiteral("BottomPanel"));
  bottomPanel_->setMinimumHeight(setup_.bottomMinimum);
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("TopSplitter"));
  // Neither pane can be collapsed, and extra height goes to the list pane.
  splitter_->setChildrenCollapsible(false);
  splitter_->setHandleWidth(8);
  splitter_->addWidget(listPanel_);
  splitter_->addWidget(bottomPanel_);
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  // After a drag, the bottom panel is held within LimitBottomPanel's cap.
  connect(splitter_, &QSplitter::splitterMoved, this, [this] { LimitBottomPanel(); });

  // Sets the buttons for the empty selection at start.
  UpdateButtons();
}

// Disconnects first, so signals raised while the view is torn down never reach this page's slots.
TListPageBase::~TListPageBase() {
  // The view observes the tree: it goes first, telling this page nothing on
  // its way out.
  disconnect(view_->selectionModel(), nullptr, this, nullptr);
  disconnect(view_, nullptr, this, nullptr);
  disconnect(view_->header(), nullptr, this, nullptr);
  delete view_;
  view_ = nullptr;
}

// The derived page calls this once. The tool bar and bottom widget may be null, and the bottom
// panel then stays empty.
void TListPageBase::BuildLayout(TPageToolBarBase* toolBar, QWidget* bottom) {
  toolBar_ = toolBar;
  if (bottom != nullptr) {
    auto* bottomLayout = new QVBoxLayout(bottomPanel_);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(bottom);
    // The splitter never squeezes the panel below what its content needs.
    setup_.bottomMinimum = std::max(setup_.bottomMinimum, bottom->minimumSizeHint().height());
    bottomPanel_->setMinimumHeight(setup_.bottomMinimum);
  }
  auto* left = new QWidget(this);
  left->setObjectName(QStringLiteral("LeftPanel"));
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->setSpacing(0);
  leftLayout->addWidget(filterPanel_);
  leftLayout->addWidget(splitter_, 1);

  auto* middle = new QHBoxLayout();
  middle->setContentsMargins(0, 0, 0, 0);
  middle->setSpacing(8);
  middle->addWidget(left, 1);
  middle->addWidget(buttonsPanel_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(8);
  if (toolBar != nullptr) layout->addWidget(toolBar);
  layout->addLayout(middle, 1);
}

// The columns' section: the setup's section, an underscore and the open database's id text.
// Another database therefore reads its own columns.
QString TListPageBase::DatabaseSection() const {
  return setup_.section + QLatin1Char('_') + Session().DatabaseIdText();
}

// --- Page operations ---

void TListPageBase::Init() {
  // A second Init does nothing until Done clears initialised_.
  if (initialised_) return;
  dalvo::TDataBase& db = Session().Database();
  if (toolBar_ != nullptr) toolBar_->Init(receiver_, setup_.section + setup_.toolBarSuffix);
  TActionButtons actionButtons;
  actionButtons.categoryRoot = setup_.directoryKind;
  actions_->Init(receiver_, db, actionButtons);
  // InitPage runs after the actions bar is bound and before the filter bar is.
  InitPage();
  TFilterButtons filterButtons;
  filterButtons.loanStatus = true;
  filters_->Init(receiver_, db, setup_.section + QStringLiteral("_Filters"), setup_.directoryKind,
                 filterButtons);
  // The stored height defaults to 200, and the list keeps at least 300. With a height of 700 the
  // sizes are {500, 200}; with 400 they are {300, 200}.
  const int bottomHeight =
      GetSettings().ReadInteger(setup_.section, QStringLiteral("BottomPanelHeight"), 200);
  splitter_->setSizes({std::max(300, height() - bottomHeight), bottomHeight});
  // Forces EnsureColumnsLoaded to read the columns again after a new Init.
  columnsLoaded_ = false;
  filterPanel_->hide();
  initialised_ = true;
  // Localize checks initialised_, so it runs only after the flag is set.
  Localize();
}

void TListPageBase::Activate() {
  if (!initialised_) return;
  ActivatePage();
  if (toolBar_ != nullptr) toolBar_->Activate();
  actions_->Reload();
  filters_->Reload();
  Refresh();
  // Focus goes to the view so the list's keys act right away.
  view_->setFocus();
}

void TListPageBase::Done() {
  if (!initialised_) return;
  // Widths go to the section the columns were read from, even if another database is open now, and
  // only once columns were read.
  if (columnsLoaded_) view_->StoreColumnWidths(GetSettings(), columnsSection_);
  // Init reads this height back.
  GetSettings().WriteInteger(setup_.section, QStringLiteral("BottomPanelHeight"),
                             bottomPanel_->height());
  if (toolBar_ != nullptr) toolBar_->SaveSettings();
  actions_->Done();
  DonePage();
  filters_->Done();
  // Until the next Init, Activate, Localize and Done do nothing.
  initialised_ = false;
}

void TListPageBase::Localize() {
  if (!initialised_) return;
  // The list uses FontSize, while the header uses GetFontSize().
  view_->SetListFontSize(GetSettings().FontSize);
  QFont headerFont = view_->header()->font();
  headerFont.setPointSize(GetSettings().GetFontSize());
  view_->header()->setFont(headerFont);
  SetTexts(btAdd_, menuAdd_, GetLocalizedText(4, QStringLiteral("Add")));
  SetTexts(btEdit_, menuEdit_, GetLocalizedText(5, QStringLiteral("Edit")));
  SetTexts(btDelete_, menuDelete_, GetLocalizedText(6, QStringLiteral("Delete")));
  view_->setAccessibleName(ListName());
  expandAll_->setText(GetLocalizedText(23014, QStringLiteral("Expand all")));
  collapseAll_->setText(GetLocalizedText(23015, QStringLiteral("Collapse all")));
  LocalizePage();
  if (toolBar_ != nullptr) toolBar_->Localize();
  actions_->Localize();
  filters_->Localize();
  // Runs after the captions are set, since the panel's width depends on the texts.
  FitButtonsPanel();
}

void TListPageBase::ExecuteAction(int code) {
  switch (code) {
    case kActionAdd:
      AddEntry();
      break;
    case kActionEdit:
      EditFocused();
      break;
    case kActionDelete:
      DeleteSelected();
      break;
    default:
      // Copy and every other code go to the tool bar, which may be absent.
      if (toolBar_ != nullptr) toolBar_->ExecuteAction(code);
      break;
  }
}

QString TListPageBase::PrintTitle() const {
  return GetLocalizedText(1048, QStringLiteral("Orvella report"));
}

bool TListPageBase::OffersSelection(const VTUtils::VTRow& row) const {
  // Only entry and directory rows offer printing the selection.
  return row.RowKind == VTUtils::rkEntry || row.RowKind == VTUtils::rkDirectory;
}

void TListPageBase::Print() {
  const VTUtils::VTNode* focused = view_->FocusedNode();
  const bool offered = focused != nullptr && OffersSelection(focused->Row);
  QPrinter printer(QPrinter::HighResolution);
  if (!RunPrintDialog(printer, offered, this)) return;
  printer.setDocName(PrintTitle());
  QPainter painter(&printer);
  // An inactive painter, such as when the printer cannot start, ends printing silently.
  if (!painter.isActive()) return;
  VTUtils::TPainterCanvas canvas(painter, VTUtils::PrintFont(this->font()), &printer);
  const Settings::TFormatSettings& formats = GetSettings().FormatSettings;
  VTUtils::TListPrinter out(canvas, VTUtils::PrintUnit(canvas), formats);
  const VTUtils::TIsExpanded isExpanded = [this](const VTUtils::VTNode& node) {
    return view_->IsExpanded(node);
  };
  // Columns are fitted to the rows that would print, using the view's expanded state.
  const auto columns = VTUtils::FitPrintColumns(canvas, tree_, isExpanded, out.Unit());
  // The selection prints only when chosen and offered. Otherwise the header row and the expanded
  // rows from the root at depth 0 are printed. The footer is always printed.
  if (printer.printRange() == QPrinter::Selection && offered) {
    PrintSelection(canvas, out, columns, focused->Row);
  } else {
    out.PrintColumnHeaders(columns);
    out.PrintRows(tree_.Root(), 0, columns, isExpanded);
  }
  out.PrintPageFooter();
}

// --- Columns ---

std::vector<Settings::TColumn> TListPageBase::ReadColumns() const {
  std::vector<Settings::TColumn> columns;
  // The storage returns the columns in display order. Captions and alignment come from the page
  // for each column number.
  GetSettings().ReadColumns(DatabaseSection(), columns, setup_.columnCount);
  for (Settings::TColumn& column : columns) {
    column.Caption = ColumnCaption(static_cast<int32_t>(column.Column));
    column.RightAligned = IsRightAlignedColumn(static_cast<int32_t>(column.Column));
  }
  return columns;
}

void TListPageBase::LoadColumns() {
  Settings::CSettingsStorage& settings = GetSettings();
  const QString section = DatabaseSection();
  // The widths belong to the database the columns were read for.
  if (tree_.Header().Count() > 0 && !columnsSection_.isEmpty()) {
    view_->StoreColumnWidths(settings, columnsSection_);
  }
  columnsSection_ = section;
  const std::vector<Settings::TColumn> columns = ReadColumns();
  // SortIndex holds a column tag, as SortChosen writes it; a negative value becomes 0. A SortOrder
  // of 1 means ascending, and anything else, including the default 0, means descending.
  const int sortNumber = settings.ReadInteger(section, QStringLiteral("SortIndex"), 0);
  const bool ascending = settings.ReadInteger(section, QStringLiteral("SortOrder"), 0) == 1;
  // settingSort_ makes SortChosen ignore the SortChanged signals raised below. The first SetSort
  // sets the direction, which Setup keeps. The second pairs it with the new sort column.
  settingSort_ = true;
  tree_.SetSort(tree_.Header().SortColumn(), ascending);
  view_->SetupHeader(columns, static_cast<uint32_t>(std::max(0, sortNumber)));
  tree_.SetSort(tree_.Header().SortColumn(), ascending);
  view_->header()->setSortIndicator(tree_.Header().SortColumn(),
                                    ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  settingSort_ = false;
  // Becomes -1 when the header has no columns.
  sortTag_ = tree_.Header().SortTag();
  sortAscending_ = ascending;
}

void TListPageBase::EnsureColumnsLoaded() {
  // The columns are read again when they were never read or when another database's section is
  // current.
  if (columnsLoaded_ && columnsSection_ == DatabaseSection()) return;
  columnsLoaded_ = true;
  LoadColumns();
}

void TListPageBase::CustomizeColumns() {
  TFormColumns dialog(this);
  // Cancel changes nothing. On OK, LoadColumns saves the current widths first and then reads the
  // chosen columns.
  if (!dialog.Execute(DatabaseSection(), ReadColumns())) return;
  LoadColumns();
  Refresh();
}

void TListPageBase::SortChosen(int32_t columnTag, bool ascending) {
  if (settingSort_) return;
  // A click that changes both the column and the direction is undone for the direction: the old
  // direction is kept, the indicator is reset and the tree is re-sorted. Sorted by tag 2
  // ascending, a click on tag 5 that arrives descending becomes tag 5 ascending. A change of only
  // one of them is accepted as it came.
  if (columnTag != sortTag_ && ascending != sortAscending_) {
    // A new sort column keeps the direction.
    ascending = sortAscending_;
    const int column = tree_.Header().IndexOfTag(columnTag);
    settingSort_ = true;
    view_->header()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    settingSort_ = false;
    tree_.SetSort(column, ascending);
    tree_.Sort();
  }
  sortTag_ = columnTag;
  sortAscending_ = ascending;
  Settings::CSettingsStorage& settings = GetSettings();
  settings.WriteInteger(DatabaseSection(), QStringLiteral("SortOrder"), ascending ? 1 : 0);
  // LoadColumns reads these two values back.
  settings.WriteInteger(DatabaseSection(), QStringLiteral("SortIndex"), columnTag);
  // Stripes follow row order, so they are recomputed after each sort.
  tree_.UpdateStripes(tree_.Root(), true);
}

void TListPageBase::ColumnMoved() {
  QHeaderView* header = view_->header();
  const auto& columns = tree_.Header().Columns();
  Settings::CSettingsStorage& settings = GetSettings();
  // The hidden columns, which the view does not hold, keep their places
  // after the visible ones.
  const int visible = tree_.Header().VisibleCount();
  // Visible columns store their dragged position. Hidden ones store their header index, which is
  // at least the visible count. With visible tags [3, 5, 7] and 7 dragged to the front,
  // ColumnsOrder_3 is 1, ColumnsOrder_5 is 2 and ColumnsOrder_7 is 0.
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    settings.WriteInteger(DatabaseSection(),
                          QStringLiteral("ColumnsOrder_") + QString::number(columns[size_t(i)].Tag),
                          i < visible ? header->visualIndex(i) : i);
  }
  // The header shows the model's order again; the settings hold the new one.
  movingColumns_ = true;
  for (int i = 0; i < header->count(); ++i) header->moveSection(header->visualIndex(i), i);
  movingColumns_ = false;
  // Rows built under the old header are dropped; LoadColumns rebuilds the header in the stored
  // order, and Refresh refills the list.
  tree_.Clear();
  LoadColumns();
  Refresh();
}

// --- Selection and commands ---

const VTUtils::VTRow* TListPageBase::FocusedEntryRow() const {
  const VTUtils::VTNode* node = view_->FocusedNode();
  // Directories and other non-entry rows give null.
  if (node == nullptr || node->Row.RowKind != VTUtils::rkEntry) return nullptr;
  return &node->Row;
}

std::vector<uint64_t> TListPageBase::SelectedEntryIds() const {
  std::vector<uint64_t> ids;
  for (const VTUtils::VTNode* node : view_->SelectedNodes()) {
    // Selected rows that are not entries are skipped.
    if (node->Row.RowKind == VTUtils::rkEntry) ids.push_back(node->Row.Key);
  }
  return ids;
}

void TListPageBase::UpdateButtons() {
  const size_t selected = view_->selectionModel()->selectedRows().size();
  bool edit = false;
  bool remove = false;
  // With zero or one selected row, Edit and Delete both follow whether the focused row is an
  // entry. With two or more rows, only Delete is enabled.
  if (selected < 2) {
    edit = remove = FocusedEntryRow() != nullptr;
  } else {
    remove = true;
  }
  // The change is measured against the old button states before they are set, so
  // ActionStatesChanged fires only on a real change.
  const bool changed = edit != btEdit_->isEnabled() || remove != btDelete_->isEnabled();
  btEdit_->setEnabled(edit);
  btDelete_->setEnabled(remove);
  menuEdit_->setEnabled(edit);
  menuDelete_->setEnabled(remove);
  if (changed) emit ActionStatesChanged();
}

bool TListPageBase::CanExecuteAction(int code) const {
  switch (code) {
    case kActionCopy:
      return false;  // the pages copy nothing
    case kActionEdit:
      return btEdit_->isEnabled();
    case kActionDelete:
      return btDelete_->isEnabled();
    default:
      // Add and any other code report true.
      return true;
  }
}

void TListPageBase::EditFocused() {
  // Edit needs exactly one selected row whose focused row is an entry.
  if (view_->selectionModel()->selectedRows().size() != 1) return;
  const VTUtils::VTRow* row = FocusedEntryRow();
  if (row == nullptr) return;
  EditEntry(row->Key);
}

void TListPageBase::DeleteSelected() {
  if (view_->selectionModel()->selectedRows().isEmpty()) return;
  dalvo::TDataBase& db = Session().Database();
  bool opened = false;
  for (uint64_t id : SelectedEntryIds()) {
    const dalvo::TBaseEntry* entry = db.GetEntry(id, dalvo::kTableGeneral);
    // Entries that are missing or read-only for the current user are skipped.
    if (entry == nullptr || db.IsReadOnlyForCurrentUser(*entry)) continue;
    // The undo step opens on the first real deletion, so a selection with nothing deletable leaves
    // no empty step.
    if (!opened) {
      Session().OpenUndoStep(dalvo::kUndoDelete);
      opened = true;
    }
    db.DeleteEntry(dalvo::kTableGeneral, id, true);
  }
  // The session is told only when something was deleted, but the list is refreshed either way.
  if (opened) Session().NotifyChanged();
  Refresh();
}

void TListPageBase::ShowFilterPanel(bool show) {
  filterPanel_->setVisible(show);
  if (show) {
    // The search box gets focus when the filter bar has one named EdSearch.
    if (auto* search = filters_->findChild<QLineEdit*>(QStringLiteral("EdSearch"))) {
      search->setFocus();
    }
  }
  Refresh();
}

void TListPageBase::ShowButtonsPanel(bool show) { buttonsPanel_->setVisible(show); }

void TListPageBase::RefreshEnded() {
  // After a refresh the selection may differ, so the buttons and focus handling run again.
  UpdateButtons();
  FocusChanged();
}

// --- Notices and layout ---

void TListPageBase::OnNotice(const TNotice& notice) {
  switch (notice.message) {
    case Notices::kColumns:
      CustomizeColumns();
      break;
    case Notices::kRebuild:
      // A rebuild before Init is ignored.
      if (initialised_) Refresh();
      break;
    case Notices::kApplyAction:
      ApplyAction(static_cast<int>(notice.lParam));
      break;
    case Notices::kShowFilters:
      // An lParam of 1 shows the panel; any other value hides it.
      ShowFilterPanel(notice.lParam == 1);
      break;
    case Notices::kShowActions:
      ShowButtonsPanel(notice.lParam == 1);
      break;
    default:
      OnPageNotice(notice);
      break;
  }
}

void TListPageBase::ShowPopupMenu(const QPoint& position) {
  const QModelIndex index = view_->indexAt(position);
  // The menu opens only over a row. The buttons are updated first, so the items match the current
  // selection.
  if (!index.isValid()) return;
  UpdateButtons();
  menu_->popup(view_->viewport()->mapToGlobal(position));
}

void TListPageBase::FitButtonsPanel() {
  const QFontMetrics metrics(btAdd_->font());
  // The widest caption, with 12 extra for Add, and at least 50. After adding 36, the width is at
  // least the actions bar's size hint, then clamped to between 100 and 250. Captions of 40, 30 and
  // 55 give 55, then 91; with a hint of 80, the result is clamped to 100.
  int width = std::max({50, metrics.horizontalAdvance(btAdd_->text()) + 12,
                        metrics.horizontalAdvance(btEdit_->text()),
                        metrics.horizontalAdvance(btDelete_->text())});
  width = std::max(width + 36, actions_->sizeHint().width());
  buttonsPanel_->setFixedWidth(Clamp(width, 100, 250));
}

void TListPageBase::resizeEvent(QResizeEvent* event) {
  TPageFrame::resizeEvent(event);
  LimitBottomPanel();
}

void TListPageBase::LimitBottomPanel() {
  const int limit = height() - 300;
  // The bottom panel is capped at the page height minus 300, so the list keeps at least 300.
  // Nothing happens when the cap is not above the panel's minimum or the panel already fits. At a
  // height of 800, a 550-pixel panel is cut to 500.
  if (limit <= setup_.bottomMinimum || bottomPanel_->height() <= limit) return;
  // The handle's width is left out of the total that is shared between the panes.
  const int total = splitter_->height() - splitter_->handleWidth();
  splitter_->setSizes({total - limit, limit});
}
