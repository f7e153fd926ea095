/*
 * Runs the CSV and text import dialog: a stored profile (encoding, delimiter, date format, decimal
 * separator, first row, column types) sets the fields, a grid previews the file, a menu on the
 * column captions sets each column's type, and Prepare turns the loaded table and the choices into
 * the import through PrepareCsvImport. Execute reads the window size and the profiles, fills the
 * fields with their signals blocked, sets ready_, and calls ApplyProfile, which runs LoadPreview,
 * which in turn runs ProposeColumnTypes and ProposeDecimal. ready_ makes the handlers do nothing
 * until the setup is complete. columnTypes_ is shared by these steps: a type already set survives
 * a reload, the profile fills unset columns, and a header row is used only when no type is set and
 * the profile stores none.
 */
#include "ui/exchange/form_import_from_csv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "db/file/database.h"
#include "exchange/csv_columns.h"
#include "exchange/csv_guess.h"
#include "services/clamp.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/field_names.h"
#include "ui/common/interface_font.h"
#include "ui/common/message_box.h"
#include "ui/exchange/csv_grid_model.h"
#include "ui/exchange/exchange_options.h"
#include "ui/exchange/exchange_texts.h"
#include "ui/exchange/exchange_widgets.h"
#include "ui/exchange/import_job.h"
#include "ui/exchange/typed_choices.h"
#include "ui/exchange/wait_cursor.h"

using namespace Qt::StringLiterals;

namespace {

// A preview column is narrowed to at most 200 pixels, or to its caption's width when that is
// wider.
constexpr int kMaxCellWidth = 200;
// Upper bound of the first row spin box.
constexpr int kFirstRowLimit = 32767;
// The first rows of a file in which a header row is looked for.
constexpr size_t kHeaderRows = 5;

// The profile every file starts with is shown by its name in the interface
// language and kept in the settings as "Default".
QString DefaultProfileCaption() { return GetLocalizedText(19138, QStringLiteral("Default")); }

// The stored default name is shown in the interface language; every other name is shown as stored.
QString ShownName(const QString& name) {
  return name == TCsvImportProfiles::DefaultName() ? DefaultProfileCaption() : name;
}

// The reverse of ShownName, applied to the combo's text before any profile lookup or save.
QString StoredName(const QString& shown) {
  return shown == DefaultProfileCaption() ? TCsvImportProfiles::DefaultName() : shown;
}

}  // namespace

TFormImportFromCSV::TFormImportFromCSV(TSession& session, QWidget* owner)
    : TImportDialog(session, owner) {
  setObjectName(QStringLiteral("FormImportFromCSV"));
  setMinimumSize(841, 400);
  setSizeGripEnabled(true);
  resize(825, 633);

  profile_ = new QComboBox(this);
  profile_->setObjectName(QStringLiteral("CBProfile"));
  profile_->setEditable(true);
  profile_->setInsertPolicy(QComboBox::NoInsert);
  // One character more than a profile name may have can be typed, so an over-long name reaches
  // Save, which answers kNameTooLong rather than the field silently cutting it.
  profile_->lineEdit()->setMaxLength(TCsvImportProfiles::kMaxNameLength + 1);
  saveProfile_ = new QToolButton(this);
  saveProfile_->setObjectName(QStringLiteral("BtSaveProfile"));
  saveProfile_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  saveProfile_->setToolTip(GetLocalizedText(19137, QStringLiteral("Save profile")));
  saveProfile_->setAccessibleName(saveProfile_->toolTip());
  saveProfile_->setFocusPolicy(Qt::NoFocus);
  encoding_ = ExchangeWidgets::EncodingCombo(this, true);
  dateFormat_ = ExchangeWidgets::DateFormatCombo(this);
  accountBox_ = new QComboBox(this);
  accountBox_->setObjectName(QStringLiteral("CBAccounts"));
  firstRow_ = new QSpinBox(this);
  firstRow_->setObjectName(QStringLiteral("EdSkipRows"));
  firstRow_->setRange(1, kFirstRowLimit);
  delimiter_ = ExchangeWidgets::DelimiterCombo(this);
  decimal_ = ExchangeWidgets::DecimalSeparatorCombo(this);
  duplicates_ = new QCheckBox(GetLocalizedText(19024, QStringLiteral("Detect duplicates")), this);
  duplicates_->setObjectName(QStringLiteral("CBDuplicates"));
  // Duplicate detection starts ticked on every new dialog.
  duplicates_->setChecked(true);

  gridModel_ = new TCsvGridModel(this);
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("PreviewGrid"));
  grid_->setModel(gridModel_);
  grid_->setSortingEnabled(false);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setWordWrap(false);
  grid_->horizontalHeader()->setSectionsClickable(true);
  grid_->horizontalHeader()->setHighlightSections(false);
  ApplyListFont(grid_);
  previewLabel_ = new QLabel(
      GetLocalizedText(19008, QStringLiteral("Preview")) + QStringLiteral(" (") +
          GetLocalizedText(19034, QStringLiteral("click a column caption to set its type")) + u')',
      this);
  previewLabel_->setObjectName(QStringLiteral("LbPreview"));
  previewLabel_->setTextFormat(Qt::PlainText);
  previewLabel_->setBuddy(grid_);
  grid_->setAccessibleName(previewLabel_->text());

  typeMenu_ = new QMenu(this);
  typeMenu_->setObjectName(QStringLiteral("TypeMenu"));
  // One action per code, in kCsvTypeMenuOrder's order; the action's object name carries its
  // position, its data the type code, and choosing it sends the code to TypeChosen for the column
  // last clicked.
  for (size_t p = 0; p < ExportUtils::kCsvTypeMenuOrder.size(); ++p) {
    const int code = ExportUtils::kCsvTypeMenuOrder[p];
    // A custom field's name comes from the database: "&" is no mnemonic.
    QAction* item = typeMenu_->addAction(
        ExportUtils::CsvImportColumnCaption(code, session.Database()).replace(u'&', u"&&"_s));
    item->setObjectName(QStringLiteral("TypeMenuItem_%1").arg(p));
    item->setData(code);
    connect(item, &QAction::triggered, this, [this, code] { TypeChosen(code); });
  }

  // Labels above their fields, in four columns of two rows.
  auto* fields = new QGridLayout;
  // Each caption takes two grid rows, the label above the field: place(1, 2, ...) puts its label
  // in row 2 and its field in row 3, and an extra widget shares the field's cell to its right.
  auto place = [fields](int row, int column, const char* labelName, const QString& caption,
                        QWidget* field, QWidget* extra = nullptr) {
    auto* label = new QLabel(caption);
    label->setObjectName(QString::fromLatin1(labelName));
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(field);
    SetFieldName(field, caption);
    fields->addWidget(label, row * 2, column);
    if (extra) {
      auto* both = new QHBoxLayout;
      both->addWidget(field, 1);
      both->addWidget(extra);
      fields->addLayout(both, row * 2 + 1, column);
    } else {
      fields->addWidget(field, row * 2 + 1, column);
    }
  };
  place(0, 0, "LbProfile", GetLocalizedText(19035, QStringLiteral("Profile")), profile_,
        saveProfile_);
  place(0, 1, "LbEncoding", GetLocalizedText(18029, QStringLiteral("Encoding")), encoding_);
  place(0, 2, "LbDateFormat", GetLocalizedText(18026, QStringLiteral("Date format")), dateFormat_);
  place(0, 3, "LbAccount", GetLocalizedText(43, QStringLiteral("Default account")), accountBox_);
  place(1, 0, "LbFirstRow", GetLocalizedText(19018, QStringLiteral("First row")), firstRow_);
  place(1, 1, "LbDelimiter", GetLocalizedText(18006, QStringLiteral("Delimiter")), delimiter_);
  place(1, 2, "LbDecimalSeparator", GetLocalizedText(18030, QStringLiteral("Decimal separator")),
        decimal_);
  // Grid row 3, column 3 is the field row of the second line, under the empty label space next to
  // the decimal separator.
  fields->addWidget(duplicates_, 3, 3);
  for (int column = 0; column < 4; ++column) fields->setColumnStretch(column, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(previewLabel_);
  layout->addWidget(grid_, 1);
  AddButtons(layout);
  // The explicit chain runs along the first line of fields and then the second, then the grid and
  // the buttons; the save button has no focus and so is not in it.
  setTabOrder(profile_, encoding_);
  setTabOrder(encoding_, dateFormat_);
  setTabOrder(dateFormat_, accountBox_);
  setTabOrder(accountBox_, firstRow_);
  setTabOrder(firstRow_, delimiter_);
  setTabOrder(delimiter_, decimal_);
  setTabOrder(decimal_, duplicates_);
  setTabOrder(duplicates_, grid_);
  setTabOrder(grid_, ok_);
  setTabOrder(ok_, cancel_);

  // An editable combo reports each typed character, and ApplyProfile ignores text that names no
  // known profile, so typing a new name leaves the fields as they are.
  connect(profile_, &QComboBox::currentTextChanged, this, [this] { ApplyProfile(); });
  connect(saveProfile_, &QToolButton::clicked, this, [this] { SaveProfile(); });
  // Delimiter and encoding changes re-read the file; a decimal separator change only records that
  // the user chose it, and date format changes trigger nothing.
  connect(delimiter_, &QComboBox::currentTextChanged, this, [this] { LoadPreview(); });
  connect(encoding_, &QComboBox::currentIndexChanged, this, [this] { LoadPreview(); });
  connect(decimal_, &QComboBox::currentTextChanged, this, [this] { decimalByHand_ = true; });
  connect(firstRow_, &QSpinBox::valueChanged, this, [this](int row) { FirstRowChanged(row); });
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { HeaderClicked(column); });
}

int TFormImportFromCSV::Execute(const QString& file, int textFlag) {
  const Settings::CSettingsStorage& settings = GetSettings();
  const QString section = TCsvImportProfiles::Section();
  // The stored size is clamped: a width of 50 becomes 400, a height of 20000 becomes 10000.
  resize(
      Clamp(settings.ReadInteger(section, QStringLiteral("WindowWidth"), width()), 400, 10000),
      Clamp(settings.ReadInteger(section, QStringLiteral("WindowHeight"), height()), 300, 10000));
  profiles_.Load(settings);
  {
    // Blocked so that filling the list does not run ApplyProfile before file_ and the accounts are
    // set.
    const QSignalBlocker blocker(profile_);
    profile_->clear();
    for (const QString& name : profiles_.Names()) profile_->addItem(ShownName(name));
    profile_->setCurrentText(ShownName(TCsvImportProfiles::DefaultName()));
  }
  profileName_ = TCsvImportProfiles::DefaultName();
  file_ = file;
  mode_ = textFlag == 1 ? 1 : 0;
  setWindowTitle(mode_ == 0 ? GetLocalizedText(19028, QStringLiteral("Import from csv file"))
                            : GetLocalizedText(19029, QStringLiteral("Import from text file")));
  // When LoadAccounts fails the dialog is not shown and 0 is returned.
  if (!LoadAccounts()) return 0;
  ExchangeWidgets::FillAccountCombo(accountBox_, &accounts_, 0);
  {
    // ready_ stays true after a first run, so without the blocker a second Execute would reload
    // the preview here from the previous file.
    const QSignalBlocker blocker(delimiter_);
    delimiter_->setCurrentText(mode_ == 0 ? QStringLiteral(";") : QStringLiteral("TAB"));
  }
  dateFormat_->setCurrentText(FirstDateFormat(settings));
  {
    const QSignalBlocker blocker(decimal_);
    decimal_->setCurrentText(FirstDecimalSeparator(settings));
  }
  // ready_ is set only now, so that ApplyProfile and the preview run once, with every field
  // filled.
  ready_ = true;
  ApplyProfile();
  if (exec() != QDialog::Accepted) return 0;
  // The result is whatever StoreKept returns after OK; a cancelled dialog gives 0.
  return StoreKept();
}

void TFormImportFromCSV::done(int result) {
  // The window size and the list of profile names are written whenever the dialog closes, by OK or
  // Cancel, once Execute has made it ready; a profile's own values are written only by
  // SaveProfile.
  if (ready_) {
    Settings::CSettingsStorage& settings = GetSettings();
    const QString section = TCsvImportProfiles::Section();
    settings.WriteInteger(section, QStringLiteral("WindowHeight"), height());
    settings.WriteInteger(section, QStringLiteral("WindowWidth"), width());
    profiles_.SaveNames(settings);
  }
  TImportDialog::done(result);
}

// A snapshot of the fields, used both as the fallback for what a profile does not store and as
// what SaveProfile stores.
TCsvProfile TFormImportFromCSV::CurrentProfile() const {
  TCsvProfile profile;
  profile.encoding = encoding_->currentIndex();
  profile.delimiter = delimiter_->currentText();
  profile.dateFormat = dateFormat_->currentText();
  profile.decimalSeparator = decimal_->currentText();
  profile.firstRow = firstRow_->value();
  return profile;
}

void TFormImportFromCSV::ApplyProfile() {
  if (!ready_) return;
  const QString name = StoredName(profile_->currentText());
  // A name that is not a stored profile, such as one being typed, leaves the fields and the column
  // types untouched.
  if (!profiles_.Contains(name)) return;
  // Types are cleared so that the new profile's types, or a header row, replace those of the
  // previous profile.
  columnTypes_.clear();
  profileName_ = name;
  const Settings::CSettingsStorage& settings = GetSettings();
  TCsvProfile profile = profiles_.Read(settings, name, CurrentProfile());
  // What the profile does not keep, the file's first lines propose.
  if (!profiles_.Stores(settings, name, QStringLiteral("Delimiter"))) {
    if (std::optional<QChar> guessed = GuessCsvDelimiterOfFile(file_, profile.encoding)) {
      profile.delimiter = *guessed == u'\t' ? QStringLiteral("TAB") : QString(*guessed);
    }
  }
  // The first row may be proposed from a header row only when the profile stores none.
  proposeFirstRow_ = !profiles_.Stores(settings, name, QStringLiteral("FirstRow"));
  {
    // Signals are blocked so that the setters below neither reload the file once per field nor
    // mark the decimal separator as chosen by the user; a single LoadPreview follows.
    const QSignalBlocker blockDelimiter(delimiter_);
    const QSignalBlocker blockEncoding(encoding_);
    const QSignalBlocker blockFirstRow(firstRow_);
    const QSignalBlocker blockDecimal(decimal_);
    delimiter_->setCurrentText(profile.delimiter);
    dateFormat_->setCurrentText(profile.dateFormat);
    decimal_->setCurrentText(profile.decimalSeparator);
    firstRow_->setValue(profile.firstRow);
    encoding_->setCurrentIndex(profile.encoding);
  }
  // The profile's separator is kept as the base ProposeDecimal starts from, and the user flag is
  // reset because the values set above are not the user's.
  profileDecimal_ = profile.decimalSeparator;
  decimalByHand_ = false;
  LoadPreview();
}

void TFormImportFromCSV::SaveProfile() {
  const QString name = StoredName(profile_->currentText());
  // Looked up before the save, so that only a newly saved name is added to the list, once.
  const bool known = profiles_.Contains(name);
  switch (profiles_.Save(GetSettings(), name, CurrentProfile(), columnTypes_)) {
    case TCsvImportProfiles::kSaved:
      if (!known) {
        // Blocked so that adding and selecting the new name does not apply the profile again; the
        // fields already hold what was saved.
        const QSignalBlocker blocker(profile_);
        profile_->addItem(ShownName(name));
        profile_->setCurrentText(ShownName(name));
      }
      break;
    // An empty name saves nothing and shows no message.
    case TCsvImportProfiles::kEmptyName:
      break;
    case TCsvImportProfiles::kNameTooLong:
      TMessageBox::Error(this,
                         ExchangeTexts::ProfileNameTooLong(TCsvImportProfiles::kMaxNameLength));
      break;
    case TCsvImportProfiles::kRefused:
      TMessageBox::Error(this, ExchangeTexts::ProfileNameRefused(name));
      break;
  }
}

void TFormImportFromCSV::LoadPreview() {
  if (!ready_) return;
  // The grid is emptied and disabled first, so every early return below leaves it empty and
  // disabled.
  gridModel_->SetTable(nullptr, 1);
  grid_->setEnabled(false);
  const TypedChoices::TCharChoice delimiter = TypedChoices::Delimiter(delimiter_->currentText());
  // An unusable delimiter replaces the table with an empty one whose error holds the problem text.
  if (!delimiter.Ok()) {
    table_ = ExportUtils::CsvTable();
    table_.error = delimiter.problem;
    return;
  }
  {
    TWaitCursor wait;
    table_ = LoadCsvTable(file_, delimiter.value, encoding_->currentIndex());
  }
  // A file that failed to load, has no rows or has no columns leaves the grid disabled.
  if (!table_.ok || table_.rows.empty() || table_.columnCount == 0) return;
  // resize keeps the types already set and gives new columns kCsvNone: with 3 types and a file of
  // 5 columns, columns 4 and 5 start unset and are then filled from the profile.
  columnTypes_.resize(static_cast<size_t>(table_.columnCount), ExportUtils::kCsvNone);
  for (size_t i = 0; i < columnTypes_.size(); ++i) {
    if (columnTypes_[i] == ExportUtils::kCsvNone) {
      columnTypes_[i] = profiles_.ColumnType(GetSettings(), profileName_, static_cast<int>(i));
    }
  }
  ProposeColumnTypes();
  gridModel_->SetTable(&table_, firstRow_->value());
  UpdateCaptions();
  QHeaderView* header = grid_->horizontalHeader();
  header->resizeSections(QHeaderView::ResizeToContents);
  const QFontMetrics metrics = header->fontMetrics();
  for (int column = 0; column < gridModel_->columnCount(); ++column) {
    // The cap is the larger of 200 pixels and the caption's width plus a 24-pixel margin: contents
    // of 350 with a caption of 120 shrink to 200; with a caption of 260 they shrink to 260.
    // Narrower columns are left as sized.
    const int caption =
        metrics.horizontalAdvance(gridModel_->headerData(column, Qt::Horizontal).toString()) + 24;
    if (header->sectionSize(column) > std::max(kMaxCellWidth, caption)) {
      header->resizeSection(column, std::max(kMaxCellWidth, caption));
    }
  }
  grid_->setEnabled(true);
  // Runs after the table and the types are in place, since the check reads both.
  ProposeDecimal();
}

// Columns that neither the person nor the profile gave a type take those a
// header row among the first lines names (a title may stand above it), and
// the import then starts below the header.
void TFormImportFromCSV::ProposeColumnTypes() {
  // Any type already set, or column types the profile stores for this column count, keeps the
  // header row from being used.
  const bool untyped = std::all_of(columnTypes_.begin(), columnTypes_.end(),
                                   [](int type) { return type == ExportUtils::kCsvNone; });
  if (!untyped || profiles_.StoresColumnTypes(GetSettings(), profileName_, table_.columnCount)) {
    return;
  }
  // At most the first kHeaderRows rows are looked at, fewer when the file is shorter.
  const size_t looked = std::min<size_t>(table_.rows.size(), kHeaderRows);
  for (size_t row = 0; row < looked; ++row) {
    const std::vector<int> named =
        ExportUtils::CsvColumnTypesOfHeader(table_.rows[row], session_.Database());
    // An empty result means the row is not taken as a header row, and the next one is tried.
    if (named.empty()) continue;
    // As many types as both sides have are copied: a header naming 4 types in a table of 6 columns
    // sets the first 4.
    std::copy_n(named.begin(), std::min(named.size(), columnTypes_.size()), columnTypes_.begin());
    // The first row (counted from 1) becomes the line below the header: a header at index 1, under
    // a title line, gives a first row of 3. This happens only while the field still shows 1 and
    // the profile stores no first row.
    if (proposeFirstRow_ && firstRow_->value() == 1) {
      // Blocked so FirstRowChanged does not update the grid before LoadPreview hands it the table
      // with this first row.
      const QSignalBlocker blocker(firstRow_);
      firstRow_->setValue(static_cast<int>(row) + 2);
    }
    break;
  }
  // One proposal per applied profile: later reloads, say after a delimiter change, do not move the
  // first row again.
  proposeFirstRow_ = false;
}

// The separator that reads every number of the typed number columns, from
// the profile's; a choice of the person stays.
void TFormImportFromCSV::ProposeDecimal() {
  // A separator the user chose stays, and without a loaded table there is nothing to check.
  if (decimalByHand_ || !table_.ok) return;
  const TypedChoices::TCharChoice base = TypedChoices::DecimalSeparator(profileDecimal_);
  if (!base.Ok()) return;
  const unsigned firstRow = static_cast<unsigned>(firstRow_->value());
  const QSignalBlocker blocker(decimal_);
  // The field is reset to the profile's separator, with the signal blocked so it does not count as
  // the user's choice, before the result of the number check is passed to ProposeDecimalSeparator.
  decimal_->setCurrentText(profileDecimal_);
  ProposeDecimalSeparator(ExportUtils::CsvNumberCheck(table_, columnTypes_, firstRow, base.value));
}

void TFormImportFromCSV::FirstRowChanged(int firstRow) {
  // Any change of the first row, by the user or not, stops the header row from proposing another.
  proposeFirstRow_ = false;
  if (!ready_ || !table_.ok || table_.rows.empty()) return;
  gridModel_->SetFirstRow(firstRow);
  // The first row decides which cells the number check reads, so the separator is proposed again.
  ProposeDecimal();
}

void TFormImportFromCSV::UpdateCaptions() {
  QStringList captions;
  // Captions are made only for the columns the grid model can show, at most kMaxColumns.
  const int shown = std::min(static_cast<int>(columnTypes_.size()), TCsvGridModel::kMaxColumns);
  for (int column = 0; column < shown; ++column) {
    captions << ExportUtils::CsvImportColumnCaption(columnTypes_[static_cast<size_t>(column)],
                                                    session_.Database());
  }
  gridModel_->SetCaptions(captions);
}

void TFormImportFromCSV::HeaderClicked(int column) {
  if (column < 0) return;
  // The column is remembered because the menu opens without blocking, and TypeChosen runs only
  // when an item is picked.
  clickedColumn_ = column;
  typeMenu_->popup(QCursor::pos());
}

void TFormImportFromCSV::TypeChosen(int type) {
  // A column no longer in the types list, after a reload with fewer columns, is ignored.
  if (clickedColumn_ < 0 || static_cast<size_t>(clickedColumn_) >= columnTypes_.size()) return;
  columnTypes_[static_cast<size_t>(clickedColumn_)] = type;
  UpdateCaptions();
  // A new type can add or remove a number column, so the separator is proposed again.
  ProposeDecimal();
}

TImportPrepared TFormImportFromCSV::Prepare() {
  TCsvImportChoices choices;
  choices.columnTypes = columnTypes_;
  choices.firstRow = firstRow_->value();
  choices.dateFormat = dateFormat_->currentText();
  choices.decimalSeparator = decimal_->currentText();
  choices.accountId = AccountAt(accountBox_->currentIndex());
  // Prepare works on the table of the last preview, together with the fields as they stand at that
  // moment.
  return PrepareCsvImport(session_.Database(), table_, choices);
}

bool TFormImportFromCSV::DetectDuplicates() const { return duplicates_->isChecked(); }
