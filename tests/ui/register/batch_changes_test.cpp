// Batch changes of the actions side bar over the selected rows.
#include "ui/register/batch_changes.h"

#include "tests/ui/register/register_fixture.h"

namespace register_test {
namespace {

using VTUtils::VTNode;

// Each test stores entries and loads the register list. It then sets the field of values that the
// chosen BatchAction reads and passes register rows to ApplyBatchChange.
class BatchTest : public RegisterTest {
 protected:
  // Returns ApplyBatchChange's answer, which is false when none of the rows is an entry.
  bool Apply(int code, const std::vector<VTNode*>& rows) {
    return ApplyBatchChange(db, code, values, rows);
  }
  // How many entries of a type the current undo step keeps.
  int Saved(uint32_t typeCode) {
    // Counts the entries of one type code that the current undo step saved, the ones a change
    // rewrote; 0 when there is no step.
    const dalvo::TUndoHistoryItem* step = db.FindUndoStep(db.CurrentUndoStep());
    if (!step) return 0;
    return int(
        std::count_if(step->savedEntries.begin(), step->savedEntries.end(),
                      [&](const dalvo::TEntryPtr& e) { return e->header.typeCode == typeCode; }));
  }
  uint64_t User(const char16_t* name) {
    auto user = std::make_unique<dalvo::TUser>();
    user->name = name;
    return Add(std::move(user));
  }

  TBatchValues values;
};

TEST_F(BatchTest, FiveRowsTakeACategoryInOneUndoStep) {
  std::vector<uint64_t> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(Store(Tx().From(wallet, i + 1.0)));
  const uint64_t already = Store(Tx().From(wallet, 9).Category(fruit));
  list.Options.ShowIncomeExpense = true;
  Load();
  const uint64_t stamp = Stored<dalvo::TTransaction>(already)->header.stamp;
  // With ShowIncomeExpense the root holds group rows; passing one checks that a row without an
  // entry is skipped.
  std::vector<VTNode*> rows{&Root().Child(1)};  // the Expenses row is passed over
  for (uint64_t id : ids) rows.push_back(&Row(id));
  rows.push_back(&Row(already));
  values.categoryId = fruit;
  EXPECT_TRUE(Apply(BatchAction::kCategory, rows));
  for (uint64_t id : ids) EXPECT_EQ(Stored<dalvo::TTransaction>(id)->categoryId, fruit);
  // An entry the change leaves as it was is not stored again.
  EXPECT_EQ(Stored<dalvo::TTransaction>(already)->header.stamp, stamp);
  // Five saved, not six: the row already in fruit is left as it was, and the group row adds
  // nothing.
  EXPECT_EQ(Saved(dalvo::kTypeTransaction), 5);
  EXPECT_EQ(db.CanUndo(), uint32_t(dalvo::kUndoEdit));
  db.Undo();
  for (uint64_t id : ids) EXPECT_EQ(Stored<dalvo::TTransaction>(id)->categoryId, 0u);
}

TEST_F(BatchTest, NoEntryRowsOpenNoStep) {
  Store(Tx().From(wallet, 1));
  list.Options.ShowIncomeExpense = true;
  Load();
  const uint32_t step = db.CurrentUndoStep();
  EXPECT_FALSE(Apply(BatchAction::kCategory, {}));
  EXPECT_FALSE(Apply(BatchAction::kCategory, {&Root().Child(0), &Root().Child(1)}));
  // Neither an empty selection nor group rows alone may leave a new undo step behind.
  EXPECT_EQ(db.CurrentUndoStep(), step);
}

TEST_F(BatchTest, PlannedOccurrencesChangeTheirScheduleOnce) {
  const uint64_t walk = Schedule(Tx().From(wallet, 2).Named(u"Walk"), kToday + 1, 3);
  list.Options.ShowFutureTransactions = true;
  Load(kToday, kToday + 9);
  std::vector<VTNode*> rows;
  for (int i = 0; i < Root().ChildCount(); ++i) rows.push_back(&Root().Child(i));
  // The schedule shows three occurrences in the ten days loaded, and all three rows lead to the
  // same scheduled entry.
  ASSERT_EQ(rows.size(), 3u);
  values.categoryId = food;
  Apply(BatchAction::kCategory, rows);
  EXPECT_EQ(Stored<dalvo::TScheduledTransaction>(walk)->categoryId, food);
  // The three occurrences store their schedule once, not three times.
  EXPECT_EQ(Saved(dalvo::kTypeScheduledTransaction), 1);
}

TEST_F(BatchTest, SplitsChangeWholeForStatusAndAccess) {
  const uint64_t split = Split(kToday, 0,
                               {Tx().From(wallet, 1).Named(u"A"), Tx().From(wallet, 2).Named(u"B"),
                                Tx().From(wallet, 3).Named(u"C")});
  list.Options.GroupBySplit = true;
  Load();
  VTNode& splitRow = Row(split);
  ASSERT_EQ(splitRow.ChildCount(), 3);
  values.status = dalvo::kStatusCleared;
  // The split row and two of its parts are chosen. Even so, the split is saved once, and all three
  // parts take the status, the unchosen one too.
  Apply(BatchAction::kStatus, {&splitRow, &splitRow.Child(0), &splitRow.Child(2)});
  EXPECT_EQ(Stored<dalvo::TSplit>(split)->status, dalvo::kStatusCleared);
  EXPECT_EQ(Saved(dalvo::kTypeSplit), 1);
  dalvo::TSplit parts(*Stored<dalvo::TSplit>(split));
  db.LoadSplits(parts);
  ASSERT_EQ(parts.parts.size(), 3u);
  for (const dalvo::TTransaction& part : parts.parts) EXPECT_EQ(part.status, dalvo::kStatusCleared);

  // A part alone takes a text of its own; a split row alone no category.
  Load();
  // Row.Key of a part row is the part's transaction id.
  const uint64_t partId = Row(split).Child(0).Row.Key;
  values.renameText = QStringLiteral("Only me");
  Apply(BatchAction::kDescription, {&Row(split).Child(0)});
  EXPECT_EQ(db.TextOf(Stored<dalvo::TTransaction>(partId)->descriptionId), u"Only me");
  EXPECT_TRUE(db.TextOf(Stored<dalvo::TSplit>(split)->descriptionId).empty());
  values.categoryId = food;
  // A category chosen for the split row alone reaches none of its parts.
  Apply(BatchAction::kCategory, {&Row(split)});
  db.LoadSplits(parts);
  for (const dalvo::TTransaction& part : parts.parts) EXPECT_EQ(part.categoryId, 0u);
}

TEST_F(BatchTest, TagsAreAddedOrAllRemoved) {
  const uint64_t red = Category(u"Red", dalvo::TCategory::kRootTags);
  const uint64_t blue = Category(u"Blue", dalvo::TCategory::kRootTags);
  const uint64_t a = Store(Tx().From(wallet, 1).Tags({red}));
  const uint64_t b = Store(Tx().From(wallet, 2));
  Load();
  const auto tagsOf = [&](uint64_t id) {
    dalvo::TTransaction copy(*Stored<dalvo::TTransaction>(id));
    copy.LoadTexts(db);
    return copy.tagIds;
  };
  values.tagIds = {red, blue};
  Apply(BatchAction::kTags, {&Row(a), &Row(b)});
  // a already had red; adding red and blue leaves each tag there once.
  EXPECT_EQ(tagsOf(a), (std::vector<uint64_t>{red, blue}));
  EXPECT_EQ(tagsOf(b), (std::vector<uint64_t>{red, blue}));
  values.tagIds.clear();
  // An empty tag list removes every tag.
  Apply(BatchAction::kTags, {&Row(a)});
  EXPECT_TRUE(tagsOf(a).empty());
  values.renameText.clear();
  Store(Tx().From(wallet, 3).Named(u"Text"));
  Load();
  // An empty rename text clears the description, so afterwards no stored transaction has one.
  Apply(BatchAction::kDescription, {&Root().Child(Root().ChildCount() - 1)});
  for (const auto& [id, entry] : db.EntryTable(dalvo::kTableTransactions))
    EXPECT_EQ(static_cast<const dalvo::TTransaction&>(*entry).descriptionId, 0u);
}

TEST_F(BatchTest, AccessChangesOnlyWhatTheUserOwns) {
  const uint64_t ann = User(u"Ann");
  const uint64_t bob = User(u"Bob");
  const uint64_t annsLocked = Store(Tx().From(wallet, 1).Access(ann, true, false));
  const uint64_t annsOpen = Store(Tx().From(wallet, 2).Access(ann, false, false));
  const uint64_t bobs = Store(Tx().From(wallet, 3).Access(bob, false, false));
  db.SetCurrentUser(bob);
  Load();
  std::vector<VTNode*> rows{&Row(annsLocked), &Row(annsOpen), &Row(bobs)};
  values.hidden = true;
  // As Bob, hidden changes only on Bob's own entry; both of Ann's stay, locked or not.
  Apply(BatchAction::kHidden, rows);
  EXPECT_FALSE(Stored<dalvo::TTransaction>(annsLocked)->header.hidden);
  EXPECT_FALSE(Stored<dalvo::TTransaction>(annsOpen)->header.hidden);
  EXPECT_TRUE(Stored<dalvo::TTransaction>(bobs)->header.hidden);
  values.ownerId = bob;
  Apply(BatchAction::kOwner, rows);
  // Bob cannot make himself owner of Ann's open entry.
  EXPECT_EQ(Stored<dalvo::TTransaction>(annsOpen)->header.ownerId, ann);
  // Other fields of others' entries change unless they are read-only.
  values.categoryId = food;
  Apply(BatchAction::kCategory, rows);
  // Ann's read-only entry keeps its category; her open one takes Bob's change.
  EXPECT_EQ(Stored<dalvo::TTransaction>(annsLocked)->categoryId, 0u);
  EXPECT_EQ(Stored<dalvo::TTransaction>(annsOpen)->categoryId, food);

  db.SetCurrentUser(0);
  Load();
  // User 0 may change the owner even of Ann's read-only entry; values.ownerId is still Bob.
  Apply(BatchAction::kOwner, {&Row(annsLocked)});
  EXPECT_EQ(Stored<dalvo::TTransaction>(annsLocked)->header.ownerId, bob);
}

}  // namespace
}  // namespace register_test
