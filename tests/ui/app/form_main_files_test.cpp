#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

#include "db/entries/entries.h"
#include "shell_fixture.h"

using namespace window_test;

namespace {

uint64_t AddExpense(dalvo::TDataBase& db, const std::u16string& description) {
  auto t = std::make_unique<dalvo::TTransaction>();
  t->description = description;
  t->amountPaid = 12.5;
  std::vector<dalvo::TAccount> accounts;
  db.GetAccounts(accounts, true, true, 0, 0, dalvo::ADate(kToday));
  t->sourceAccountId = accounts.front().header.id;
  t->date = dalvo::ADate(kToday);
  db.NewUndoStep(dalvo::kUndoAdd);
  return db.AddEntry(std::move(t), dalvo::TDataBase::NewId());
}

bool Has(dalvo::TDataBase& db, uint64_t id) {
  return db.GetEntry(id, dalvo::kTableTransactions) != nullptr;
}

// Runs the new-database dialog with OK, and a file name in its file dialog.
void CreateThroughTheWizard(const QString& typed) {
  AnswerFileDialogs({{typed}});
  WhenModal([](QWidget* wizard) { FindChild<QAbstractButton>(wizard, "BtOk")->click(); });
}

}  // namespace

// New database through the wizard; a change saved; the file reopened from
// the recent files; Exit stores the size and the position.
TEST(MainWindowFiles, NewSaveReopenExit) {
  TShell shell;
  int downloads = 0;
  shell.dialogs.downloadRates = [&](QWidget*, TSession&, bool) { ++downloads; };
  TFormMain& window = shell.Start({shell.Demo()});
  const QString demo = shell.session.Path();

  CreateThroughTheWizard(shell.DataFolder() + "home");
  shell.Trigger("BtNewBase");
  const QString home = shell.DataFolder() + "home.ovd";
  ASSERT_TRUE(shell.session.IsOpen());
  EXPECT_EQ(shell.session.Path(), home);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Orvella 5.5 - ") + home + " - Administrator");
  EXPECT_EQ(GetSettings().ReadInteger("Main", "OpenBaseWizard", 1), 0);
  EXPECT_EQ(downloads, 0);  // the automatic download is off

  const uint64_t id = AddExpense(shell.database, u"Paint");
  shell.Trigger("BtSave");
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
  {
    dalvo::TDataBase onDisk;
    ASSERT_EQ(onDisk.Open(ToFileSystemPath(home)), dalvo::kStatusOk);
    EXPECT_TRUE(Has(onDisk, id));
  }

  window.OpenDatabase(demo);
  auto* reopen = FindChild<QMenu>(&window, "BtReopenMenu");
  EXPECT_EQ(reopen->actions().at(0)->text(), demo);
  EXPECT_EQ(reopen->actions().at(1)->data().toString(), home);
  reopen->actions().at(1)->trigger();
  EXPECT_EQ(shell.session.Path(), home);
  EXPECT_TRUE(Has(shell.database, id));

  // Not maximised by the settings, so no activation maximises it again.
  GetSettings().SetWindowMaximized(false);
  window.show();
  window.showNormal();
  window.setGeometry(60, 50, 1010, 640);
  QCoreApplication::processEvents();
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(shell.session.IsOpen());
  EXPECT_EQ(GetSettings().GetWindowWidth(0), window.width());
  EXPECT_EQ(GetSettings().GetWindowHeight(0), window.height());
  EXPECT_EQ(GetSettings().ReadInteger("Main", "WindowLeft", -1), window.x());
  EXPECT_EQ(GetSettings().ReadInteger("Main", "WindowTop", -1), window.y());
  EXPECT_FALSE(GetSettings().GetWindowMaximized(true));
}

// The file name of the wizard: ".ovd" added unless the name ends exactly so;
// a file that the added extension would replace is asked about first.
TEST(MainWindowFiles, WizardNamesTheFile) {
  const struct {
    const char* typed;
    const char* created;
  } cases[] = {{"budget", "budget.ovd"},
               {"budget.OVD", "budget.OVD.ovd"},
               {"budget.txt", "budget.txt.ovd"},
               {"budget.ovd", "budget.ovd"}};
  for (const auto& c : cases) {
    TShell shell;
    TFormMain& window = shell.Start();
    CreateThroughTheWizard(shell.DataFolder() + c.typed);
    shell.Trigger("BtNewBase");
    EXPECT_EQ(shell.session.Path(), shell.DataFolder() + c.created) << c.typed;
    (void)window;
  }
  TShell shell;
  shell.Start();
  TMessageBox::TakeShown();  // no file to open at start
  const QString existing = shell.DataFolder() + "budget.ovd";
  ASSERT_TRUE(WriteEmptyDatabase(existing));
  const QByteArray before = FileBytes(existing);
  AnswerMessageBoxes({QMessageBox::No});
  AnswerFileDialogs({{shell.DataFolder() + "budget"}, {}});
  WhenModal([](QWidget* wizard) { FindChild<QAbstractButton>(wizard, "BtOk")->click(); });
  shell.Trigger("BtNewBase");
  EXPECT_FALSE(shell.session.IsOpen());
  EXPECT_EQ(FileBytes(existing), before);
  const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].text.endsWith(existing));
}

// A new database made while another is open saves the other first; its
// structure can be copied; the rate download follows only when it is on.
TEST(MainWindowFiles, NewFromTheOpenDatabase) {
  TShell shell;
  int downloads = 0;
  shell.dialogs.downloadRates = [&](QWidget*, TSession&, bool atOnce) {
    EXPECT_TRUE(atOnce);
    ++downloads;
  };
  GetSettings().WriteInteger("Main", "AutoUpdateExRates", 1);
  GetSettings().WriteInteger("Main", "LastUpdateExRates", kToday + 25569);
  const QString demo = shell.Demo();
  shell.Start({demo});
  const uint64_t id = AddExpense(shell.database, u"Unsaved");
  AnswerFileDialogs({{shell.DataFolder() + "copy.ovd"}});
  WhenModal([](QWidget* wizard) {
    FindChild<QRadioButton>(wizard, "RBCopy")->setChecked(true);
    FindChild<QAbstractButton>(wizard, "BtOk")->click();
  });
  shell.Trigger("BtNewBase");
  dalvo::TDataBase saved;
  ASSERT_EQ(saved.Open(ToFileSystemPath(demo)), dalvo::kStatusOk);
  EXPECT_TRUE(Has(saved, id));
  ASSERT_EQ(shell.session.Path(), shell.DataFolder() + "copy.ovd");
  std::vector<dalvo::TAccount> accounts;
  shell.database.GetAccounts(accounts, true, true, 0, 0, dalvo::ADate(kToday));
  EXPECT_EQ(accounts.size(), 5u);
  EXPECT_FALSE(Has(shell.database, id));
  EXPECT_EQ(downloads, 1);
}

// The rate download runs after an opening when it is due, and a new
// database whose opening ran it does not run it a second time.
TEST(MainWindowFiles, RateDownloadRunsOncePerOpening) {
  TShell shell;
  int downloads = 0;
  // Leaves the last download day as it is, so that every opening finds it due.
  shell.dialogs.downloadRates = [&](QWidget*, TSession&, bool) { ++downloads; };
  GetSettings().WriteInteger("Main", "AutoUpdateExRates", 1);
  GetSettings().WriteInteger("Main", "LastUpdateExRates", kToday + 25569 - 1);
  shell.Start({shell.Demo()});
  EXPECT_EQ(downloads, 1);
  CreateThroughTheWizard(shell.DataFolder() + "fresh");
  shell.Trigger("BtNewBase");
  ASSERT_EQ(shell.session.Path(), shell.DataFolder() + "fresh.ovd");
  EXPECT_EQ(downloads, 2);
}

// Save and Save as report a failure with the status and the path; an
// autosave is silent but marks the caption until a save succeeds.
TEST(MainWindowFiles, FailedSavesAreShownAutosaveMarksTheCaption) {
  TShell shell;
  const QString demo = shell.Demo();
  TFormMain& window = shell.Start({demo});
  const QString caption = window.windowTitle();
  AddExpense(shell.database, u"Kept in memory");
  ASSERT_TRUE(QFile::rename(demo, demo + ".moved"));

  window.AutoSave();
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
  EXPECT_EQ(window.windowTitle(), "*" + caption);

  shell.Trigger("BtSave");
  std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Can't open file\n" + demo);
  EXPECT_EQ(window.windowTitle(), "*" + caption);

  ASSERT_TRUE(QFile::rename(demo + ".moved", demo));
  window.AutoSave();
  EXPECT_EQ(window.windowTitle(), caption);

  AnswerFileDialogs({{shell.world.FilePath("no-such-folder/copy.ovd")}});
  shell.Trigger("BtSaveAs");
  shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Can't open file\n" + shell.world.FilePath("no-such-folder/copy.ovd"));
}

// The autosave waits while a modal dialog is open or a background thread
// reads a snapshot, and saves nothing while no database is open.
TEST(MainWindowFiles, AutosaveWaitsForDialogsAndBackgroundWork) {
  TShell shell;
  const QString demo = shell.Demo();
  TFormMain& window = shell.Start({demo});
  const uint64_t id = AddExpense(shell.database, u"Later");
  WhenModal([&](QWidget* dialog) {
    window.AutoSave();
    dalvo::TDataBase onDisk;
    EXPECT_EQ(onDisk.Open(ToFileSystemPath(demo)), dalvo::kStatusOk);
    EXPECT_FALSE(Has(onDisk, id));
    static_cast<QDialog*>(dialog)->reject();
  });
  QDialog editor(&window);
  editor.exec();
  {
    TBackgroundWork work(shell.session);
    window.AutoSave();
    dalvo::TDataBase onDisk;
    ASSERT_EQ(onDisk.Open(ToFileSystemPath(demo)), dalvo::kStatusOk);
    EXPECT_FALSE(Has(onDisk, id));
  }
  window.AutoSave();
  dalvo::TDataBase onDisk;
  ASSERT_EQ(onDisk.Open(ToFileSystemPath(demo)), dalvo::kStatusOk);
  EXPECT_TRUE(Has(onDisk, id));

  shell.session.Close(true);
  window.AutoSave();  // nothing open: nothing happens
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
}

// Save as proposes the open file, adds ".ovd" unless the name ends exactly
// so, and leaves the open file the one that is saved.
TEST(MainWindowFiles, SaveAsWritesACopy) {
  TShell shell;
  const QString demo = shell.Demo();
  TFormMain& window = shell.Start({demo});
  const QString caption = window.windowTitle();
  AnswerFileDialogs({{shell.DataFolder() + "copy"}, {shell.DataFolder() + "second.OVD"}});
  shell.Trigger("BtSaveAs");
  shell.Trigger("BtSaveAs");
  const std::vector<TFileDialog::TRequest> requests = TFileDialog::TakeRequests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].fileName, demo);
  EXPECT_EQ(requests[1].fileName, shell.DataFolder() + "copy.ovd");
  EXPECT_TRUE(QFileInfo::exists(shell.DataFolder() + "copy.ovd"));
  EXPECT_TRUE(QFileInfo::exists(shell.DataFolder() + "second.OVD.ovd"));
  EXPECT_EQ(window.windowTitle(), caption);
  EXPECT_EQ(shell.session.Path(), demo);
  EXPECT_EQ(GetSettings().ReadRecentFiles().size(), 1u);
}

// A name typed without its extension names another file than the one the
// file dialog asked about: Save as and Export ask before that file is
// replaced; No shows the dialog again and the file stays as it was, Yes
// writes it.
TEST(MainWindowFiles, SaveAsAndExportAskBeforeTheAddedExtensionReplacesAFile) {
  TShell shell;
  QStringList exported;
  shell.dialogs.exportFile = [&](QWidget*, TSession&, const QString& file, int, int) {
    exported << QFileInfo(file).fileName();
  };
  const QString demo = shell.Demo();
  shell.Start({demo});
  const QString existing = shell.DataFolder() + "copy.ovd";
  ASSERT_TRUE(WriteEmptyDatabase(existing));
  const QByteArray before = FileBytes(existing);
  const QString csv = shell.DataFolder() + "out.csv";
  {
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kept");
  }

  // No, then the dialog again, cancelled: nothing written.
  AnswerMessageBoxes({QMessageBox::No});
  AnswerFileDialogs({{shell.DataFolder() + "copy"}});
  shell.Trigger("BtSaveAs");
  EXPECT_EQ(TFileDialog::TakeRequests().size(), 2u);
  EXPECT_EQ(FileBytes(existing), before);
  AnswerMessageBoxes({QMessageBox::No});
  AnswerFileDialogs({{shell.DataFolder() + "out", 2}});
  shell.Trigger("BtExport");
  EXPECT_EQ(TFileDialog::TakeRequests().size(), 2u);
  EXPECT_TRUE(exported.isEmpty());
  std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].text.endsWith(existing));
  EXPECT_TRUE(shown[1].text.endsWith(csv));

  // Yes: the file is replaced; a name the dialog asked about is not asked
  // again.
  AnswerMessageBoxes({QMessageBox::Yes});
  AnswerFileDialogs({{shell.DataFolder() + "copy"}, {shell.DataFolder() + "out", 2}});
  shell.Trigger("BtSaveAs");
  EXPECT_NE(FileBytes(existing), before);
  AnswerMessageBoxes({QMessageBox::Yes});
  shell.Trigger("BtExport");
  AnswerFileDialogs({{csv, 2}});
  shell.Trigger("BtExport");
  EXPECT_EQ(exported, QStringList({"out.csv", "out.csv"}));
  EXPECT_EQ(TMessageBox::TakeShown().size(), 2u);
  EXPECT_EQ(shell.session.Path(), demo);
}

TEST(MainWindowFiles, ClearingTheRecentFilesLeavesNone) {
  TShell shell;
  TFormMain& window = shell.Start({shell.Demo()});
  FindAction(&window, "ClearLastOpened")->trigger();
  auto* reopen = FindChild<QMenu>(&window, "BtReopenMenu");
  ASSERT_EQ(reopen->actions().size(), 1);
  EXPECT_EQ(reopen->actions().at(0)->objectName(), "OpenNone");
  EXPECT_EQ(reopen->actions().at(0)->text(), "<none>");
  EXPECT_FALSE(reopen->actions().at(0)->isEnabled());
}

// A save that fails at closing asks; No keeps the program and the data, Yes
// closes without saving.
TEST(MainWindowFiles, AFailedSaveAtCloseAsks) {
  TShell shell;
  const QString demo = shell.Demo();
  TFormMain& window = shell.Start({demo});
  AddExpense(shell.database, u"Unsaved");
  ASSERT_TRUE(QFile::remove(demo));
  AnswerMessageBoxes({QMessageBox::No, QMessageBox::Yes});
  EXPECT_FALSE(window.close());
  EXPECT_TRUE(shell.session.IsOpen());
  std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Failed to save file. Close anyway (unsaved data will be lost)?");
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(shell.session.IsOpen());
  EXPECT_FALSE(QFileInfo::exists(demo));
}

// Two running programs on one file: each adds a transaction and saves; each
// sees the other's after its next save.
TEST(MainWindowFiles, TwoProgramsShareOneFile) {
  TShell first;
  const QString demo = first.Demo();
  first.Start({demo});
  dalvo::TDataBase secondDatabase;
  TSession second(secondDatabase);
  ASSERT_EQ(second.Open(demo), dalvo::kStatusOk);

  const uint64_t a = AddExpense(first.database, u"From the first");
  const uint64_t b = AddExpense(secondDatabase, u"From the second");
  first.Trigger("BtSave");
  ASSERT_EQ(second.Save(), dalvo::kStatusOk);
  EXPECT_TRUE(Has(secondDatabase, a));
  EXPECT_FALSE(Has(first.database, b));
  first.Trigger("BtSave");
  EXPECT_TRUE(Has(first.database, b));
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
  second.Close(true);
}
