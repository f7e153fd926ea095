/*
 * The modal dialog for program-wide options. The constructor builds and lays out the widgets, then
 * calls Localize for their texts. Execute localizes again, reads a TApplicationSettings using the
 * session's database and fills the widgets. After OK it collects the widgets back into a value and
 * stores it. Collect starts from the values read, so the language list that Store indexes is the
 * one the dialog showed. OK passes through AcceptValid, which keeps the dialog open until both
 * separator fields parse.
 */
#include "app/form_application_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/separator_text.h"
#include "db/entries/environment.h"
#include "db/file/database.h"
#include "services/calendar_names.h"
#include "services/date_text.h"
#include "services/install_folders.h"
#include "services/lenient_parsing.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/field_names.h"
#include "ui/common/file_dialog.h"
#include "ui/common/message_box.h"

namespace {

// The text is set later by Localize; the buddy gives the label's mnemonic its target and lets
// Localize name the field after the label.
QLabel* BuddyLabel(QWidget* parent, QWidget* buddy) {
  auto* label = new QLabel(parent);
  label->setBuddy(buddy);
  return label;
}

QComboBox* Combo(QWidget* parent, const char* name, bool editable) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(editable);
  return combo;
}

}  // namespace

TFormApplicationSettings::TFormApplicationSettings(TSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("FormApplicationSettings"));
  QFont font = this->font();
  if (!Settings::GetInterfaceFontName().isEmpty()) font.setFamily(Settings::GetInterfaceFontName());
  setFont(font);

  view_ = new QGroupBox(this);
  view_->setObjectName(QStringLiteral("GBView"));
  language_ = Combo(view_, "CBLanguage", false);
  language_->setMaxVisibleItems(20);
  // Editable: the listed patterns are only suggestions and any format text may be typed.
  dateFormat_ = Combo(view_, "CBDateFormat", true);
  dateFormat_->addItems({QStringLiteral("dd/MM/yy"), QStringLiteral("MM/dd/yy"),
                         QStringLiteral("dd.MM.yyyy"), QStringLiteral("d/M/yy"),
                         QStringLiteral("d-MMM-yyyy")});
  dateExample_ = new QLabel(view_);
  dateExample_->setObjectName(QStringLiteral("LbDateFormatExample"));
  dateExample_->setTextFormat(Qt::PlainText);
  // The minimum width is half that of a long sample date, so the example column does not jump much
  // as the format changes.
  dateExample_->setMinimumWidth(
      fontMetrics().horizontalAdvance(QStringLiteral("Wednesday, 28 September 2026")) / 2);
  // The separators: a character typed or chosen, the spaces by their names
  // (filled by Localize).
  decimal_ = Combo(view_, "CBDecimalSeparator", true);
  thousand_ = Combo(view_, "CBThousandSeparator", true);
  // NoInsert keeps typed characters out of the item list, so Localize can rebuild the choices
  // without duplicates.
  for (QComboBox* separator : {decimal_, thousand_})
    separator->setInsertPolicy(QComboBox::NoInsert);
  firstDay_ = Combo(view_, "CBFirstDayOfWeek", false);
  fontSize_ = Combo(view_, "CBFontSize", false);
  // The sizes are listed in order from 8, so the index is always size − 8, as Fill and Collect
  // assume.
  fontSize_->addItems({QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"),
                       QStringLiteral("11"), QStringLiteral("12")});
  toolbarCaptions_ = new QCheckBox(view_);
  toolbarCaptions_->setObjectName(QStringLiteral("CBToolbarMenuCaptions"));
  summaryStartPage_ = new QCheckBox(view_);
  summaryStartPage_->setObjectName(QStringLiteral("CBSummaryStartPage"));

  languageLabel_ = BuddyLabel(view_, language_);
  dateFormatLabel_ = BuddyLabel(view_, dateFormat_);
  decimalLabel_ = BuddyLabel(view_, decimal_);
  thousandLabel_ = BuddyLabel(view_, thousand_);
  firstDayLabel_ = BuddyLabel(view_, firstDay_);
  fontSizeLabel_ = BuddyLabel(view_, fontSize_);

  auto* viewGrid = new QGridLayout(view_);
  // Rows are counted with row++, so a row can be inserted without renumbering the ones after it.
  int row = 0;
  viewGrid->addWidget(languageLabel_, row, 0);
  viewGrid->addWidget(language_, row++, 1, 1, 2);
  viewGrid->addWidget(dateFormatLabel_, row, 0);
  viewGrid->addWidget(dateFormat_, row, 1);
  viewGrid->addWidget(dateExample_, row++, 2);
  viewGrid->addWidget(decimalLabel_, row, 0);
  viewGrid->addWidget(decimal_, row++, 1);
  viewGrid->addWidget(thousandLabel_, row, 0);
  viewGrid->addWidget(thousand_, row++, 1);
  viewGrid->addWidget(firstDayLabel_, row, 0);
  viewGrid->addWidget(firstDay_, row++, 1);
  viewGrid->addWidget(fontSizeLabel_, row, 0);
  viewGrid->addWidget(fontSize_, row++, 1);
  viewGrid->addWidget(toolbarCaptions_, row++, 0, 1, 3);
  viewGrid->addWidget(summaryStartPage_, row++, 0, 1, 3);
  // Column 2 takes the spare width, so the combo boxes in column 1 keep their own size.
  viewGrid->setColumnStretch(2, 1);

  dataBase_ = new QGroupBox(this);
  dataBase_->setObjectName(QStringLiteral("GBDataBase"));
  userIcons_ = new QCheckBox(dataBase_);
  userIcons_->setObjectName(QStringLiteral("CBUserIcons"));
  backup_ = new QCheckBox(dataBase_);
  backup_->setObjectName(QStringLiteral("CBBackup"));
  backupTime_ = Combo(dataBase_, "CBBackupTime", false);
  backupFolder_ = new QLineEdit(dataBase_);
  backupFolder_->setObjectName(QStringLiteral("EdBackupFolder"));
  backupFolder_->setMinimumWidth(320);
  browse_ = new QToolButton(dataBase_);
  browse_->setText(QStringLiteral("…"));
  browse_->setObjectName(QStringLiteral("BtBrowseBackupFolder"));
  backupFolderLabel_ = BuddyLabel(dataBase_, backupFolder_);
  auto* dataGrid = new QGridLayout(dataBase_);
  dataGrid->addWidget(userIcons_, 0, 0, 1, 3);
  dataGrid->addWidget(backup_, 1, 0);
  dataGrid->addWidget(backupTime_, 1, 1);
  dataGrid->addWidget(backupFolderLabel_, 2, 0);
  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(backupFolder_, 1);
  folderRow->addWidget(browse_);
  dataGrid->addLayout(folderRow, 2, 1, 1, 2);
  dataGrid->setColumnStretch(2, 1);

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setDefault(true);
  cancel_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  // OK is not tied to accept directly: AcceptValid can refuse and keep the dialog open.
  connect(buttons, &QDialogButtonBox::accepted, this, &TFormApplicationSettings::AcceptValid);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_);
  layout->addWidget(dataBase_);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(dateFormat_, &QComboBox::currentTextChanged, this,
          &TFormApplicationSettings::DateFormatChanged);
  connect(browse_, &QToolButton::clicked, this, &TFormApplicationSettings::BrowseBackupFolder);
  // The tab order follows reading order through both group boxes to the buttons, set pair by pair.
  QWidget* const order[] = {language_,   dateFormat_,      decimal_,          thousand_,  firstDay_,
                            fontSize_,   toolbarCaptions_, summaryStartPage_, userIcons_, backup_,
                            backupTime_, backupFolder_,    browse_,           ok_,        cancel_};
  for (size_t k = 1; k < std::size(order); ++k) setTabOrder(order[k - 1], order[k]);
  // Called here so every widget has its text even if the dialog is shown without Execute.
  Localize();
}

void TFormApplicationSettings::Localize() {
  QFont font = this->font();
  font.setPointSize(GetSettings().GetFontSize());
  setFont(font);
  setWindowTitle(GetLocalizedText(12000, QStringLiteral("Application settings")));
  ok_->setText(GetLocalizedText(1, QStringLiteral("OK")));
  cancel_->setText(GetLocalizedText(2, QStringLiteral("Cancel")));
  languageLabel_->setText(GetLocalizedText(12001, QStringLiteral("Language")));
  dataBase_->setTitle(GetLocalizedText(1057, QStringLiteral("Data base settings")));
  view_->setTitle(GetLocalizedText(12010, QStringLiteral("View settings")));
  toolbarCaptions_->setText(GetLocalizedText(12011, QStringLiteral("Show toolbar captions")));
  dateFormatLabel_->setText(GetLocalizedText(12012, QStringLiteral("Date format")));
  decimalLabel_->setText(GetLocalizedText(12013, QStringLiteral("Decimal separator")));
  thousandLabel_->setText(GetLocalizedText(12014, QStringLiteral("Thousand separator")));
  userIcons_->setText(
      GetLocalizedText(12016, QStringLiteral("Load extra icons from UserIcons folder")));
  summaryStartPage_->setText(
      GetLocalizedText(12017, QStringLiteral("Show 'Overview' tab at startup")));
  backup_->setText(GetLocalizedText(12018, QStringLiteral("Automatic backup every")));
  firstDayLabel_->setText(GetLocalizedText(12019, QStringLiteral("First day of week")));
  fontSizeLabel_->setText(GetLocalizedText(60, QStringLiteral("Font size")));
  backupFolderLabel_->setText(GetLocalizedText(12020, QStringLiteral("Backup folder")));
  // Refilling the list in the current language would lose the selection, so the index is saved and
  // restored; before Fill it is -1 and stays so.
  const int time = backupTime_->currentIndex();
  backupTime_->clear();
  backupTime_->addItems({GetLocalizedText(21012, QStringLiteral("Day")),
                         GetLocalizedText(21011, QStringLiteral("Week")),
                         GetLocalizedText(21013, QStringLiteral("Month"))});
  backupTime_->setCurrentIndex(time);
  // Both separator lists are refilled in the current language; clearing empties the edit field, so
  // the text shown is saved first and put back.
  for (const auto& [box, choices] : {std::pair{decimal_, TSeparatorText::DecimalChoices()},
                                     std::pair{thousand_, TSeparatorText::ThousandChoices()}}) {
    const QString typed = box->currentText();
    box->clear();
    box->addItems(choices);
    box->setEditText(typed);
  }
  browseTitle_ = GetLocalizedText(21008, QStringLiteral("Select folder"));
  browse_->setToolTip(browseTitle_);
  browse_->setAccessibleName(browseTitle_);

  // The weekdays in the user's language, Monday first.
  const int day = firstDay_->currentIndex();
  firstDay_->clear();
  firstDay_->addItems(LocalizedDayNames());
  firstDay_->setCurrentIndex(day);

  // Each labelled field gets its label's current text through SetFieldName, so the names follow
  // the language.
  for (QLabel* label : {languageLabel_, dateFormatLabel_, decimalLabel_, thousandLabel_,
                        firstDayLabel_, fontSizeLabel_, backupFolderLabel_})
    SetFieldName(label->buddy(), label->text());
  // The period combo has no label of its own and takes the backup check box's text as its
  // accessible name.
  backupTime_->setAccessibleName(backup_->text());
}

// Returns true only after OK, by which time the values have been stored.
bool TFormApplicationSettings::Execute() {
  Localize();
  // The placeholder shows the default folder that is used when the field is left empty.
  backupFolder_->setPlaceholderText(Settings::GetDataFolder() + QStringLiteral("Backup"));
  // Kept in read_ so Collect can start from it.
  read_ = TApplicationSettings::Read(&session_.Database());
  Fill(read_);
  // Called directly so the example matches the filled format even when filling raised no change
  // signal.
  DateFormatChanged();
  if (exec() != QDialog::Accepted) return false;
  Collect().Store(&session_.Database());
  return true;
}

void TFormApplicationSettings::Fill(const TApplicationSettings& values) {
  language_->clear();
  language_->addItems(values.languages);
  // A -1 language index leaves nothing selected, and Store then keeps the stored language file.
  language_->setCurrentIndex(values.language);
  dateFormat_->setEditText(values.dateFormat);
  decimal_->setEditText(TSeparatorText::Shown(values.decimalSeparator));
  thousand_->setEditText(TSeparatorText::Shown(values.thousandSeparator));
  firstDay_->setCurrentIndex(values.firstDayOfWeek);
  // Sizes 8 to 12 map to indexes 0 to 4; Read has already clamped the value into that range.
  fontSize_->setCurrentIndex(values.fontSize - 8);
  toolbarCaptions_->setChecked(values.toolbarCaptions);
  summaryStartPage_->setChecked(values.summaryStartPage);
  userIcons_->setChecked(values.extraIcons);
  backup_->setChecked(values.automaticBackup);
  backupTime_->setCurrentIndex(values.backupTime);
  backupFolder_->setText(values.backupFolder);
}

TApplicationSettings TFormApplicationSettings::Collect() const {
  TApplicationSettings values = read_;
  values.language = language_->currentIndex();
  values.dateFormat = dateFormat_->currentText();
  // A text that does not parse becomes empty, which Store treats as keeping the separator in
  // force; AcceptValid has already refused such text before OK closes.
  values.decimalSeparator = TSeparatorText::Parse(decimal_->currentText()).value_or(QString());
  values.thousandSeparator = TSeparatorText::Parse(thousand_->currentText()).value_or(QString());
  values.firstDayOfWeek = firstDay_->currentIndex();
  values.fontSize = fontSize_->currentIndex() + 8;
  values.toolbarCaptions = toolbarCaptions_->isChecked();
  values.summaryStartPage = summaryStartPage_->isChecked();
  values.extraIcons = userIcons_->isChecked();
  values.automaticBackup = backup_->isChecked();
  values.backupTime = backupTime_->currentIndex();
  values.backupFolder = backupFolder_->text();
  return values;
}

// Checks the decimal field first, then the thousand field. At the first failure it shows the
// message with that field's label, focuses the field with its text selected, and returns without
// accepting.
void TFormApplicationSettings::AcceptValid() {
  for (const auto& [label, box] :
       {std::pair{decimalLabel_, decimal_}, std::pair{thousandLabel_, thousand_}}) {
    if (TSeparatorText::Parse(box->currentText())) continue;
    TMessageBox::Error(this, GetLocalizedText(12024, QStringLiteral("%1: type one character other "
                                                                    "than a letter or a digit, or "
                                                                    "choose one from the list."))
                                 .arg(label->text()));
    box->setFocus();
    box->lineEdit()->selectAll();
    return;
  }
  accept();
}

void TFormApplicationSettings::DateFormatChanged() {
  // Today's environment day is shifted by kFloatingEpoch into the day numbering
  // FormatDateWithFormat takes; the example is redrawn on every keystroke in the editable combo.
  const double today = dalvo::Env().Today() + Settings::kFloatingEpoch;
  dateExample_->setText(FormatDateWithFormat(today, dateFormat_->currentText()));
}

void TFormApplicationSettings::BrowseBackupFolder() {
  // Cancelling the folder chooser gives an empty string and leaves the field unchanged.
  const QString folder = TFileDialog::ChooseFolder(this, browseTitle_, QString());
  if (folder.isEmpty()) return;
  // A folder inside the data folder is shown in its "../" form, the same text Store writes.
  backupFolder_->setText(RelativeDataFolder(folder, Settings::GetDataFolder()));
}
