#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "db/entries/adate.h"
#include "db/model/entry_lists.h"
#include "ui/common/posted_notice.h"
#include "ui/common/row_tree.h"
#include "ui/events/events_tree_builder.h"

class QAction;
class QMenu;
class QPushButton;
class TEventsTreeView;
class TFrameActions;
class TFrameFilters;
class TSession;

namespace VTUtils {
class IPrintCanvas;
}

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
class TEventsFrame : public QWidget {
  Q_OBJECT

 public:
  explicit TEventsFrame(TSession& session, QWidget* parent = nullptr);
  ~TEventsFrame() override;

  // --- Host interface ---

  // Binds the list to its host; ignored while bound. hideButtons hides the
  // buttons panel with its actions bar (no bulk changes then); showClose
  // shows a Close button (a dialog host closes with result 11);
  // scheduledMode lists scheduled events: Add stores scheduled events, the
  // Date column shows the next occurrence.
  void Init(const TNoticeTarget& owner, const QString& section, bool hideButtons, bool showClose,
            bool scheduledMode);
  // Stores the widths of the shown columns, releases the side bars, unbinds.
  void Done();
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
  // Prints the header row and the expanded rows at the running position
  // (device pixels, moved on) with the line unit; page breaks print the
  // footer and repeat the header row.
  void Print(VTUtils::IPrintCanvas& canvas, int& position, int unit);
  // The column chooser; on OK the columns are applied and the host rebuilds.
  void CustomizeColumns();
  // Shows or hides the filter side bar; shown, its search box takes focus.
  void ShowFilterPanel(bool show);
  void ShowButtonsPanel(bool show);
  // Main tool bar commands: 1 add, 2 copy, 3 edit, 4 delete; others nothing.
  void ExecuteAction(int code);

  // --- For the hosts and tests ---

  bool IsBound() const { return bound_; }
  const QString& Section() const { return section_; }
  const TEventsTreeOptions& Options() const { return builder_.Options; }
  VTUtils::VTRowTree& Tree() { return tree_; }
  TEventsTreeView* TreeView() const { return view_; }
  TFrameFilters& Filters() const { return *filters_; }
  TFrameActions& Actions() const { return *actions_; }
  dalvo::ADate FirstDay() const { return firstDay_; }
  dalvo::ADate LastDay() const { return lastDay_; }

  // The command handlers, as the buttons and menu items run them.
  void BtMenuAddClick();
  void BtMenuCopyClick();
  void BtMenuEditClick();
  void BtMenuDeleteClick();
  void BtApplyClick();

 signals:
  // BtClose was clicked.
  void CloseClicked();

 private:
  void BuildControls();
  void BuildHeader();
  void StoreColumnWidths();
  void Fill(const dalvo::TEvents& events);
  void NotifyOwner();
  void ChangesMade();
  void UpdateButtons();
  void OnNotice(const TNotice& notice);
  void ApplyAction(int code);
  void SortChosen(int32_t columnTag, bool ascending);
  void ColumnsDragged(const QList<int32_t>& columnsInOrder);
  void RowsDropped(VTUtils::VTNode* underDrop);
  void ShowRowMenu(const QPoint& at);
  size_t SelectedCount() const;
  dalvo::ADate Proposed() const;

  TSession& session_;
  VTUtils::VTRowTree tree_;
  TEventsTreeBuilder builder_;
  TNoticeTarget owner_;
  TNoticeReceiver* self_;
  bool bound_ = false;
  bool headerBuilt_ = false;
  QString section_ = QStringLiteral("EventsView");
  // The section the header's columns were read from: their widths go back
  // there, also after another database was opened.
  QString columnsSection_;
  int sortTag_ = 0;
  bool sortAscending_ = false;
  dalvo::ADate firstDay_;
  dalvo::ADate lastDay_;
  QString searchText_;

  QWidget* leftPanel_;
  QWidget* filterPanel_;
  TFrameFilters* filters_;
  TEventsTreeView* view_;
  QWidget* buttonsPanel_;
  QPushButton* btAdd_;
  QPushButton* btCopy_;
  QPushButton* btEdit_;
  QPushButton* btDelete_;
  QPushButton* btClose_;
  TFrameActions* actions_;
  QMenu* eventMenu_;
  QAction* btApply_;
  QAction* btMenuAdd_;
  QAction* btMenuCopy_;
  QAction* btMenuEdit_;
  QAction* btMenuDelete_;
  QAction* btExpandAll_;
  QAction* btCollapseAll_;
};
