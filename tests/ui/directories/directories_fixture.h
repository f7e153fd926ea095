#pragma once

// A small database of the test's own for the directories' tests, in the
// window test environment (a fixed today, 15 December 2026; settings in a
// temporary file), with a session over it: the administrator logged in and
// an undo step open for what a test adds through `build`.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "tests/db/model/model_fixture.h"
#include "tests/ui/support/window_test_support.h"

namespace directories_test {

using dalvo::TCategory;
using dalvo::testing::Access;

class DirectoriesTest : public ::testing::Test {
 protected:
  DirectoriesTest() { db.NewUndoStep(dalvo::kUndoAdd); }

  uint64_t Item(const std::u16string& name, uint64_t parent, const std::u16string& comment = {},
                Access access = {}) {
    auto c = std::make_unique<TCategory>();
    c->name = name;
    c->comment = comment;
    c->parentId = parent;
    return build.Add(std::move(c), access);
  }

  uint64_t Account(const std::u16string& name, uint64_t currency, double initial,
                   uint64_t group = 0, uint8_t visible = 1, Access access = {}) {
    auto a = std::make_unique<dalvo::TAccount>();
    a->name = name;
    a->currencyId = currency;
    a->initialBalance = initial;
    a->groupId = group;
    a->visible = visible;
    return build.Add(std::move(a), access);
  }

  uint64_t Group(const std::u16string& name, uint64_t currency, Access access = {}) {
    auto g = std::make_unique<dalvo::TAccGroup>();
    g->name = name;
    g->currencyId = currency;
    return build.Add(std::move(g), access);
  }

  // A transaction into (amount above 0) or out of an account.
  uint64_t Booking(uint64_t account, double amount, int32_t day, uint8_t status = 1) {
    auto t = amount >= 0 ? dalvo::testing::NewTransaction(0, account, 0, amount, day)
                         : dalvo::testing::NewTransaction(account, 0, -amount, 0, day);
    t->status = status;
    return build.Add(std::move(t));
  }

  // The logged-in user's stored position of an item; -1 when none is stored.
  int32_t StoredPosition(uint64_t id) const {
    int32_t position = -1;
    uint8_t expanded = 0;
    db.GetSortOrder(id, position, expanded);
    return position;
  }

  // The stored item as it stands now, whoever sees it.
  const TCategory* StoredItem(uint64_t id) const {
    return dalvo::testing::Stored<TCategory>(db, id);
  }

  static constexpr int32_t kToday = window_test::kToday;

  window_test::TWindowTestEnvironment world;
  dalvo::TDataBase db;
  dalvo::testing::ModelBuilder build{db};
  TSession session{db};
};

}  // namespace directories_test
