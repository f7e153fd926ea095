/*
 * A fixed-size modal prompt with one line edit: Execute loads the caption and the text, runs the
 * dialog, and copies the edited text back only when OK closes it.
 */
#include "ui/common/form_text_input.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "services/process_services.h"
#include "ui/common/interface_font.h"

TFormTextInput::TFormTextInput(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormTextInput"));
  ApplyInterfaceFont(this);
  // Drops the title bar's context help button.
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("EdText"));
  edit_->setMinimumWidth(378);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok =
      buttons->addButton(GetLocalizedText(1, QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("BtOk"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(GetLocalizedText(2, QStringLiteral("Cancel")),
                                           QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("BtCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(edit_);
  layout->addWidget(buttons);
  // The dialog takes its layout's size and cannot be resized by the user; the edit keeps at least
  // 378 pixels of width.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TFormTextInput::Execute(const QString& caption, QString& text) {
  setWindowTitle(caption);
  edit_->setAccessibleName(caption);
  edit_->setText(text);
  // The old text is selected and focused, so typing replaces it whole.
  edit_->selectAll();
  edit_->setFocus();
  if (exec() != QDialog::Accepted) return false;
  text = edit_->text();
  return true;
}
