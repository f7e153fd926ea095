/*
 * Tests the BulkEdit template at two levels. ApplyCode changes one field of a single entry in
 * place for an action code and returns whether anything changed. Apply runs a code over a list of
 * stored ids and calls a step callback before storing. The table test fills a TActionsState per
 * case, applies it to a fresh budget and checks both the flag and the result. The store fixture
 * adds users A and B with three budgets, makes B current, and counts callback calls, so the tests
 * can check that stored changes share one step and that storing nothing opens none.
 */
#include "ui/common/bulk_edit.h"

#include <gtest/gtest.h>

#include "db/entries/loan.h"
#include "tests/ui/budgets/budget_fixture.h"

namespace {

using dalvo::TBudget;
using A = TActionsState;

// Every Tagged budget starts owned by kOwner; kOther is a different user whose access edits the
// cases expect to be refused, while user 0 is passed where a case acts as the administrator.
constexpr uint64_t kOwner = 77;
constexpr uint64_t kOther = 88;

// Each case starts from this budget: the given tags, name "Food", comment "weekly", category 5 and
// owner kOwner, not read-only and not hidden as the refused cases check. So "the same category"
// passes 5 and expects no change.
TBudget Tagged(std::vector<uint64_t> tags) {
  TBudget budget;
  budget.tagIds = std::move(tags);
  budget.name = u"Food";
  budget.comment = u"weekly";
  budget.categoryId = 5;
  budget.SetAccess(0, 0, kOwner);
  return budget;
}

// What each code does to one copy, and whether it reports a change.
TEST(BulkEditCode, ChangesOneFieldAndReportsWhetherItChanged) {
  // One row of the table: a label for SCOPED_TRACE, the action code, a filler for the values, the
  // acting user, the expected return of ApplyCode and a predicate on the budget afterwards.
  struct Case {
    const char* what;
    int code;
    std::function<void(A&)> value;
    uint64_t user;
    bool changed;
    std::function<bool(const TBudget&)> check;
  };
  const std::vector<Case> cases = {
      {"category", A::kCategory, [](A& v) { v.CategoryId = 9; }, kOwner, true,
       [](const TBudget& b) { return b.categoryId == 9; }},
      {"the same category", A::kCategory, [](A& v) { v.CategoryId = 5; }, kOwner, false,
       [](const TBudget& b) { return b.categoryId == 5; }},
      {"no category", A::kCategory, [](A& v) { v.CategoryId = 0; }, kOwner, true,
       [](const TBudget& b) { return b.categoryId == 0; }},
      {"family member", A::kFamily, [](A& v) { v.FamilyId = 3; }, kOwner, true,
       [](const TBudget& b) { return b.familyMemberId == 3; }},
      {"payee", A::kPayee, [](A& v) { v.PayeeId = 4; }, kOwner, true,
       [](const TBudget& b) { return b.payeeId == 4; }},
      {"project", A::kProject, [](A& v) { v.ProjectId = 6; }, kOwner, true,
       [](const TBudget& b) { return b.projectId == 6; }},
      {"no tags", A::kTags, [](A& v) { v.TagIds.clear(); }, kOwner, true,
       [](const TBudget& b) { return b.tagIds.empty(); }},
      {"a tag it has", A::kTags, [](A& v) { v.TagIds = {1}; }, kOwner, false,
       [](const TBudget& b) {
         // Tags are added, not replaced: tag 1 on a budget holding {1, 2} leaves {1, 2} and
         // reports no change, tag 3 gives {1, 2, 3}, and only an empty list clears them.
         return b.tagIds == std::vector<uint64_t>{1, 2};
       }},
      {"a new tag", A::kTags, [](A& v) { v.TagIds = {3}; }, kOwner, true,
       [](const TBudget& b) {
         return b.tagIds == std::vector<uint64_t>{1, 2, 3};
       }},
      {"empty name", A::kRenameDescription, [](A& v) { v.RenameText.clear(); }, kOwner, true,
       [](const TBudget& b) { return b.name.empty() && b.comment == u"weekly"; }},
      {"comment", A::kRenameComment, [](A& v) { v.RenameText = "monthly"; }, kOwner, true,
       [](const TBudget& b) { return b.comment == u"monthly" && b.name == u"Food"; }},
      {"read-only by its owner", A::kReadOnly, [](A& v) { v.ReadOnly = true; }, kOwner, true,
       [](const TBudget& b) { return b.header.readOnly == 1 && b.header.ownerId == kOwner; }},
      {"read-only by another user", A::kReadOnly, [](A& v) { v.ReadOnly = true; }, kOther, false,
       [](const TBudget& b) { return b.header.readOnly == 0; }},
      {"hidden by the administrator", A::kVisibility, [](A& v) { v.Hidden = true; }, 0, true,
       [](const TBudget& b) { return b.header.hidden == 1 && b.header.readOnly == 0; }},
      {"hidden by another user", A::kVisibility, [](A& v) { v.Hidden = true; }, kOther, false,
       [](const TBudget& b) { return b.header.hidden == 0; }},
      {"owner by the administrator", A::kOwner, [](A& v) { v.OwnerId = kOther; }, 0, true,
       [](const TBudget& b) { return b.header.ownerId == kOther; }},
      {"owner by its owner", A::kOwner, [](A& v) { v.OwnerId = kOther; }, kOwner, false,
       [](const TBudget& b) { return b.header.ownerId == kOwner; }},
      {"a code the page does not offer", A::kFavorite, [](A&) {}, 0, false,
       [](const TBudget& b) { return b.categoryId == 5 && b.name == u"Food"; }},
      {"an unknown code", 99, [](A&) {}, 0, false, [](const TBudget&) { return true; }},
  };
  // Each case builds fresh values and a fresh budget, so no case sees another's edits, and
  // SCOPED_TRACE names the failing case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    A values;
    c.value(values);
    TBudget budget = Tagged({1, 2});
    EXPECT_EQ(BulkEdit<TBudget>::ApplyCode(c.code, values, c.user, budget), c.changed);
    EXPECT_TRUE(c.check(budget));
  }
}

// The same template serves the loans page.
TEST(BulkEditCode, ServesLoans) {
  dalvo::TLoan loan;
  A values;
  values.RenameText = "Car";
  // A default loan with user 0 shows that the rename code needs nothing of the budget type.
  EXPECT_TRUE(BulkEdit<dalvo::TLoan>::ApplyCode(A::kRenameDescription, values, 0, loan));
  EXPECT_EQ(loan.name, u"Car");
}

// A stored-database fixture: B is the current user, and among A's budgets one is writable and one
// is read-only, so every Apply meets one budget of each kind of access.
class BulkEditStore : public ::testing::Test, public budget_test::BudgetWorld {
 protected:
  BulkEditStore() {
    userA = AddUser("A");
    userB = AddUser("B");
    ownB = AddBudget("Own", userB);
    ofA = AddBudget("Of A", userA);
    // The trailing true stores A's second budget as read-only.
    readOnlyOfA = AddBudget("Read-only of A", userA, true);
    // Apply works with B's rights unless a test switches the current user first.
    db.SetCurrentUser(userB);
  }

  // Resets the step counter, then applies the code to the three ids in a fixed order. The callback
  // both counts and opens an edit step, so `steps` shows how often Apply asked for a step. Returns
  // the number of budgets stored.
  int Apply(int code, const A& values) {
    steps = 0;
    return BulkEdit<TBudget>::Apply(db, code, values, {ownB, ofA, readOnlyOfA}, [this] {
      ++steps;
      db.NewUndoStep(dalvo::kUndoEdit);
    });
  }

  uint64_t userA = 0, userB = 0, ownB = 0, ofA = 0, readOnlyOfA = 0;
  int steps = 0;
};

// User B: Categorize changes B's budget and A's writable one in one edit
// step; A's read-only one keeps its category and its stamp. Undo takes both
// back at once.
TEST_F(BulkEditStore, CategorizePassesOverWhatTheUserMayNotChange) {
  // The stamp is read before Apply to show that the refused budget is not rewritten at all.
  const uint64_t readOnlyStamp = Stored(readOnlyOfA)->header.stamp;
  A values;
  values.CategoryId = 42;
  // 2 counts ownB and ofA; readOnlyOfA is passed over for B.
  EXPECT_EQ(Apply(A::kCategory, values), 2);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(Stored(ownB)->categoryId, 42u);
  EXPECT_EQ(Stored(ofA)->categoryId, 42u);
  EXPECT_EQ(Stored(readOnlyOfA)->categoryId, 0u);
  EXPECT_EQ(Stored(readOnlyOfA)->header.stamp, readOnlyStamp);
  EXPECT_EQ(Loaded(ofA).name, u"Of A");  // texts survive the copy

  // A single undo takes back both category changes, and CanUndo then reading 0 proves that only
  // one step was opened.
  ASSERT_EQ(db.CanUndo(), uint32_t{dalvo::kUndoEdit});
  db.Undo();
  EXPECT_EQ(Stored(ownB)->categoryId, 0u);
  EXPECT_EQ(Stored(ofA)->categoryId, 0u);
  EXPECT_EQ(db.CanUndo(), 0u);
}

// Hidden changes only the budget B owns; A's budgets keep their stamps.
TEST_F(BulkEditStore, AccessSwitchesOnlyOnOwnEntries) {
  const uint64_t stampOfA = Stored(ofA)->header.stamp;
  A values;
  values.Hidden = true;
  EXPECT_EQ(Apply(A::kVisibility, values), 1);
  EXPECT_EQ(Stored(ownB)->header.hidden, 1);
  EXPECT_EQ(Stored(ofA)->header.hidden, 0);
  EXPECT_EQ(Stored(ofA)->header.stamp, stampOfA);
}

// Nothing stored: no step, no stamp moves (an owner change by a user, a
// value every budget already has).
TEST_F(BulkEditStore, NothingStoredOpensNoStep) {
  A owner;
  owner.OwnerId = userB;
  // B is not the administrator, so an owner change is refused on all three budgets and returns 0.
  EXPECT_EQ(Apply(A::kOwner, owner), 0);
  A same;
  // All three budgets already have category 0, so ApplyCode reports no change for any of them and
  // nothing is stored.
  same.CategoryId = 0;
  EXPECT_EQ(Apply(A::kCategory, same), 0);
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(db.CanUndo(), 0u);
}

// The administrator changes read-only budgets of any owner, also their owner;
// an id given twice or gone is passed over.
TEST_F(BulkEditStore, TheAdministratorChangesEverything) {
  // User 0 is the administrator, who may change even the read-only budget.
  db.SetCurrentUser(0);
  A values;
  values.OwnerId = userB;
  steps = 0;
  // ofA appears twice and 12345 names no budget: the result of 2 shows the duplicate and the
  // missing id are each passed over.
  const int stored =
      BulkEdit<TBudget>::Apply(db, A::kOwner, values, {ofA, readOnlyOfA, ofA, 12345}, [this] {
        ++steps;
        db.NewUndoStep(dalvo::kUndoEdit);
      });
  EXPECT_EQ(stored, 2);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(Stored(readOnlyOfA)->header.ownerId, userB);
  EXPECT_EQ(Stored(readOnlyOfA)->header.readOnly, 1);
}

}  // namespace
