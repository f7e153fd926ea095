/*
 * Builds the rows of the events tree from a list of events in one pass. Top-level groups come
 * first, then each event is placed under its day, approval, kind and directory groups, then the
 * groups are summed and empty day groups are grayed. Rows are found by key under their parent, so
 * every row reached in a fill is reset with ResetMarks before its fields are set again. Category
 * and user lookups go through two caches that Fill clears, so each id is read from the database at
 * most once per fill. AddTopGroups sets the tasks and events group pointers that AddEventRow
 * reads, so the groups must come first.
 */
#include "ui/events/events_tree_builder.h"

#include <QStringList>
#include <algorithm>
#include <climits>
#include <utility>

#include "db/entries/account.h"
#include "db/entries/event.h"
#include "db/entries/user.h"
#include "db/model/dalvo_db.h"
#include "services/calendar_names.h"
#include "services/process_services.h"
#include "ui/common/category_rows.h"
#include "ui/common/group_totals.h"
#include "ui/common/row_compare.h"
#include "ui/events/event_columns.h"
#include "ui/events/event_icons.h"

using dalvo::ADate;
using dalvo::TEvent;
using VTUtils::VTNode;
using VTUtils::VTRow;

namespace EventGroup {
uint64_t DayKey(ADate day) {
  // Above every fixed key: the day number in the low 32 bits, bit 40 set.
  return (uint64_t{1} << 40) | uint64_t(uint32_t(day.DayNumber()));
}
}  // namespace EventGroup

namespace {

// A planned occurrence's key: the same for the same schedule and day in
// every fill.
uint64_t OccurrenceKey(uint64_t scheduleId, ADate day) {
  // Mixes the day number into the schedule id. Two occurrences of one schedule on different days
  // get different keys, and the same schedule and day give the same key in every fill. A zero
  // result is turned into 1, so the key is never 0.
  uint64_t key = scheduleId ^ (uint64_t(uint32_t(day.DayNumber())) * 0x9E3779B97F4A7C15ull);
  return key == 0 ? 1 : key;
}

// Clears what a row may keep from an earlier fill.
void ResetMarks(VTRow& row) {
  // Rows keep their nodes between fills, so each mark is cleared here before it is set again. A
  // field left out of this list would carry its value over from the earlier fill.
  row.Planned = false;
  row.ScheduleId = 0;
  row.StruckOut = false;
  row.Gray = false;
  row.ProgressFlag = false;
  row.Tasks = 0;
  row.DoneTasks = 0;
  row.Period = 0;
  row.Level = 0;
  row.GroupText.clear();
}

}  // namespace

TEventsTreeBuilder::TEventsTreeBuilder(VTUtils::VTRowTree& tree, const dalvo::TDalvoDB& db)
    : tree_(tree), db_(db) {
  // The default reads the settings at each call, so a changed date format applies at the next
  // fill.
  FormatDate = [](ADate day) { return GetSettings().FormatDate(day.ToDateTime()); };
}

uint64_t TEventsTreeBuilder::RowKey(const TEvent& event) const {
  // A stored event, not a planned copy, is keyed by its own id.
  if (event.plannedCopy == 0) return event.header.id;
  // On the Scheduler page a schedule has one row, so its id alone is the key.
  if (Options.scheduledMode) return event.scheduleId;
  return OccurrenceKey(event.scheduleId, event.day);
}

void TEventsTreeBuilder::Fill(const dalvo::TEvents& events, ADate firstDay, ADate lastDay,
                              ADate today, const QString& upperSearch) {
  // A reversed range is normalized, so the all-days loop in AddTopGroups still runs over it.
  if (lastDay < firstDay) std::swap(firstDay, lastDay);
  today_ = today;
  // Clearing the caches makes names and icons changed since the last fill show up in this one.
  directories_.clear();
  users_.clear();
  tree_.DaysAscending = Options.ascendingDays;
  tree_.BeginUpdate();
  tree_.Refresh(
      [&] {
        // The top groups are added and reset before any event row, so AddEventRow finds them
        // ready.
        AddTopGroups(firstDay, lastDay);
        for (const TEvent& event : events) AddEventRow(event, upperSearch);
      },
      [&] { VTUtils::SumEventGroups(tree_.Root()); });
  // Runs after Refresh, so the emptiness check sees the tree as the fill left it.
  AfterFill();
  tree_.EndUpdate();
}

void TEventsTreeBuilder::AfterFill() {
  // An empty day group is drawn gray; the fixed groups stay even when empty.
  if (!Options.groupByDay) return;
  VTNode& root = tree_.Root();
  for (int i = 0; i < root.ChildCount(); ++i) {
    VTRow& row = root.Child(i).Row;
    if (row.RowKind == VTUtils::rkGroup && !root.Child(i).HasChildren()) row.Gray = true;
  }
}

VTNode& TEventsTreeBuilder::DayGroup(ADate day) {
  VTNode& node = tree_.FindOrAddRow(tree_.Root(), EventGroup::DayKey(day), VTUtils::rkGroup);
  VTRow& row = node.Row;
  ResetMarks(row);
  row.GroupKind = EventGroup::kDay;
  row.Period = day.DayNumber();
  // The month value is clamped into 0..11, so the caption lookup always gets an index in range; a
  // value of 12 becomes 11.
  VTUtils::SetNameCell(row, EventIcons, EventIcon::kDay,
                       DayOfMonthCaption(std::clamp(int(day.Month()), 0, 11), day.Day()));
  return node;
}

void TEventsTreeBuilder::AddTopGroups(ADate firstDay, ADate lastDay) {
  // Both start null, so AddEventRow falls back to the root whenever the kind groups are not made
  // in this fill.
  tasksGroup_ = eventsGroup_ = nullptr;
  if (Options.groupByDay) {
    // Without allDays, day groups appear only for days that have events; AddEventRow makes them.
    if (Options.allDays) {
      for (int32_t d = firstDay.DayNumber(); d <= lastDay.DayNumber(); ++d) {
        DayGroup(ADate(d));
        // Stops before ++d would overflow when the range ends at the largest day number.
        if (d == INT32_MAX) break;
      }
    }
    // The day grouping wins: the kind groups are not made, and their pointers stay null.
    return;
  }
  if (!Options.groupByKind) return;
  auto fixed = [&](uint64_t key, int32_t kind, uint32_t icon, const QString& text) {
    VTNode& node = tree_.FindOrAddRow(tree_.Root(), key, VTUtils::rkGroup);
    ResetMarks(node.Row);
    node.Row.GroupKind = kind;
    VTUtils::SetNameCell(node.Row, EventIcons, icon, text);
    return &node;
  };
  tasksGroup_ = fixed(EventGroup::kTasksKey, EventGroup::kTasks, EventIcon::kTask, Texts.tasks);
  eventsGroup_ =
      fixed(EventGroup::kEventsKey, EventGroup::kEvents, EventIcon::kEvent, Texts.events);
}

void TEventsTreeBuilder::AddEventRow(const TEvent& event, const QString& upperSearch) {
  const bool isTask = event.isTask != 0;
  VTNode* parent = &tree_.Root();
  if (Options.groupByDay) {
    // A task still in progress on or before today goes to the awaiting-approval group instead of
    // its day; an in-progress task dated after today stays under its day.
    if (isTask && event.status == TEvent::kInProgress && event.day <= today_) {
      parent =
          &tree_.FindOrAddRow(tree_.Root(), EventGroup::kAwaitingApprovalKey, VTUtils::rkGroup);
      ResetMarks(parent->Row);
      parent->Row.GroupKind = EventGroup::kAwaitingApproval;
      VTUtils::SetNameCell(parent->Row, EventIcons, EventIcon::kAwaitingApproval,
                           Texts.awaitingApproval);
    } else {
      parent = &DayGroup(event.day);
    }
  } else if (tasksGroup_ && eventsGroup_) {
    parent = isTask ? tasksGroup_ : eventsGroup_;
  }
  // Each enabled grouping with a nonzero id nests the row one level deeper, in this fixed order.
  // An event with id 0 for a grouping skips that level.
  const std::pair<bool, std::pair<uint64_t, int32_t>> groupings[] = {
      {Options.byCategories, {event.categoryId, EventGroup::kCategory}},
      {Options.byFamilyMembers, {event.familyMemberId, EventGroup::kFamilyMember}},
      {Options.byPayee, {event.payeeId, EventGroup::kPayee}},
      {Options.byProjects, {event.projectId, EventGroup::kProject}},
  };
  for (const auto& [on, item] : groupings) {
    if (on && item.first != 0) {
      parent =
          &VTUtils::AddCategoryRow(tree_, *parent, db_, item.first, CategoryIcons, item.second);
    }
  }

  // A row keeps its node across fills only while the event stays under the same parent with the
  // same key; under another group it gets a new node.
  VTNode& node = tree_.FindOrAddRow(*parent, RowKey(event), VTUtils::rkEntry);
  VTRow& row = node.Row;
  ResetMarks(row);
  row.GroupText = QString::fromStdU16String(event.description).toUpper();
  row.Planned = event.plannedCopy != 0;
  row.ScheduleId = row.Planned ? event.scheduleId : 0;
  // The day orders rows that tie on the sort column.
  row.Period = event.day.DayNumber();
  row.Tasks = isTask ? 1 : 0;
  // Tasks and DoneTasks are 0 or 1 per entry; SumEventGroups adds them up into the groups.
  row.DoneTasks = isTask && event.status == TEvent::kCompleted ? 1 : 0;
  // Every task status other than in progress is drawn struck out, completed or not.
  row.StruckOut = isTask && event.status != TEvent::kInProgress;
  // With kind groups the group already tells a task from an event, so the entry gets no kind icon.
  if (!Options.groupByKind) {
    VTUtils::SetNameCell(row, EventIcons, isTask ? EventIcon::kTask : EventIcon::kEvent, QString());
  }
  SetCells(row, event);
  // On the Scheduler page only the occurrence mark grays a row; elsewhere planned, struck-out and
  // future rows are gray.
  if (Options.scheduledMode) {
    row.Gray = event.occurrenceMark != 0;
  } else {
    row.Gray = row.Planned || row.StruckOut || event.day > today_;
  }
  // With a search, a row is kept only if one of its cells contains the upper-case text.
  if (!upperSearch.isEmpty()) row.Keep = VTUtils::RowContainsText(row, upperSearch);
}

void TEventsTreeBuilder::SetCells(VTRow& row, const TEvent& event) {
  using namespace EventColumn;
  const bool isTask = event.isTask != 0;
  VTUtils::SetTextCell(row, kName, QString::fromStdU16String(event.description));
  VTUtils::SetTextCell(row, kComment, QString::fromStdU16String(event.comment));

  VTUtils::SetIntCell(row, kDate, event.day.DayNumber());
  if (Options.scheduledMode) {
    // On the Scheduler page a day number above 0 means a next occurrence exists. A day of 0 or
    // less shows the stopped icon and no date text.
    const bool next = event.day.DayNumber() > 0;
    VTUtils::SetIconCell(row, kDate, EventIcons,
                         next ? EventIcon::kScheduleActive : EventIcon::kScheduleStopped);
    VTUtils::SetTextCell(row, kDate, next ? FormatDate(event.day) : QString());
  } else {
    if (row.Planned) VTUtils::SetIconCell(row, kDate, EventIcons, EventIcon::kPlanned);
    VTUtils::SetTextCell(row, kDate, FormatDate(event.day));
  }

  if (isTask) {
    // The icon index is capped at the last icon, 2 for status and 4 for priority, while the int
    // cell keeps the full value.
    VTUtils::SetIconCell(row, kStatus, StatusIcons, uint32_t(std::min<int>(event.status, 2)));
    VTUtils::SetIntCell(row, kStatus, event.status);
    VTUtils::SetTextCell(row, kStatus, Texts.Status(event.status));
    VTUtils::SetIconCell(row, kPriority, PriorityIcons, uint32_t(std::min<int>(event.priority, 4)));
    VTUtils::SetIntCell(row, kPriority, event.priority);
    VTUtils::SetTextCell(row, kPriority, Texts.Priority(event.priority));
  }

  SetDirectoryCell(row, kCategory, event.categoryId);
  SetDirectoryCell(row, kFamilyMember, event.familyMemberId);
  SetDirectoryCell(row, kPayee, event.payeeId);
  SetDirectoryCell(row, kProject, event.projectId);

  if (VTUtils::HasCell(row, kTags)) {
    std::vector<uint32_t> icons;
    QStringList names;
    for (uint64_t tag : event.tagIds) {
      // Tags not found as categories are skipped, so icons and names can be shorter than tagIds.
      const TItem& item = Directory(tag);
      if (!item.found) continue;
      icons.push_back(item.icon);
      names << item.name;
    }
    VTUtils::SetIconsCell(row, kTags, CategoryIcons, icons);
    // A single tag also shows its name as text; if that tag was not found, the text is empty.
    if (event.tagIds.size() == 1) VTUtils::SetTextCell(row, kTags, Directory(event.tagIds[0]).name);
    // Several tags show their pictures alone: a screen reader hears their names.
    if (names.size() > 1) VTUtils::SetCellSpokenText(row, kTags, names.join(u", "));
  }
  if (!event.attachedFiles.empty())
    VTUtils::SetIconCell(row, kFiles, EventIcons, EventIcon::kFiles);
  std::vector<uint32_t> access;
  if (event.header.hidden) access.push_back(EventIcon::kHidden);
  if (event.header.readOnly) access.push_back(EventIcon::kReadOnly);
  if (!access.empty()) VTUtils::SetIconsCell(row, kAccess, EventIcons, access);

  if (VTUtils::HasCell(row, kOwner)) {
    // Owner id 0 is never looked up and so is never found, which shows the administrator text.
    const TItem& user = User(event.header.ownerId);
    if (user.found) {
      VTUtils::SetIconCell(row, kOwner, CategoryIcons, user.icon);
      VTUtils::SetTextCell(row, kOwner, user.name);
    } else {
      VTUtils::SetTextCell(row, kOwner, Texts.administrator);
    }
  }
}

void TEventsTreeBuilder::SetDirectoryCell(VTRow& row, int32_t tag, uint64_t id) {
  // Id 0 means none, and a column that is not shown is not filled, which saves the lookup.
  if (id == 0 || !VTUtils::HasCell(row, tag)) return;
  const TItem& item = Directory(id);
  if (!item.found) return;
  VTUtils::SetIconCell(row, tag, CategoryIcons, item.icon);
  VTUtils::SetTextCell(row, tag, item.name);
}

const TEventsTreeBuilder::TItem& TEventsTreeBuilder::Directory(uint64_t id) {
  // try_emplace stores a not-found item first. A missing entry, or one of another type, is cached
  // as not found and is not read again in this fill.
  auto [it, added] = directories_.try_emplace(id);
  if (!added) return it->second;
  const dalvo::TBaseEntry* entry = db_.GetEntry(id, dalvo::TCategory::kTableIndex);
  // The cast is made only when the entry's type code matches.
  if (entry && entry->header.typeCode == dalvo::TCategory::kTypeCode) {
    const auto& category = static_cast<const dalvo::TCategory&>(*entry);
    it->second = {QString::fromStdU16String(db_.TextOf(category.nameTextId)), category.iconIndex,
                  true};
  }
  return it->second;
}

const TEventsTreeBuilder::TItem& TEventsTreeBuilder::User(uint64_t id) {
  auto [it, added] = users_.try_emplace(id);
  if (!added || id == 0) return it->second;
  const dalvo::TBaseEntry* entry = db_.GetEntry(id, dalvo::TUser::kTableIndex);
  if (entry && entry->header.typeCode == dalvo::TUser::kTypeCode) {
    const auto& user = static_cast<const dalvo::TUser&>(*entry);
    it->second = {QString::fromStdU16String(db_.TextOf(user.nameTextId)), user.iconIndex, true};
  }
  return it->second;
}
