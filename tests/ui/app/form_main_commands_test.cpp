/*
 * Drives the main window's commands through TShell. A test starts the window, usually on a copy of
 * the demo database. It then queues answers for message boxes and file dialogs, or registers a
 * WhenModal callback, and triggers actions by their object names. Finally it checks what boxes
 * were shown, what the dialog hooks in shell.dialogs received, and what was written to the
 * settings. Answers and callbacks must be in place before Trigger, because the triggered command
 * runs its dialog and returns only after the dialog closes.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

#include "app/about_box.h"
#include "app/page_host.h"
#include "app/shell_utils.h"
#include "recording_page.h"
#include "shell_fixture.h"

using namespace window_test;

namespace {

// Settings section holding the synchronization partner's path, keyed by the database id text, and
// its switch, keyed by the id text plus "_enabled".
const QString kSync = QStringLiteral("Synchronization");

// A second database file: a copy of the demo (the same database), or a new
// one (another database), optionally with a password.
QString Partner(TShell& shell, const char* name, bool sameDatabase, const char16_t* password) {
  const QString path = shell.world.FilePath(QString::fromLatin1(name));
  // A byte copy of the built demo keeps the demo's database id, so synchronization accepts it. An
  // empty database has an id of its own, so synchronization rejects it with an id mismatch, while
  // import still accepts it.
  if (sameDatabase)
    QFile::copy(BuiltDemoPath(), path);
  else
    WriteEmptyDatabase(path);
  // The file is reopened, given the password with an empty hint, and saved, so opening it later
  // must go through the password question.
  if (password != nullptr) {
    dalvo::TDataBase db;
    db.Open(ToFileSystemPath(path));
    db.SetPassword(password, u"");
    db.Save(true);
  }
  return path;
}

}  // namespace

// BtSyncNow is checked in four states: no database, the switch off, the switch on without a
// partner, and the open file as its own partner.
TEST(MainWindowCommands, SyncNowNeedsADatabaseAndTheSwitch) {
  TShell shell;
  TFormMain& window = shell.Start();
  // Drains what start-up showed, so the next check sees only what BtSyncNow shows.
  TMessageBox::TakeShown();
  shell.Trigger("BtSyncNow");  // nothing open: nothing happens, no dialog
  EXPECT_TRUE(TMessageBox::TakeShown().empty());

  const QString demo = shell.Demo();
  window.OpenDatabase(demo);
  QString opened;
  WhenModal([&](QWidget* dialog) {
    opened = dialog->objectName();
    // With the switch off, the file-name field is disabled; the dialog is only inspected here and
    // then cancelled.
    EXPECT_FALSE(FindChild<QCheckBox>(dialog, "CBEnabled")->isChecked());
    EXPECT_FALSE(FindChild<QLineEdit>(dialog, "EdFileName")->isEnabled());
    FindChild<QAbstractButton>(dialog, "BtCancel")->click();
  });
  shell.Trigger("BtSyncNow");
  EXPECT_EQ(opened, "FormAutoSynchronize");

  const QString key = shell.session.DatabaseIdText();
  // The switch is set in the settings directly rather than through the dialog, so that BtSyncNow
  // now tries to synchronize instead of opening the setup dialog.
  GetSettings().WriteInteger(kSync, key + "_enabled", 1);
  shell.Trigger("BtSyncNow");  // switched on without a partner
  std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  // With no stored path, the attempt fails at opening the file, and the message joins the heading
  // and the reason with a blank line.
  EXPECT_EQ(shown[0].text, "Synchronization failed\n\nCan't open file");

  GetSettings().WriteString(kSync, key, demo);  // the open file itself
  shell.Trigger("BtSyncNow");
  shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "A data base cannot be synchronized with itself. Choose another file.");
  // CanUndo returning 0 shows that the refused attempts left no undo step.
  EXPECT_EQ(shell.session.CanUndo(), 0u);
}

// The automatic synchronisation dialog stores both keys under the database's
// id, and refuses the open file as its own partner.
TEST(MainWindowCommands, AutomaticSynchronizationDialog) {
  TShell shell;
  const QString demo = shell.Demo();
  shell.Start({demo});
  // A copy of the demo shares its database id, so the dialog accepts it as a partner.
  const QString partner = Partner(shell, "laptop.ovd", true, nullptr);
  WhenModal([&](QWidget* dialog) {
    FindChild<QCheckBox>(dialog, "CBEnabled")->setChecked(true);
    auto* file = FindChild<QLineEdit>(dialog, "EdFileName");
    EXPECT_TRUE(file->isEnabled());
    file->setText(demo);
    // OK with the open file's own path shows one refusal box and leaves the dialog open. That is
    // why exactly one box is expected below, and why the same field can be retried.
    FindChild<QAbstractButton>(dialog, "BtOk")->click();  // refused: stays open
    file->setText(partner);
    FindChild<QAbstractButton>(dialog, "BtOk")->click();
  });
  shell.Trigger("BtAutoSync");
  EXPECT_EQ(TMessageBox::TakeShown().size(), 1u);
  const QString key = shell.session.DatabaseIdText();
  EXPECT_EQ(GetSettings().ReadInteger(kSync, key + "_enabled", 0), 1);
  EXPECT_EQ(GetSettings().ReadString(kSync, key, QString()), partner);

  // Off with the path kept; Cancel writes nothing.
  WhenModal([&](QWidget* dialog) {
    FindChild<QCheckBox>(dialog, "CBEnabled")->setChecked(false);
    FindChild<QAbstractButton>(dialog, "BtOk")->click();
  });
  shell.Trigger("BtAutoSync");
  // The default of 1 in this read means a result of 0 proves the dialog wrote the switch off,
  // rather than the key being absent.
  EXPECT_EQ(GetSettings().ReadInteger(kSync, key + "_enabled", 1), 0);
  EXPECT_EQ(GetSettings().ReadString(kSync, key, QString()), partner);
  WhenModal([&](QWidget* dialog) {
    FindChild<QLineEdit>(dialog, "EdFileName")->setText("/elsewhere.ovd");
    FindChild<QAbstractButton>(dialog, "BtCancel")->click();
  });
  shell.Trigger("BtAutoSync");
  // Cancel keeps the stored partner even though the field was edited to another path.
  EXPECT_EQ(GetSettings().ReadString(kSync, key, QString()), partner);
}

// Another database can be imported but not synchronised; a protected file
// asks for its password.
TEST(MainWindowCommands, SynchronizeAndImportDatabaseFiles) {
  TShell shell;
  shell.Start({shell.Demo()});
  int asked = 0;
  // The askPassword hook stands in for the real prompt. It counts its calls and answers the
  // password given to the protected file.
  shell.dialogs.askPassword = [&](QWidget*, QString& password) {
    ++asked;
    password = QStringLiteral("Other");
    return true;
  };
  const QString other = Partner(shell, "other.ovd", false, nullptr);
  // An empty database has another id, so synchronizing with it fails with the mismatch message
  // that points to import.
  AnswerFileDialogs({{other}});
  shell.Trigger("BtSynchronize");
  std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Synchronization failed\n\nData base ID mismatch, merge impossible. "
            "However you can still import data from this file.");

  const QString protectedFile = Partner(shell, "protected.ovd", false, u"Other");
  // Filter index 1 imports both files as database files, not through the importFile hook. Only the
  // protected file calls askPassword, so asked ends at 1.
  AnswerFileDialogs({{other, 1}, {protectedFile, 1}});
  shell.Trigger("BtImport");
  shell.Trigger("BtImport");
  shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "Import complete");
  EXPECT_EQ(shown[1].text, "Import complete");
  EXPECT_EQ(asked, 1);
  // The import leaves kUndoImport as the step that can be undone.
  EXPECT_EQ(shell.session.CanUndo(), uint32_t{dalvo::kUndoImport});

  // A copy of the demo, with the same id, synchronizes successfully.
  const QString laptop = Partner(shell, "laptop.ovd", true, nullptr);
  AnswerFileDialogs({{laptop}});
  shell.Trigger("BtSynchronize");
  shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Synchronization completed");
}

// Files of other kinds go to the import and export dialogs of their issue
// with the kind; the export name gets the kind's extension unless it has it.
TEST(MainWindowCommands, ImportAndExportReachTheirDialogs) {
  TShell shell;
  QStringList calls;
  shell.dialogs.importFile = [&](QWidget*, TSession&, const QString& file, int kind) {
    calls << QStringLiteral("import %1 %2").arg(kind).arg(QFileInfo(file).fileName());
  };
  shell.dialogs.exportFile = [&](QWidget*, TSession&, const QString& file, int kind, int encoding) {
    calls << QStringLiteral("export %1 %2 %3")
                 .arg(kind)
                 .arg(encoding)
                 .arg(QFileInfo(file).fileName());
  };
  shell.Start({shell.Demo()});
  // Import filter indexes 2 to 5 are passed through as the kind, and index 6 also arrives as kind
  // 5.
  AnswerFileDialogs({{"/tmp/a.qif", 2},
                     {"/tmp/b.ofx", 3},
                     {"/tmp/c.csv", 4},
                     {"/tmp/d.txt", 5},
                     {"/tmp/e.dat", 6}});
  for (int k = 0; k < 5; ++k) shell.Trigger("BtImport");
  // An export name gets the kind's extension unless it already ends with it in any letter case.
  // For example, out with filter 2 becomes out.csv, out.CSV stays, out.txt with filter 2 becomes
  // out.txt.csv, out with 1 becomes out.qif, and out with 3 becomes out.txt.
  AnswerFileDialogs({{"/tmp/out", 2, 3},
                     {"/tmp/out.CSV", 2, 0},
                     {"/tmp/out.txt", 2, 1},
                     {"/tmp/out", 1, 0},
                     {"/tmp/out", 3, 2}});
  for (int k = 0; k < 5; ++k) shell.Trigger("BtExport");
  EXPECT_EQ(calls,
            QStringList({"import 2 a.qif", "import 3 b.ofx", "import 4 c.csv", "import 5 d.txt",
                         "import 5 e.dat", "export 2 3 out.csv", "export 2 0 out.CSV",
                         "export 2 1 out.txt.csv", "export 1 0 out.qif", "export 3 2 out.txt"}));
  const std::vector<TFileDialog::TRequest> requests = TFileDialog::TakeRequests();
  ASSERT_EQ(requests.size(), 10u);
  // Index 5 is the first export request, after the five imports, and only it is checked for the
  // four encodings.
  EXPECT_EQ(requests[5].encodings, QStringList({"ANSI", "Unicode", "Big Endian Unicode", "UTF-8"}));
}

// A command whose dialog has not landed is disabled; the others run their
// hook with the directory or account, and show the page again.
TEST(MainWindowCommands, DialogCommandsRunTheirHooks) {
  TShell shell;
  QStringList calls;
  QStringList pageLog;
  // As dialogs that have not landed.
  shell.dialogs.currencies = nullptr;
  shell.dialogs.calculator = nullptr;
  shell.dialogs.accounts = nullptr;
  shell.dialogs.customFields = nullptr;
  shell.dialogs.setPassword = nullptr;
  shell.dialogs.users = nullptr;
  shell.dialogs.directories = [&](QWidget*, TSession&, uint64_t directory) {
    calls << QStringLiteral("directory %1").arg(directory);
  };
  shell.dialogs.reconciliation = [&](QWidget*, TSession&, uint64_t account) {
    calls << QStringLiteral("reconciliation %1").arg(account);
  };
  // The window is built by hand rather than through Start so that a page factory can log each page
  // call into pageLog.
  TFormMain::TOptions options;
  options.arguments = QStringList{shell.Demo()};
  options.dialogs = &shell.dialogs;
  options.pageFactory = [&](int page, TSession& s, QWidget* parent) -> TPageFrame* {
    return new TRecordingPage(s, page, pageLog, parent);
  };
  shell.window = std::make_unique<TFormMain>(shell.session, options);
  shell.window->StartUp();
  // The pages besides the start page are made once it shows.
  QCoreApplication::processEvents();
  for (const char* name : {"BtMenuCategories", "BtMenuTags", "BtMenuFamily", "BtMenuPayee",
                           "BtMenuProjects", "BtCategories", "BtMenuReconciliation"})
    shell.Trigger(name);
  // BtCategories reaches the same directory as BtMenuCategories, and reconciliation receives
  // account 0.
  EXPECT_EQ(calls, QStringList({"directory 4", "directory 5", "directory 6", "directory 7",
                                "directory 11", "directory 4", "reconciliation 0"}));
  // Page 0 is activated once at start-up and once after each of the seven triggered commands,
  // giving 1 + 7.
  EXPECT_EQ(pageLog.count("Activate 0"), 1 + 7);
  // Each command whose hook was set to nullptr is disabled.
  for (const char* name : {"BtCurrencies", "BtAccounts", "BtMenuCalculator", "BtExtraFields",
                           "BtSetPassword", "BtUsers"})
    EXPECT_FALSE(FindAction(shell.window.get(), name)->isEnabled()) << name;
  EXPECT_FALSE(FindAction(shell.window.get(), "BtFamily")->isVisible());
  EXPECT_TRUE(FindAction(shell.window.get(), "BtCategories")->isVisible());

  // The settings dialog: Cancel shows nothing again, OK translates and shows
  // the page again.
  pageLog.clear();
  WhenModal([](QWidget* d) { FindChild<QAbstractButton>(d, "BtCancel")->click(); });
  shell.Trigger("BtSettings");
  // Cancel must not localize or activate any page.
  EXPECT_TRUE(pageLog.isEmpty());
  WhenModal([](QWidget* d) { FindChild<QAbstractButton>(d, "BtOk")->click(); });
  shell.Trigger("BtSettings");
  // OK localizes page 3, and the final entry must be the re-activation of page 0.
  EXPECT_TRUE(pageLog.contains("Localize 3"));
  EXPECT_EQ(pageLog.last(), "Activate 0");
}

// The update question: asked 21 days after the release and after the last
// check, never before; it records the day of the question and opens https.
TEST(MainWindowCommands, UpdateReminder) {
  QList<QUrl> opened;
  // The opener records URLs instead of launching them; it is reset to nullptr at the end of the
  // test.
  SetUrlOpener([&](const QUrl& url) {
    opened << url;
    return true;
  });
  // The check values are stored on the scale of today plus 25569, as the check on
  // GetLastUpdatesCheck shows. With today at 20830, a last check 21 days back asks nothing and 22
  // days back asks, so more than 21 days must have passed.
  const struct {
    int32_t today;
    double lastCheck;
    bool asked;
  } cases[] = {{20802, 0, false},  // 2026-12-15, before release + 21 days
               {20830, 0, true},   // 2027-01-12, never checked
               {20830, 20830 + 25569 - 21, false},
               {20830, 20830 + 25569 - 22, true}};
  for (const auto& c : cases) {
    TShell shell;
    shell.world.Environment().today = c.today;
    GetSettings().SetLastUpdatesCheck(c.lastCheck);
    // Yes is queued, so each question that is asked opens the update URL; two cases ask, which
    // gives two URLs.
    AnswerMessageBoxes({QMessageBox::Yes});
    shell.Start();
    bool asked = false;
    for (const TMessageBox::TShown& shown : TMessageBox::TakeShown())
      asked |= shown.text == "Check for updates? (Internet connection required)";
    EXPECT_EQ(asked, c.asked) << c.today << " " << c.lastCheck;
    if (asked) {
      // Asking stores today on that same scale, so the next start waits again.
      EXPECT_EQ(GetSettings().GetLastUpdatesCheck(), c.today + 25569);
    }
  }
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0].scheme(), "https");
  EXPECT_EQ(opened[0].path(), "/update.php");
  EXPECT_TRUE(opened[0].query().startsWith("version=5.5&platform=usb&product="));
  SetUrlOpener(nullptr);
}

TEST(AboutBox, NamesTheProgramAndTheYear) {
  TWindowTestEnvironment world;
  world.Environment().today = 20819;  // 2027-01-01
  TAboutBox about;
  EXPECT_EQ(about.windowTitle(), "About");
  EXPECT_EQ(FindChild<QLabel>(&about, "ProductName")->text(), "Orvella");
  EXPECT_EQ(FindChild<QLabel>(&about, "LbVersion")->text(), "version 5.5");
  EXPECT_EQ(FindChild<QLabel>(&about, "Copyright")->text(), "Copyright © 2013-2027 Dalvo");
  EXPECT_TRUE(FindChild<QLabel>(&about, "LbTranslation")->text().isEmpty());
  QList<QUrl> opened;
  SetUrlOpener([&](const QUrl& url) {
    opened << url;
    return true;
  });
  // Both link buttons go through the URL opener, which records them.
  FindChild<QAbstractButton>(&about, "ProductURL")->click();
  FindChild<QAbstractButton>(&about, "CompanyURL")->click();
  SetUrlOpener(nullptr);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0].toString(), "https://www.orvella.example/?utm_nooverride=1");
  EXPECT_EQ(opened[1].host(), "www.dalvo.example");
}

// The dialogs that have landed are wired: Currencies opens the currency
// window over the open database.
TEST(MainWindowCommands, CurrenciesOpenTheCurrencyWindow) {
  TShell shell;
  shell.Start({shell.Demo()});
  QString opened;
  WhenModal([&](QWidget* modal) {
    // The meta-object class name pins the exact dialog class, and reject closes it so that Trigger
    // returns.
    opened = QString::fromLatin1(modal->metaObject()->className());
    static_cast<QDialog*>(modal)->reject();
  });
  shell.Trigger("BtMenuCurrencies");
  EXPECT_EQ(opened, "TFormCurrences");
}
