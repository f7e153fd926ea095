/*
 * Builds a Budget page test world on top of BudgetWorld. The constructor adds the currencies, an
 * exchange rate, a EUR wallet and three categories between NewUndoStep and DiscardUndoStep.
 * Transaction adds each entry the same way, and Budget hands its work to AddBudget. Open creates
 * the TFrameBudgetView on the test session and brings it up in the same steps the main window
 * uses. Row, Cell, Value and Focus read the page's tree by row key, so they need Open to have been
 * called first.
 */
#pragma once

// The Budget page over a small database: EUR the default currency, USD at
// 0.80 EUR, one account in each, two budget categories and an expense
// category, at the fixed today of the window tests (15 December 2026).

#include <QString>
#include <memory>

#include "db/entries/account.h"
#include "db/entries/currency.h"
#include "db/entries/transaction.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "tests/ui/budgets/budget_fixture.h"
#include "ui/budgets/frame_budget_view.h"
#include "ui/common/amount_formatter.h"
#include "ui/common/row_tree_view.h"
#include "ui/common/vt_row.h"

namespace budget_test {

class BudgetPage : public BudgetWorld {
 public:
  BudgetPage() {
    db.NewUndoStep(dalvo::kUndoAdd);
    eur = Currency(u"EUR", u"€");
    usd = Currency(u"USD", u"$");
    db.SetExchangeRate(usd, eur, 0.8);
    db.defaultCurrencyId = eur;
    wallet = Add(Account(u"Wallet", eur));
    utilities = Category(u"Utilities", dalvo::TCategory::kRootBudgetCategories);
    leisure = Category(u"Leisure", dalvo::TCategory::kRootBudgetCategories);
    food = Category(u"Food", dalvo::TCategory::kRootExpense);
    db.DiscardUndoStep();
  }

  uint64_t Add(dalvo::TEntryPtr entry) {
    // Every entry gets a fresh id from TCoreDB::NewId. The value AddEntry returns is what the
    // helpers hand back as the entry's key.
    return db.AddEntry(std::move(entry), dalvo::TCoreDB::NewId());
  }
  uint64_t Currency(const char16_t* code, const char16_t* symbol) {
    auto c = std::make_unique<dalvo::TCurrency>();
    c->SetCode(code);
    c->symbol = symbol;
    c->name = code;
    c->symbolAfterAmount = 1;
    return Add(std::move(c));
  }
  // Account is static and only builds the entry, so the caller wraps it in Add. Currency and
  // Category add their entries themselves.
  static dalvo::TEntryPtr Account(const char16_t* name, uint64_t currency) {
    auto a = std::make_unique<dalvo::TAccount>();
    a->name = name;
    a->currencyId = currency;
    return a;
  }
  uint64_t Category(const char16_t* name, uint64_t parent) {
    auto c = std::make_unique<dalvo::TCategory>();
    c->name = name;
    c->parentId = parent;
    // Every category gets icon index 3.
    c->iconIndex = 3;
    return Add(std::move(c));
  }
  // An expense (amount > 0 paid from the wallet) or an income (amount < 0
  // received), days from today.
  void Transaction(double paid, int daysFromToday, uint8_t status = 1) {
    // The sign of paid picks the side. For example, Transaction(20, 0) pays 20 from the wallet,
    // while Transaction(-20, 0) records 20 received into it. A paid of 0 takes the receiving
    // branch with amountReceived 0. Every transaction goes to the food category.
    auto t = std::make_unique<dalvo::TTransaction>();
    if (paid > 0) {
      t->sourceAccountId = wallet;
      t->amountPaid = paid;
    } else {
      t->targetAccountId = wallet;
      t->amountReceived = -paid;
    }
    // The date is the window tests' kToday plus the offset, so -1 means yesterday.
    t->date = dalvo::ADate(window_test::kToday + daysFromToday);
    t->status = status;
    t->categoryId = food;
    db.NewUndoStep(dalvo::kUndoAdd);
    Add(std::move(t));
    db.DiscardUndoStep();
  }
  // A monthly spending budget of 500 EUR by default.
  uint64_t Budget(const QString& name, const std::function<void(dalvo::TBudget&)>& fill = {}) {
    // The currency is set to EUR before fill runs, so fill can still change it. An empty fill is
    // skipped.
    return AddBudget(name, 0, false, [&](dalvo::TBudget& b) {
      b.currencyId = eur;
      if (fill) fill(b);
    });
  }

  // Opens the page as the main window would.
  void Open() {
    // Each call replaces any page opened earlier. The page is resized before Init so that it is
    // laid out at 1100×800.
    page = std::make_unique<TFrameBudgetView>(data.Session());
    page->resize(1100, 800);
    page->Init();
    page->Activate();
  }

  VTUtils::VTNode* Row(uint64_t key) const { return Find(page->Tree().Root(), key); }
  // Searches depth-first in pre-order and returns the first child whose row key matches, or
  // nullptr. The node passed in is not itself compared.
  static VTUtils::VTNode* Find(VTUtils::VTNode& node, uint64_t key) {
    for (int i = 0; i < node.ChildCount(); ++i) {
      if (node.Child(i).Row.Key == key) return &node.Child(i);
      if (VTUtils::VTNode* found = Find(node.Child(i), key)) return found;
    }
    return nullptr;
  }
  QString Cell(uint64_t key, int32_t tag) const {
    const VTUtils::VTNode* node = Row(key);
    // Placeholder texts stand in for a missing row or cell, so a failing comparison shows which
    // one was absent.
    if (node == nullptr) return QStringLiteral("<no row>");
    const VTUtils::VTColumn* cell = VTUtils::CellOfTag(node->Row, tag);
    return cell ? cell->Text : QStringLiteral("<no cell>");
  }
  double Value(uint64_t key, int32_t tag) const {
    const VTUtils::VTColumn* cell = VTUtils::CellOfTag(Row(key)->Row, tag);
    // Returns -12345 when the row has no cell with this tag.
    return cell ? cell->Value : -12345;
  }
  QString Money(double amount, uint64_t currency) const {
    // Uses the same formatter and current format settings as the page, so expected texts are
    // formatted the way the page formats them.
    return VTUtils::TAmountFormatter(db, currency, GetSettings().FormatSettings)
        .Format(amount, true);
  }
  // Row gives nullptr for an unknown key, and that is passed on to SetFocusedNode unchanged.
  void Focus(uint64_t key) { page->View()->SetFocusedNode(Row(key)); }

  uint64_t eur = 0, usd = 0, wallet = 0, utilities = 0, leisure = 0, food = 0;
  std::unique_ptr<TFrameBudgetView> page;
};

}  // namespace budget_test
