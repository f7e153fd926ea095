// The Today page's events view, driven through the main window on the demo:
// the events list it holds answers the tool bar, the side bar, the column
// chooser and the entry keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTest>

#include "app/page_host.h"
#include "db/entries/entries.h"
#include "shell_fixture.h"
#include "ui/calendar/events_list.h"
#include "ui/calendar/today_filters_frame.h"
#include "ui/calendar/today_view_frame.h"
#include "ui/common/row_tree_model.h"
#include "ui/events/events_frame.h"
#include "ui/events/events_tree_view.h"

using namespace window_test;
using VTUtils::VTNode;

namespace {

void Settle() {
  for (int k = 0; k < 6; ++k) QApplication::processEvents();
}

// Main window on the demo with the Today page shown and its Events view chosen; list is the events
// frame that view holds, or null if the widget is not one, which the first test checks.
struct TTodayEvents {
  TShell shell;
  TTodayViewFrame* page = nullptr;
  TEventsFrame* list = nullptr;

  TTodayEvents() {
    shell.Start({shell.Demo()});
    shell.window->show();
    shell.window->activateWindow();
    shell.Trigger("BtToday");
    Settle();
    // The page is looked up only after the Today button's command and the events it posts have
    // run.
    page = static_cast<TTodayViewFrame*>(shell.window->PageHost().Page(Pages::kToday));
    Choose("BtEvents");
    // Events is chosen first, so the view's widget is the events list when it is cast.
    list = qobject_cast<TEventsFrame*>(page->Events().Widget());
  }
  // A choice of the Today tool bar's menus, as a click on it.
  void Choose(const char* item) {
    FindAction(&page->ToolBar(), QString::fromLatin1(item))->trigger();
    Settle();
  }
  // Depth-first walk with an explicit stack: the children are pushed last to first, so child 0 is
  // popped first. This gives the order a recursive walk would. It returns the first stored,
  // unplanned entry and skips the root; with no such row it returns null.
  VTNode* FirstEvent() {
    VTUtils::VTRowTree& tree = list->Tree();
    std::vector<VTNode*> stack{&tree.Root()};
    while (!stack.empty()) {
      VTNode* node = stack.back();
      stack.pop_back();
      if (!node->IsRoot() && node->Row.RowKind == VTUtils::rkEntry && !node->Row.Planned)
        return node;
      for (int i = node->ChildCount() - 1; i >= 0; --i) stack.push_back(&node->Child(i));
    }
    return nullptr;
  }
};

}  // namespace

TEST(TodayEvents, TheToolBarGroupsAndOrdersTheListThePageHolds) {
  TTodayEvents today;
  ASSERT_NE(today.list, nullptr);
  EXPECT_TRUE(today.list->isVisible());
  EXPECT_TRUE(today.page->isAncestorOf(today.list));
  EXPECT_TRUE(today.list->Options().groupByDay);

  today.Choose("BtCategories");
  EXPECT_TRUE(today.list->Options().byCategories);
  today.Choose("BtPayee");
  EXPECT_FALSE(today.list->Options().byCategories);
  EXPECT_TRUE(today.list->Options().byPayee);

  // The starting value comes from the settings, so the test only checks that the choice flips it.
  const bool allDays = today.list->Options().allDays;
  today.Choose("BtAllDays");
  EXPECT_NE(today.list->Options().allDays, allDays);
  today.Choose("BtDescending");
  EXPECT_FALSE(today.list->Options().ascendingDays);
  today.Choose("BtAscending");
  EXPECT_TRUE(today.list->Options().ascendingDays);
}

TEST(TodayEvents, SearchShowsTheListsSideBarAndTheChooserItsColumns) {
  TTodayEvents today;
  auto* filterPanel = FindChild<QWidget>(today.list, "FilterPanel");
  ASSERT_NE(filterPanel, nullptr);
  EXPECT_FALSE(filterPanel->isVisible());
  today.shell.Trigger("BtSearch");
  Settle();
  EXPECT_TRUE(filterPanel->isVisible());
  today.shell.Trigger("BtSearch");
  Settle();
  EXPECT_FALSE(filterPanel->isVisible());

  // The column chooser is closed as soon as it opens, so the test does not block. The owner check
  // shows that the dialog belongs to the list, not to the page.
  const auto opened = RejectNextModal();
  today.Choose("BtCustomizeColumns");
  EXPECT_EQ(opened->className, "TFormColumns");
  EXPECT_EQ(opened->owner, today.list);
}

// Ins, Ctrl+C and Enter open the event editor on the list; Del deletes the
// focused event after the question.
TEST(TodayEvents, EntryKeysActOnTheEventsList) {
  TTodayEvents today;
  VTNode* event = today.FirstEvent();
  ASSERT_NE(event, nullptr);
  TEventsTreeView* view = today.list->TreeView();
  view->RevealRow(event);
  view->setFocus();
  Settle();
  // A fresh handler is set before each key, so each editor is closed and recorded. Only C is sent
  // with Ctrl.
  for (Qt::Key key : {Qt::Key_Insert, Qt::Key_C, Qt::Key_Return}) {
    QString opened;
    WhenModal([&](QWidget* modal) {
      opened = QString::fromLatin1(modal->metaObject()->className());
      static_cast<QDialog*>(modal)->reject();
    });
    QTest::keyClick(view, key, key == Qt::Key_C ? Qt::ControlModifier : Qt::NoModifier);
    Settle();
    EXPECT_EQ(opened, "TFormEditEvent") << key;
  }
  // The row is revealed again after the editors closed. The key is read from the focused row
  // because that is the row Del deletes.
  view->RevealRow(today.FirstEvent());
  const uint64_t id = view->FocusedNode()->Row.Key;
  // The delete question is answered Yes, otherwise nothing would be deleted.
  AnswerMessageBoxes({QMessageBox::Yes});
  QTest::keyClick(view, Qt::Key_Delete);
  Settle();
  EXPECT_EQ(today.shell.session.Database().GetEntry(id, dalvo::TEvent::kTableIndex), nullptr);
}
