#include <gtest/gtest.h>

#include "app/page_host.h"
#include "recording_page.h"
#include "ui/support/window_test_support.h"

using namespace window_test;

namespace {

TPageFactory Recording(QStringList& log) {
  return [&log](int page, TSession& session, QWidget* parent) -> TPageFrame* {
    return new TRecordingPage(session, page, log, parent);
  };
}

}  // namespace

// Init, Localize and Done reach every page in the fixed order; Activate, Print
// and the entry commands only the shown page.
TEST(PageHost, CallsThePagesInTheirOrder) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Empty(world.FilePath("a.ovd"));
  QStringList log;
  TPageHost host(data.Session(), Recording(log));
  host.InitPages();
  EXPECT_EQ(log, QStringList({"Init 1", "Init 6", "Init 0", "Init 2", "Init 3", "Init 4", "Init 5",
                              "Init 7"}));
  log.clear();

  host.PrintActive();
  host.ExecuteActionOnActive(TPageFrame::kActionAdd);
  EXPECT_TRUE(log.isEmpty());  // no page shown

  host.ShowPage(Pages::kBudget);
  host.ExecuteActionOnActive(TPageFrame::kActionSearch);
  host.PrintActive();
  EXPECT_EQ(log, QStringList({"Activate 3", "Action 3:7", "Print 3"}));
  EXPECT_EQ(host.ActivePage(), Pages::kBudget);
  EXPECT_EQ(host.currentWidget(), host.Page(Pages::kBudget));
  EXPECT_EQ(host.currentWidget()->objectName(), "FrameBudgetView1");

  for (int outside : {-1, 8, 12}) {
    host.ShowPage(outside);
    EXPECT_EQ(host.ActivePage(), Pages::kNone);
    for (int page = 0; page < Pages::kCount; ++page) EXPECT_FALSE(host.Page(page)->isVisible());
  }
  log.clear();
  host.DonePages();
  EXPECT_EQ(log.size(), 8);
  EXPECT_EQ(log.first(), "Done 1");
  EXPECT_EQ(log.last(), "Done 7");
}
