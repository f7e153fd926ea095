#include "ui/budgets/form_edit_budget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "tests/ui/budgets/page_fixture.h"
#include "ui/budgets/budget_section.h"

namespace {

using window_test::WhenModal;

class BudgetEditorTest : public ::testing::Test, public budget_test::BudgetPage {
 protected:
  // Runs the editor on id; step fills it, then OK (or Cancel).
  uint64_t Run(uint64_t id, const std::function<void(TFormEditBudget&)>& step, bool ok = true) {
    TFormEditBudget editor(data.Session(), nullptr);
    WhenModal([&](QWidget*) {
      if (step) step(editor);
      QPushButton* button = ok ? editor.AccessBar().OkButton() : editor.AccessBar().CancelButton();
      QTest::mouseClick(button, Qt::LeftButton);
    });
    return editor.Execute(id);
  }
  template <class T>
  static T* Child(const QWidget& root, const char* name) {
    return root.findChild<T*>(QString::fromLatin1(name));
  }
  static QString Caption(const TFormEditBudget& editor, const char* panel) {
    return Child<TBudgetSection>(editor, panel)->Caption();
  }
};

// A new budget, OK without changes: Month, the user's currency, this month's
// first and last day, depth 5, Transfers and Loans, the expense switch, the
// logged-in user as owner; one add step.
TEST_F(BudgetEditorTest, NewBudgetStoresTheDefaults) {
  bool depthEnabled = true;
  bool accumulateEnabled = false;
  const uint64_t id = Run(0, [&](TFormEditBudget& editor) {
    depthEnabled = Child<QComboBox>(editor, "CBDepth")->isEnabled();
    accumulateEnabled = Child<QCheckBox>(editor, "CBAccumulate")->isEnabled();
    EXPECT_EQ(Child<QComboBox>(editor, "CBDepth")->currentText(), "5");
    EXPECT_EQ(Caption(editor, "IncludeFiltersPanel"), "Include filters (2)");
    EXPECT_EQ(Caption(editor, "ExcludeFiltersPanel"), "Exclude filters (0)");
  });
  ASSERT_NE(id, 0u);
  EXPECT_FALSE(depthEnabled);
  EXPECT_TRUE(accumulateEnabled);
  const dalvo::TBudget stored = Loaded(id);
  EXPECT_EQ(stored.interval, dalvo::kIntervalMonth);
  EXPECT_EQ(stored.currencyId, eur);
  EXPECT_EQ(stored.hasStart, 1);
  EXPECT_EQ(stored.startDay, dalvo::ADate(2026, 11, 1));
  EXPECT_EQ(stored.hasEnd, 1);
  EXPECT_EQ(stored.endDay, dalvo::ADate(2026, 11, 31));
  EXPECT_EQ(stored.depth, 5);
  EXPECT_EQ(stored.accumulate, 0);
  EXPECT_EQ(stored.includeTransfers, 1);
  EXPECT_EQ(stored.includeLoans, 1);
  EXPECT_EQ(stored.expenses, 1);
  EXPECT_EQ(stored.incomes, 0);
  EXPECT_EQ(stored.header.ownerId, 0u);
  EXPECT_EQ(db.CanUndo(), uint32_t{dalvo::kUndoAdd});
}

// Include the wallet, exclude Food, then the wallet on the exclude side: one
// link for the wallet, now excluding; the captions read (2) and (2).
TEST_F(BudgetEditorTest, FiltersMoveBetweenSides) {
  QString include, exclude;
  const uint64_t id = Run(0, [&](TFormEditBudget& editor) {
    editor.SetFilterTarget(false);
    editor.AddFilter(dalvo::TBudgetFilter::kAccount, wallet);
    editor.SetFilterTarget(true);
    editor.AddFilter(dalvo::TBudgetFilter::kCategory, food);
    editor.AddFilter(dalvo::TBudgetFilter::kAccount, wallet);
    editor.RebuildFilterLists();
    include = Caption(editor, "IncludeFiltersPanel");
    exclude = Caption(editor, "ExcludeFiltersPanel");
  });
  EXPECT_EQ(include, "Include filters (2)");
  EXPECT_EQ(exclude, "Exclude filters (2)");
  const dalvo::TBudget stored = Loaded(id);
  ASSERT_EQ(stored.filters.size(), 2u);
  for (const dalvo::TBudgetFilter& link : stored.filters) EXPECT_EQ(link.exclude, 1);
}

// The twin boxes: checking include "Uncleared" clears the exclude one; a
// stored budget with both set opens with only the exclude one.
TEST_F(BudgetEditorTest, TwinBoxesAndTheStoredSwitches) {
  const uint64_t id = Budget("Twins", [](dalvo::TBudget& b) {
    b.includeUncleared = 1;
    b.excludeUncleared = 1;
  });
  bool includeShown = true;
  Run(id, [&](TFormEditBudget& editor) {
    includeShown = Child<QCheckBox>(editor, "CBIncludeUncleared")->isChecked();
    EXPECT_TRUE(Child<QCheckBox>(editor, "CBExcludeUncleared")->isChecked());
    Child<QCheckBox>(editor, "CBIncludeCustom")->setChecked(true);
    Child<QCheckBox>(editor, "CBExcludeCustom")->setChecked(true);
    EXPECT_FALSE(Child<QCheckBox>(editor, "CBIncludeCustom")->isChecked());
  });
  EXPECT_FALSE(includeShown);
  const dalvo::TBudget stored = Loaded(id);
  EXPECT_EQ(stored.includeUncleared, 0);
  EXPECT_EQ(stored.excludeUncleared, 1);
  EXPECT_EQ(stored.excludeCustom, 1);
  EXPECT_EQ(stored.includeCustom, 0);
  EXPECT_EQ(db.CanUndo(), uint32_t{dalvo::kUndoEdit});
}

// Cancel stores nothing and opens no step; the sizes are written anyway.
TEST_F(BudgetEditorTest, CancelStoresNothing) {
  const uint64_t id = Budget("Kept");
  EXPECT_EQ(
      Run(
          id, [](TFormEditBudget& editor) { Child<QLineEdit>(editor, "EdName")->setText("X"); },
          false),
      0u);
  EXPECT_EQ(Loaded(id).name, u"Kept");
  EXPECT_EQ(db.CanUndo(), 0u);
  EXPECT_GE(GetSettings().ReadInteger("EditBudget", "Width", 0), 600);
  EXPECT_EQ(GetSettings().ReadInteger("EditBudget", "RightPanelVisible", -1), 0);
}

// An unreadable amount stores 0; the budget's currency stays although it is
// not enabled; a budget gone meanwhile is reported and nothing is stored.
TEST_F(BudgetEditorTest, AmountCurrencyAndRefusal) {
  const uint64_t id = Budget("Dollars", [this](dalvo::TBudget& b) { b.currencyId = usd; });
  Run(id, [](TFormEditBudget& editor) { Child<QLineEdit>(editor, "EdValue")->setText("abc"); });
  EXPECT_EQ(Loaded(id).amount, 0.0);
  EXPECT_EQ(Loaded(id).currencyId, usd);

  TMessageBox::TakeShown();
  const uint64_t stored = Run(id, [this, id](TFormEditBudget&) {
    db.NewUndoStep(dalvo::kUndoDelete);
    db.DeleteEntry(dalvo::kTableGeneral, id, true);
    db.DiscardUndoStep();
  });
  EXPECT_EQ(stored, 0u);
  EXPECT_EQ(TMessageBox::TakeShown().size(), 1u);
}

// The accordion: one panel open at a time; the include filters open first.
TEST_F(BudgetEditorTest, OnePanelOpenAtATime) {
  Run(0, [](TFormEditBudget& editor) {
    auto* include = Child<TBudgetSection>(editor, "IncludeFiltersPanel");
    auto* exclude = Child<TBudgetSection>(editor, "ExcludeFiltersPanel");
    EXPECT_TRUE(include->IsExpanded());
    EXPECT_FALSE(exclude->IsExpanded());
    QTest::mouseClick(Child<QToolButton>(editor, "ExcludeFiltersPanelHeader"), Qt::LeftButton);
    EXPECT_TRUE(exclude->IsExpanded());
    EXPECT_FALSE(include->IsExpanded());
    EXPECT_FALSE(Child<TBudgetSection>(editor, "CategoriesPanel")->IsExpanded());
  });
}

}  // namespace
