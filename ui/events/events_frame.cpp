#include "ui/events/events_frame.h"

#include <QApplication>
#include <QDialog>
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
#include "ui/common/form_columns.h"
#include "ui/common/frame_actions.h"
#include "ui/common/frame_filters.h"
#include "ui/common/list_printer.h"
#include "ui/common/message_box.h"
#include "ui/common/row_tree_model.h"
#include "ui/events/event_actions.h"
#include "ui/events/event_columns.h"
#include "ui/events/event_commands.h"
#include "ui/events/event_drop.h"
#include "ui/events/event_icons.h"
#include "ui/events/events_tree_view.h"
#include "ui/events/form_edit_event.h"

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
  button->setIcon(EventButtonIcon(image));
  button->setMinimumHeight(26);
  return button;
}

QAction* MakeAction(QObject* parent, const char* name, int image) {
  auto* action = new QAction(parent);
  action->setObjectName(QString::fromLatin1(name));
  action->setIcon(EventButtonIcon(image));
  return action;
}

void SetCaption(QAbstractButton* button, const QString& text) {
  button->setText(text);
  button->setAccessibleName(text);
}

}  // namespace

TEventsFrame::TEventsFrame(TSession& session, QWidget* parent)
    : QWidget(parent), session_(session), builder_(tree_, session.Database()) {
  setObjectName(QStringLiteral("EventsFrame1"));
  self_ = new TNoticeReceiver(this, [this](const TNotice& notice) { OnNotice(notice); });
  builder_.Texts = TEventTexts::Localized();
  builder_.EventIcons = &EventIconList();
  builder_.PriorityIcons = &PriorityIconList();
  builder_.StatusIcons = &StatusIconList();
  builder_.CategoryIcons = &CategoryImageList();
  firstDay_ = lastDay_ = ADate::Today();
  BuildControls();
  connect(&session_, &TSession::DatabaseOpened, this, [this] { headerBuilt_ = false; });
  connect(&session_, &TSession::DatabaseClosed, this, [this] {
    StoreColumnWidths();
    columnsSection_.clear();
    headerBuilt_ = false;
    tree_.Clear();
  });
}

TEventsFrame::~TEventsFrame() {
  // The view and its model read the rows, which go with the frame's members
  // before the widget base deletes its children.
  delete view_;
}

void TEventsFrame::BuildControls() {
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
  view_ = new TEventsTreeView(tree_, leftPanel_);
  view_->setObjectName(QStringLiteral("EventsTree"));
  left->addWidget(view_, 1);
  layout->addWidget(leftPanel_, 1);

  buttonsPanel_ = new QWidget(this);
  buttonsPanel_->setObjectName(QStringLiteral("ButtonsPanel"));
  auto* buttons = new QVBoxLayout(buttonsPanel_);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(6);
  btAdd_ = MakeButton(buttonsPanel_, "BtAdd", EventButton::kAdd);
  btCopy_ = MakeButton(buttonsPanel_, "BtCopy", EventButton::kCopy);
  btEdit_ = MakeButton(buttonsPanel_, "BtEdit", EventButton::kEdit);
  btDelete_ = MakeButton(buttonsPanel_, "BtDelete", EventButton::kDelete);
  connect(btAdd_, &QPushButton::clicked, this, &TEventsFrame::BtMenuAddClick);
  connect(btCopy_, &QPushButton::clicked, this, &TEventsFrame::BtMenuCopyClick);
  connect(btEdit_, &QPushButton::clicked, this, &TEventsFrame::BtMenuEditClick);
  connect(btDelete_, &QPushButton::clicked, this, &TEventsFrame::BtMenuDeleteClick);
  for (QPushButton* button : {btAdd_, btCopy_, btEdit_, btDelete_}) buttons->addWidget(button);
  buttons->addSpacing(6);
  actions_ = new TFrameActions(buttonsPanel_);
  actions_->setObjectName(QStringLiteral("FrameActions1"));
  buttons->addWidget(actions_);
  buttons->addStretch(1);
  btClose_ = MakeButton(buttonsPanel_, "BtClose", EventButton::kClose);
  btClose_->hide();
  connect(btClose_, &QPushButton::clicked, this, [this] {
    emit CloseClicked();
    if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->done(11);
  });
  buttons->addWidget(btClose_);
  layout->addWidget(buttonsPanel_);

  eventMenu_ = new QMenu(this);
  eventMenu_->setObjectName(QStringLiteral("EventMenu"));
  btApply_ = MakeAction(eventMenu_, "BtApply", EventButton::kApplyNow);
  btMenuAdd_ = MakeAction(eventMenu_, "BtMenuAdd", EventButton::kAdd);
  btMenuCopy_ = MakeAction(eventMenu_, "BtMenuCopy", EventButton::kCopy);
  btMenuEdit_ = MakeAction(eventMenu_, "BtMenuEdit", EventButton::kEdit);
  btMenuDelete_ = MakeAction(eventMenu_, "BtMenuDelete", EventButton::kDelete);
  btExpandAll_ = MakeAction(eventMenu_, "BtExpandAll", EventButton::kExpandAll);
  btCollapseAll_ = MakeAction(eventMenu_, "BtCollapseAll", EventButton::kCollapseAll);
  eventMenu_->addAction(btApply_);
  eventMenu_->addSeparator()->setObjectName(QStringLiteral("N1"));
  for (QAction* action : {btMenuAdd_, btMenuCopy_, btMenuEdit_, btMenuDelete_})
    eventMenu_->addAction(action);
  eventMenu_->addSeparator()->setObjectName(QStringLiteral("N2"));
  eventMenu_->addAction(btExpandAll_);
  eventMenu_->addAction(btCollapseAll_);
  // The menu's Delete works from the keyboard too, while the list has focus.
  btMenuDelete_->setShortcut(QKeySequence::Delete);
  btMenuDelete_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  view_->addAction(btMenuDelete_);
  connect(btApply_, &QAction::triggered, this, &TEventsFrame::BtApplyClick);
  connect(btMenuAdd_, &QAction::triggered, this, &TEventsFrame::BtMenuAddClick);
  connect(btMenuCopy_, &QAction::triggered, this, &TEventsFrame::BtMenuCopyClick);
  connect(btMenuEdit_, &QAction::triggered, this, &TEventsFrame::BtMenuEditClick);
  connect(btMenuDelete_, &QAction::triggered, this, &TEventsFrame::BtMenuDeleteClick);
  connect(btExpandAll_, &QAction::triggered, view_, &TEventsTreeView::ExpandAll);
  connect(btCollapseAll_, &QAction::triggered, view_, &TEventsTreeView::CollapseAll);

  connect(view_, &QTreeView::doubleClicked, this, [this] { BtMenuEditClick(); });
  connect(view_, &QWidget::customContextMenuRequested, this, &TEventsFrame::ShowRowMenu);
  connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TEventsFrame::UpdateButtons);
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TEventsFrame::UpdateButtons);
  connect(view_, &VTUtils::TRowTreeView::SortChanged, this, &TEventsFrame::SortChosen);
  connect(view_, &TEventsTreeView::ColumnDragged, this, &TEventsFrame::ColumnsDragged);
  connect(view_, &TEventsTreeView::HeaderRightClicked, this, &TEventsFrame::CustomizeColumns);
  connect(view_, &TEventsTreeView::RowsDropped, this, &TEventsFrame::RowsDropped);
  view_->CanStartDrag = [this] { return CanDragEvents(view_->SelectedNodes()); };
  UpdateButtons();
}

// --- Host interface ---

void TEventsFrame::Init(const TNoticeTarget& owner, const QString& section, bool hideButtons,
                        bool showClose, bool scheduledMode) {
  if (bound_) return;
  builder_.Options.scheduledMode = scheduledMode;
  section_ = section;
  owner_ = owner;
  dalvo::TDataBase& db = session_.Database();
  buttonsPanel_->setVisible(!hideButtons);
  if (!hideButtons) {
    TActionButtons offered;
    offered.categorize = true;
    offered.categoryRoot = 10;
    offered.priority = true;
    offered.eventStatus = true;
    offered.rename = true;
    offered.access = true;
    actions_->Init(self_, db, offered);
    btClose_->setVisible(showClose);
  }
  headerBuilt_ = false;
  firstDay_ = lastDay_ = ADate::Today();
  TFilterButtons offeredFilters;
  offeredFilters.priority = true;
  offeredFilters.eventStatus = true;
  offeredFilters.search = true;
  offeredFilters.directories = true;
  filterPanel_->hide();
  filters_->Init(self_, db, section + QStringLiteral("_Filters"), 10, offeredFilters);
  bound_ = true;
}

void TEventsFrame::Done() {
  if (!bound_) return;
  StoreColumnWidths();
  actions_->Done();
  filters_->Done();
  owner_ = nullptr;
  bound_ = false;
}

void TEventsFrame::Localize() {
  if (!bound_) return;
  Settings::CSettingsStorage& settings = GetSettings();
  view_->SetListFontSize(std::clamp(settings.FontSize, 8, 12));
  QFont headerFont = view_->header()->font();
  headerFont.setPointSize(settings.GetFontSize());
  view_->header()->setFont(headerFont);
  builder_.Texts = TEventTexts::Localized();
  SetCaption(btAdd_, GetLocalizedText(4, QStringLiteral("Add")));
  SetCaption(btCopy_, GetLocalizedText(10, QStringLiteral("Copy")));
  SetCaption(btEdit_, GetLocalizedText(5, QStringLiteral("Edit")));
  SetCaption(btDelete_, GetLocalizedText(6, QStringLiteral("Delete")));
  SetCaption(btClose_, GetLocalizedText(8, QStringLiteral("Close")));
  btMenuAdd_->setText(GetLocalizedText(4, QStringLiteral("Add")));
  btMenuCopy_->setText(GetLocalizedText(10, QStringLiteral("Copy")));
  btMenuEdit_->setText(GetLocalizedText(5, QStringLiteral("Edit")));
  btMenuDelete_->setText(GetLocalizedText(6, QStringLiteral("Delete")));
  btApply_->setText(GetLocalizedText(1086, QStringLiteral("Apply now")));
  btExpandAll_->setText(GetLocalizedText(23014, QStringLiteral("Expand all")));
  btCollapseAll_->setText(GetLocalizedText(23015, QStringLiteral("Collapse all")));
  actions_->Localize();
  filters_->Localize();

  // Room for the longest caption beside its glyph.
  const QFontMetrics metrics(btCopy_->font());
  int w = std::max(50, metrics.horizontalAdvance(btAdd_->text()) + 12);
  for (const QPushButton* button : {btCopy_, btEdit_, btDelete_})
    w = std::max(w, metrics.horizontalAdvance(button->text()));
  if (!btClose_->isHidden()) w = std::max(w, metrics.horizontalAdvance(btClose_->text()));
  int categorize = 0;
  if (const auto* button = actions_->findChild<QToolButton*>(QStringLiteral("BtCategorize")))
    categorize = button->sizeHint().width();
  buttonsPanel_->setFixedWidth(Clamp(std::max(w + 36, categorize), 100, 250));
}

void TEventsFrame::SetGrouping(bool byKind, bool byDay) {
  builder_.Options.groupByKind = byKind;
  builder_.Options.groupByDay = byDay;
}

void TEventsFrame::SetDayOptions(bool allDays, bool ascendingDays) {
  builder_.Options.allDays = allDays;
  builder_.Options.ascendingDays = ascendingDays;
}

void TEventsFrame::SetGroupBy(bool byCategories, bool byFamilyMembers, bool byPayee,
                              bool byProjects) {
  TEventsTreeOptions& o = builder_.Options;
  o.byCategories = byCategories;
  o.byFamilyMembers = byFamilyMembers;
  o.byPayee = byPayee;
  o.byProjects = byProjects;
}

void TEventsFrame::Refresh(bool statusFilterOn, int status, ADate firstDay, ADate lastDay) {
  if (!bound_) return;
  actions_->Reload();
  filters_->Reload();
  if (lastDay < firstDay) std::swap(firstDay, lastDay);
  firstDay_ = firstDay;
  lastDay_ = lastDay;
  dalvo::TEvents events;
  dalvo::TEventQuery query;
  query.result = &events;
  query.firstDay = firstDay;
  query.lastDay = lastDay;
  query.filterStatus = statusFilterOn;
  query.status = uint8_t(std::clamp(status, 0, 2));
  searchText_.clear();
  if (!filterPanel_->isHidden()) {
    filters_->GetCategoryFilter(query.categories);
    filters_->GetFamilyFilter(query.familyMembers);
    filters_->GetPayeeFilter(query.payees);
    filters_->GetProjectFilter(query.projects);
    filters_->GetTagFilter(query.tags);
    query.filterPriority = filters_->IsFilterOn(TFilterChoices::kPriority);
    query.filterStatus = filters_->IsFilterOn(TFilterChoices::kEventStatus);
    query.status = uint8_t(std::clamp(filters_->GetEventStatusFilter(), 0, 2));
    searchText_ = filters_->GetSearchText().toUpper();
  }
  query.priority = uint8_t(std::clamp(filters_->GetPriorityFilter(), 0, 4));
  query.withOverdueTasks = builder_.Options.groupByDay;
  session_.Database().GetEvents(query);
  Fill(events);
}

void TEventsFrame::RefreshScheduled(bool filterOn, bool active) {
  if (!bound_) return;
  actions_->Reload();
  filters_->Reload();
  dalvo::TEvents events;
  dalvo::TPlannedEventQuery query;
  query.result = &events;
  query.filterActivity = filterOn;
  query.active = active;
  searchText_.clear();
  if (!filterPanel_->isHidden()) {
    filters_->GetCategoryFilter(query.categories);
    filters_->GetFamilyFilter(query.familyMembers);
    filters_->GetPayeeFilter(query.payees);
    filters_->GetProjectFilter(query.projects);
    filters_->GetTagFilter(query.tags);
    query.filterPriority = filters_->IsFilterOn(TFilterChoices::kPriority);
    query.filterStatus = filters_->IsFilterOn(TFilterChoices::kEventStatus);
    query.status = uint8_t(std::clamp(filters_->GetEventStatusFilter(), 0, 2));
    searchText_ = filters_->GetSearchText().toUpper();
  }
  query.priority = uint8_t(std::clamp(filters_->GetPriorityFilter(), 0, 4));
  session_.Database().GetPlannedEvents(query);
  Fill(events);
}

void TEventsFrame::ShowList(const dalvo::TEvents& events) {
  if (actions_->IsAttached()) actions_->Reload();
  filterPanel_->hide();
  searchText_.clear();
  Fill(events);
}

void TEventsFrame::Fill(const dalvo::TEvents& events) {
  TBusyCursor busy;
  if (!headerBuilt_) BuildHeader();
  builder_.CategoryIcons = &CategoryImageList();
  view_->setRootIsDecorated(!builder_.Options.Grouped());
  builder_.Fill(events, firstDay_, lastDay_, ADate::Today(), searchText_);
  if (builder_.Options.Grouped()) {
    const VTNode& root = tree_.Root();
    for (int i = 0; i < root.ChildCount(); ++i) view_->expand(view_->IndexOf(&root.Child(i)));
  }
  UpdateButtons();
}

void TEventsFrame::ShowFilterPanel(bool show) {
  filterPanel_->setVisible(show);
  if (!show) return;
  if (auto* search = filters_->findChild<QWidget*>(QStringLiteral("EdSearch"))) search->setFocus();
}

void TEventsFrame::ShowButtonsPanel(bool show) { buttonsPanel_->setVisible(show); }

void TEventsFrame::ExecuteAction(int code) {
  switch (code) {
    case 1:
      BtMenuAddClick();
      break;
    case 2:
      BtMenuCopyClick();
      break;
    case 3:
      BtMenuEditClick();
      break;
    case 4:
      BtMenuDeleteClick();
      break;
    default:
      break;
  }
}

// --- Columns ---

void TEventsFrame::StoreColumnWidths() {
  if (columnsSection_.isEmpty() || !HasSettings()) return;
  view_->StoreColumnWidths(GetSettings(), columnsSection_);
}

void TEventsFrame::BuildHeader() {
  if (!bound_) return;
  StoreColumnWidths();
  Settings::CSettingsStorage& settings = GetSettings();
  columnsSection_ = EventColumnSection(section_, session_.Database().DbHeader().databaseId);
  const std::vector<Settings::TColumn> columns = ReadEventColumns(settings, columnsSection_);
  sortTag_ = std::clamp(settings.ReadInteger(columnsSection_, QStringLiteral("SortIndex"), 0), 0,
                        EventColumn::kCount - 1);
  sortAscending_ = settings.ReadInteger(columnsSection_, QStringLiteral("SortOrder"), 0) == 1;
  view_->SetupHeader(columns, uint32_t(sortTag_));
  tree_.SetSort(tree_.Header().SortColumn(), sortAscending_);
  sortTag_ = tree_.Header().SortTag();
  view_->header()->setSortIndicator(tree_.Header().SortColumn(),
                                    sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
  headerBuilt_ = true;
}

void TEventsFrame::SortChosen(int32_t columnTag, bool ascending) {
  if (!bound_ || columnsSection_.isEmpty()) return;
  if (columnTag != sortTag_ && ascending != sortAscending_) {
    // Another column sorts in the direction the list had.
    const int index = tree_.Header().IndexOfTag(columnTag);
    sortTag_ = columnTag;
    view_->header()->setSortIndicator(index,
                                      sortAscending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    return;
  }
  sortTag_ = columnTag;
  sortAscending_ = ascending;
  Settings::CSettingsStorage& settings = GetSettings();
  settings.WriteInteger(columnsSection_, QStringLiteral("SortOrder"), ascending ? 1 : 0);
  settings.WriteInteger(columnsSection_, QStringLiteral("SortIndex"), columnTag);
  tree_.BeginUpdate();
  tree_.UpdateStripes(tree_.Root(), true);
  tree_.EndUpdate();
}

void TEventsFrame::ColumnsDragged(const QList<int32_t>& columnsInOrder) {
  if (!bound_ || columnsSection_.isEmpty()) return;
  Settings::CSettingsStorage& settings = GetSettings();
  for (int position = 0; position < columnsInOrder.size(); ++position) {
    settings.WriteInteger(
        columnsSection_,
        QStringLiteral("ColumnsOrder_") + QString::number(columnsInOrder[position]), position);
  }
  tree_.Clear();
  BuildHeader();
  NotifyOwner();
}

void TEventsFrame::CustomizeColumns() {
  if (!bound_) return;
  const QString section = EventColumnSection(section_, session_.Database().DbHeader().databaseId);
  StoreColumnWidths();
  const std::vector<Settings::TColumn> columns = ReadEventColumns(GetSettings(), section);
  TFormColumns chooser(this);
  if (!chooser.Execute(section, columns)) return;
  tree_.Clear();
  BuildHeader();
  NotifyOwner();
}

// --- Notices, selection and the row menu ---

void TEventsFrame::NotifyOwner() { PostNotice(owner_, Notices::kRebuild); }

void TEventsFrame::ChangesMade() { session_.NotifyChanged(); }

void TEventsFrame::OnNotice(const TNotice& notice) {
  if (notice.message == Notices::kRebuild) NotifyOwner();
  if (notice.message == Notices::kApplyAction) ApplyAction(int(notice.lParam));
}

void TEventsFrame::ApplyAction(int code) {
  if (!bound_) return;
  const TActionsState& state = actions_->State();
  TEventActionValues values;
  values.categoryId = state.CategoryId;
  values.familyMemberId = state.FamilyId;
  values.payeeId = state.PayeeId;
  values.projectId = state.ProjectId;
  values.tagIds.assign(state.TagIds.begin(), state.TagIds.end());
  values.renameText = state.RenameText;
  values.readOnly = state.ReadOnly;
  values.hidden = state.Hidden;
  values.ownerId = state.OwnerId;
  values.priority = state.GetPriority();
  values.status = state.EventStatus();
  if (ApplyEventAction(session_.Database(), code, values, view_->SelectedNodes()) > 0)
    ChangesMade();
  NotifyOwner();
}

size_t TEventsFrame::SelectedCount() const {
  return size_t(view_->selectionModel()->selectedRows().size());
}

void TEventsFrame::UpdateButtons() {
  const TEventButtonStates states = ButtonStates(SelectedCount(), view_->FocusedNode());
  btCopy_->setEnabled(states.copy);
  btEdit_->setEnabled(states.edit);
  btDelete_->setEnabled(states.remove);
  btApply_->setVisible(states.applyNow);
  btMenuCopy_->setEnabled(states.copy);
  btMenuEdit_->setEnabled(states.edit);
  btMenuDelete_->setEnabled(states.remove);
}

void TEventsFrame::ShowRowMenu(const QPoint& at) {
  if (!VTUtils::TRowTreeModel::NodeOf(view_->indexAt(at))) return;
  UpdateButtons();
  eventMenu_->popup(view_->viewport()->mapToGlobal(at));
}

// --- Commands ---

ADate TEventsFrame::Proposed() const {
  return ProposedEventDate(GetSettings().LastEntryDate, firstDay_, lastDay_);
}

void TEventsFrame::BtMenuAddClick() {
  TFormEditEvent editor(session_, this);
  if (editor.ExecuteAdd(builder_.Options.scheduledMode, Proposed()) != 0) {
    ChangesMade();
    NotifyOwner();
  }
}

void TEventsFrame::BtMenuCopyClick() {
  const TEventCopyRequest request = CopyRequestFor(SelectedCount(), view_->FocusedNode());
  uint64_t id = 0;
  switch (request.kind) {
    case TEventCopyRequest::kNothing:
      return;
    case TEventCopyRequest::kAdd: {
      TFormEditEvent editor(session_, this);
      id = editor.ExecuteAdd(false, Proposed());
      break;
    }
    case TEventCopyRequest::kCopy: {
      TFormEditEvent editor(session_, this);
      id = editor.ExecuteCopy(request.scheduledSource, request.sourceId, Proposed(),
                              request.categoryId, request.familyMemberId, request.payeeId,
                              request.projectId);
      break;
    }
  }
  if (id != 0) {
    ChangesMade();
    NotifyOwner();
  }
}

void TEventsFrame::BtMenuEditClick() {
  const TEventEditRequest request = EditRequestFor(SelectedCount(), view_->FocusedNode());
  if (!request.valid) return;
  TFormEditEvent editor(session_, this);
  if (editor.ExecuteEdit(request.scheduled, request.id) != 0) {
    ChangesMade();
    NotifyOwner();
  }
}

void TEventsFrame::BtMenuDeleteClick() {
  const std::vector<VTNode*> selected = view_->SelectedNodes();
  if (selected.empty()) return;
  const TEventDeletion deletion = DeletionFor(selected);
  if (!deletion.Empty()) {
    if (!TMessageBox::Confirm(this, DeletionQuestion(deletion))) return;
    if (DeleteEvents(session_.Database(), deletion) > 0) ChangesMade();
  }
  NotifyOwner();
}

void TEventsFrame::BtApplyClick() {
  const VTNode* focused = view_->FocusedNode();
  if (SelectedCount() != 1 || !focused || focused->Row.RowKind != VTUtils::rkEntry ||
      !focused->Row.Planned) {
    return;
  }
  if (session_.Database().ApplyNowEvent(focused->Row.ScheduleId) != 0) ChangesMade();
  NotifyOwner();
}

// --- Drag and drop, printing ---

void TEventsFrame::RowsDropped(VTNode* underDrop) {
  const VTNode* target = EventDropTarget(underDrop);
  if (!target) return;
  if (ApplyEventDrop(session_.Database(), builder_.Options, *target, view_->SelectedNodes()) > 0)
    ChangesMade();
  view_->expand(view_->IndexOf(underDrop));
  NotifyOwner();
}

void TEventsFrame::Print(VTUtils::IPrintCanvas& canvas, int& position, int unit) {
  VTUtils::TListPrinter printer(canvas, unit, GetSettings().FormatSettings);
  printer.SetPos(position);
  const auto columns = VTUtils::MakePrintColumns(tree_.Header(), canvas.PageWidth(), unit);
  printer.PrintColumnHeaders(columns);
  printer.PrintRows(tree_.Root(), 0, columns,
                    [this](const VTNode& node) { return view_->IsExpanded(node); });
  position = printer.Pos();
}
