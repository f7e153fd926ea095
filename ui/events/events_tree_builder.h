#pragma once

// Fills the tree of the events list from a list of events (TEvent copies):
// the top-level groups (days, "Awaiting approval", "Tasks", "Events"), one
// directory grouping, one row per event with its cells and marks, the task
// progress of the groups, the sort and the stripes. Plain C++ over the row
// tree: tests fill it without a view.
//
// A fill refreshes the tree in place: rows found again under the same
// parent by the same key keep their nodes, so a view keeps their expansion,
// selection and focus; rows no event marks are deleted at the end.

#include <QString>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "db/entries/adate.h"
#include "db/model/entry_lists.h"
#include "ui/common/row_tree.h"
#include "ui/events/event_texts.h"

namespace dalvo {
class TDalvoDB;
class TEvent;
}  // namespace dalvo

namespace VTUtils {
class TImageList;
}

// The group kinds of the events tree (VTRow::GroupKind).
namespace EventGroup {
enum : int32_t {
  kAwaitingApproval = 0,
  kTasks = 1,
  kEvents = 2,
  kCategory = 5,
  kFamilyMember = 6,
  kPayee = 7,
  kProject = 8,
  kDay = 11,
};
// Keys of the top-level groups. Day groups are keyed apart from the fixed
// groups, so no day can take the place of "Awaiting approval", "Tasks" or
// "Events".
constexpr uint64_t kAwaitingApprovalKey = 0;
constexpr uint64_t kTasksKey = 1;
constexpr uint64_t kEventsKey = 2;
uint64_t DayKey(dalvo::ADate day);
}  // namespace EventGroup

// The groupings and modes a host sets; all off at the start.
struct TEventsTreeOptions {
  bool groupByKind = false;  // "Tasks" and "Events"
  bool groupByDay = false;   // a group per day; wins over the kind grouping
  bool allDays = false;      // with the day grouping: every day of the range
  bool ascendingDays = false;
  bool byCategories = false;  // at most one of the four is on
  bool byFamilyMembers = false;
  bool byPayee = false;
  bool byProjects = false;
  bool scheduledMode = false;  // the rows are scheduled events (Scheduler page)

  bool Grouped() const { return groupByKind || groupByDay; }
};

class TEventsTreeBuilder {
 public:
  TEventsTreeBuilder(VTUtils::VTRowTree& tree, const dalvo::TDalvoDB& db);

  // Set by the host before a fill.
  TEventsTreeOptions Options;
  TEventTexts Texts;
  // Not owned; they must outlive the rows. Null lists draw no icons.
  const VTUtils::TImageList* EventIcons = nullptr;
  const VTUtils::TImageList* PriorityIcons = nullptr;
  const VTUtils::TImageList* StatusIcons = nullptr;
  const VTUtils::TImageList* CategoryIcons = nullptr;
  // The date text of a day; the settings' short date format by default.
  std::function<QString(dalvo::ADate)> FormatDate;

  // Rebuilds the rows from the events of the range firstDay..lastDay (swapped
  // when reversed; used by the all-days grouping), with today's day number
  // and an upper-case search text (empty: none).
  void Fill(const dalvo::TEvents& events, dalvo::ADate firstDay, dalvo::ADate lastDay,
            dalvo::ADate today, const QString& upperSearch);

  // The key of an event's row: its id; a planned occurrence has a key made
  // from its schedule and day (its copy gets a fresh id at every query), and
  // on the Scheduler page the schedule's id.
  uint64_t RowKey(const dalvo::TEvent& event) const;

 private:
  struct TItem {
    QString name;
    uint32_t icon = 0;
    bool found = false;
  };

  void AddTopGroups(dalvo::ADate firstDay, dalvo::ADate lastDay);
  VTUtils::VTNode& DayGroup(dalvo::ADate day);
  void AddEventRow(const dalvo::TEvent& event, const QString& upperSearch);
  void SetCells(VTUtils::VTRow& row, const dalvo::TEvent& event);
  void SetDirectoryCell(VTUtils::VTRow& row, int32_t tag, uint64_t id);
  const TItem& Directory(uint64_t id);
  const TItem& User(uint64_t id);
  void AfterFill();

  VTUtils::VTRowTree& tree_;
  const dalvo::TDalvoDB& db_;
  dalvo::ADate today_;
  VTUtils::VTNode* tasksGroup_ = nullptr;
  VTUtils::VTNode* eventsGroup_ = nullptr;
  // Names and icons looked up once per fill.
  std::unordered_map<uint64_t, TItem> directories_;
  std::unordered_map<uint64_t, TItem> users_;
};
