#pragma once

// The world of the import and export dialog tests: the window test
// environment (today 15 December 2026, settings in a temporary file, message
// boxes and file dialogs answered from queues), a new database of the test's
// own with the accounts Checking and Savings and nothing to undo, and helpers
// to write files and drive the dialogs' nested modal loops.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "db/file/database.h"
#include "tests/db/model/model_fixture.h"
#include "tests/ui/support/window_test_support.h"

class QAbstractButton;
class QWidget;

namespace exchange_test {

using namespace Qt::StringLiterals;

class ExchangeWindowTest : public ::testing::Test {
 protected:
  ExchangeWindowTest();

  // An account in a step that is then discarded; its id.
  uint64_t AddAccount(const std::u16string& name, uint64_t currencyId = 0);
  // A directory item in a discarded step.
  uint64_t AddItem(const std::u16string& name, uint64_t parentId);
  // Writes a file into the test folder; its path.
  QString WriteFile(const QString& name, const QByteArray& bytes);

  // How many stored entries have the type code.
  size_t Count(uint32_t typeCode) const;
  // The names of the directory items under a root, any depth.
  std::vector<QString> NamesUnder(uint64_t rootId) const;
  // The balance of an account at the end of a day.
  double BalanceAt(uint64_t accountId, dalvo::ADate day);
  // The texts of the message boxes shown since the last call.
  static std::vector<QString> Messages();

  window_test::TWindowTestEnvironment world;
  window_test::TTestDatabase data;
  dalvo::TDataBase& db;
  TSession& session;
  dalvo::testing::ModelBuilder build{db};
  uint64_t checking = 0;
  uint64_t savings = 0;
};

// Runs step on the modal dialog of that object name once it is shown; a
// dialog opened from another one waits until its parent's step opens it.
void WhenDialog(const QString& objectName, std::function<void(QWidget*)> step);
// Clicks a button of a dialog by its object name.
void Click(QWidget* dialog, const QString& buttonName);
// A class-library day of a calendar day.
dalvo::ADate Day(int year, int month, int day);

}  // namespace exchange_test
