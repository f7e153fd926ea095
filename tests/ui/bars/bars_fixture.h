#pragma once

// A small in-memory database for the bars' tests: a fixed today
// (2023-11-14), the administrator logged in, an undo step open for what a
// test adds through `build` (accounts, groups, directory entries, users).
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>

#include "db/file/database.h"
#include "services/process_services.h"
#include "tests/db/model/model_fixture.h"

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace bars_test {

using dalvo::TCategory;

class BarsTest : public ::testing::Test {
 protected:
  BarsTest() {
    InitSettings(settingsDir.filePath("orvella.ini"));
    db.NewUndoStep(dalvo::kUndoAdd);
  }
  ~BarsTest() override { FreeSettings(); }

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

  dalvo::FixedEnvironment env;
  dalvo::ScopedEnvironment scope{env};
  QTemporaryDir settingsDir;
  dalvo::TDataBase db;
  dalvo::testing::ModelBuilder build{db};
};

}  // namespace bars_test
