#pragma once

// A small world for the register tests: a database of the test's own with
// two currencies (EUR, two decimals and "€"; USD, "$", 1 USD = 0.5 EUR), two
// accounts in them, a few directory items, and builders of transactions,
// splits and schedules; a register list over it with a header of chosen
// columns.

#include <gtest/gtest.h>

#include <QString>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/common/category_icons.h"
#include "ui/common/row_tree.h"
#include "ui/register/register_columns.h"
#include "ui/register/register_icons.h"
#include "ui/register/register_list.h"
#include "ui/support/list_test_fixture.h"
#include "ui/support/window_test_support.h"

namespace register_test {

using window_test::kToday;

// A transaction as a test describes it: Tx().From(account, 10).On(day).
struct Tx {
  Tx& From(uint64_t account, double amount) {
    t.sourceAccountId = account;
    t.amountPaid = amount;
    return *this;
  }
  Tx& To(uint64_t account, double amount) {
    t.targetAccountId = account;
    t.amountReceived = amount;
    return *this;
  }
  Tx& On(int32_t day) {
    t.date = dalvo::ADate(day);
    return *this;
  }
  Tx& Status(uint8_t status) {
    t.status = status;
    return *this;
  }
  Tx& Category(uint64_t id) {
    t.categoryId = id;
    return *this;
  }
  Tx& Payee(uint64_t id) {
    t.payeeId = id;
    return *this;
  }
  Tx& Tags(std::vector<uint64_t> ids) {
    t.tagIds = std::move(ids);
    return *this;
  }
  Tx& Named(const char16_t* description) {
    t.description = description;
    return *this;
  }
  Tx& Tax(double amount) {
    t.taxOrDiscount = amount;
    return *this;
  }
  Tx& Quantity(double quantity) {
    t.quantity = quantity;
    return *this;
  }
  Tx& Loan(uint64_t id) {
    t.loanId = id;
    return *this;
  }
  Tx& Part(uint64_t splitId) {
    t.parentId = splitId;
    return *this;
  }
  Tx& Access(uint64_t owner, bool readOnly, bool hidden) {
    t.SetAccess(readOnly ? 1 : 0, hidden ? 1 : 0, owner);
    return *this;
  }

  dalvo::TTransaction t;  // dated today, cleared
};

class RegisterTest : public window_test::TListTestFixture {
 protected:
  RegisterTest() : TListTestFixture(QStringLiteral("register.ovd")) {
    db.NewUndoStep(dalvo::kUndoAdd);
    eur = Currency(u"EUR", u"€");
    usd = Currency(u"USD", u"$");
    db.SetExchangeRate(usd, eur, 0.5);
    db.defaultCurrencyId = eur;
    wallet = Account(u"Wallet", eur);
    bank = Account(u"Bank", usd);
    food = Category(u"Food", dalvo::TCategory::kRootExpense);
    fruit = Category(u"Fruit", food);
    salary = Category(u"Salary", dalvo::TCategory::kRootIncome);
    shop = Category(u"Corner shop", dalvo::TCategory::kRootPayees);
    list.TransactionIcons = &TransactionIconList();
    list.CategoryIcons = &CategoryImageList();
    list.Texts = TRegisterTexts::Localized();
    list.Formats = GetSettings().FormatSettings;
    list.Formats.DecimalSeparator = u'.';
    list.Formats.ThousandSeparator = u',';
    list.Formats.ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    list.Formats.DateSeparator = u'/';
    Columns({RegisterColumn::kName, RegisterColumn::kDate, RegisterColumn::kAmount});
  }

  uint64_t Currency(const char16_t* code, const char16_t* symbol) {
    auto c = std::make_unique<dalvo::TCurrency>();
    c->SetCode(code);
    c->symbol = symbol;
    c->name = code;
    c->enabled = 1;
    return Add(std::move(c));
  }

  uint64_t Account(const char16_t* name, uint64_t currency, bool visible = true) {
    auto a = std::make_unique<dalvo::TAccount>();
    a->name = name;
    a->currencyId = currency;
    a->visible = visible ? 1 : 0;
    return Add(std::move(a));
  }

  uint64_t Store(const Tx& tx) { return Add(std::make_unique<dalvo::TTransaction>(tx.t)); }

  // A split of the parts, on a day and with a status, its parts stored with it.
  uint64_t Split(int32_t day, uint8_t status, std::vector<Tx> parts) {
    dalvo::TSplit split;
    split.date = dalvo::ADate(day);
    split.status = status;
    for (Tx& part : parts) split.parts.push_back(part.t);
    db.SaveSplit(split);
    uint64_t id = 0;
    for (const auto& [key, entry] : db.EntryTable(dalvo::kTableGeneral)) {
      if (entry->header.typeCode == dalvo::kTypeSplit) id = std::max(id, key);
    }
    return id;
  }

  // A scheduled transaction every interval days from its first day.
  uint64_t Schedule(const Tx& tx, int32_t firstDay, uint16_t interval) {
    auto s = std::make_unique<dalvo::TScheduledTransaction>();
    s->Assign(tx.t);
    s->rule.kind = dalvo::TScheduleRule::kEveryNDays;
    s->rule.firstDay = dalvo::ADate(firstDay);
    s->rule.interval = interval;
    return Add(std::move(s));
  }

  // The header: the columns given, shown, in this order (others hidden).
  void Columns(std::initializer_list<int32_t> shown) {
    const std::vector<Settings::TColumn> columns =
        ShownColumns(shown, [this](int32_t number, Settings::TColumn& column) {
          column.RightAligned = IsRightAlignedColumn(number);
          column.Caption = RegisterColumnTitle(number, &db);
        });
    list.Tree().SetupHeader(columns, uint32_t(RegisterColumn::kDate));
    list.Tree().SetSort(list.Tree().Header().IndexOfTag(RegisterColumn::kDate), true);
  }

  // A query fill of both accounts from first to last day in euros.
  void Load(int32_t first = kToday - 40, int32_t last = kToday + 40) {
    list.LoadTransactions({}, false, dalvo::ADate(first), dalvo::ADate(last), eur, 0, nullptr);
  }

  // The row with the key below a node, depth first; null when none.
  static VTUtils::VTNode* Find(VTUtils::VTNode& node, uint64_t key) {
    for (int i = 0; i < node.ChildCount(); ++i) {
      VTUtils::VTNode& child = node.Child(i);
      if (child.Row.Key == key && child.Row.RowKind != VTUtils::rkGroup) return &child;
      if (VTUtils::VTNode* found = Find(child, key)) return found;
    }
    return nullptr;
  }
  VTUtils::VTNode& Root() { return list.Tree().Root(); }
  VTUtils::VTNode& Row(uint64_t key) {
    VTUtils::VTNode* node = Find(Root(), key);
    EXPECT_TRUE(node) << "no row " << key;
    return node ? *node : Root();
  }

  TRegisterList list{db};
  uint64_t eur = 0, usd = 0, wallet = 0, bank = 0, food = 0, fruit = 0, salary = 0, shop = 0;
};

}  // namespace register_test
