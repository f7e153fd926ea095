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

// A page is made when it is first wanted: once the pages are started, it is
// initialised (and translated, once the pages are) as it is made, so the
// start page can show before the others exist; InitPages makes the rest.
TEST(PageHost, MakesEachPageWhenItIsFirstWanted) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Empty(world.FilePath("a.ovd"));
  QStringList log;
  TPageHost host(data.Session(), [&log](int page, TSession& session, QWidget* parent) {
    log << QStringLiteral("Make %1").arg(page);
    return new TRecordingPage(session, page, log, parent);
  });
  host.StartPages();
  host.LocalizePages();
  EXPECT_TRUE(log.isEmpty());
  host.ShowPage(Pages::kCalendar);
  EXPECT_EQ(log, QStringList({"Make 2", "Init 2", "Localize 2", "Activate 2"}));
  log.clear();
  host.InitPages();
  EXPECT_EQ(log.size(), 7 * 3);
  EXPECT_FALSE(log.contains("Init 2"));
  EXPECT_EQ(log.mid(0, 3), QStringList({"Make 1", "Init 1", "Localize 1"}));
}
