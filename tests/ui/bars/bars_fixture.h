#pragma once

// A small in-memory database for the bars' tests, in the window test
// environment (a fixed today, 15 December 2026; settings in a temporary
// file): the administrator logged in and an undo step open for what a test
// adds through `build` (accounts, groups, directory entries, users).
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>

#include "db/file/database.h"
#include "services/process_services.h"
#include "tests/db/model/model_fixture.h"
#include "tests/ui/support/window_test_support.h"

namespace bars_test {

using dalvo::TCategory;

class BarsTest : public ::testing::Test {
 protected:
  BarsTest() { db.NewUndoStep(dalvo::kUndoAdd); }

  // A directory entry with an icon.
  uint64_t Entry(const std::u16string& name, uint64_t parent, uint32_t icon = 0,
                 dalvo::testing::Access access = {}) {
    auto c = std::make_unique<TCategory>();
    c->name = name;
    c->parentId = parent;
    c->iconIndex = icon;
    return build.Add(std::move(c), access);
  }

  uint64_t User(const std::u16string& name, uint32_t icon = 0) {
    auto u = std::make_unique<dalvo::TUser>();
    u->name = name;
    u->iconIndex = icon;
    return build.Add(std::move(u));
  }

  static constexpr int32_t kToday = window_test::kToday;

  window_test::TWindowTestEnvironment world;
  dalvo::TDataBase db;
  dalvo::testing::ModelBuilder build{db};
};

}  // namespace bars_test
