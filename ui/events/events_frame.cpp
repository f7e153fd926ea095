/*
 * Shows events as a tree that TEventsTreeBuilder fills into tree_, which the view draws. Init sets
 * scheduled mode and the offered actions and filters, then binds. The setters only change
 * builder_.Options. Each fill (Refresh, RefreshScheduled, ShowList) gathers events and passes them
 * to Fill, which rebuilds the rows, expands the top groups and updates the buttons. Commands, bulk
 * actions and drops go through the editor or the event helpers, report changes with ChangesMade,
 * then ask the host for a rebuild instead of refilling here.
 */
#include "ui/events/events_frame.h"

#include <QHeaderView>
#include <QPushButton>
#include <algorithm>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/category_icons.h"
#include "ui/common/frame_actions.h"
#include "ui/common/frame_filters.h"
#include "ui/common/message_box.h"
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

// The glyphs of the shared buttons and menu items.
constexpr TListFrameBase::TCommandImages kCommandImages{
    EventButtonIcon,        EventButton::kAdd,       EventButton::kCopy,
    EventButton::kEdit,     EventButton::kDelete,    EventButton::kClose,
    EventButton::kApplyNow, EventButton::kExpandAll, EventButton::kCollapseAll};

}  // namespace

TEventsFrame::TEventsFrame(TSession& session, QWidget* parent)
    : TListFrameBase(session, {"EventsFrame1", "EventsView", "EventMenu", "N2", kCommandImages},
                     parent),
      builder_(tree_, session.Database()) {
  // The builder reads these on every Fill; Localize replaces the texts, and Fill takes the
  // category icons again each time.
  builder_.Texts = TEventTexts::Localized();
  builder_.EventIcons = &EventIconList();
  builder_.PriorityIcons = &PriorityIconList();
  builder_.StatusIcons = &StatusIconList();
  builder_.CategoryIcons = &CategoryImageList();
  // Both ends start at today, so Proposed has a range before the first Refresh.
  firstDay_ = lastDay_ = ADate::Today();
  BuildControls();
  // Dragging starts only when CanDragEvents accepts the current selection.
  view_->CanStartDrag = [this] { return CanDragEvents(view_->SelectedNodes()); };
  SelectionChanged();
}

TEventsFrame::~TEventsFrame() {
  // The view and its model read the rows, which go with the frame's members
  // before the widget base deletes its children.
  delete view_;
}

VTUtils::TListTreeViewBase* TEventsFrame::CreateView(QWidget* parent) {
  view_ = new TEventsTreeView(tree_, parent);
  view_->setObjectName(QStringLiteral("EventsTree"));
  return view_;
}

QAbstractButton* TEventsFrame::CreateAddButton(QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QStringLiteral("BtAdd"));
  button->setIcon(EventButtonIcon(EventButton::kAdd));
  button->setMinimumHeight(26);
  return button;
}

// --- Host interface ---

void TEventsFrame::Init(const TNoticeTarget& owner, const QString& section, bool hideButtons,
                        bool showClose, bool scheduledMode) {
  if (bound_) return;
  // Kept in the builder's options, where Fill, Add and the drop code read it.
  builder_.Options.scheduledMode = scheduledMode;
  TActionButtons offered;
  offered.categorize = true;
  offered.categoryRoot = 10;
  offered.priority = true;
  offered.eventStatus = true;
  offered.rename = true;
  offered.access = true;
  // Resets the range, so a rebound list proposes dates around today until its next Refresh.
  firstDay_ = lastDay_ = ADate::Today();
  TFilterButtons offeredFilters;
  offeredFilters.priority = true;
  offeredFilters.eventStatus = true;
  offeredFilters.search = true;
  offeredFilters.directories = true;
  Bind(owner, section, hideButtons, showClose, offered, offeredFilters, 10);
}

void TEventsFrame::Localize() {
  if (!bound_) return;
  builder_.Texts = TEventTexts::Localized();
  // The font size is clamped to 8..12: 14 gives 12 and 6 gives 8.
  LocalizeControls(std::clamp(GetSettings().FontSize, 8, 12));
  view_->setAccessibleName(GetLocalizedText(58, QStringLiteral("Events")));
  btMenuAdd_->setText(GetLocalizedText(4, QStringLiteral("Add")));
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

// The filter side bar's choice in an event query (the directories,
// priority and status while its panel is shown; the priority always), and
// the search text in capitals (empty while hidden).
template <class Query>
QString TEventsFrame::ReadFilters(Query& query) const {
  QString searchText;
  if (!filterPanel_->isHidden()) {
    filters_->GetCategoryFilter(query.categories);
    filters_->GetFamilyFilter(query.familyMembers);
    filters_->GetPayeeFilter(query.payees);
    filters_->GetProjectFilter(query.projects);
    filters_->GetTagFilter(query.tags);
    query.filterPriority = filters_->IsFilterOn(TFilterChoices::kPriority);
    query.filterStatus = filters_->IsFilterOn(TFilterChoices::kEventStatus);
    // Clamped to 0..2 like the host's status.
    query.status = uint8_t(std::clamp(filters_->GetEventStatusFilter(), 0, 2));
    searchText = filters_->GetSearchText().toUpper();
  }
  // Clamped to 0..4 and read even with the panel hidden; filterPriority is set only while the
  // panel is shown.
  query.priority = uint8_t(std::clamp(filters_->GetPriorityFilter(), 0, 4));
  return searchText;
}

void TEventsFrame::Refresh(bool statusFilterOn, int status, ADate firstDay, ADate lastDay) {
  if (!bound_) return;
  // Reloads the side bars before their filters are read.
  actions_->Reload();
  filters_->Reload();
  // A reversed range is swapped, so 10 to 3 becomes 3 to 10. The stored range is the swapped one.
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
  // This runs after the host's status filter is set, so a shown side bar overwrites filterStatus
  // and status with its own.
  searchText_ = ReadFilters(query);
  // Overdue tasks are asked for only with the day grouping.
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
  // firstDay_ and lastDay_ keep their values from the last Refresh or Init.
  searchText_ = ReadFilters(query);
  session_.Database().GetPlannedEvents(query);
  Fill(events);
}

void TEventsFrame::ShowList(const dalvo::TEvents& events) {
  // There is no bound check here, so the actions bar is reloaded only when attached; no filter is
  // read.
  if (actions_->IsAttached()) actions_->Reload();
  filterPanel_->hide();
  // Hides the panel and clears the search text, so the given list is filled without the panel's
  // search.
  searchText_.clear();
  Fill(events);
}

void TEventsFrame::Fill(const dalvo::TEvents& events) {
  // The busy cursor lasts until Fill returns.
  TBusyCursor busy;
  EnsureColumns();
  builder_.CategoryIcons = &CategoryImageList();
  // Root expand marks show only when the tree is grouped.
  view_->setRootIsDecorated(!builder_.Options.Grouped());
  builder_.Fill(events, firstDay_, lastDay_, ADate::Today(), searchText_);
  if (builder_.Options.Grouped()) {
    const VTNode& root = tree_.Root();
    // Only the root's direct children are expanded here.
    for (int i = 0; i < root.ChildCount(); ++i) view_->expand(view_->IndexOf(&root.Child(i)));
  }
  SelectionChanged();
}

// --- Columns ---

QString TEventsFrame::ColumnsSection() const {
  // The database id is part of the section, so each database keeps its own columns.
  return EventColumnSection(section_, session_.Database().DbHeader().databaseId);
}

std::vector<Settings::TColumn> TEventsFrame::ReadColumns(Settings::CSettingsStorage& settings,
                                                         const QString& section) const {
  return ReadEventColumns(settings, section);
}

uint32_t TEventsFrame::SortColumnNumber(int stored) const {
  // A stored sort column is clamped: -1 gives 0, and a value past the end gives kCount - 1.
  return uint32_t(std::clamp(stored, 0, EventColumn::kCount - 1));
}

// --- Batch changes, selection ---

void TEventsFrame::ApplyAction(int code) {
  if (!bound_) return;
  const TActionsState& state = actions_->State();
  TEventActionValues values;
  // Copies the shared values by slice assignment, then adds the event-only priority and status.
  static_cast<TListActionValues&>(values) = ListActionValuesOf(state);
  values.priority = state.GetPriority();
  values.status = state.EventStatus();
  // ChangesMade runs only when something changed; the rebuild is requested either way.
  if (ApplyEventAction(session_.Database(), code, values, view_->SelectedNodes()) > 0)
    ChangesMade();
  RequestRebuild();
}

void TEventsFrame::SelectionChanged() {
  const TEventButtonStates states = ButtonStates(SelectedCount(), view_->FocusedNode());
  ShowCommandStates(states.copy, states.edit, states.remove, states.applyNow);
}

// --- Commands ---

ADate TEventsFrame::Proposed() const {
  return ProposedEventDate(GetSettings().LastEntryDate, firstDay_, lastDay_);
}

void TEventsFrame::BtMenuAddClick() {
  TFormEditEvent editor(session_, this);
  // A nonzero result means something was stored; only then is the host asked to rebuild.
  if (editor.ExecuteAdd(builder_.Options.scheduledMode, Proposed()) != 0) {
    ChangesMade();
    RequestRebuild();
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
      // kAdd always adds a plain event, even in scheduled mode.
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
    RequestRebuild();
  }
}

void TEventsFrame::BtMenuEditClick() {
  const TEventEditRequest request = EditRequestFor(SelectedCount(), view_->FocusedNode());
  // An invalid request opens no editor.
  if (!request.valid) return;
  TFormEditEvent editor(session_, this);
  if (editor.ExecuteEdit(request.scheduled, request.id) != 0) {
    ChangesMade();
    RequestRebuild();
  }
}

void TEventsFrame::BtMenuDeleteClick() {
  const std::vector<VTNode*> selected = view_->SelectedNodes();
  if (selected.empty()) return;
  const TEventDeletion deletion = DeletionFor(selected);
  // An empty deletion asks nothing but still requests a rebuild; declining the question returns
  // without one.
  if (!deletion.Empty()) {
    if (!TMessageBox::Confirm(this, DeletionQuestion(deletion))) return;
    if (DeleteEvents(session_.Database(), deletion) > 0) ChangesMade();
  }
  RequestRebuild();
}

void TEventsFrame::BtApplyClick() {
  const VTNode* focused = PlannedRowToApply();
  if (!focused) return;
  // A nonzero result counts as a change; once a row is found, the rebuild is requested either way.
  if (session_.Database().ApplyNowEvent(focused->Row.ScheduleId) != 0) ChangesMade();
  RequestRebuild();
}

// --- Drag and drop ---

void TEventsFrame::RowsDropped(VTNode* underDrop) {
  // A drop with no target changes nothing and asks for no rebuild.
  const VTNode* target = EventDropTarget(underDrop);
  if (!target) return;
  if (ApplyEventDrop(session_.Database(), builder_.Options, *target, view_->SelectedNodes()) > 0)
    ChangesMade();
  // The row under the drop is expanded before the rebuild request.
  view_->expand(view_->IndexOf(underDrop));
  RequestRebuild();
}
