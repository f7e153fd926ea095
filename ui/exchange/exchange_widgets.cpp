/*
 * Builds the controls the exchange dialogs share: form rows with named plain-text labels, the
 * encoding, date format, decimal separator and delimiter lists, a live example of the date format,
 * and account lists. OpenFolder goes through a replaceable function, so tests can catch the
 * request instead of opening the desktop's file browser.
 */
#include "ui/exchange/exchange_widgets.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "db/model/dalvo_db.h"
#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "ui/common/account_item.h"
#include "ui/common/category_icons.h"
#include "ui/common/field_names.h"

namespace ExchangeWidgets {

namespace {

QComboBox* EditableCombo(QWidget* parent, const QStringList& items, int maxLength) {
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  // NoInsert keeps typed text out of the list; the dialog reads it only as currentText.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->addItems(items);
  // 0 leaves the line edit's own length limit in place.
  if (maxLength > 0) combo->lineEdit()->setMaxLength(maxLength);
  return combo;
}

std::function<void(const QUrl&)>& FolderOpener() {
  // A function-local static, created on first use and shared by OpenFolder and
  // SetFolderOpenerForTests for the whole process.
  static std::function<void(const QUrl&)> opener;
  return opener;
}

}  // namespace

QLabel* AddRow(QFormLayout* form, const char* labelName, const QString& caption, QWidget* field) {
  auto* label = new QLabel(caption);
  label->setObjectName(QString::fromLatin1(labelName));
  // Plain text shows markup-like characters in a caption just as typed.
  label->setTextFormat(Qt::PlainText);
  // The buddy lets the label's shortcut focus the field, and SetFieldName gives the field the same
  // caption.
  label->setBuddy(field);
  SetFieldName(field, caption);
  form->addRow(label, field);
  return label;
}

QComboBox* EncodingCombo(QWidget* parent, bool forImport) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QStringLiteral("CBEncoding"));
  // Import lists gain "Auto" at index 0, which moves ANSI to 1; export lists start with ANSI at 0,
  // matching RunExportFile's encoding numbers.
  if (forImport) combo->addItem(GetLocalizedText(19015, QStringLiteral("Auto")));
  combo->addItems({QStringLiteral("ANSI"), QStringLiteral("Unicode"),
                   QStringLiteral("Big Endian Unicode"), QStringLiteral("UTF-8")});
  return combo;
}

QComboBox* DateFormatCombo(QWidget* parent) {
  QComboBox* combo = EditableCombo(
      parent, {QStringLiteral("dd/MM/yy"), QStringLiteral("MM/dd/yy"), QStringLiteral("dd.MM.yy")},
      0);
  combo->setObjectName(QStringLiteral("CBDateFormat"));
  return combo;
}

QComboBox* DecimalSeparatorCombo(QWidget* parent) {
  // A limit of 1 keeps a typed separator to one character.
  QComboBox* combo = EditableCombo(parent, {QStringLiteral("."), QStringLiteral(",")}, 1);
  combo->setObjectName(QStringLiteral("CBDecimalSeparator"));
  return combo;
}

QComboBox* DelimiterCombo(QWidget* parent) {
  QComboBox* combo =
      EditableCombo(parent, {QStringLiteral("TAB"), QStringLiteral(";"), QStringLiteral(",")}, 3);
  combo->setObjectName(QStringLiteral("CBDelimiter"));
  return combo;
}

void ShowDateExample(QComboBox* format, QLabel* example) {
  example->setTextFormat(Qt::PlainText);
  auto update = [format, example] {
    example->setText(
        FormatDateWithFormat(dalvo::ADate::Today().ToDateTime(), format->currentText()));
  };
  QObject::connect(format, &QComboBox::currentTextChanged, example, update);
  // Called once now so the example shows before the first change.
  update();
}

std::vector<dalvo::TAccount> OfferedAccounts(dalvo::TDalvoDB& db) {
  std::vector<dalvo::TAccount> accounts;
  db.GetAccounts(accounts, false, false, 0, 0, dalvo::ADate::Today());
  return accounts;
}

void FillAccountCombo(QComboBox* combo, const std::vector<dalvo::TAccount>* accounts,
                      uint64_t selectedId) {
  combo->clear();
  // The delegate receives the accounts pointer and is parented to the combo.
  combo->setItemDelegate(new TAccountItemDelegate(accounts, combo));
  int selected = 0;
  for (size_t i = 0; i < accounts->size(); ++i) {
    const dalvo::TAccount& account = (*accounts)[i];
    combo->addItem(CategoryIcon(static_cast<int>(account.iconIndex)),
                   QString::fromStdU16String(account.name));
    // Id 0 asks for no account, so the first one stays chosen; when several accounts share an id,
    // the last match wins.
    if (selectedId != 0 && account.header.id == selectedId) selected = static_cast<int>(i);
  }
  // An empty list leaves no current item (-1) instead of index 0.
  combo->setCurrentIndex(accounts->empty() ? -1 : selected);
  FitAccountList(combo);
}

void OpenFolder(const QUrl& folder) {
  // A test opener, once set, replaces the desktop call.
  if (FolderOpener()) {
    FolderOpener()(folder);
  } else {
    QDesktopServices::openUrl(folder);
  }
}

void SetFolderOpenerForTests(std::function<void(const QUrl&)> opener) {
  // An empty function brings back the desktop call.
  FolderOpener() = std::move(opener);
}

}  // namespace ExchangeWidgets
