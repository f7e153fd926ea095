/*
 * Edits the names of the database's three custom transaction fields. TCustomFieldsForm::Execute
 * applies the interface font and has the frame load the localized labels and the stored names. It
 * then runs the dialog modally. Only when the dialog is accepted does the frame write all three
 * names back through the session's database.
 */
#include "ui/editor/custom_fields_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/interface_font.h"

namespace {

// The explicit length makes the whole u16string convert, embedded nulls included.
QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TCustomFieldsFrame::TCustomFieldsFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CustomFieldsFrame1"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Each label's buddy is its edit, so the label's mnemonic focuses that edit. Spacing goes only
  // between the three label and edit pairs.
  for (int i = 0; i < 3; ++i) {
    labels_[i] = new QLabel(this);
    labels_[i]->setObjectName(QStringLiteral("LbCustom") + QString::number(i + 1));
    edits_[i] = new QLineEdit(this);
    edits_[i]->setObjectName(QStringLiteral("EdCustom%1Name").arg(i + 1));
    edits_[i]->setMaxLength(65535);
    labels_[i]->setBuddy(edits_[i]);
    layout->addWidget(labels_[i]);
    layout->addWidget(edits_[i]);
    if (i < 2) layout->addSpacing(12);
  }
  // Tab runs down the three edits in slot order.
  setTabOrder(edits_[0], edits_[1]);
  setTabOrder(edits_[1], edits_[2]);
}

void TCustomFieldsFrame::LoadNames(TSession& session) {
  labels_[0]->setText(GetLocalizedText(16007, QStringLiteral("Custom field #1")));
  labels_[1]->setText(GetLocalizedText(16008, QStringLiteral("Custom field #2")));
  labels_[2]->setText(GetLocalizedText(16009, QStringLiteral("Custom field #3")));
  for (int i = 0; i < 3; ++i) {
    edits_[i]->setAccessibleName(labels_[i]->text());
    // Edit i shows the stored name of slot i; its accessible name repeats the label.
    edits_[i]->setText(FromU16(session.Database().GetCustomFieldName(static_cast<size_t>(i))));
  }
}

void TCustomFieldsFrame::StoreNames(TSession& session) {
  dalvo::TDataBase& db = session.Database();
  // One undo step opens before the three writes, and NotifyChanged then reports the change through
  // the session.
  db.NewUndoStep(dalvo::kUndoEdit);
  for (int i = 0; i < 3; ++i)
    db.SetCustomFieldName(static_cast<size_t>(i), edits_[i]->text().toStdU16String());
  session.NotifyChanged();
}

TCustomFieldsForm::TCustomFieldsForm(TSession& session, QWidget* owner)
    : QDialog(owner), session_(session) {
  setObjectName(QStringLiteral("TCustomFieldsForm"));
  setWindowTitle(GetLocalizedText(16010, QStringLiteral("Custom fields")));
  frame_ = new TCustomFieldsFrame(this);
  ok_ = new QPushButton(GetLocalizedText(1, QStringLiteral("OK")), this);
  ok_->setObjectName(QStringLiteral("BtOk"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(GetLocalizedText(2, QStringLiteral("Cancel")), this);
  cancel_->setObjectName(QStringLiteral("BtCancel"));
  // Cancel is not auto-default, so Enter presses OK.
  cancel_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame_);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // SetFixedSize makes the layout fix the dialog to its size hint, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setMinimumWidth(273);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TCustomFieldsForm::Execute() {
  ApplyInterfaceFont(this);
  // Names are read again on each Execute, so a reused dialog shows what is stored now.
  frame_->LoadNames(session_);
  // Cancel or closing the window returns false and writes nothing.
  if (exec() != QDialog::Accepted) return false;
  frame_->StoreNames(session_);
  return true;
}
