#pragma once

// Driving the split editor as a person would: a fixture over a copy of the
// demo database, and helpers that type into the editors by their names.

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "db/entries/split.h"
#include "db/file/database.h"
#include "services/process_services.h"
#include "services/settings_storage.h"
#include "ui/editor/history_lists.h"
#include "ui/split/form_batch_transactions.h"
#include "ui/support/window_test_support.h"

namespace split_test {

inline void Settle() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Replaces an edit's text by typing, one key at a time.
inline void TypeInto(QLineEdit* edit, const QString& text) {
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
  Settle();
}

class SplitFixture : public testing::Test {
 protected:
  SplitFixture() : data_(window_test::TTestDatabase::Demo(world_)) {
    std::vector<dalvo::TAccount> accounts;
    Db().GetAccounts(accounts, false, false, 0, 0, dalvo::ADate::Today());
    // Two accounts of the main currency and one of another.
    for (const dalvo::TAccount& account : accounts) {
      if (account.currencyId == Db().defaultCurrencyId) {
        (checking_ == 0 ? checking_ : savings_ == 0 ? savings_ : spare_) = account.header.id;
      } else if (foreign_ == 0) {
        foreign_ = account.header.id;
      }
    }
  }

  dalvo::TDataBase& Db() { return data_.Database(); }
  TSession& Session() { return data_.Session(); }

  std::unique_ptr<TFormBatchTransactions> NewEditor() {
    return std::make_unique<TFormBatchTransactions>(Session(), nullptr, &store_);
  }

  static QLineEdit* Edit(QWidget* root, const char* name) {
    return window_test::FindChild<QLineEdit>(root, QString::fromLatin1(name));
  }
  static QPushButton* Button(QWidget* root, const char* name) {
    return window_test::FindChild<QPushButton>(root, QString::fromLatin1(name));
  }

  // The stored parts of a split, ascending id.
  std::vector<dalvo::TTransaction> StoredParts(uint64_t splitId) {
    std::vector<dalvo::TTransaction> parts;
    for (const auto& [id, entry] : Db().EntryTable(dalvo::kTableTransactions)) {
      const auto* part = dynamic_cast<const dalvo::TTransaction*>(entry.get());
      if (part != nullptr && part->parentId == splitId) parts.push_back(*part);
    }
    return parts;
  }

  // The id of the stored split with that description, 0 for none.
  uint64_t SplitNamed(const std::u16string& description) {
    for (const auto& [id, entry] : Db().EntryTable(dalvo::kTableGeneral)) {
      const auto* head = dynamic_cast<const dalvo::TSplit*>(entry.get());
      if (head == nullptr) continue;
      dalvo::TSplit copy = *head;
      copy.LoadTexts(Db());
      if (copy.description == description) return id;
    }
    return 0;
  }

  size_t SplitCount() {
    size_t count = 0;
    for (const auto& [id, entry] : Db().EntryTable(dalvo::kTableGeneral))
      if (dynamic_cast<const dalvo::TSplit*>(entry.get()) != nullptr) ++count;
    return count;
  }

  window_test::TWindowTestEnvironment world_;
  window_test::TTestDatabase data_;
  THistoryStore store_;
  uint64_t checking_ = 0;
  uint64_t savings_ = 0;
  uint64_t spare_ = 0;
  uint64_t foreign_ = 0;
};

}  // namespace split_test
