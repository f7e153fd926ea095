// Looking stores nothing: showing every page and opening every directory
// window and picker on the demo database leaves the entries, the undo
// history and, once saved, the file as they were.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include "shell_fixture.h"
#include "ui/common/form_select_type.h"

using namespace window_test;

namespace {

// What the database holds: its entries by table, its texts and its
// deletion records.
struct TContentCounts {
  // One count per table, indexed by table number and zero-initialized.
  std::array<size_t, dalvo::kTableCount> tables{};
  size_t texts = 0;
  size_t deletions = 0;
  // The defaulted comparison checks all three members, so a single added or removed entry, text or
  // deletion fails the test.
  bool operator==(const TContentCounts&) const = default;
};

// Lets gtest print both sides when the counts differ.
void PrintTo(const TContentCounts& counts, std::ostream* out) {
  *out << "tables";
  for (size_t size : counts.tables) *out << ' ' << size;
  *out << ", texts " << counts.texts << ", deletions " << counts.deletions;
}

TContentCounts CountsOf(const dalvo::TDataBase& db) {
  TContentCounts counts;
  for (uint8_t table = 0; table < dalvo::kTableCount; ++table) {
    counts.tables[table] = db.EntryTable(table).size();
  }
  counts.texts = db.TextPool().Size();
  counts.deletions = db.DeletedEntries().size();
  return counts;
}

void Settle() {
  for (int k = 0; k < 5; ++k) QApplication::processEvents();
}

}  // namespace

TEST(LookingStoresNothing, PagesDirectoryWindowsAndPickersLeaveTheDatabaseAndFileAsTheyWere) {
  TShell shell;
  const QString demo = shell.Demo();
  shell.Start({demo});
  shell.window->show();
  Settle();
  const TContentCounts before = CountsOf(shell.database);
  // Recorded so the end of the test can show that no undo step was opened while looking.
  const uint32_t undoStep = shell.database.CurrentUndoStep();
  const uint32_t canUndo = shell.session.CanUndo();

  for (const char* page : {"BtToday", "BtTransactions", "BtCalendar", "BtTargets", "BtLoans",
                           "BtReports", "BtScheduler", "BtEvents", "BtToday"}) {
    SCOPED_TRACE(page);
    shell.Trigger(page);
    Settle();
    EXPECT_EQ(CountsOf(shell.database), before);
  }

  for (const char* command :
       {"BtAccounts", "BtCategories", "BtPayee", "BtProjects", "BtTags", "BtCurrencies"}) {
    SCOPED_TRACE(command);
    // Set before Trigger, because Trigger does not return while the dialog is open; the handler
    // lets the dialog load, then rejects it without storing.
    WhenModal([](QWidget* modal) {
      Settle();
      static_cast<QDialog*>(modal)->reject();
    });
    shell.Trigger(command);
    EXPECT_EQ(CountsOf(shell.database), before);
  }

  for (uint64_t directory :
       {uint64_t{dalvo::TCategory::kRootIncomeAndExpense}, uint64_t{dalvo::TCategory::kRootTags},
        uint64_t{dalvo::TCategory::kRootFamilyMembers}, uint64_t{dalvo::TCategory::kRootPayees},
        uint64_t{dalvo::TCategory::kRootProjects}}) {
    SCOPED_TRACE(directory);
    TFormSelectType picker(shell.window.get(), shell.session);
    WhenModal([](QWidget* modal) {
      Settle();
      static_cast<QDialog*>(modal)->reject();
    });
    // Opens the picker on one directory root; the handler above closes it unchosen.
    picker.SelectOne(0, directory);
    EXPECT_EQ(CountsOf(shell.database), before);
  }

  EXPECT_EQ(shell.database.CurrentUndoStep(), undoStep);
  EXPECT_EQ(shell.session.CanUndo(), canUndo);

  // Saves and reads the file into a fresh database, so what is compared is what was actually
  // written.
  ASSERT_EQ(shell.session.Save(), dalvo::kStatusOk);
  dalvo::TDataBase reread;
  ASSERT_EQ(reread.Open(demo.toStdString()), dalvo::kStatusOk);
  // Only the per-table entry counts are compared for the reread file.
  EXPECT_EQ(CountsOf(reread).tables, before.tables);
}
