#pragma once

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "db/file/file.h"
#include "tests/db/file/file_test_support.h"

namespace dalvo::testing {

// A fixed clock and today (2023-11-14), a temporary folder and a database
// file made by New in it. Every database object made meanwhile checks its
// saves (TDataBase::SetSaveChecks): a segmented write that differs from a
// full rewrite, or a merge in parts from a merge of the whole copy, fails
// its save.
class DatabaseFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TDataBase::SetSaveChecksByDefault(true);
    ASSERT_EQ(TDataBase().New(path), kStatusOk);
  }
  void TearDown() override { TDataBase::SetSaveChecksByDefault(false); }

  // Moves the fixed clock on, so later changes get later stamps.
  void Tick(int64_t seconds = 1) { env.seconds += seconds; }

  // A directory item under one of the fixed roots, in an undo step of its own.
  static uint64_t AddItem(TDataBase& db, const std::u16string& name, uint64_t root) {
    db.NewUndoStep(kUndoAdd);
    auto item = std::make_unique<TCategory>();
    item->name = name;
    item->parentId = root;
    return db.AddEntry(std::move(item), TDataBase::NewId());
  }

  static uint64_t AddPayee(TDataBase& db, const std::u16string& name) {
    return AddItem(db, name, TCategory::kRootPayees);
  }

  static uint64_t AddUser(TDataBase& db, const std::u16string& name) {
    db.NewUndoStep(kUndoAdd);
    auto user = std::make_unique<TUser>();
    user->name = name;
    return db.AddEntry(std::move(user), TDataBase::NewId());
  }

  // A transaction in an undo step of its own.
  static uint64_t AddTransaction(TDataBase& db, const std::u16string& description, double amount) {
    db.NewUndoStep(kUndoAdd);
    auto t = std::make_unique<TTransaction>();
    t->description = description;
    t->amountPaid = amount;
    return db.AddEntry(std::move(t), TDataBase::NewId());
  }

  // Replaces the stored entry of class T under id by a copy that change
  // changed, in an undo step of its own.
  template <class T, class Change>
  static bool Replace(TDataBase& db, uint8_t table, uint64_t id, Change change) {
    const auto* stored = dynamic_cast<const T*>(db.FindEntry(id, table));
    if (!stored) return false;
    auto copy = std::make_unique<T>(*stored);
    copy->LoadTexts(db);
    change(*copy);
    db.NewUndoStep(kUndoEdit);
    return db.UpdateEntry(std::move(copy));
  }

  // Any id of a table, chosen by r; 0 for an empty table.
  static uint64_t AnyId(const TDataBase& db, uint8_t table, uint32_t r) {
    const TEntryTable& entries = db.EntryTable(table);
    if (entries.empty()) return 0;
    auto it = entries.begin();
    std::advance(it, r % entries.size());
    return it->first;
  }

  static std::u16string NameOf(const TDataBase& db, uint64_t id) {
    const auto* item = dynamic_cast<const TCategory*>(db.FindEntry(id, kTableGeneral));
    return item ? db.TextOf(item->nameTextId) : u"<missing>";
  }

  static size_t CountOfType(const TDataBase& db, uint32_t typeCode) {
    size_t count = 0;
    for (uint8_t table = 0; table < kTableCount; ++table) {
      for (const auto& [id, entry] : db.EntryTable(table)) {
        if (entry->header.typeCode == typeCode) ++count;
      }
    }
    return count;
  }

  // The record stream inside a database file's bytes.
  static std::vector<uint8_t> InflatedBody(const std::vector<uint8_t>& file) {
    MemoryInputStream in(file);
    in.SetPosition(kDataOffset);
    std::vector<uint8_t> records;
    EXPECT_EQ(InflateBody(in, records), TInflateResult::kComplete);
    return records;
  }

  // The bytes of a version-440 file rewritten as a file of an older format
  // version: ids without stamps in the text-slot block, and below 430 a
  // plain record stream.
  static std::vector<uint8_t> AsVersion(const std::vector<uint8_t>& file, uint32_t version) {
    std::vector<uint8_t> old(file.begin(), file.begin() + kDataOffset);
    EncodeU32(old.data() + 4, version);
    if (version < kFirstStampedSlotsVersion) {
      TTextSlots slots = DecodeTextSlots(file.data() + kTextSlotsOffset);
      std::fill(old.begin() + kTextSlotsOffset, old.begin() + kDataOffset, 0);
      for (int i = 0; i < kTextSlotCount; ++i) {
        EncodeU64(old.data() + kTextSlotsOffset + 8 * i, slots[i].textId);
      }
    }
    if (version < kFirstCompressedVersion) {
      std::vector<uint8_t> records = InflatedBody(file);
      old.insert(old.end(), records.begin(), records.end());
    } else {
      old.insert(old.end(), file.begin() + kDataOffset, file.end());
    }
    return old;
  }

  FixedEnvironment env;
  ScopedEnvironment scoped{env};
  TempFolder folder;
  std::filesystem::path path = folder / "home.ovd";
};

}  // namespace dalvo::testing
