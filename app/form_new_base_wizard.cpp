/*
 * Two start-of-work dialogs over the session and the settings. TFormNewBaseWizard asks whether to
 * make an empty database or copy chosen parts of the open one, asks for the target file, saves the
 * open database and then has the session create the new one. TFormOpenDemoWizard asks whether to
 * open the demo or create a new file. Both use the setting Main/OpenBaseWizard: the start dialog
 * reads it, defaulting to 1, and writes back its check box, while a successful new-base wizard
 * writes 0 to it.
 */
#include "app/form_new_base_wizard.h"

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/category_icons.h"
#include "app/main_texts.h"
#include "services/install_folders.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/file_dialog.h"
#include "ui/common/message_box.h"
#include "ui/common/toolbar_images.h"

namespace {

// The family changes only when an interface font name is set, but the point size is always taken
// from the settings.
void SetDialogFont(QWidget* dialog) {
  QFont font = dialog->font();
  if (!Settings::GetInterfaceFontName().isEmpty()) font.setFamily(Settings::GetInterfaceFontName());
  font.setPointSize(GetSettings().GetFontSize());
  dialog->setFont(font);
}

// Every kind box starts checked, so a copy takes all four kinds until the user clears some.
QCheckBox* CheckBox(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setChecked(true);
  return box;
}

}  // namespace

// The kind boxes sit 24 pixels in, under the two radio buttons. The fixed-size constraint keeps
// the dialog at its layout's size. Both radio buttons report their toggles, so the boxes follow
// whichever button ends up checked.
TFormNewBaseWizard::TFormNewBaseWizard(TSession& session, const TMainTexts& texts, QWidget* parent)
    : QDialog(parent), session_(session), texts_(texts) {
  setObjectName(QStringLiteral("FormNewBaseWizard"));
  setWindowTitle(GetLocalizedText(31000, QStringLiteral("New data base")));
  createEmpty_ =
      new QRadioButton(GetLocalizedText(31001, QStringLiteral("Create empty data base")), this);
  createEmpty_->setObjectName(QStringLiteral("RBCreateEmpty"));
  createEmpty_->setChecked(true);
  copy_ = new QRadioButton(GetLocalizedText(31002, QStringLiteral("Copy structure")), this);
  copy_->setObjectName(QStringLiteral("RBCopy"));
  accounts_ = CheckBox(this, "CBAccounts", GetLocalizedText(1005, QStringLiteral("Accounts")));
  currencies_ =
      CheckBox(this, "CBCurrencies", GetLocalizedText(1003, QStringLiteral("Currencies")));
  categories_ =
      CheckBox(this, "CBCategories", GetLocalizedText(1007, QStringLiteral("Categories")));
  users_ = CheckBox(this, "CBUsers", GetLocalizedText(1117, QStringLiteral("Users")));

  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(GetLocalizedText(1, QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setDefault(true);
  cancel_ = buttons->addButton(GetLocalizedText(2, QStringLiteral("Cancel")),
                               QDialogButtonBox::RejectRole);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* kinds = new QGridLayout;
  kinds->setContentsMargins(24, 0, 0, 0);
  kinds->addWidget(accounts_, 0, 0);
  kinds->addWidget(currencies_, 0, 1);
  kinds->addWidget(categories_, 1, 0);
  kinds->addWidget(users_, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(createEmpty_);
  layout->addWidget(copy_);
  layout->addLayout(kinds);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(createEmpty_, &QRadioButton::toggled, this, &TFormNewBaseWizard::CopyChosen);
  connect(copy_, &QRadioButton::toggled, this, &TFormNewBaseWizard::CopyChosen);
}

// The boxes keep their checked state while disabled, so switching back to Copy restores the
// earlier choice.
void TFormNewBaseWizard::CopyChosen() {
  const bool copy = copy_->isChecked();
  for (QCheckBox* box : {accounts_, currencies_, categories_, users_}) box->setEnabled(copy);
}

// A cancelled save dialog yields an empty string, which Execute treats as a cancel.
QString TFormNewBaseWizard::ChooseFile() {
  TFileDialog::TRequest request;
  request.kind = TFileDialog::kSaveFile;
  request.caption = windowTitle();
  request.directory = Settings::GetDataFolder();
  request.filters = QStringList{TFileDialog::DatabaseFilter()};
  const std::optional<TFileDialog::TAnswer> answer =
      TFileDialog::RunSave(this, request, TFileDialog::DatabasePathOf);
  return answer ? answer->path : QString();
}

// Copy is offered only while a database is open; otherwise the choice is forced to an empty
// database before the dialog shows. Cancelling either the dialog or the file choice returns false
// and leaves the session and path untouched.
bool TFormNewBaseWizard::Execute(QString& path) {
  SetDialogFont(this);
  copy_->setEnabled(session_.IsOpen());
  if (!session_.IsOpen()) createEmpty_->setChecked(true);
  CopyChosen();
  if (exec() != QDialog::Accepted) return false;
  const QString chosen = ChooseFile();
  if (chosen.isEmpty()) return false;

  // The open database is saved before it is closed or turned into the new
  // one; a failed save may keep it.
  if (session_.IsOpen()) {
    // A status of 0 counts as a successful save. Any other status asks whether to go on, and a
    // refusal keeps the open database and returns false.
    const uint8_t saved = session_.Save(false);
    if (saved != 0 && !TMessageBox::Confirm(this, texts_.Get(TMainTexts::kCloseAnyway)))
      return false;
  }
  // Copying needs an open database as its source; in every other case an empty one is made.
  if (copy_->isChecked() && session_.IsOpen()) {
    session_.CreateNew(chosen, currencies_->isChecked(), accounts_->isChecked(),
                       categories_->isChecked(), users_->isChecked());
  } else {
    session_.New(chosen);
  }
  // The path is written only on success. Writing 0 turns off the start dialog's "open on next
  // startup" choice.
  path = chosen;
  GetSettings().WriteInteger(QStringLiteral("Main"), QStringLiteral("OpenBaseWizard"), 0);
  return true;
}

// The font is set once here, whereas the new-base wizard sets it again at each Execute.
TFormOpenDemoWizard::TFormOpenDemoWizard(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormOpenDemoWizard"));
  SetDialogFont(this);
  setWindowTitle(GetLocalizedText(30000, QStringLiteral("Open database")));
  openDemo_ = new QCommandLinkButton(
      GetLocalizedText(30001, QStringLiteral("Open demo database")),
      GetLocalizedText(30004, QStringLiteral("recommended for beginners")), this);
  openDemo_->setObjectName(QStringLiteral("BtOpenDemo"));
  // The money bag of the category icons.
  openDemo_->setIcon(TCategoryIcons::Instance().Icon(1));
  openDemo_->setIconSize(QSize(32, 32));
  openDemo_->setDefault(true);
  create_ =
      new QCommandLinkButton(GetLocalizedText(30002, QStringLiteral("Create new file")),
                             GetLocalizedText(30005, QStringLiteral("empty data base")), this);
  create_->setObjectName(QStringLiteral("BtCreate"));
  // The create button keeps no icon when the tool bar has no image by that name.
  if (const QIcon icon = ToolbarImage(QStringLiteral("BtCreate")); !icon.isNull())
    create_->setIcon(icon);
  create_->setIconSize(QSize(32, 32));
  openThisDialog_ = new QCheckBox(
      GetLocalizedText(30003, QStringLiteral("Open this dialog on next startup")), this);
  openThisDialog_->setObjectName(QStringLiteral("CBOpenThisDialog"));
  openDemo_->setAccessibleName(openDemo_->text());
  create_->setAccessibleName(create_->text());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(openDemo_);
  layout->addWidget(create_);
  layout->addSpacing(8);
  layout->addWidget(openThisDialog_);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The demo is the answer to the default button, to Escape and to closing.
  connect(openDemo_, &QPushButton::clicked, this, &QDialog::reject);
  // Only the create button accepts, so accepted means create and every other way out means the
  // demo.
  connect(create_, &QPushButton::clicked, this, &QDialog::accept);
}

// The check box shows the stored choice, which counts as on when nothing is stored. It is written
// back whatever the answer, and the result is true only for Create.
bool TFormOpenDemoWizard::Execute() {
  openThisDialog_->setChecked(
      GetSettings().ReadInteger(QStringLiteral("Main"), QStringLiteral("OpenBaseWizard"), 1) == 1);
  const bool create = exec() == QDialog::Accepted;
  GetSettings().WriteInteger(QStringLiteral("Main"), QStringLiteral("OpenBaseWizard"),
                             openThisDialog_->isChecked() ? 1 : 0);
  return create;
}
