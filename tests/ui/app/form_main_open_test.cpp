#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/category_icons.h"
#include "app/page_host.h"
#include "shell_fixture.h"
#include "ui/calendar/calendar_frame.h"
#include "ui/calendar/calendar_model.h"
#include "ui/calendar/calendar_view_frame.h"
#include "ui/calendar/today_view_frame.h"
#include "ui/common/category_icons.h"
#include "ui/common/page_frame.h"

using namespace window_test;

namespace {

QString Caption(const QString& path) {
  return QStringLiteral("Orvella 5.5 - ") + path + QStringLiteral(" - Administrator");
}

void ClickInModal(const char* button) {
  WhenModal([button](QWidget* modal) {
    auto* target = FindChild<QAbstractButton>(modal, QString::fromLatin1(button));
    ASSERT_NE(target, nullptr) << button << " in " << modal->objectName().toStdString();
    target->click();
  });
}

}  // namespace

// The first start without settings: the settings dialog once, the start
// dialog offering the demo, the demo opened from the data folder, the
// caption with the path and the administrator, the start page shown.
TEST(MainWindowStart, FirstStartOpensTheDemo) {
  TShell shell(false);
  shell.ShipDemos();
  QStringList modals;
  WhenModal([&](QWidget* settings) {
    modals << settings->objectName();
    FindChild<QAbstractButton>(settings, "BtOk")->click();
    WhenModal([&](QWidget* start) {
      modals << start->objectName();
      FindChild<QAbstractButton>(start, "BtOpenDemo")->click();
    });
  });
  TFormMain& window = shell.Start();
  EXPECT_EQ(modals, QStringList({"FormApplicationSettings", "FormOpenDemoWizard"}));
  const QString demo = shell.DataFolder() + QStringLiteral("demo_english.ovd");
  ASSERT_TRUE(shell.session.IsOpen());
  EXPECT_EQ(shell.session.Path(), demo);
  EXPECT_EQ(window.windowTitle(), Caption(demo));
  EXPECT_EQ(window.ActivePage(), Pages::kToday);
  EXPECT_TRUE(window.AutoSaveTimer().isActive());
  EXPECT_EQ(window.AutoSaveTimer().interval(), 900000);
  EXPECT_TRUE(FindAction(&window, "BtTransactions")->isEnabled());
  EXPECT_EQ(GetSettings().ReadInteger("Main", "FirstLaunch", 1), 0);
  // Stored in the data folder's short form, and among the recent files.
  EXPECT_EQ(GetSettings().GetLastOpened(QString()), "../demo_english.ovd");
  EXPECT_EQ(GetSettings().ReadRecentFiles().front(), demo);
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
}

// Sunday chosen as the first day of the week in the first start's settings
// dialog (no database open yet) reaches the demo this start opens: its
// header, the Overview's calendar and the Calendar page begin on Sunday.
TEST(MainWindowStart, FirstStartsFirstDayOfWeekReachesTheOpenedDemo) {
  TShell shell(false);
  shell.ShipDemos();
  WhenModal([&](QWidget* settings) {
    FindChild<QComboBox>(settings, "CBFirstDayOfWeek")->setCurrentIndex(6);
    FindChild<QAbstractButton>(settings, "BtOk")->click();
    ClickInModal("BtOpenDemo");
  });
  TFormMain& window = shell.Start();
  for (int k = 0; k < 6; ++k) QApplication::processEvents();
  ASSERT_TRUE(shell.session.IsOpen());
  EXPECT_EQ(shell.database.DbHeader().firstDayOfWeek, 6);
  EXPECT_EQ(GetSettings().GetFirstDayOfWeek(), 6);
  auto& today = static_cast<TTodayViewFrame&>(*window.PageHost().Page(Pages::kToday));
  EXPECT_EQ(today.Calendar().Model().FirstDayOfWeek(), 6);
  shell.Trigger("BtCalendar");
  for (int k = 0; k < 6; ++k) QApplication::processEvents();
  auto& calendar = static_cast<TCalendarViewFrame&>(*window.PageHost().Page(Pages::kCalendar));
  EXPECT_EQ(calendar.Calendar().Model().FirstDayOfWeek(), 6);
}

// A file on the command line is opened at once (no start dialog), counted
// from the current folder; the stored "../" form is for stored paths only.
TEST(MainWindowStart, CommandLineFileOpensWithoutStartDialog) {
  TShell shell;
  GetSettings().WriteInteger("Main", "OpenBaseWizard", 1);
  const QString demo = shell.Demo();
  const QString saved = QDir::currentPath();
  QDir::setCurrent(shell.DataFolder());
  shell.Start({QStringLiteral("demo_english.ovd")});
  QDir::setCurrent(saved);
  EXPECT_TRUE(shell.session.IsOpen());
  EXPECT_EQ(shell.session.Path(), demo);
}

TEST(MainWindowStart, StoredLastFileInTheDataFolderOpens) {
  TShell shell;
  const QString demo = shell.Demo();
  GetSettings().SetLastOpened(QStringLiteral("../demo_english.ovd"));
  shell.Start();
  EXPECT_EQ(shell.session.Path(), demo);
}

// The page shown at start: the stored one, limited to the pages; the Today
// page when the settings say so.
TEST(MainWindowStart, StartPageIsTheStoredOneLimited) {
  const struct {
    int stored;
    int summary;
    int shown;
  } cases[] = {{3, 0, 3}, {12, 0, 7}, {-3, 0, 0}, {5, 1, 0}};
  for (const auto& c : cases) {
    TShell shell;
    const QString demo = shell.Demo();
    GetSettings().WriteInteger("MainSettings", "ActivePanel", c.stored);
    GetSettings().WriteInteger("Settings", "SummaryStartPage", c.summary);
    TFormMain& window = shell.Start({demo});
    EXPECT_EQ(window.ActivePage(), c.shown) << c.stored << " " << c.summary;
  }
}

// Files that cannot be opened get a message naming them and their status;
// the window stays usable without a database and no file changes.
TEST(MainWindowOpen, BadFilesAreReportedAndLeftAlone) {
  TShell shell;
  const QString garbage = shell.world.FilePath("notes.ovd");
  {
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("This is a shopping list, not a database.\n");
  }
  QByteArray tooNew = FileBytes(BuiltDemoPath());
  tooNew[4] = char(0xFF);  // format version 0x...FF: newer than this program
  const QString newer = shell.world.FilePath("newer.ovd");
  {
    QFile file(newer);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(tooNew);
  }
  const struct {
    QString path;
    QString message;
  } cases[] = {
      {shell.world.FilePath("missing.ovd"), "Can't open file"},
      {garbage, "This is not a valid Orvella data base file."},
      {newer, "Unknown data base version. Update software to latest version to open this file."},
  };
  TFormMain& window = shell.Start({shell.Demo()});
  for (const auto& c : cases) {
    const QByteArray before = FileBytes(c.path);
    window.OpenDatabase(c.path);
    const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, TMessageBox::kError);
    EXPECT_EQ(shown[0].text, c.message + QLatin1Char('\n') + c.path);
    EXPECT_FALSE(shell.session.IsOpen());
    EXPECT_EQ(window.windowTitle(), "Orvella 5.5");
    EXPECT_EQ(window.ActivePage(), Pages::kNone);
    EXPECT_FALSE(window.AutoSaveTimer().isActive());
    EXPECT_FALSE(FindAction(&window, "BtSave")->isEnabled());
    EXPECT_TRUE(FindAction(&window, "BtOpenBase")->isEnabled());
    EXPECT_EQ(FileBytes(c.path), before);
    EXPECT_FALSE(QFileInfo::exists(c.path + ".damaged"));
  }
  // An empty path fails without a word.
  window.OpenDatabase(QString());
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
}

// A file cut short opens with what could be read and is reported once.
TEST(MainWindowOpen, ADamagedFileIsReportedOnce) {
  TShell shell;
  const QString path = shell.world.FilePath("cut.ovd");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = FileBytes(BuiltDemoPath());
    file.write(bytes.left(bytes.size() - 2000));
  }
  TFormMain& window = shell.Start({path});
  ASSERT_TRUE(shell.session.IsOpen());
  std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, TMessageBox::kWarning);
  EXPECT_TRUE(shown[0].text.endsWith(QLatin1Char('\n') + path));
  FindAction(&window, "BtSave")->trigger();
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
  EXPECT_TRUE(QFileInfo::exists(path + ".damaged"));
}

// Opening the open file again saves it first and opens it anew.
TEST(MainWindowOpen, OpeningTheOpenFileSavesItFirst) {
  TShell shell;
  const QString demo = shell.Demo();
  TFormMain& window = shell.Start({demo});
  shell.database.SetCustomFieldName(0, u"Invoice");
  window.OpenDatabase(demo);
  ASSERT_TRUE(shell.session.IsOpen());
  EXPECT_EQ(shell.database.GetCustomFieldName(0), u"Invoice");
}

// Without users, the database password is asked with its hint: a wrong one
// is refused and asked again, Cancel leaves no database.
TEST(MainWindowOpen, TheDatabasePasswordIsAsked) {
  TShell shell;
  const QString demo = shell.Demo();
  {
    dalvo::TDataBase db;
    ASSERT_EQ(db.Open(ToFileSystemPath(demo)), dalvo::kStatusOk);
    ASSERT_TRUE(db.SetPassword(u"Secret", u"the usual one"));
    ASSERT_EQ(db.Save(true), dalvo::kStatusOk);
  }
  QString hint;
  WhenModal([&](QWidget* prompt) {
    hint = FindChild<QLabel>(prompt, "LbHint")->text();
    auto* password = FindChild<QLineEdit>(prompt, "EdPassword");
    password->setText("secret");
    FindChild<QAbstractButton>(prompt, "BtOk")->click();
    EXPECT_TRUE(password->text().isEmpty());
    password->setText("Secret");
    FindChild<QAbstractButton>(prompt, "BtOk")->click();
  });
  TFormMain& window = shell.Start({demo});
  EXPECT_EQ(hint, "the usual one");
  ASSERT_TRUE(shell.session.IsOpen());
  EXPECT_EQ(window.windowTitle(), Caption(demo));
  const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "Invalid password!");

  ClickInModal("BtCancel");
  window.OpenDatabase(demo);
  EXPECT_FALSE(shell.session.IsOpen());
  EXPECT_EQ(window.windowTitle(), "Orvella 5.5");
  // The file whose login was cancelled is still offered next time.
  EXPECT_EQ(GetSettings().ReadRecentFiles().front(), demo);
}

// With users, one of them logs in: the caption names the user, and only the
// administrator reaches the users.
TEST(MainWindowOpen, AUserLogsIn) {
  TShell shell;
  shell.dialogs.users = [](QWidget*, TSession&) {};
  const QString demo = shell.Demo();
  {
    dalvo::TDataBase db;
    ASSERT_EQ(db.Open(ToFileSystemPath(demo)), dalvo::kStatusOk);
    db.NewUndoStep(dalvo::kUndoAdd);
    auto user = std::make_unique<dalvo::TUser>();
    user->name = u"Anna";
    const uint64_t id = db.AddEntry(std::move(user), dalvo::TDataBase::NewId());
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(db.SetUserPassword(id, u"pw", u"hint of Anna"));
    ASSERT_EQ(db.Save(true), dalvo::kStatusOk);
  }
  QStringList users;
  WhenModal([&](QWidget* prompt) {
    auto* list = FindChild<QComboBox>(prompt, "CBUser");
    for (int k = 0; k < list->count(); ++k) users << list->itemText(k);
    list->setCurrentIndex(1);
    EXPECT_EQ(FindChild<QLabel>(prompt, "LbHint")->text(), "hint of Anna");
    FindChild<QLineEdit>(prompt, "EdPassword")->setText("pw");
    FindChild<QAbstractButton>(prompt, "BtOk")->click();
  });
  TFormMain& window = shell.Start({demo});
  EXPECT_EQ(users, QStringList({"Administrator", "Anna"}));
  ASSERT_TRUE(shell.session.IsOpen());
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Orvella 5.5 - ") + demo + " - Anna");
  EXPECT_FALSE(FindAction(&window, "BtUsers")->isEnabled());
  EXPECT_FALSE(FindAction(&window, "BtMenuUsers")->isEnabled());
  EXPECT_EQ(GetSettings().ReadInteger("LoginFrom", "User", 0), 1);
}

// Opening makes the dated backup of the file first, once per period.
TEST(MainWindowOpen, OpeningBacksTheFileUpOncePerPeriod) {
  TShell shell;
  const QString demo = shell.Demo();
  TFormMain& window = shell.Start({demo});
  const QString copy = shell.DataFolder() + QStringLiteral("Backup/2026_12_15_demo_english.ovd");
  EXPECT_EQ(FileBytes(copy), FileBytes(BuiltDemoPath()));
  QFile::remove(copy);
  window.OpenDatabase(demo);
  EXPECT_FALSE(QFileInfo::exists(copy));
}

// A settings file with nonsense values starts with defaults for them.
TEST(MainWindowStart, NonsenseSettingsStartWithDefaults) {
  TShell shell;
  const QString demo = shell.Demo();
  QFile ini(shell.world.SettingsPath());
  ASSERT_TRUE(ini.open(QIODevice::Append));
  ini.write(
      "[Main]\r\nWindowWidth=wide\r\nWindowHeight=-40\r\nWindowLeft=99999999\r\n"
      "FontSize=77\r\n[MainSettings]\r\nActivePanel=x\r\n[Settings]\r\nBackupTime=99\r\n"
      "ToolbarMenuCaptions=yes\r\n[LoginFrom]\r\nUser=50\r\n");
  ini.close();
  shell.world.ReloadSettings();
  TFormMain& window = shell.Start({demo});
  ASSERT_TRUE(shell.session.IsOpen());
  EXPECT_EQ(window.ActivePage(), 0);
  EXPECT_GE(window.width(), 950);
  EXPECT_GE(window.height(), 500);
  EXPECT_EQ(GetSettings().GetFontSize(), 10);
  EXPECT_TRUE(QFile::exists(shell.DataFolder() + "Backup/2026_12_15_demo_english.ovd"));
  EXPECT_TRUE(TMessageBox::TakeShown().empty());
}

// The windows take the category icons from the program's lists, with the
// user's icons when they are switched on.
TEST(MainWindowStart, CategoryIconsComeFromTheProgramsLists) {
  TShell shell;
  GetSettings().WriteInteger("Settings", "ExtraIcons", 1);
  shell.Start({shell.Demo()});
  EXPECT_EQ(CategoryIconCount(), TCategoryIcons::Instance().Count());
  EXPECT_GE(CategoryIconCount(), TCategoryIcons::kFirstUserIcon);
  EXPECT_FALSE(CategoryIcon(1).isNull());
  SetCategoryIconSource(nullptr, 0);
}
