#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <functional>

#include "app/form_application_settings.h"
#include "services/install_folders.h"
#include "services/process_services.h"
#include "ui/support/window_test_support.h"

using namespace window_test;

namespace {

void WriteLanguageFiles(const TWindowTestEnvironment& world) {
  QDir().mkpath(world.FilePath("Lang"));
  for (const char* name : {"English.txt", "Russian.txt"}) {
    QFile file(world.FilePath("Lang/") + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
}

// Runs the dialog, lets step change it, and presses the button.
bool RunDialog(TSession& session, const std::function<void(QWidget*)>& step, const char* button) {
  WhenModal([&](QWidget* dialog) {
    step(dialog);
    FindChild<QAbstractButton>(dialog, button)->click();
  });
  TFormApplicationSettings dialog(session);
  return dialog.Execute();
}

template <typename T>
T* Child(QWidget* dialog, const char* name) {
  T* child = FindChild<T>(dialog, name);
  EXPECT_NE(child, nullptr) << name;
  return child;
}

}  // namespace

// A first start without settings shows the defaults.
TEST(ApplicationSettings, FirstStartShowsTheDefaults) {
  TWindowTestEnvironment world;
  WriteLanguageFiles(world);
  TTestDatabase data = TTestDatabase::Empty(world.FilePath("a.ovd"));
  data.Session().Close(true);
  const TApplicationSettings values = TApplicationSettings::Read(nullptr);
  EXPECT_EQ(values.languages, QStringList({"English", "Russian"}));
  EXPECT_EQ(values.language, 0);
  EXPECT_TRUE(values.automaticBackup);
  EXPECT_EQ(values.backupTime, 1);
  EXPECT_EQ(values.backupFolder, "");
  EXPECT_TRUE(values.toolbarCaptions);
  EXPECT_FALSE(values.extraIcons);
  EXPECT_FALSE(values.summaryStartPage);
  EXPECT_EQ(values.fontSize, 10);

  QString hint;
  EXPECT_TRUE(RunDialog(
      data.Session(),
      [&](QWidget* d) {
        hint = Child<QLineEdit>(d, "EdBackupFolder")->placeholderText();
        EXPECT_EQ(Child<QComboBox>(d, "CBBackupTime")->currentText(), "Week");
        EXPECT_EQ(Child<QComboBox>(d, "CBLanguage")->currentText(), "English");
        EXPECT_EQ(Child<QComboBox>(d, "CBFontSize")->currentText(), "10");
      },
      "BtOk"));
  EXPECT_EQ(hint, Settings::GetDataFolder() + "Backup");
  EXPECT_EQ(GetSettings().ReadMainString("LocaleFileName", QString()), "Lang/English.txt");
}

// The first day of the week: the open database's, written to both; the
// settings' alone without a database.
TEST(ApplicationSettings, FirstDayOfWeek) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Demo(world);
  data.Database().SetFirstDayOfWeek(6);
  GetSettings().SetFirstDayOfWeek(0);
  QString shown;
  EXPECT_TRUE(RunDialog(
      data.Session(),
      [&](QWidget* d) { shown = Child<QComboBox>(d, "CBFirstDayOfWeek")->currentText(); }, "BtOk"));
  EXPECT_EQ(shown, "Sunday");
  EXPECT_EQ(data.Database().DbHeader().firstDayOfWeek, 6);
  EXPECT_EQ(GetSettings().GetFirstDayOfWeek(), 6);

  data.Session().Close(true);
  EXPECT_TRUE(RunDialog(
      data.Session(),
      [&](QWidget* d) {
        EXPECT_EQ(Child<QComboBox>(d, "CBFirstDayOfWeek")->currentText(), "Sunday");
        Child<QComboBox>(d, "CBFirstDayOfWeek")->setCurrentIndex(2);
      },
      "BtOk"));
  EXPECT_EQ(GetSettings().GetFirstDayOfWeek(), 2);
}

// The backup folder: one chosen inside the data folder is kept relative to
// it, one typed elsewhere as typed.
TEST(ApplicationSettings, BackupFolderInsideTheDataFolderIsRelative) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Demo(world);
  AnswerFileDialogs({{Settings::GetDataFolder() + "Backup"}});
  QString shown;
  EXPECT_TRUE(RunDialog(
      data.Session(),
      [&](QWidget* d) {
        Child<QToolButton>(d, "BtBrowseBackupFolder")->click();
        shown = Child<QLineEdit>(d, "EdBackupFolder")->text();
      },
      "BtOk"));
  EXPECT_EQ(shown, "../Backup");
  EXPECT_EQ(GetSettings().ReadString("Settings", "BackupFolder", "?"), "../Backup");
  EXPECT_EQ(TFileDialog::TakeRequests().at(0).kind, TFileDialog::kFolder);

  EXPECT_TRUE(RunDialog(
      data.Session(),
      [&](QWidget* d) { Child<QLineEdit>(d, "EdBackupFolder")->setText("/mnt/usb/Backups"); },
      "BtOk"));
  EXPECT_EQ(GetSettings().ReadString("Settings", "BackupFolder", "?"), "/mnt/usb/Backups");
}

// Formats, font size and switches are written on OK; an emptied separator
// keeps the one in force; the example follows the date format typed.
TEST(ApplicationSettings, OkWritesTheValues) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Demo(world);
  GetSettings().SetFormats("dd/MM/yyyy", QChar(u'.'), QChar(u','));
  QString example;
  EXPECT_TRUE(RunDialog(
      data.Session(),
      [&](QWidget* d) {
        Child<QComboBox>(d, "CBDateFormat")->setEditText("dd.MM.yyyy");
        example = Child<QLabel>(d, "LbDateFormatExample")->text();
        Child<QComboBox>(d, "CBDecimalSeparator")->setEditText("");
        Child<QComboBox>(d, "CBThousandSeparator")->setEditText(" ");
        Child<QComboBox>(d, "CBFontSize")->setCurrentIndex(4);
        Child<QComboBox>(d, "CBBackupTime")->setCurrentIndex(2);
        Child<QCheckBox>(d, "CBToolbarMenuCaptions")->setChecked(false);
        Child<QCheckBox>(d, "CBSummaryStartPage")->setChecked(true);
        Child<QCheckBox>(d, "CBUserIcons")->setChecked(true);
        Child<QCheckBox>(d, "CBBackup")->setChecked(false);
      },
      "BtOk"));
  EXPECT_EQ(example, "15.12.2026");
  Settings::CSettingsStorage& settings = GetSettings();
  EXPECT_EQ(settings.ReadString("Settings", "DateFormat", ""), "dd.MM.yyyy");
  EXPECT_EQ(settings.FormatSettings.DecimalSeparator, QChar(u'.'));
  EXPECT_EQ(settings.FormatSettings.ThousandSeparator, QChar(u' '));
  EXPECT_EQ(settings.ReadInteger("Main", "FontSize", 0), 12);
  EXPECT_EQ(settings.FontSize, 12);
  EXPECT_EQ(settings.ReadInteger("Settings", "BackupTime", 0), 2);
  EXPECT_EQ(settings.ReadInteger("Settings", "ToolbarMenuCaptions", 1), 0);
  EXPECT_EQ(settings.ReadInteger("Settings", "SummaryStartPage", 0), 1);
  EXPECT_EQ(settings.ReadInteger("Settings", "ExtraIcons", 0), 1);
  EXPECT_EQ(settings.ReadInteger("Settings", "AutomaticBackup", 1), 0);
  EXPECT_TRUE(
      RunDialog(
          data.Session(),
          [&](QWidget* d) { EXPECT_EQ(Child<QComboBox>(d, "CBFontSize")->currentText(), "12"); },
          "BtCancel") == false);
}

// Cancel after changing every field writes nothing.
TEST(ApplicationSettings, CancelWritesNothing) {
  TWindowTestEnvironment world;
  WriteLanguageFiles(world);
  TTestDatabase data = TTestDatabase::Demo(world);
  GetSettings().GetLanguageFile();
  const QByteArray before = [&] {
    QFile file(world.SettingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  const uint8_t day = data.Database().DbHeader().firstDayOfWeek;
  EXPECT_FALSE(RunDialog(
      data.Session(),
      [&](QWidget* d) {
        Child<QComboBox>(d, "CBLanguage")->setCurrentIndex(1);
        Child<QComboBox>(d, "CBDateFormat")->setEditText("yyyy-MM-dd");
        Child<QComboBox>(d, "CBFirstDayOfWeek")->setCurrentIndex(3);
        Child<QComboBox>(d, "CBFontSize")->setCurrentIndex(0);
        Child<QCheckBox>(d, "CBBackup")->setChecked(false);
        Child<QLineEdit>(d, "EdBackupFolder")->setText("/elsewhere");
      },
      "BtCancel"));
  QFile file(world.SettingsPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  EXPECT_EQ(data.Database().DbHeader().firstDayOfWeek, day);
}
