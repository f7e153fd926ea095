#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "app/form_application_settings.h"
#include "app/separator_text.h"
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

// Picks an item of a box's list as a person does: opens the list and clicks
// the item.
void Choose(QComboBox* box, const QString& item) {
  box->showPopup();
  QAbstractItemView* list = box->view();
  const QModelIndex index = list->model()->index(box->findText(item), 0);
  ASSERT_TRUE(index.isValid()) << item.toStdString();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

// Types into an editable box over what it shows.
void TypeOver(QComboBox* box, const QString& text) {
  box->lineEdit()->setFocus();
  box->lineEdit()->selectAll();
  QTest::keyClicks(box->lineEdit(), text);
}

// What a screen reader reads of a control: its name and its value.
QString Heard(QWidget* field) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
  return face == nullptr ? QString()
                         : face->text(QAccessible::Name) + u'|' + face->text(QAccessible::Value);
}

// The interface in Russian, with the language file the build makes.
void LoadRussian(const TWindowTestEnvironment& world) {
  QDir().mkpath(world.FilePath("Lang"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ORVELLA_LANG_DIR "/Russian.txt"),
                          world.FilePath("Lang/Russian.txt")));
  GetSettings().SetLanguageFile(QStringLiteral("Lang/Russian.txt"));
  InitLocalization(world.FilePath("Lang/Russian.txt"));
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

// A separator shows as itself unless it is a space of some kind, which shows
// by its name; what is shown or typed reads back as the character.
TEST(SeparatorText, SpacesShowByTheirNames) {
  TWindowTestEnvironment world;
  const struct {
    const char16_t* separator;
    const char16_t* shown;
  } shown[] = {
      {u" ", u"Space"},
      {u"\u00A0", u"No-break space"},
      {u"\u202F", u"Narrow no-break space"},
      {u",", u","},
      {u"'", u"'"},
      {u".", u"."},
      {u"", u""},
  };
  for (const auto& c : shown) {
    const QString separator = QString::fromUtf16(c.separator);
    EXPECT_EQ(TSeparatorText::Shown(separator), QString::fromUtf16(c.shown));
    EXPECT_EQ(TSeparatorText::Parse(QString::fromUtf16(c.shown)), separator);
  }
  // Names in any case; a typed space is a space.
  EXPECT_EQ(TSeparatorText::Parse("no-break SPACE"), QString(QChar(0x00A0)));
  EXPECT_EQ(TSeparatorText::Parse(" "), " ");
  // Neither one character nor a name; a letter or a digit.
  for (const char16_t* refused : {u"ab", u"No-break", u"  ", u"x", u"7", u"\U0001F600"})
    EXPECT_FALSE(TSeparatorText::Parse(QString::fromUtf16(refused)).has_value())
        << QString::fromUtf16(refused).toStdString();
  EXPECT_EQ(TSeparatorText::ThousandChoices(), (QStringList{",", "'", "Space", "No-break space"}));
  EXPECT_EQ(TSeparatorText::DecimalChoices(), (QStringList{".", ","}));
}

// With the no-break space in force the field names it, and a screen reader
// reads the name; a space chosen from the list or a character typed reaches
// the settings as that one character.
TEST(ApplicationSettings, SeparatorsNameTheirSpaces) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Demo(world);
  Settings::CSettingsStorage& settings = GetSettings();
  settings.SetFormats("dd.MM.yyyy", QChar(u','), QChar(0x00A0));
  QString shown;
  QString heard;
  QString heardBox;
  QStringList items;
  EXPECT_TRUE(RunDialog(
      data.Session(),
      [&](QWidget* d) {
        auto* box = Child<QComboBox>(d, "CBThousandSeparator");
        shown = box->currentText();
        // The box itself reads as its text (its label by a relation), the
        // field where the typing goes by the label's name.
        heardBox = Heard(box);
        heard = Heard(box->lineEdit());
        for (int k = 0; k < box->count(); ++k) items << box->itemText(k);
        Choose(box, "Space");
      },
      "BtOk"));
  EXPECT_EQ(shown, "No-break space");
  EXPECT_EQ(heard, "Thousand separator|No-break space");
  EXPECT_TRUE(heardBox.endsWith("|No-break space")) << heardBox.toStdString();
  EXPECT_EQ(items, (QStringList{",", "'", "Space", "No-break space"}));
  EXPECT_EQ(settings.FormatSettings.ThousandSeparator, QChar(u' '));
  EXPECT_EQ(settings.ReadString("Settings", "ThousandSeparator", "?"), " ");

  EXPECT_TRUE(RunDialog(
      data.Session(),
      [&](QWidget* d) {
        shown = Child<QComboBox>(d, "CBThousandSeparator")->currentText();
        TypeOver(Child<QComboBox>(d, "CBThousandSeparator"), "'");
      },
      "BtOk"));
  EXPECT_EQ(shown, "Space");
  EXPECT_EQ(settings.FormatSettings.ThousandSeparator, QChar(u'\''));
  EXPECT_EQ(settings.ReadString("Settings", "ThousandSeparator", "?"), "'");
  EXPECT_EQ(settings.FormatSettings.DecimalSeparator, QChar(u','));

  // The decimal separator's box names a space alike.
  settings.SetFormats("dd.MM.yyyy", QChar(0x00A0), QChar(u'.'));
  EXPECT_TRUE(RunDialog(
      data.Session(),
      [&](QWidget* d) { shown = Child<QComboBox>(d, "CBDecimalSeparator")->currentText(); },
      "BtOk"));
  EXPECT_EQ(shown, "No-break space");
  EXPECT_EQ(settings.FormatSettings.DecimalSeparator, QChar(0x00A0));
}

// A separator that is neither one character nor a space's name is refused
// with the field named; the dialog stays open and nothing is written.
TEST(ApplicationSettings, AnUnreadableSeparatorIsRefused) {
  TWindowTestEnvironment world;
  TTestDatabase data = TTestDatabase::Demo(world);
  GetSettings().SetFormats("dd.MM.yyyy", QChar(u','), QChar(u' '));
  bool open = false;
  bool focused = false;
  EXPECT_FALSE(RunDialog(
      data.Session(),
      [&](QWidget* d) {
        auto* box = Child<QComboBox>(d, "CBThousandSeparator");
        TypeOver(box, "ab");
        Child<QAbstractButton>(d, "BtOk")->click();
        open = d->isVisible();
        focused = d->focusWidget() == box || d->focusWidget() == box->lineEdit();
      },
      "BtCancel"));
  EXPECT_TRUE(open);
  EXPECT_TRUE(focused);
  const std::vector<TMessageBox::TShown> shown = TMessageBox::TakeShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            "Thousand separator: type one character other than a letter or a "
            "digit, or choose one from the list.");
  EXPECT_EQ(GetSettings().FormatSettings.ThousandSeparator, QChar(u' '));
}

// In Russian the spaces have their Russian names, and the locale's no-break
// space shows by its name.
TEST(ApplicationSettings, SeparatorsNameTheirSpacesInRussian) {
  TWindowTestEnvironment world;
  LoadRussian(world);
  TTestDatabase data = TTestDatabase::Demo(world);
  GetSettings().SetFormats("dd.MM.yyyy", QChar(u','), QChar(0x00A0));
  QString shown;
  QStringList items;
  EXPECT_TRUE(RunDialog(
      data.Session(),
      [&](QWidget* d) {
        auto* box = Child<QComboBox>(d, "CBThousandSeparator");
        shown = box->currentText();
        for (int k = 0; k < box->count(); ++k) items << box->itemText(k);
      },
      "BtOk"));
  EXPECT_EQ(shown, QString::fromUtf16(u"Неразрывный пробел"));
  EXPECT_EQ(items, (QStringList{",", "'", QString::fromUtf16(u"Пробел"),
                                QString::fromUtf16(u"Неразрывный пробел")}));
  EXPECT_EQ(GetSettings().FormatSettings.ThousandSeparator, QChar(0x00A0));
}
