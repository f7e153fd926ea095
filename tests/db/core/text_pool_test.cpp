/*
 * Tests the core store's text pool: StoreText creates, changes or removes a text under an id,
 * ReleaseText removes one, and GetText reads one back. Each change is checked against what it
 * leaves in the pool, in the deletion records and in the current undo step's createdTexts or
 * savedTexts lists.
 */
#include <gtest/gtest.h>

#include "tests/db/core/test_core_db.h"

namespace dalvo {
namespace {

using testing::TestClock;
using testing::TestCoreDB;
using TUndoString = TUndoHistoryItem::TUndoString;

// Dereferences the current step without checking it, so call it only once a step holds something.
const TUndoHistoryItem& Step(const TestCoreDB& db) {
  return *db.FindUndoStep(db.CurrentUndoStep());
}

TEST(TextPoolTest, NewTextsGetFreshIdsAndTheCurrentStamp) {
  TestClock clock;
  TestCoreDB db;
  db.NewUndoStep(kUndoAdd);
  const uint64_t id = db.StoreText(0, u"abc");
  EXPECT_NE(id, 0u);
  EXPECT_EQ(db.TextPool().At(id), (TPoolText{clock.Now(), u"abc"}));
  EXPECT_EQ(Step(db).createdTexts, std::vector<uint64_t>{id});

  // An id the pool does not hold is not reused.
  const uint64_t unknown = id + 1;
  // An id the pool does not hold is treated like 0, and the text gets a fresh id.
  const uint64_t other = db.StoreText(unknown, u"def");
  EXPECT_NE(other, unknown);
  EXPECT_FALSE(db.TextPool().Contains(unknown));
  EXPECT_EQ(Step(db).createdTexts, (std::vector<uint64_t>{id, other}));

  // Id 0 with an empty text changes nothing.
  EXPECT_EQ(db.StoreText(0, u""), 0u);
  EXPECT_EQ(db.TextPool().Size(), 2u);
  EXPECT_TRUE(db.DeletedEntries().empty());
}

TEST(TextPoolTest, StoringUnderAStoredIdChangesOnlyWhatDiffers) {
  TestClock clock;
  // An id below the clock value, so it reads like one issued earlier.
  const uint64_t id = clock.Now() - 70;
  const uint64_t now = clock.Now();
  struct Case {
    std::u16string text;
    uint64_t oldStamp;
    uint64_t expectedStamp;
    bool changed;
  };
  // The new stamp is max(old + 1, now). With 5 it becomes now, and with now + 9000 it becomes now
  // + 9001.
  const Case cases[] = {
      {u"abc", 5, 5, false},                       // the same text: nothing at all
      {u"Abc", now + 9000, now + 9001, true},      // differs by case; a stamp ahead rises by one
      {u"abcd", 5, now, true},                     // another length; the clock wins
      {std::u16string(u"a\0c", 3), 5, now, true},  // a zero code unit is a unit like any other
  };
  for (const Case& c : cases) {
    TestCoreDB db;
    std::vector<uint8_t> stream;
    testing::PutText(stream, id, c.oldStamp, u"abc");
    // Loading with initialLoad set puts the text in the pool with the chosen stamp and records no
    // undo data, before any step is opened.
    db.Load(stream, true);
    db.NewUndoStep(kUndoEdit);
    EXPECT_EQ(db.StoreText(id, c.text), id);
    EXPECT_EQ(db.TextPool().At(id), (TPoolText{c.expectedStamp, TPooledString(c.text)}));
    const TUndoHistoryItem& step = Step(db);
    if (c.changed) {
      // The step saves the old stamp and the old text for undo; an existing id goes to savedTexts,
      // never to createdTexts.
      EXPECT_EQ(step.savedTexts, (std::vector<TUndoString>{{id, c.oldStamp, u"abc"}}));
      EXPECT_TRUE(step.createdTexts.empty());
    } else {
      EXPECT_TRUE(step.IsEmpty());
    }
  }
}

TEST(TextPoolTest, EmptyTextsAndReleaseRemoveWithOrWithoutDeletionRecord) {
  TestClock clock;
  TestCoreDB db;
  const uint64_t a = db.StoreText(0, u"a");
  const uint64_t b = db.StoreText(0, u"b");
  db.NewUndoStep(kUndoDelete);

  // Storing an empty text under an existing id removes it and returns 0, leaving a kTypeText
  // deletion record stamped with the clock.
  EXPECT_EQ(db.StoreText(a, u""), 0u);
  EXPECT_FALSE(db.TextPool().Contains(a));
  EXPECT_EQ(db.DeletedEntries().at(a),
            (THeader{a, clock.Now(), 0, kTypeDeletion, kTypeText, 0, 0, 0}));

  // Passing false removes the text without a deletion record. The return value tells whether
  // anything was removed, so an id that is already gone, or 0, gives false.
  EXPECT_TRUE(db.ReleaseText(b, false));
  EXPECT_EQ(db.DeletedEntries().count(b), 0u);
  EXPECT_FALSE(db.ReleaseText(b, true));  // gone already
  EXPECT_FALSE(db.ReleaseText(0, true));
  EXPECT_EQ(Step(db).savedTexts,
            (std::vector<TUndoString>{{a, clock.Now(), u"a"}, {b, clock.Now(), u"b"}}));
}

TEST(TextPoolTest, GetTextEmptiesTheStringForUnknownIds) {
  TestClock clock;
  TestCoreDB db;
  // A surrogate pair is stored and read back as its two UTF-16 code units.
  const uint64_t id = db.StoreText(0, u"\U0001F600 smile");
  std::u16string text = u"old";
  EXPECT_FALSE(db.GetText(0, text));
  EXPECT_TRUE(text.empty());
  text = u"old";
  EXPECT_FALSE(db.GetText(id + 1, text));
  EXPECT_TRUE(text.empty());
  EXPECT_TRUE(db.GetText(id, text));
  EXPECT_EQ(text, u"\U0001F600 smile");
}

}  // namespace
}  // namespace dalvo
