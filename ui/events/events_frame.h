#pragma once

#include <QString>
#include <cstdint>

#include "db/entries/adate.h"
#include "db/model/entry_lists.h"
#include "ui/common/list_frame_base.h"
#include "ui/common/posted_notice.h"
#include "ui/common/row_tree.h"
#include "ui/events/events_tree_builder.h"

class TEventsTreeView;

// The events list: events and tasks (or, on the Scheduler page, scheduled
// events) as a tree of group rows (days, "Awaiting approval", "Tasks",
// "Events"), directory rows of one grouping and entry rows, with add, copy,
// edit and delete (the event editor, form_edit_event.h), bulk changes from
// its actions side bar, filters and a search box in its filter side bar,
// dragging rows onto a directory or day row, "Apply now" for a schedule,
// typing to find a row and printing. The Events, Scheduler and Today pages
// and the window of a calendar selection embed it.
//
// How a host drives it:
//
//   1. Construct it with the host's session (object name "EventsFrame1"),
//      then Init once with the host's notice receiver, its settings section
//      and three flags:
//        Events page        "EventsFrame", false, false, false
//        Scheduler page     <section> + "_Events", false, false, true
//        Today page         <section> + "_Events", false, false, false
//        selection window   <section>, false, true, false
//   2. Localize after Init and whenever the language changes.
//   3. For every rebuild: SetGrouping, SetDayOptions, SetGroupBy as the host
//      needs (they keep their values; all off at the start), then one fill:
//      Refresh (the events of a range, with an optional task status
//      filter), RefreshScheduled (the scheduled events) or ShowList (a list
//      the host holds; the caller keeps it).
//   4. Done when the host stores its settings. Init binds it again.
//
// The list never refills itself. After a command, bulk change, drop, "Apply
// now", a column change or a change in its filter side bar it posts
// Notices::kRebuild (+10, both parameters 0) to its host, which sets the
// switches and calls a fill. A change to the data is also told to the
// session (TSession::NotifyChanged).
//
// Column widths, order, visibility and the sort are kept per host and per
// database in the section <host section>_<database id>; its filter side
// bar uses <host section>_Filters. While the filter side bar is shown its
// filters, priority, status and search text decide instead of the host's
// status filter.
//
// Object names: "ButtonsPanel" ("BtAdd", "BtCopy", "BtEdit", "BtDelete",
// "FrameActions1", "BtClose"), "LeftPanel", "FilterPanel" ("FrameFilters1"),
// "EventsTree", the row menu "EventMenu" ("BtApply", "BtMenuAdd",
// "BtMenuCopy", "BtMenuEdit", "BtMenuDelete", "BtExpandAll",
// "BtCollapseAll").
class TEventsFrame : public TListFrameBase {
  Q_OBJECT

 public:
  explicit TEventsFrame(TSession& session, QWidget* parent = nullptr);
  ~TEventsFrame() override;

  // --- Host interface (with Done, Print, CustomizeColumns, ShowFilterPanel,
  // ShowButtonsPanel and ExecuteAction of the base) ---

  // Binds the list to its host; ignored while bound. hideButtons hides the
  // buttons panel with its actions bar (no bulk changes then); showClose
  // shows a Close button (a dialog host closes with result 11);
  // scheduledMode lists scheduled events: Add stores scheduled events, the
  // Date column shows the next occurrence.
  void Init(const TNoticeTarget& owner, const QString& section, bool hideButtons, bool showClose,
            bool scheduledMode);
  void Localize();
  // "Tasks" and "Events" groups; a group per day (wins over the kind).
  void SetGrouping(bool byKind, bool byDay);
  // With the day grouping: a group for every day of the range (days
  // without items gray), days ascending.
  void SetDayOptions(bool allDays, bool ascendingDays);
  // At most one directory grouping inside the top groups.
  void SetGroupBy(bool byCategories, bool byFamilyMembers, bool byPayee, bool byProjects);
  // The events and tasks from first to last day (swapped when reversed),
  // the tasks filtered by status (0 failed, 1 in progress, 2 completed)
  // when statusFilterOn; with the day grouping also the pending tasks before
  // the range. Nothing while unbound.
  void Refresh(bool statusFilterOn, int status, dalvo::ADate firstDay, dalvo::ADate lastDay);
  // One row per scheduled event at its next occurrence; with filterOn only
  // the active (or, active clear, the stopped) ones. Nothing while unbound.
  void RefreshScheduled(bool filterOn, bool active);
  // The given events; the filter side bar is hidden.
  void ShowList(const dalvo::TEvents& events);

  // --- For the hosts and tests ---

  const TEventsTreeOptions& Options() const { return builder_.Options; }
  VTUtils::VTRowTree& Tree() { return tree_; }
  TEventsTreeView* TreeView() const { return view_; }
  dalvo::ADate FirstDay() const { return firstDay_; }
  dalvo::ADate LastDay() const { return lastDay_; }

  // The command handlers, as the buttons and menu items run them.
  void BtMenuAddClick();
  void BtMenuCopyClick();
  void BtMenuEditClick();
  void BtMenuDeleteClick();
  void BtApplyClick();

 private:
  // --- The base's hooks ---
  VTUtils::TListTreeViewBase* CreateView(QWidget* parent) override;
  QAbstractButton* CreateAddButton(QWidget* parent) override;
  QIcon CommandIcon(TCommandIcon icon) const override;
  void AddClicked() override { BtMenuAddClick(); }
  void CopyClicked() override { BtMenuCopyClick(); }
  void EditClicked() override { BtMenuEditClick(); }
  void DeleteClicked() override { BtMenuDeleteClick(); }
  void ApplyNowClicked() override { BtApplyClick(); }
  void ApplyAction(int code) override;
  void RowsDropped(VTUtils::VTNode* underDrop) override;
  void SelectionChanged() override;
  void PrepareRowMenu() override { SelectionChanged(); }
  QString ColumnsSection() const override;
  std::vector<Settings::TColumn> ReadColumns(Settings::CSettingsStorage& settings,
                                             const QString& section) const override;
  uint32_t SortColumnNumber(int stored) const override;
  void ClearRows() override { tree_.Clear(); }

  void Fill(const dalvo::TEvents& events);
  dalvo::ADate Proposed() const;

  VTUtils::VTRowTree tree_;
  TEventsTreeBuilder builder_;
  dalvo::ADate firstDay_;
  dalvo::ADate lastDay_;
  QString searchText_;
  TEventsTreeView* view_ = nullptr;
};
