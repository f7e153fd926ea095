/*
 * Tests category deletion on a fixture holding small expense, payee, family member, project and
 * tag trees, with one entry of each of six classified classes naming Groceries, Anna, Corner shop
 * and House. Ids groups the four classification slots so a whole entry can be compared in one
 * expectation. Stamps records the stamp of every entry in every table, so tests can tell rewritten
 * entries from untouched ones. Each test opens a delete undo step before DeleteCategory, and some
 * undo it to check the fixture state returns.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "tests/db/model/model_fixture.h"

namespace dalvo {
namespace {

using testing::Access;
using testing::ModelTest;
using testing::Stored;

// The four classification ids of an entry.
struct Ids {
  uint64_t category = 0, familyMember = 0, payee = 0, project = 0;
  // The defaulted comparison covers all four slots, which lets EXPECT_EQ compare whole Ids.
  bool operator==(const Ids&) const = default;
};

// Builds an entry of any class that has the four classification members and leaves every other
// member default. The caller hands it to build.Add.
template <class T>
std::unique_ptr<T> Classified(const Ids& ids) {
  auto entry = std::make_unique<T>();
  entry->categoryId = ids.category;
  entry->familyMemberId = ids.familyMember;
  entry->payeeId = ids.payee;
  entry->projectId = ids.project;
  return entry;
}

// An expense tree Food > Groceries > Fruit and Food > Restaurants, a payee
// tree Shops > Corner shop, a family member and a project, and one entry of
// each of the six classified classes naming Groceries and Corner shop.
class DeleteCategoryTest : public ModelTest {
 protected:
  DeleteCategoryTest() {
    food = build.Category(u"Food", TCategory::kRootExpense);
    groceries = build.Category(u"Groceries", food);
    fruit = build.Category(u"Fruit", groceries);
    restaurants = build.Category(u"Restaurants", food);
    shops = build.Category(u"Shops", TCategory::kRootPayees);
    cornerShop = build.Category(u"Corner shop", shops);
    member = build.Category(u"Anna", TCategory::kRootFamilyMembers);
    project = build.Category(u"House", TCategory::kRootProjects);
    tag = build.Category(u"Holiday", TCategory::kRootTags);

    // Slot order is category, family member, payee, project, the same order Ids uses.
    const Ids named{groceries, member, cornerShop, project};
    auto t = Classified<TTransaction>(named);
    t->description = u"weekly shop";
    t->AddTag(tag);
    classified.push_back(build.Add(std::move(t)));
    classified.push_back(build.Add(Classified<TScheduledTransaction>(named)));
    classified.push_back(build.Add(Classified<TLoan>(named)));
    auto budget = Classified<TBudget>(named);
    budget->name = u"Groceries budget";
    classified.push_back(build.Add(std::move(budget)));
    classified.push_back(build.Add(Classified<TEvent>(named)));
    classified.push_back(build.Add(Classified<TScheduledEvent>(named)));
    // Names only Restaurants, a sibling of Groceries, so deleting Groceries must leave it alone.
    unrelated = build.Add(Classified<TTransaction>({restaurants, 0, 0, 0}));
    // Taken last so every entry the constructor stored has a recorded stamp.
    stamps = Stamps();
  }

  // Searches the tables in index order and returns the first entry with the id, or null when no
  // table holds it.
  const TBaseEntry* Find(uint64_t id) const {
    for (uint8_t table = 0; table < kTableCount; ++table) {
      if (const TBaseEntry* e = db.FindEntry(id, table)) return e;
    }
    return nullptr;
  }
  Ids IdsOf(uint64_t id) const {
    const auto* e = dynamic_cast<const TTaggedEntry*>(Find(id));
    // An id that no table holds, or an entry that is not a TTaggedEntry, gives Ids with every slot
    // 0.
    return e ? Ids{e->categoryId, e->familyMemberId, e->payeeId, e->projectId} : Ids{};
  }
  // Dereferences Stored without a check, so it is used only with ids known to be stored
  // categories.
  uint64_t ParentOf(uint64_t id) const { return Stored<TCategory>(db, id)->parentId; }
  // Dereferences Find's result, so the id must be stored in some table.
  uint64_t StampOf(uint64_t id) const { return Find(id)->header.stamp; }
  std::map<uint64_t, uint64_t> Stamps() const {
    std::map<uint64_t, uint64_t> all;
    for (uint8_t table = 0; table < kTableCount; ++table) {
      for (const auto& [id, entry] : db.EntryTable(table)) all[id] = entry->header.stamp;
    }
    return all;
  }

  uint64_t food = 0, groceries = 0, fruit = 0, restaurants = 0, shops = 0, cornerShop = 0;
  uint64_t member = 0, project = 0, tag = 0, unrelated = 0;
  std::vector<uint64_t> classified;
  std::map<uint64_t, uint64_t> stamps;
};

// Deleting Groceries moves Fruit under Food and turns every Groceries reference into Food. Each
// classified entry is rewritten with a newer stamp, its other slots, texts, tags and budget name
// kept. Food, Restaurants, Shops and the unrelated entry keep their stamps.
TEST_F(DeleteCategoryTest, ASubCategoryHandsItsChildrenAndReferencesToItsParent) {
  db.NewUndoStep(kUndoDelete);
  ASSERT_TRUE(db.DeleteCategory(groceries));

  EXPECT_EQ(db.FindEntry(groceries, kTableGeneral), nullptr);
  EXPECT_EQ(db.DeletedEntries().count(groceries), 1u);
  EXPECT_EQ(ParentOf(fruit), food);
  // Checking the name on a loaded copy shows that moving Fruit kept its text.
  TCategory moved = *Stored<TCategory>(db, fruit);
  moved.LoadTexts(db);
  EXPECT_EQ(moved.name, u"Fruit");
  for (uint64_t id : classified) {
    EXPECT_EQ(IdsOf(id), (Ids{food, member, cornerShop, project})) << id;
    EXPECT_GT(StampOf(id), stamps[id]) << id;
  }
  // Texts, tags and budget names come through the repair.
  TTransaction t = *Stored<TTransaction>(db, classified[0]);
  t.LoadTexts(db);
  EXPECT_EQ(t.description, u"weekly shop");
  EXPECT_EQ(t.tagIds, std::vector<uint64_t>{tag});
  TBudget budget = *Stored<TBudget>(db, classified[3]);
  budget.LoadTexts(db);
  EXPECT_EQ(budget.name, u"Groceries budget");
  for (uint64_t kept : {unrelated, food, restaurants, shops}) {
    EXPECT_EQ(StampOf(kept), stamps[kept]) << kept;
  }
}

// Food sits directly under the expense root, so its children move up to that root. The unrelated
// entry names Restaurants, which moved but was not deleted, so its reference stays.
TEST_F(DeleteCategoryTest, ATopLevelItemMovesItsChildrenToTheRootAndReferencesToNone) {
  db.NewUndoStep(kUndoDelete);
  ASSERT_TRUE(db.DeleteCategory(food));
  EXPECT_EQ(ParentOf(groceries), uint64_t{TCategory::kRootExpense});
  EXPECT_EQ(ParentOf(restaurants), uint64_t{TCategory::kRootExpense});
  EXPECT_EQ(ParentOf(fruit), groceries);  // grandchildren stay with their parent
  EXPECT_EQ(IdsOf(unrelated), (Ids{restaurants, 0, 0, 0}));

  // Deleting the moved child now sends its references to 0.
  ASSERT_TRUE(db.DeleteCategory(groceries));
  EXPECT_EQ(ParentOf(fruit), uint64_t{TCategory::kRootExpense});
  for (uint64_t id : classified) EXPECT_EQ(IdsOf(id), (Ids{0, member, cornerShop, project})) << id;
}

// Each case deletes one item and then undoes it, so every case starts from the fixture's
// references. Deleting Corner shop moves the payee slot to its parent Shops. Deleting Shops
// changes no entry, because no entry names Shops directly.
TEST_F(DeleteCategoryTest, EachDirectoryRepairsItsOwnSlot) {
  struct Case {
    uint64_t deleted;
    Ids expected;
  };
  const Ids all{groceries, member, cornerShop, project};
  for (const Case& c : std::vector<Case>{{cornerShop, {groceries, member, shops, project}},
                                         {shops, all},
                                         {member, {groceries, 0, cornerShop, project}},
                                         {project, {groceries, member, cornerShop, 0}}}) {
    db.NewUndoStep(kUndoDelete);
    ASSERT_TRUE(db.DeleteCategory(c.deleted)) << c.deleted;
    for (uint64_t id : classified) EXPECT_EQ(IdsOf(id), c.expected) << c.deleted;
    db.Undo();
    // Checks that the undo restored all four slots before the next case runs.
    for (uint64_t id : classified) EXPECT_EQ(IdsOf(id), all) << c.deleted;
  }
}

// The classified entries keep their stamps, yet the loaded transaction no longer lists the deleted
// tag.
TEST_F(DeleteCategoryTest, DeletingATagLeavesClassifiedEntriesAlone) {
  db.NewUndoStep(kUndoDelete);
  ASSERT_TRUE(db.DeleteCategory(tag));
  for (uint64_t id : classified) EXPECT_EQ(StampOf(id), stamps[id]) << id;
  TTransaction t = *Stored<TTransaction>(db, classified[0]);
  t.LoadTexts(db);
  EXPECT_TRUE(t.tagIds.empty());
}

// One Undo brings back Groceries, Fruit's parent, the entry count and every reference. Corner
// shop's parent is checked as an item the deletion never touched.
TEST_F(DeleteCategoryTest, OneUndoOfTheCallersStepRestoresItemsChildrenAndReferences) {
  db.NewUndoStep(kUndoDelete);
  ASSERT_TRUE(db.DeleteCategory(groceries));
  db.Undo();

  EXPECT_EQ(Stamps().size(), stamps.size());
  EXPECT_EQ(ParentOf(groceries), food);
  EXPECT_EQ(ParentOf(fruit), groceries);
  EXPECT_EQ(ParentOf(cornerShop), shops);
  for (uint64_t id : classified) {
    EXPECT_EQ(IdsOf(id), (Ids{groceries, member, cornerShop, project})) << id;
  }
  TCategory restored = *Stored<TCategory>(db, groceries);
  restored.LoadTexts(db);
  EXPECT_EQ(restored.name, u"Groceries");
}

// Each id is refused as user 7: zero, an unknown id, an account, the hidden and the locked
// category, and a transaction. No stamp in any table may change.
TEST_F(DeleteCategoryTest, ARefusedDeletionChangesNothing) {
  const uint64_t account = build.Account(u"Cash");
  const uint64_t hidden = build.Category(u"Secret", food, Access{0, 1, 0});
  const uint64_t locked = build.Category(u"Locked", food, Access{0, 0, 1});
  // Locked gets a referencing transaction and a child, so a refusal that ran partway would change
  // their stamps.
  build.Add(Classified<TTransaction>({locked, 0, 0, 0}));
  build.Category(u"Under locked", locked);
  stamps = Stamps();
  db.LogIn(7);
  db.NewUndoStep(kUndoDelete);
  for (uint64_t id : {uint64_t{0}, uint64_t{12345}, account, hidden, locked, classified[0]}) {
    EXPECT_FALSE(db.DeleteCategory(id)) << id;
  }
  EXPECT_EQ(Stamps(), stamps);
  EXPECT_TRUE(db.DeletedEntries().empty());
  EXPECT_TRUE(db.FindUndoStep(db.CurrentUndoStep())->IsEmpty());
}

// An entry naming Groceries in both its category and payee slots gets Food in both, unlike
// ReplaceCategoryId, which changes only the first match. A category that is its own parent must
// still be deletable, and references to it must end up all 0.
TEST_F(DeleteCategoryTest, DamagedReferencesAndParentsAreRepairedToo) {
  // An entry naming the item in two slots, and an item that is its own parent.
  const uint64_t twice = build.Add(Classified<TEvent>({groceries, 0, groceries, 0}));
  auto loop = std::make_unique<TCategory>();
  // The id is drawn before the entry is added, so parentId can name the entry itself, and it is
  // passed to build.Add as the id to store under.
  const uint64_t loopId = TCoreDB::NewId();
  loop->parentId = loopId;
  build.Add(std::move(loop), {}, loopId);
  const uint64_t onLoop = build.Add(Classified<TTransaction>({loopId, 0, 0, 0}));

  db.NewUndoStep(kUndoDelete);
  ASSERT_TRUE(db.DeleteCategory(groceries));
  EXPECT_EQ(IdsOf(twice), (Ids{food, 0, food, 0}));
  ASSERT_TRUE(db.DeleteCategory(loopId));
  EXPECT_EQ(IdsOf(onLoop), Ids{});
}

}  // namespace
}  // namespace dalvo
