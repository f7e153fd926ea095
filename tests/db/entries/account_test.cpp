/*
 * Checks the three tree-item entry classes (accounts, account groups and categories) against fixed
 * byte images of their records and against a fake entry store. Image builders place each field at
 * a fixed offset. A table of per-class rows lets the version, short-record and text tests loop
 * over all three classes. Record tests either write and compare, or read and write again, so a
 * field that reads back but is written elsewhere still fails. Store tests call StoreTexts,
 * ClearTexts, LoadTexts on a clone and ReleaseTexts in that order.
 */
#include "db/entries/account.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "support/fake_entry_store.h"
#include "support/record_bytes.h"
#include "support/record_read_checks.h"

namespace dalvo {
namespace {

using testing::ByteImage;
using testing::FakeEntryStore;
using testing::ReadRecordFrom;
using testing::RecordBytes;
using testing::RefusesEveryShortRecord;
using testing::RefusesVersion;

// Builds the 56-byte account record. Name and comment text ids sit at 0 and 8, currency at 16,
// group at 24, the icon as 32 bits at 32, the initial balance at 40, the legacy date at 48 and the
// visible byte at 52. Bytes 36-39 and 53-55 stay zero as padding.
ByteImage AccountImage(uint32_t icon) {
  return ByteImage(56)
      .U64(0, 0x0102030405060708ull)
      .U64(8, 0x1112131415161718ull)
      .U64(16, 300)
      .U64(24, 400)
      .U32(32, icon)
      .F64(40, -1234.56)
      .I32(48, 10957)
      .U8(52, 0);
}

// The 40-byte group record holds reserved, name id, comment id and currency as 64-bit values from
// offset 0, then the icon at 32 and four zero pad bytes.
ByteImage AccGroupImage(uint32_t icon) {
  return ByteImage(40).U64(0, 77).U64(8, 501).U64(16, 502).U64(24, 300).U32(32, icon);
}

// The 32-byte category record holds name id, comment id and parent id, then icon 12 at offset 24;
// bytes 28-31 are padding.
ByteImage CategoryImage() {
  return ByteImage(32).U64(0, 601).U64(8, 602).U64(16, TCategory::kRootPayees).U32(24, 12);
}

// Puts a TSortOrder link for one user and item straight into the fake store's link table under the
// next free id, so ReleaseTexts has several orders to remove.
void AddSortOrder(FakeEntryStore& db, uint64_t userId, uint64_t itemId) {
  auto order = std::make_unique<TSortOrder>();
  order->userId = userId;
  order->itemId = itemId;
  order->header.id = ++db.nextId;
  db.links[order->header.id] = std::move(order);
}

// One row per class: a fresh entry, and the record image with a given icon.
struct TreeItemClass {
  const char* name;
  std::function<std::unique_ptr<TTreeItemEntry>()> make;
  std::function<std::vector<uint8_t>(uint32_t icon)> bytes;
  size_t iconOffset;
  // The version the class writes; tests refuse this plus one, and read the shifted-icon layout
  // only at version 0.
  uint32_t currentVersion;
  // True where version 0 is an older layout whose icon is shifted on reading; a category's current
  // version is 0, so it has no older one.
  bool readsOldIconVersion;
};

// Each bytes function returns the class image with only the icon replaced, so the same record can
// be read with any icon value.
std::vector<TreeItemClass> TreeItemClasses() {
  return {
      {"account", [] { return std::make_unique<TAccount>(); },
       [](uint32_t icon) { return AccountImage(icon).Bytes(); }, 32, 1, true},
      {"account group", [] { return std::make_unique<TAccGroup>(); },
       [](uint32_t icon) { return AccGroupImage(icon).Bytes(); }, 32, 1, true},
      {"category", [] { return std::make_unique<TCategory>(); },
       [](uint32_t icon) { return ByteImage(CategoryImage()).U32(24, icon).Bytes(); }, 24, 0,
       false},
  };
}

// The expected headers differ only in type code, version and record size: 101/1/56, 102/1/40 and
// 103/0/32.
TEST(TreeItemTest, NewEntriesHoldTheirClassFactsAndDefaults) {
  TAccount account;
  EXPECT_EQ(account.header, (THeader{0, 0, 0, 101, 1, 56, 0, 0}));
  // Visible, no group, initial balance 0.0, icon 0.
  EXPECT_EQ(RecordBytes(account), ByteImage(56).U8(52, 1).Bytes());
  // Balances and group flags are in-memory values; they start at zero and are absent from the 56
  // record bytes.
  EXPECT_EQ(account.balance, 0.0);
  EXPECT_EQ(account.clearedBalance, 0.0);
  EXPECT_EQ(account.plannedIncome, 0.0);
  EXPECT_EQ(account.plannedExpense, 0.0);
  EXPECT_EQ(account.hasGroup, 0);
  EXPECT_EQ(account.groupIcon, 0u);
  EXPECT_EQ(account.firstOfGroup, 0);

  TAccGroup group;
  EXPECT_EQ(group.header, (THeader{0, 0, 0, 102, 1, 40, 0, 0}));
  EXPECT_EQ(RecordBytes(group), ByteImage(40).Bytes());

  TCategory category;
  EXPECT_EQ(category.header, (THeader{0, 0, 0, 103, 0, 32, 0, 0}));
  EXPECT_EQ(RecordBytes(category), ByteImage(32).Bytes());

  // The shared fields are read through TTreeItemEntry pointers, so the defaults are checked as the
  // base class sees them.
  for (TTreeItemEntry* e :
       {static_cast<TTreeItemEntry*>(&account), static_cast<TTreeItemEntry*>(&group),
        static_cast<TTreeItemEntry*>(&category)}) {
    EXPECT_EQ(e->GetTableIndex(), kTableGeneral);
    EXPECT_EQ(e->GetLinkId(), 0u);
    EXPECT_EQ(e->position, 0);
    EXPECT_EQ(e->expanded, 0);
    EXPECT_TRUE(e->name.empty() && e->comment.empty());
  }
}

// Every stored field gets a distinct value and every in-memory value is set too. The bytes must
// still equal the image, so a field at the wrong offset or an in-memory value leaking into the
// record both fail.
TEST(TreeItemTest, RecordLayouts) {
  TAccount account;
  account.nameTextId = 0x0102030405060708ull;
  account.commentTextId = 0x1112131415161718ull;
  account.currencyId = 300;
  account.groupId = 400;
  account.iconIndex = 0xDEADBEEF;
  account.initialBalance = -1234.56;
  account.legacyDate = ADate(10957);
  account.visible = 0;
  // In-memory values never reach the record.
  account.name = u"Cash";
  account.position = 9;
  account.expanded = 1;
  account.balance = account.clearedBalance = 5.0;
  account.plannedIncome = account.plannedExpense = 6.0;
  account.hasGroup = account.firstOfGroup = 1;
  account.groupIcon = 7;
  MemoryOutputStream out;
  // WriteRecord returns the byte count, here the whole 56-byte record.
  EXPECT_EQ(account.WriteRecord(out), 56u);
  EXPECT_EQ(out.Bytes(), AccountImage(0xDEADBEEF).Bytes());

  TAccGroup group;
  group.reserved = 77;
  group.nameTextId = 501;
  group.commentTextId = 502;
  group.currencyId = 300;
  group.iconIndex = 33;
  // A nonzero position must leave the group's bytes unchanged; position is filled from the store's
  // sort orders instead.
  group.position = -4;
  EXPECT_EQ(RecordBytes(group), AccGroupImage(33).Bytes());

  TCategory category;
  category.nameTextId = 601;
  category.commentTextId = 602;
  category.parentId = TCategory::kRootPayees;
  category.iconIndex = 12;
  category.expanded = 1;
  EXPECT_EQ(RecordBytes(category), CategoryImage().Bytes());
}

// Pad offsets are filled with 0xEE before reading. Writing again must give the clean image, so
// reading must not keep pad contents.
TEST(TreeItemTest, CurrentVersionReadsBackFieldsAndZeroesPads) {
  TAccount account;
  auto accountBytes = AccountImage(5).U8(36, 0xEE).U8(39, 0xEE).U8(53, 0xEE).U8(55, 0xEE).Bytes();
  ASSERT_TRUE(ReadRecordFrom(account, accountBytes, 1));
  EXPECT_EQ(account.nameTextId, 0x0102030405060708ull);
  EXPECT_EQ(account.commentTextId, 0x1112131415161718ull);
  EXPECT_EQ(account.currencyId, 300u);
  EXPECT_EQ(account.groupId, 400u);
  EXPECT_EQ(account.iconIndex, 5u);
  EXPECT_EQ(account.initialBalance, -1234.56);
  EXPECT_EQ(account.legacyDate, ADate(10957));
  EXPECT_EQ(account.visible, 0);
  EXPECT_EQ(RecordBytes(account), AccountImage(5).Bytes());

  TAccGroup group;
  auto groupBytes = AccGroupImage(33).U8(36, 0xEE).U8(39, 0xEE).Bytes();
  ASSERT_TRUE(ReadRecordFrom(group, groupBytes, 1));
  EXPECT_EQ(group.reserved, 77u);
  EXPECT_EQ(group.nameTextId, 501u);
  EXPECT_EQ(group.commentTextId, 502u);
  EXPECT_EQ(group.currencyId, 300u);
  EXPECT_EQ(group.iconIndex, 33u);
  EXPECT_EQ(RecordBytes(group), AccGroupImage(33).Bytes());

  TCategory category;
  auto categoryBytes = ByteImage(CategoryImage()).U8(28, 0xEE).U8(31, 0xEE).Bytes();
  ASSERT_TRUE(ReadRecordFrom(category, categoryBytes, 0));
  EXPECT_EQ(category.nameTextId, 601u);
  EXPECT_EQ(category.commentTextId, 602u);
  // kRootPayees, written at offset 16 of the category image, reads back as 7.
  EXPECT_EQ(category.parentId, 7u);
  EXPECT_EQ(category.iconIndex, 12u);
  EXPECT_EQ(RecordBytes(category), CategoryImage().Bytes());
}

// Reading icon 3 as version 0 must give 604 and raise the header to the current version, so the
// entry is written back with 604 in the current layout. Read as the current version, the same 3
// stays 3.
TEST(TreeItemTest, OldIconVersionIsShiftedAndWrittenBackAsCurrent) {
  for (const TreeItemClass& c : TreeItemClasses()) {
    SCOPED_TRACE(c.name);
    if (!c.readsOldIconVersion) continue;
    auto entry = c.make();
    ASSERT_TRUE(ReadRecordFrom(*entry, c.bytes(3), 0));
    EXPECT_EQ(entry->iconIndex, 604u);
    EXPECT_EQ(entry->header.version, c.currentVersion) << "held in the current version";
    EXPECT_EQ(RecordBytes(*entry), c.bytes(604));

    auto current = c.make();
    ASSERT_TRUE(ReadRecordFrom(*current, c.bytes(3), c.currentVersion));
    EXPECT_EQ(current->iconIndex, 3u) << "the current version keeps its icon";
  }
}

// For every class the test refuses a version one above the current one and 0xFFFFFFFF. It also
// refuses every truncated record at the current version and, where an older layout exists, at
// version 0.
TEST(TreeItemTest, RefusesUnknownVersionsAndShortRecords) {
  for (const TreeItemClass& c : TreeItemClasses()) {
    SCOPED_TRACE(c.name);
    auto entry = c.make();
    const auto bytes = c.bytes(3);
    EXPECT_TRUE(RefusesVersion(*entry, bytes, c.currentVersion + 1));
    EXPECT_TRUE(RefusesVersion(*entry, bytes, 0xFFFFFFFFu));
    EXPECT_TRUE(RefusesEveryShortRecord(*entry, bytes, c.currentVersion));
    if (c.readsOldIconVersion) {
      EXPECT_TRUE(RefusesEveryShortRecord(*entry, bytes, 0));
    }
    EXPECT_EQ(entry->iconIndex, 0u) << "a failed read must not shift or fill anything";
  }
}

// StoreTexts assigns text ids, ClearTexts drops only the strings, and LoadTexts on a clone gets
// the texts back by id. LoadTexts also takes position and expanded flag from the sort order kept
// for header id 77. ReleaseTexts removes the texts and every sort-order link of that item.
TEST(TreeItemTest, TextsAndTreeOrderStoreLoadAndRelease) {
  for (const TreeItemClass& c : TreeItemClasses()) {
    SCOPED_TRACE(c.name);
    FakeEntryStore db;
    auto entry = c.make();
    entry->header.id = 77;
    entry->name = u"Name";
    entry->comment = u"Comment";
    entry->StoreTexts(db);
    EXPECT_LT(entry->nameTextId, entry->commentTextId) << "the name is stored first";
    EXPECT_EQ(db.texts.at(entry->nameTextId), u"Name");
    EXPECT_EQ(db.texts.at(entry->commentTextId), u"Comment");
    entry->ClearTexts();
    EXPECT_TRUE(entry->name.empty() && entry->comment.empty());

    // Without a TSortOrder of the item a fresh copy keeps position and flag 0.
    auto copy = entry->Clone();
    auto& item = static_cast<TTreeItemEntry&>(*copy);
    item.LoadTexts(db);
    EXPECT_EQ(item.name, u"Name");
    EXPECT_EQ(item.comment, u"Comment");
    EXPECT_EQ(item.position, 0);
    EXPECT_EQ(item.expanded, 0);

    // The pair becomes position 12 and expanded 1 on the next LoadTexts.
    db.sortOrders[77] = {12, 1};
    item.LoadTexts(db);
    EXPECT_EQ(item.position, 12);
    EXPECT_EQ(item.expanded, 1);

    // Every user's order of this item goes; another item's stays.
    for (uint64_t user : {0, 1, 2}) AddSortOrder(db, user, 77);
    AddSortOrder(db, 1, 78);
    ASSERT_EQ(db.CountLinks(77, kTypeSortOrder), 3u);

    const uint64_t nameId = item.nameTextId;
    item.ReleaseTexts(db);
    EXPECT_TRUE(item.name.empty() && item.comment.empty());
    EXPECT_TRUE(db.texts.empty());
    // Exactly two texts are released, one per stored id: the name and the comment.
    EXPECT_EQ(db.releasedTexts, 2);
    EXPECT_EQ(db.CountLinks(77, kTypeSortOrder), 0u);
    EXPECT_EQ(db.CountLinks(78, kTypeSortOrder), 1u);
    EXPECT_EQ(item.nameTextId, nameId) << "ids in the record stay";
  }
}

// Clone must keep the derived class, so the TEntryPtr copy casts back to TAccount and carries
// balances, position and group values that never reach the record.
TEST(TreeItemTest, CloneKeepsClassAndInMemoryValues) {
  TAccount account;
  account.header.id = 5;
  account.name = u"Bank";
  account.position = 3;
  account.balance = 10.5;
  account.plannedExpense = -2.0;
  account.groupIcon = 9;
  account.firstOfGroup = 1;
  TEntryPtr copy = account.Clone();
  auto* cloned = dynamic_cast<TAccount*>(copy.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->header, account.header);
  EXPECT_EQ(cloned->name, u"Bank");
  EXPECT_EQ(cloned->position, 3);
  EXPECT_EQ(cloned->balance, 10.5);
  EXPECT_EQ(cloned->plannedExpense, -2.0);
  EXPECT_EQ(cloned->groupIcon, 9u);
  EXPECT_EQ(cloned->firstOfGroup, 1);

  EXPECT_NE(dynamic_cast<TAccGroup*>(TAccGroup().Clone().get()), nullptr);
  EXPECT_NE(dynamic_cast<TCategory*>(TCategory().Clone().get()), nullptr);
}

}  // namespace
}  // namespace dalvo
