// Typing in the transaction dialog while merging saves change the database
// and the history is loaded again and again. Run under ThreadSanitizer in
// CI (the HistoryThreads tests): the threads work on snapshots only, so
// nothing they read changes under them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMenu>

#include "session/session.h"
#include "tests/ui/editor/dialog_test_support.h"
#include "tests/ui/editor/editor_test_support.h"
#include "ui/editor/history_loader.h"
#include "ui/editor/transaction_basic_settings_frame.h"
#include "ui/support/window_test_support.h"

using namespace window_test;
using namespace editor_test;

namespace {

TEST(HistoryThreadsStress, TypingWhileAutosaveMergesAndTheHistoryReloads) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Demo(world);
  ASSERT_TRUE(data.Database().IsOpen());
  // Another running copy of the program that writes the same file.
  dalvo::TDataBase other;
  ASSERT_EQ(other.Open(ToFileSystemPath(data.Path())), dalvo::kStatusOk);
  std::vector<dalvo::TAccount> accounts;
  other.GetAccounts(accounts, true, false, 0, 0, dalvo::ADate(kToday));
  ASSERT_FALSE(accounts.empty());
  const uint64_t account = accounts.front().header.id;

  THistoryStore store;
  TFormTransaction form(data.Session(), nullptr, &store);
  int merged = 0;
  WhenDialogOpen(
      [&](TFormTransaction* d) {
        THistoryLoader reload(data.Database(), store, nullptr);
        TTransactionBasicSettingsFrame* basic = d->BasicFrame();
        QLineEdit* description = basic->Description();
        description->setFocus();
        const QString typed = QStringLiteral("Supermarket");
        for (int round = 0; round < 24; ++round) {
          QTest::keyClicks(description, typed.mid(round % typed.size(), 1));
          if (round % 4 == 1) {
            other.NewUndoStep(dalvo::kUndoAdd);
            other.AddTransactionCopy(MakeTransaction(account, 0, kToday, round, 0,
                                                     QStringLiteral("Merged %1").arg(round)));
            ASSERT_EQ(other.Save(), dalvo::kStatusOk);
            ASSERT_EQ(data.Session().Save(), dalvo::kStatusOk);  // merges the other copy
            ++merged;
          }
          if (round % 3 == 0) reload.Start();  // another editor opening
          if (round % 6 == 5) description->clear();
          QCoreApplication::processEvents();
          basic->SuggestionMenu()->hide();
        }
        reload.WaitBuilt();
        EXPECT_TRUE(WaitFor([&] {
          basic->SuggestionMenu()->hide();
          return basic->RunningSearches() == 0;
        }));
        Press(d, "BtCancel");
      },
      false);
  EXPECT_EQ(form.ExecuteAdd(false, true, 0, 0, dalvo::ADate(kToday), account), 0u);
  EXPECT_EQ(merged, 6);
  EXPECT_NE(store.Loaded(), nullptr);
}

}  // namespace
