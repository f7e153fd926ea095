/*
 * Lets the user pick, for the open database, a partner file and whether synchronisation with it is
 * switched on, and stores both in the settings under the database's id. The constructor builds and
 * wires the widgets. Execute localises the texts, loads the two stored values, runs the dialog
 * modally and writes both back only when it is accepted. OkClicked guards acceptance through
 * IsOwnFile, and EnabledClicked keeps the path field and the browse button usable only while the
 * check box is ticked.
 */
#include "app/form_auto_synchronize.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "services/install_folders.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/file_dialog.h"
#include "ui/common/message_box.h"

namespace {
// The same section name that TFormMain reads when it synchronises at opening and closing, so both
// sides find the same keys.
const QString kSection = QStringLiteral("Synchronization");
}

// An empty path on either side never matches, so an empty partner is never taken for the open file
// itself.
bool IsOwnFile(const QString& partner, const QString& openPath) {
  if (partner.isEmpty() || openPath.isEmpty()) return false;
  const QFileInfo a(partner);
  const QFileInfo b(openPath);
  // Canonical paths are used only when both files exist, because a missing file has an empty
  // canonical path and two missing files would otherwise compare equal. Otherwise the absolute
  // paths are compared as text, so "data/x" seen from the current folder matches its absolute
  // form.
  if (a.exists() && b.exists()) return a.canonicalFilePath() == b.canonicalFilePath();
  return a.absoluteFilePath() == b.absoluteFilePath();
}

TFormAutoSynchronize::TFormAutoSynchronize(TSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("FormAutoSynchronize"));
  QFont font = this->font();
  if (!Settings::GetInterfaceFontName().isEmpty()) font.setFamily(Settings::GetInterfaceFontName());
  setFont(font);
  enabled_ = new QCheckBox(this);
  enabled_->setObjectName(QStringLiteral("CBEnabled"));
  fileName_ = new QLineEdit(this);
  fileName_->setObjectName(QStringLiteral("EdFileName"));
  fileName_->setMinimumWidth(360);
  browse_ = new QToolButton(this);
  browse_->setText(QStringLiteral("…"));
  browse_->setObjectName(QStringLiteral("BtBrowse"));
  auto* buttons = new QDialogButtonBox(this);
  ok_ = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setDefault(true);
  cancel_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  // OK goes to OkClicked rather than straight to accept, so the partner check can keep the dialog
  // open; Cancel goes through the box's rejected signal.
  connect(ok_, &QPushButton::clicked, this, &TFormAutoSynchronize::OkClicked);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(enabled_, &QCheckBox::toggled, this, &TFormAutoSynchronize::EnabledClicked);
  connect(browse_, &QToolButton::clicked, this, &TFormAutoSynchronize::BrowseClicked);

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileName_, 1);
  fileRow->addWidget(browse_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(enabled_);
  layout->addLayout(fileRow);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormAutoSynchronize::Execute() {
  QFont font = this->font();
  // The font size is taken from the settings on every run, so a size changed since construction
  // applies.
  font.setPointSize(GetSettings().GetFontSize());
  setFont(font);
  ok_->setText(GetLocalizedText(1, QStringLiteral("OK")));
  cancel_->setText(GetLocalizedText(2, QStringLiteral("Cancel")));
  setWindowTitle(GetLocalizedText(48, QStringLiteral("Automatic synchronization")));
  fileName_->setPlaceholderText(GetLocalizedText(49, QStringLiteral("Select file...")));
  fileName_->setAccessibleName(fileName_->placeholderText());
  browse_->setToolTip(fileName_->placeholderText());
  browse_->setAccessibleName(fileName_->placeholderText());
  enabled_->setText(
      GetLocalizedText(53, QStringLiteral("Synchronize data base with selected file at startup")));

  const QString key = session_.DatabaseIdText();
  // Only a stored 1 counts as switched on; a missing key reads as 0.
  enabled_->setChecked(GetSettings().ReadInteger(kSection, key + QStringLiteral("_enabled"), 0) ==
                       1);
  fileName_->setText(GetSettings().ReadString(kSection, key, QString()));
  // Called by hand because setChecked emits toggled only when the state changes; an unchecked box
  // left unchecked would otherwise leave the field and button enabled.
  EnabledClicked();
  // Nothing is written when the dialog is cancelled.
  if (exec() != QDialog::Accepted) return;
  GetSettings().WriteInteger(kSection, key + QStringLiteral("_enabled"),
                             enabled_->isChecked() ? 1 : 0);
  GetSettings().WriteString(kSection, key, fileName_->text());
}

void TFormAutoSynchronize::EnabledClicked() {
  fileName_->setEnabled(enabled_->isChecked());
  browse_->setEnabled(enabled_->isChecked());
}

void TFormAutoSynchronize::BrowseClicked() {
  const QString file = TFileDialog::OpenFile(this, windowTitle(), Settings::GetDataFolder(),
                                             QStringList{TFileDialog::DatabaseFilter()});
  // A cancelled file dialog leaves the field as it was; a chosen file is stored as an absolute
  // path.
  if (!file.isEmpty()) fileName_->setText(QFileInfo(file).absoluteFilePath());
}

void TFormAutoSynchronize::OkClicked() {
  // The own-file check runs only while synchronisation is switched on, so a disabled entry may
  // still name any file.
  if (enabled_->isChecked() && IsOwnFile(fileName_->text(), session_.Path())) {
    TMessageBox::Warning(
        this,
        GetLocalizedText(
            36003, QStringLiteral(
                       "A data base cannot be synchronized with itself. Choose another file.")));
    return;
  }
  accept();
}
