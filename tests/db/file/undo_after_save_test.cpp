// What a file holds after a step is saved, then undone or redone and saved
// again: exactly what the database holds in memory, whether or not another
// copy saved the file in between.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/db/file/database_fixture.h"

namespace dalvo {
namespace {

using UndoAfterSaveTest = testing::DatabaseFileTest;

// The record stream of every entry, text and deletion record: two databases
// that write the same bytes hold the same content.
std::vector<uint8_t> Content(const TDataBase& db) {
  MemoryOutputStream out;
  db.WriteRecords(out);
  return out.TakeBytes();
}

// The ids of the stored transactions, ascending.
std::vector<uint64_t> TransactionIds(const TDataBase& db) {
  std::vector<uint64_t> ids;
  for (const auto& [id, entry] : db.EntryTable(kTableTransactions)) ids.push_back(id);
  return ids;
}

// The kinds of step a person takes, each on a database that holds an
// account, a category with a child and three transactions.
struct StepCase {
  const char* what;
  uint32_t kind;
  std::function<void(TDataBase&)> take;
};

struct Fixture {
  uint64_t account = 0;
  uint64_t food = 0;
  uint64_t groceries = 0;
  std::vector<uint64_t> transactions;
};

TTransaction Expense(uint64_t account, uint64_t category, double amount,
                     const std::u16string& what) {
  TTransaction t;
  t.sourceAccountId = account;
  t.categoryId = category;
  t.amountPaid = amount;
  t.date = ADate(2023, 10, 1);
  t.description = what;
  return t;
}

Fixture Fill(TDataBase& db) {
  Fixture f;
  db.NewUndoStep(kUndoAdd);
  auto account = std::make_unique<TAccount>();
  account->name = u"Checking";
  f.account = db.AddEntry(std::move(account), TDataBase::NewId());
  auto food = std::make_unique<TCategory>();
  food->name = u"Food";
  food->parentId = TCategory::kRootIncomeAndExpense;
  f.food = db.AddEntry(std::move(food), TDataBase::NewId());
  auto groceries = std::make_unique<TCategory>();
  groceries->name = u"Groceries";
  groceries->parentId = f.food;
  f.groceries = db.AddEntry(std::move(groceries), TDataBase::NewId());
  for (int i = 0; i < 3; ++i) {
    f.transactions.push_back(db.AddTransactionCopy(
        Expense(f.account, f.groceries, 10.0 + i, u"shop " + std::u16string(1, u'a' + i))));
  }
  db.DiscardUndoStep();
  return f;
}

std::vector<StepCase> Steps(const Fixture& f) {
  auto edit = [](TDataBase& db, uint64_t id, double amount) {
    auto copy = db.FindEntry(id, kTableTransactions)->Clone();
    copy->LoadTexts(db);
    auto& t = dynamic_cast<TTransaction&>(*copy);
    t.amountPaid = amount;
    t.description = u"changed";
    ASSERT_TRUE(db.UpdateEntry(std::move(copy)));
  };
  return {
      {"add", kUndoAdd,
       [f](TDataBase& db) { db.AddTransactionCopy(Expense(f.account, f.food, 5, u"added")); }},
      {"edit", kUndoEdit, [f, edit](TDataBase& db) { edit(db, f.transactions[0], 99); }},
      {"delete", kUndoDelete,
       [f](TDataBase& db) {
         ASSERT_TRUE(db.DeleteEntry(kTableTransactions, f.transactions[1], true));
       }},
      {"import of a statement", kUndoImport,
       [f](TDataBase& db) {
         for (int i = 0; i < 4; ++i) {
           ASSERT_NE(db.AddTransactionCopy(Expense(f.account, f.food, 1.0 + i, u"imported")), 0u);
         }
       }},
      {"batch change", kUndoEdit,
       [f, edit](TDataBase& db) {
         for (uint64_t id : f.transactions) edit(db, id, 7);
       }},
      {"directory deletion with its repair", kUndoDelete,
       [f](TDataBase& db) { ASSERT_TRUE(db.DeleteCategory(f.groceries)); }},
  };
}

// Each case works on copies of a file holding the fixture: on one it takes
// its step, saves and undoes it; on the other it takes the step, saves,
// undoes, saves and redoes it. Each ends with a save, after which the file
// holds what memory holds. meanwhile runs before that save, as another copy
// of the program would. (A save that merges another copy's changes is a
// step of its own, which ends what could be redone: so the redo comes
// before it.) With a segment size, every copy writes and reads its body in
// segments of that many bytes, so that each open keeps the segments of the
// file it read and each save deflates or merges only those that differ.
class UndoAfterSaveCases {
 public:
  UndoAfterSaveCases(FixedEnvironment& env, const testing::TempFolder& folder,
                     const std::filesystem::path& path, uint32_t segmentSize = 0)
      : env_(env), folder_(folder), segmentSize_(segmentSize) {
    TDataBase db;
    UseSegmentSize(db);
    EXPECT_EQ(db.Open(path), kStatusOk);
    fixture_ = Fill(db);
    EXPECT_EQ(db.Save(), kStatusOk);
    file_ = testing::ReadBytes(path);
  }

  // How many cases ended in a merging save that passed over segments the
  // copy on disk shared with the database.
  int MergesPassingOver() const { return mergesPassingOver_; }
  int CaseCount() const { return static_cast<int>(Steps(fixture_).size()) * 2; }

  void Run(const std::function<void(const std::filesystem::path&)>& meanwhile) {
    int number = 0;
    for (const StepCase& step : Steps(fixture_)) {
      SCOPED_TRACE(step.what);
      for (bool redo : {false, true}) {
        SCOPED_TRACE(redo ? "redone" : "undone");
        const std::filesystem::path path = folder_ / ("case" + std::to_string(++number) + ".ovd");
        testing::WriteBytes(path, file_);
        RunCase(step, redo, path, meanwhile);
      }
    }
  }

 private:
  void RunCase(const StepCase& step, bool redo, const std::filesystem::path& path,
               const std::function<void(const std::filesystem::path&)>& meanwhile) {
    TDataBase db;
    UseSegmentSize(db);
    ASSERT_EQ(db.Open(path), kStatusOk);
    if (segmentSize_ != 0) ExpectSegmentsKept(db);
    const std::vector<uint64_t> before = TransactionIds(db);
    Tick();
    db.NewUndoStep(step.kind);
    step.take(db);
    const std::vector<uint64_t> done = TransactionIds(db);
    ASSERT_EQ(db.Save(), kStatusOk);
    FileHoldsMemory(path, db);

    Tick();
    ASSERT_EQ(db.CanUndo(), step.kind);
    db.Undo();
    EXPECT_EQ(TransactionIds(db), before);
    if (redo) {
      ASSERT_EQ(db.Save(), kStatusOk);
      FileHoldsMemory(path, db);
      Tick();
      ASSERT_EQ(db.CanRedo(), step.kind);
      db.Redo();
      EXPECT_EQ(TransactionIds(db), done);
    }
    Tick();
    meanwhile(path);
    Tick();
    ASSERT_EQ(db.Save(), kStatusOk);
    EXPECT_EQ(TransactionIds(db), redo ? done : before) << "the save undid the last move";
    FileHoldsMemory(path, db);
    if (db.LastMergePassedOver() > 0) ++mergesPassingOver_;
  }

  static void FileHoldsMemory(const std::filesystem::path& path, const TDataBase& db) {
    TDataBase reread;
    ASSERT_EQ(reread.Open(path), kStatusOk);
    EXPECT_EQ(TransactionIds(reread), TransactionIds(db));
    EXPECT_TRUE(Content(reread) == Content(db)) << "the file differs from memory";
  }

  void Tick() { env_.seconds += 1; }

  void UseSegmentSize(TDataBase& db) const {
    if (segmentSize_ != 0) db.SetBodySegmentSize(segmentSize_);
  }

  // The open kept the segments of the file it read, all as they lie there.
  static void ExpectSegmentsKept(const TDataBase& db) {
    const std::vector<TRecordSegment>& segments = db.BodySegments().Segments();
    EXPECT_GT(segments.size(), 3u);
    for (const TRecordSegment& segment : segments) {
      EXPECT_TRUE(segment.stored && !segment.changed);
    }
  }

  FixedEnvironment& env_;
  const testing::TempFolder& folder_;
  uint32_t segmentSize_;
  int mergesPassingOver_ = 0;
  Fixture fixture_;
  std::vector<uint8_t> file_;
};

TEST_F(UndoAfterSaveTest, EveryKindOfStepUndoneOrRedoneAfterASaveIsWhatTheNextSaveWrites) {
  UndoAfterSaveCases(env, folder, path).Run([](const std::filesystem::path&) {});
}

TEST_F(UndoAfterSaveTest, TheSameWhenAnotherCopySavedTheFileInBetween) {
  UndoAfterSaveCases(env, folder, path).Run([](const std::filesystem::path& file) {
    TDataBase other;
    ASSERT_EQ(other.Open(file), kStatusOk);
    AddPayee(other, u"from the other copy");
    ASSERT_EQ(other.Save(), kStatusOk);
  });
}

// Small segments: the first save after each open deflates only the
// segments of the step, the later ones only those that undo or redo
// touched, and the merge passes over what the other copy left alone. Every
// save is checked against a full rewrite and a merge of the whole copy.
constexpr uint32_t kSmallSegments = 256;

TEST_F(UndoAfterSaveTest, TheSameWithTheSegmentsEachOpenKept) {
  UndoAfterSaveCases(env, folder, path, kSmallSegments).Run([](const std::filesystem::path&) {});
}

TEST_F(UndoAfterSaveTest, TheSameWithTheSegmentsEachOpenKeptWhenAnotherCopySavedInBetween) {
  UndoAfterSaveCases cases(env, folder, path, kSmallSegments);
  cases.Run([](const std::filesystem::path& file) {
    TDataBase other;
    other.SetBodySegmentSize(kSmallSegments);
    ASSERT_EQ(other.Open(file), kStatusOk);
    AddPayee(other, u"from the other copy");
    ASSERT_EQ(other.Save(), kStatusOk);
  });
  EXPECT_EQ(cases.MergesPassingOver(), cases.CaseCount());
}

}  // namespace
}  // namespace dalvo
