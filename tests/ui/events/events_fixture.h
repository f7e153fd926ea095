#pragma once

// A small world for the events tests: a database of the test's own with a few
// event categories, a payee and tags, builders of events, tasks and
// scheduled events, and an events tree filled by the builder over chosen
// columns.

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/common/category_icons.h"
#include "ui/common/row_tree.h"
#include "ui/events/event_columns.h"
#include "ui/events/event_icons.h"
#include "ui/events/events_tree_builder.h"
#include "ui/support/list_test_fixture.h"
#include "ui/support/window_test_support.h"

namespace events_test {

using window_test::kToday;

// An event as a test describes it: Ev(u"Call").Task().On(day).Status(2).
struct Ev {
  explicit Ev(const char16_t* title) { e.description = title; }
  Ev& Task(uint8_t status = dalvo::TEvent::kInProgress) {
    e.isTask = 1;
    e.status = status;
    return *this;
  }
  Ev& Event() {
    e.isTask = 0;
    return *this;
  }
  Ev& On(int32_t day) {
    e.day = e.secondDay = dalvo::ADate(day);
    return *this;
  }
  Ev& Category(uint64_t id) {
    e.categoryId = id;
    return *this;
  }
  Ev& Payee(uint64_t id) {
    e.payeeId = id;
    return *this;
  }
  Ev& Tags(std::vector<uint64_t> ids) {
    e.tagIds = std::move(ids);
    return *this;
  }
  Ev& Access(uint64_t owner, bool readOnly, bool hidden) {
    e.SetAccess(readOnly ? 1 : 0, hidden ? 1 : 0, owner);
    return *this;
  }
  Ev& Comment(const char16_t* text) {
    e.comment = text;
    return *this;
  }
  dalvo::TEvent e;  // a task in progress of medium priority, dated today
};

class EventsTest : public window_test::TListTestFixture {
 protected:
  EventsTest() : TListTestFixture(QStringLiteral("events.ovd")) {
    db.NewUndoStep(dalvo::kUndoAdd);
    work = Category(u"Work", dalvo::TCategory::kRootEventCategories);
    home = Category(u"Home", dalvo::TCategory::kRootEventCategories);
    shop = Category(u"Corner shop", dalvo::TCategory::kRootPayees);
    urgent = Category(u"Urgent", dalvo::TCategory::kRootTags, 7);
    later = Category(u"Later", dalvo::TCategory::kRootTags, 8);
    builder.Texts = TEventTexts::Localized();
    builder.EventIcons = &EventIconList();
    builder.PriorityIcons = &PriorityIconList();
    builder.StatusIcons = &StatusIconList();
    builder.CategoryIcons = &CategoryImageList();
    builder.FormatDate = [](dalvo::ADate day) { return QString::number(day.DayNumber()); };
    Columns({EventColumn::kName, EventColumn::kDate, EventColumn::kStatus, EventColumn::kPriority,
             EventColumn::kCategory});
  }

  uint64_t User(const char16_t* name) {
    auto user = std::make_unique<dalvo::TUser>();
    user->name = name;
    return Add(std::move(user));
  }
  uint64_t Store(const Ev& ev) { return Add(std::make_unique<dalvo::TEvent>(ev.e)); }
  // A scheduled event every interval days from its first day (kind 0: none).
  uint64_t Schedule(const Ev& ev, int32_t firstDay, uint16_t interval,
                    uint8_t kind = dalvo::TScheduleRule::kEveryNDays) {
    auto s = std::make_unique<dalvo::TScheduledEvent>();
    s->Assign(ev.e);
    s->rule.kind = kind;
    s->rule.firstDay = dalvo::ADate(firstDay);
    s->rule.interval = interval;
    return Add(std::move(s));
  }

  // The header: the columns given, shown, in this order, sorted by name
  // ascending.
  void Columns(std::initializer_list<int32_t> shown) {
    const std::vector<Settings::TColumn> columns =
        ShownColumns(shown, [](int32_t number, Settings::TColumn& column) {
          column.Caption = EventColumnTitle(number);
        });
    tree.SetupHeader(columns, uint32_t(EventColumn::kName));
    tree.SetSort(tree.Header().IndexOfTag(EventColumn::kName), true);
  }

  // The event query of a range, then a fill.
  void Load(int32_t first = kToday - 10, int32_t last = kToday + 10, const QString& search = {}) {
    dalvo::TEvents events;
    dalvo::TEventQuery query;
    query.result = &events;
    query.firstDay = dalvo::ADate(first);
    query.lastDay = dalvo::ADate(last);
    query.withOverdueTasks = builder.Options.groupByDay;
    db.GetEvents(query);
    builder.Fill(events, dalvo::ADate(first), dalvo::ADate(last), dalvo::ADate(kToday), search);
  }
  // The scheduled events, one row each (the Scheduler page).
  void LoadScheduled(bool filterOn = false, bool active = false) {
    dalvo::TEvents events;
    dalvo::TPlannedEventQuery query;
    query.result = &events;
    query.filterActivity = filterOn;
    query.active = active;
    db.GetPlannedEvents(query);
    builder.Options.scheduledMode = true;
    builder.Fill(events, dalvo::ADate(kToday), dalvo::ADate(kToday), dalvo::ADate(kToday), {});
  }

  // The first row below node whose first cell is the text; null when none.
  static VTUtils::VTNode* Find(VTUtils::VTNode& node, const QString& name) {
    for (int i = 0; i < node.ChildCount(); ++i) {
      VTUtils::VTNode& child = node.Child(i);
      if (!child.Row.Cells.empty() && child.Row.Cells.front().Text == name) return &child;
      if (VTUtils::VTNode* found = Find(child, name)) return found;
    }
    return nullptr;
  }
  VTUtils::VTNode& Root() { return tree.Root(); }
  VTUtils::VTNode& Row(const QString& name) {
    VTUtils::VTNode* node = Find(Root(), name);
    EXPECT_TRUE(node) << "no row " << name.toStdString();
    return node ? *node : Root();
  }
  VTUtils::VTNode& Row(const char16_t* name) { return Row(QString::fromUtf16(name)); }

  // How many entries of a type the current undo step keeps.
  int Saved(uint32_t typeCode) {
    const dalvo::TUndoHistoryItem* step = db.FindUndoStep(db.CurrentUndoStep());
    if (!step) return 0;
    return int(
        std::count_if(step->savedEntries.begin(), step->savedEntries.end(),
                      [&](const dalvo::TEntryPtr& e) { return e->header.typeCode == typeCode; }));
  }

  VTUtils::VTRowTree tree;
  TEventsTreeBuilder builder{tree, db};
  uint64_t work = 0, home = 0, shop = 0, urgent = 0, later = 0;
};

}  // namespace events_test
