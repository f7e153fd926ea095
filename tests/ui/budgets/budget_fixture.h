#pragma once

// A small world for the budget tests: a new database with users and budgets
// made directly in the store, at the fixed today of the window tests.

#include <QString>
#include <memory>

#include "db/entries/budget.h"
#include "db/entries/user.h"
#include "db/file/database.h"
#include "tests/ui/support/window_test_support.h"

namespace budget_test {

class BudgetWorld {
 public:
  BudgetWorld()
      : data(window_test::TTestDatabase::Empty(world.FilePath(QStringLiteral("budgets.ovd")))),
        db(data.Database()) {}

  // A user entry without a password.
  uint64_t AddUser(const QString& name) {
    auto user = std::make_unique<dalvo::TUser>();
    user->name = name.toStdU16String();
    db.NewUndoStep(dalvo::kUndoAdd);
    const uint64_t id = db.AddEntry(std::move(user), dalvo::TDataBase::NewId());
    db.DiscardUndoStep();
    return id;
  }

  // A budget stored outside any undo step the test looks at.
  uint64_t AddBudget(const QString& name, uint64_t owner = 0, bool readOnly = false,
                     const std::function<void(dalvo::TBudget&)>& fill = {}) {
    auto budget = std::make_unique<dalvo::TBudget>();
    budget->name = name.toStdU16String();
    budget->interval = dalvo::kIntervalMonth;
    budget->amount = 500;
    budget->SetAccess(readOnly ? 1 : 0, 0, owner);
    if (fill) fill(*budget);
    db.NewUndoStep(dalvo::kUndoAdd);
    const uint64_t id = db.AddEntry(std::move(budget), dalvo::TDataBase::NewId());
    db.DiscardUndoStep();
    return id;
  }

  const dalvo::TBudget* Stored(uint64_t id) const {
    return static_cast<const dalvo::TBudget*>(db.GetEntry(id, dalvo::kTableGeneral));
  }
  // A stored budget with its texts loaded.
  dalvo::TBudget Loaded(uint64_t id) {
    dalvo::TBudget copy(*Stored(id));
    copy.LoadTexts(db);
    return copy;
  }

  window_test::TWindowTestEnvironment world;
  window_test::TTestDatabase data;
  dalvo::TDataBase& db;
};

}  // namespace budget_test
