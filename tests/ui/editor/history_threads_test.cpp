// The history loader and the description searches on their threads. The
// tests named HistoryThreads* also run under ThreadSanitizer in CI.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <chrono>
#include <string>
#include <vector>

#include "tests/ui/editor/editor_test_support.h"
#include "ui/editor/history_loader.h"
#include "ui/editor/history_threads.h"
#include "ui/editor/suggestion_searches.h"
#include "ui/support/window_test_support.h"

using namespace window_test;
using namespace editor_test;

namespace {

// Processes events until the condition holds (at most ten seconds).
template <typename Condition>
bool Until(Condition condition) {
  // Measures wall time rather than loop turns. Past 10000 ms it gives up and returns false, so a
  // condition that never holds fails the caller's ASSERT instead of hanging the test. Each turn
  // runs the event loop for up to 5 ms, which is how notices posted from worker threads reach
  // receivers living on this thread.
  QElapsedTimer waited;
  waited.start();
  while (!condition()) {
    if (waited.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// Reduces each record to its id and description, keeping the lists' own order. Two lists therefore
// compare equal only when both their entries and their order match.
std::vector<std::pair<uint64_t, QString>> Pairs(const std::vector<THistoryRecord>& records) {
  std::vector<std::pair<uint64_t, QString>> pairs;
  for (const THistoryRecord& r : records) pairs.emplace_back(r.entryId, r.description);
  return pairs;
}

// A database with categories, transactions of every kind, a hidden
// transaction of another user and schedules.
class HistoryData : public testing::Test {
 protected:
  // Seven transactions cycle by i % 3: i = 0 passes only account a, i = 1 both a and b, i = 2 only
  // b, and so on again from i = 3. Even i take the Food category and odd i take Pay, with the days
  // running from kToday - 10 to kToday - 4. Index 5 has an empty description.
  HistoryData() : data_(TTestDatabase::Empty(world_.FilePath(QStringLiteral("h.ovd")))) {
    dalvo::TDataBase& db = Db();
    const uint64_t euro = AddCurrency(db, QStringLiteral("EUR"), QStringLiteral("Euro"));
    const uint64_t a = AddAccount(db, QStringLiteral("A"), euro);
    const uint64_t b = AddAccount(db, QStringLiteral("B"), euro);
    food_ = AddCategory(db, dalvo::TCategory::kRootExpense, QStringLiteral("Food"), 7);
    const uint64_t salary = AddCategory(db, dalvo::TCategory::kRootIncome, QStringLiteral("Pay"));
    user_ = AddUser(db, QStringLiteral("Ann"));
    const char* descriptions[] = {"Bread", "bread", "Milk", "Bread", "Cheese", "", "Rent"};
    for (int i = 0; i < 7; ++i) {
      dalvo::TTransaction t =
          MakeTransaction(i % 3 == 2 ? 0 : a, i % 3 == 0 ? 0 : b, kToday - 10 + i, 5, 5,
                          QString::fromLatin1(descriptions[i]));
      t.categoryId = i % 2 == 0 ? food_ : salary;
      AddTransaction(db, t);
    }
    dalvo::TTransaction secret = MakeTransaction(a, 0, kToday, 1, 0, QStringLiteral("Secret"));
    secret.SetAccess(0, 1, 0);  // hidden, the administrator's
    AddTransaction(db, secret);
    // Three schedules: two share the text Weekly shop and one has none. The snapshot below counts
    // two schedules, and the loaded lists hold two templates.
    for (const char* description : {"Weekly shop", "Weekly shop", ""}) {
      dalvo::TScheduledTransaction s;
      s.sourceAccountId = a;
      s.description = U16(QString::fromLatin1(description));
      s.rule.kind = dalvo::TScheduleRule::kWeekly;
      db.AddScheduledTransactionCopy(s);
    }
  }

  dalvo::TDataBase& Db() { return data_.Database(); }

  TWindowTestEnvironment world_;
  TTestDatabase data_;
  // Food's id, passed as the category of every search in the last test.
  uint64_t food_ = 0;
  // Ann's id, the second user whose lists the loader test compares with the engine's.
  uint64_t user_ = 0;
};

// The snapshot keeps its texts in blocks that never move: every text reads
// back whole across the blocks' ends, a text longer than a block too.
TEST(HistorySnapshotTexts, EveryTextReadsBackWholeAcrossTheBlocks) {
  THistorySnapshot snapshot;
  std::vector<std::u16string> texts;
  // 5000 short texts of 5 to 44 characters ("Text " plus i % 40 x's), then one of 100000
  // characters and one more after it. Texts thus end both inside blocks and across their ends.
  for (int i = 0; i < 5000; ++i) texts.push_back(u"Text " + std::u16string(size_t(i % 40), u'x'));
  texts.push_back(std::u16string(100000, u'y'));
  texts.push_back(u"After the long one");
  for (const std::u16string& text : texts) snapshot.AddText(text);
  // With more than two blocks, the read-back below must cross block ends.
  EXPECT_GT(snapshot.textBlocks.size(), 2u);
  // Text ids start at 1, so the i-th text added reads back under id i + 1.
  for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(snapshot.Text(i + 1), texts[i]) << i;
  // Id 0 and an id one past the last text both read as an empty string.
  EXPECT_EQ(snapshot.Text(0), u"");
  EXPECT_EQ(snapshot.Text(texts.size() + 1), u"");
}

TEST_F(HistoryData, HistorySnapshotInSlicesStartsAgainWhenTheTableChanges) {
  THistorySnapshotter snapshotter(Db());
  // A one-hour budget lets a single Step finish the small table. Step returns true once the
  // snapshot is complete, and Take then hands it over.
  ASSERT_TRUE(snapshotter.Step(std::chrono::hours(1)));
  std::unique_ptr<THistorySnapshot> whole = snapshotter.Take();
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->transactions.size(), 7u);  // the empty description is left out
  EXPECT_EQ(whole->schedules.size(), 2u);
  EXPECT_EQ(whole->Text(whole->transactions.front().descriptionTextId), u"Bread");

  // Enough transactions that a step without time stops half way.
  for (int i = 0; i < 1200; ++i)
    AddTransaction(Db(), MakeTransaction(0, 0, kToday, 0, 0, QStringLiteral("Filler")));
  THistorySnapshotter changing(Db());
  // With a zero budget, a step over the 1208 rows stops before the end and returns false, leaving
  // the snapshotter half way.
  EXPECT_FALSE(changing.Step(std::chrono::steady_clock::duration::zero()));
  // Changing the table between steps makes a later step start the snapshot over. Restarts counts
  // that once, and the result includes the new row: 7 + 1200 + 1.
  AddTransaction(Db(), MakeTransaction(0, 0, kToday, 0, 0, QStringLiteral("New")));
  // This loop ends only because each zero-budget step still advances some rows.
  while (!changing.Step(std::chrono::steady_clock::duration::zero())) {
  }
  EXPECT_EQ(changing.Restarts(), 1);
  EXPECT_EQ(changing.Take()->transactions.size(), 7u + 1200u + 1u);
}

TEST_F(HistoryData, HistoryThreadsLoaderBuildsWhatTheEngineBuildsForEachUser) {
  for (uint64_t user : {uint64_t{0}, user_}) {
    SCOPED_TRACE(user);
    // Both the loader and the engine call below read as this current user, so their lists are
    // built from the same entries.
    Db().SetCurrentUser(user);
    THistoryStore store;
    QObject host;
    int loaded = 0;
    auto* receiver = new TThreadNoticeReceiver(&host, [&loaded](const TNotice& n) {
      if (n.message == EditorNotices::kHistoryLoaded) ++loaded;
    });
    THistoryLoader loader(Db(), store, receiver);
    loader.Start();
    // Start returns before anything is built: the load runs on another thread and the store is
    // still empty.
    EXPECT_EQ(store.Loaded(), nullptr);
    // The store is filled first and the kHistoryLoaded notice follows through the event loop.
    // Exactly one notice is expected per load.
    ASSERT_TRUE(Until([&store] { return store.Loaded() != nullptr; }));
    ASSERT_TRUE(Until([&loaded] { return loaded == 1; }));

    dalvo::TTransactionHistoryList history;
    dalvo::TTransactionHistoryList templates;
    // The reference lists come from the engine on this thread with the same user, converted the
    // same way the loader's result is expected to be.
    Db().GetTransactionHistory(history, templates, 0, 0, 0, 0);
    auto expected = THistoryLists::From(history, templates);
    auto lists = store.Loaded();
    EXPECT_EQ(Pairs(lists->transactions), Pairs(expected->transactions));
    EXPECT_EQ(Pairs(lists->templates), Pairs(expected->templates));
    // Ann's list holds one transaction fewer than user 0's, and both users see the same two
    // templates.
    EXPECT_EQ(lists->transactions.size(), user == 0 ? 6u : 5u);
    EXPECT_EQ(lists->templates.size(), 2u);
  }
}

// The window a load is for shows before the first slice holds the thread:
// no slice runs until it painted, and one never painted loads all the same.
TEST_F(HistoryData, HistoryThreadsSlicesWaitForTheWindowsFirstPaint) {
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    THistoryStore store;
    QWidget window;
    window.resize(200, 100);
    THistoryLoader loader(Db(), store, nullptr);
    // Given a window, the loader holds back its first build slice until that window has painted.
    loader.Start(&window);
    QElapsedTimer waited;
    waited.start();
    // A quarter of the unpainted timeout is short enough that, with no paint yet, the loader is
    // still snapshotting and has not begun building.
    while (waited.elapsed() < THistoryLoader::kUnpaintedStartMilliseconds / 4)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(loader.Snapshotting());
    EXPECT_FALSE(loader.Building());
    // Only the shown case paints. The unshown case must still finish within Until's ten seconds,
    // which holds only while kUnpaintedStartMilliseconds stays well below that.
    if (shown) window.show();
    ASSERT_TRUE(Until([&store] { return store.Loaded() != nullptr; }));
    EXPECT_EQ(store.Loaded()->transactions.size(), 6u);
  }
}

TEST_F(HistoryData, HistoryThreadsALoadStoppedOrOvertakenPublishesNothing) {
  THistoryStore store;
  THistoryLoader loader(Db(), store, nullptr);
  loader.Start();
  // Stop right after Start ends the load before it publishes, and no build is left running.
  loader.Stop();
  EXPECT_EQ(store.Loaded(), nullptr);
  EXPECT_FALSE(loader.Building());

  // Each BeginLoad starts a newer generation, and Publish accepts lists only for the newest one.
  // The first generation's lists are refused and the store stays empty.
  const uint64_t first = store.BeginLoad();
  const uint64_t second = store.BeginLoad();
  EXPECT_FALSE(store.Publish(first, std::make_shared<THistoryLists>()));
  EXPECT_EQ(store.Loaded(), nullptr);
  EXPECT_TRUE(store.Publish(second, std::make_shared<THistoryLists>()));
  EXPECT_NE(store.Loaded(), nullptr);
}

TEST_F(HistoryData, HistoryThreadsOnlyTheNewestSearchOpensAMenuAndEveryOneIsFreed) {
  THistoryStore store;
  // A load is begun here but published only later, so both searches below block waiting for the
  // history.
  const uint64_t generation = store.BeginLoad();
  QObject host;
  std::vector<int> answered;
  auto* receiver = new TThreadNoticeReceiver(&host, [&answered](const TNotice& n) {
    if (n.message == EditorNotices::kSuggestionsReady)
      answered.push_back(static_cast<int>(n.lParam));
  });
  TSuggestionSearches searches(store, receiver);
  auto directories = TDirectorySnapshot::Take(Db());
  const TSectionTexts texts = TSectionTexts::Localized();

  // Both wait for the history; starting the second asks the first to stop,
  // and a search stopped while waiting answers with nothing.
  EXPECT_EQ(searches.Start(QStringLiteral("b"), 0, directories, texts), 1);
  // Start numbers the searches from 1, in the order they are started.
  EXPECT_EQ(searches.Start(QStringLiteral("br"), 0, directories, texts), 2);
  // The stopped first search posts its notice with its number in lParam. Its Answer is empty, and
  // only the second search is still counted.
  ASSERT_TRUE(Until([&answered] { return answered.size() == 1; }));
  EXPECT_EQ(answered[0], 1);
  EXPECT_FALSE(searches.Answer(1).has_value());
  EXPECT_EQ(searches.Count(), 1u);

  dalvo::TTransactionHistoryList history;
  dalvo::TTransactionHistoryList templates;
  Db().GetTransactionHistory(history, templates, 0, 0, 0, 0);
  // Publishing under the open generation releases the waiting second search over the engine's
  // lists.
  ASSERT_TRUE(store.Publish(generation, THistoryLists::From(history, templates)));
  ASSERT_TRUE(Until([&answered] { return answered.size() == 2; }));
  const std::optional<TSuggestions> lines = searches.Answer(2);
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 1u);  // Bread and bread share a key; the newest stands
  // Compared in upper case, so the check does not depend on which spelling the kept entry has.
  EXPECT_EQ(lines->front().Text.toUpper(), QStringLiteral("BREAD"));
  // Taking an answer frees its search, so none remain. An id never started, such as 7, answers
  // nothing.
  EXPECT_EQ(searches.Count(), 0u);
  EXPECT_FALSE(searches.Answer(7).has_value());
}

TEST_F(HistoryData, HistoryThreadsAnOlderSearchAnsweringAfterTheNewestGetsNoMenu) {
  THistoryStore store;
  QObject host;
  std::vector<int> answered;
  auto* receiver = new TThreadNoticeReceiver(&host, [&answered](const TNotice& n) {
    if (n.message == EditorNotices::kSuggestionsReady)
      answered.push_back(static_cast<int>(n.lParam));
  });
  TSuggestionSearches searches(store, receiver);
  auto directories = TDirectorySnapshot::Take(Db());
  const TSectionTexts texts = TSectionTexts::Localized();
  searches.Start(QStringLiteral("b"), 0, directories, texts);
  searches.Start(QStringLiteral("br"), 0, directories, texts);
  // Publishing a generation begun just now releases both waiting searches over empty lists.
  store.Publish(store.BeginLoad(), std::make_shared<THistoryLists>());
  ASSERT_TRUE(Until([&answered] { return answered.size() == 2; }));
  // The newest is handled first and freed; the stopped one's answer, handled
  // after it, must not replace the newest's menu.
  EXPECT_TRUE(searches.Answer(2).has_value());
  EXPECT_FALSE(searches.Answer(1).has_value());
  EXPECT_EQ(searches.Count(), 0u);
}

TEST_F(HistoryData, HistoryThreadsDeletingTheOwnerStopsAndJoinsItsSearches) {
  THistoryStore store;
  store.BeginLoad();  // never published: the searches wait
  int answers = 0;
  {
    QObject host;
    auto* receiver = new TThreadNoticeReceiver(&host, [&answers](const TNotice&) { ++answers; });
    // The searches are made after host and so are destroyed first as the scope ends, while the
    // receiver's host still exists. The five searches, waiting on a load that never comes, end
    // only because that destruction stops and joins them.
    TSuggestionSearches searches(store, receiver);
    auto directories = TDirectorySnapshot::Take(Db());
    for (int i = 0; i < 5; ++i)
      searches.Start(QString::number(i), 0, directories, TSectionTexts::Localized());
  }
  // Delivers any notice a search posted before it was stopped; none may arrive.
  QCoreApplication::processEvents();
  EXPECT_EQ(answers, 0);
}

TEST_F(HistoryData, HistoryThreadsManySearchesWhileLoadsComeAndGo) {
  // Searches keep the lists they started with while loads publish new ones
  // and the database changes under the snapshots.
  THistoryStore store;
  QObject host;
  // The loader and the searches both post to this receiver. Only search notices are recorded, by
  // their search number.
  std::vector<int> pending;
  auto* receiver = new TThreadNoticeReceiver(&host, [&pending](const TNotice& n) {
    if (n.message == EditorNotices::kSuggestionsReady)
      pending.push_back(static_cast<int>(n.lParam));
  });
  TSuggestionSearches searches(store, receiver);
  THistoryLoader loader(Db(), store, receiver);
  const TSectionTexts texts = TSectionTexts::Localized();
  int answered = 0;
  // Takes every pending answer, which frees its search, and counts it whether or not it carried
  // suggestions.
  auto answer = [&] {
    for (int n : pending) {
      searches.Answer(n);
      ++answered;
    }
    pending.clear();
  };
  for (int round = 0; round < 20; ++round) {
    // Each round restarts the loader over the previous load, while searches from earlier rounds
    // may still hold older lists.
    loader.Start();
    auto directories = TDirectorySnapshot::Take(Db());
    for (const char* typed : {"b", "br", "bre", "", "m"})
      searches.Start(QString::fromLatin1(typed), food_, directories, texts);
    // The added row changes the table under any snapshot in progress, so the snapshotter has to
    // start over.
    AddTransaction(Db(), MakeTransaction(0, 0, kToday, 0, 0, QStringLiteral("Round")));
    QCoreApplication::processEvents();
    answer();
  }
  // After the last load is built, every started search must post one notice. answered reaches
  // LastRequest, the number of the last search started, only when all were taken, and then no
  // search is left.
  loader.WaitBuilt();
  ASSERT_TRUE(Until([&] {
    answer();
    return answered == searches.LastRequest();
  }));
  EXPECT_EQ(searches.Count(), 0u);
}

}  // namespace
