/*
 * TColumnsFrame shows a TColumnsListState as a checkable list with four move buttons. Each user
 * action calls the state, and Show then rebuilds the widgets from it; the showing_ flag stops the
 * list's own signals, raised while Show writes to it, from being fed back into the state.
 * TFormColumns places the frame in an OK and Cancel dialog: Execute loads the columns, and only an
 * accepted dialog saves them to the settings.
 */
#include "ui/common/form_columns.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "services/process_services.h"
#include "ui/common/bar_icons.h"
#include "ui/common/interface_font.h"
#include "ui/common/item_view_accessible.h"

namespace {

QToolButton* MoveButton(QWidget* parent, const char* name, TBarIcon icon, const QString& text) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(BarIcon(icon));
  // The move buttons take no focus, so the list keeps it while items are moved.
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolTip(text);
  button->setAccessibleName(text);
  return button;
}

}  // namespace

TColumnsFrame::TColumnsFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ColumnsFrame"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ColumnsList"));
  // A screen reader ticks the columns as a click on their boxes does.
  VTUtils::AnswerTicks(list_);
  list_->setAccessibleName(GetLocalizedText(12009, QStringLiteral("Columns")));
  top_ = MoveButton(this, "BtColumnTop", TBarIcon::Top,
                    GetLocalizedText(21901, QStringLiteral("Move to top")));
  up_ = MoveButton(this, "BtColumnUp", TBarIcon::Up,
                   GetLocalizedText(21902, QStringLiteral("Move up")));
  down_ = MoveButton(this, "BtColumnDown", TBarIcon::Down,
                     GetLocalizedText(21903, QStringLiteral("Move down")));
  bottom_ = MoveButton(this, "BtColumnBottom", TBarIcon::Bottom,
                       GetLocalizedText(21904, QStringLiteral("Move to bottom")));

  auto* buttons = new QVBoxLayout;
  for (QToolButton* button : {top_, up_, down_, bottom_}) buttons->addWidget(button);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);

  connect(top_, &QToolButton::clicked, this, [this] { Move(&TColumnsListState::MoveTop); });
  connect(up_, &QToolButton::clicked, this, [this] { Move(&TColumnsListState::MoveUp); });
  connect(down_, &QToolButton::clicked, this, [this] { Move(&TColumnsListState::MoveDown); });
  connect(bottom_, &QToolButton::clicked, this, [this] { Move(&TColumnsListState::MoveBottom); });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Show's own setCurrentRow emits this signal too; it is ignored then, so only the user's
    // choices select. A user selection redraws so the move buttons' enabled states follow the new
    // row.
    if (showing_) return;
    state_.Select(row);
    Show();
  });
  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // itemChanged fires for any change to the item's data, but only the check state is passed on;
    // changes made by Show are ignored.
    if (!showing_) state_.SetChecked(list_->row(item), item->checkState() == Qt::Checked);
  });
}

void TColumnsFrame::Load(const QString& section, const std::vector<Settings::TColumn>& columns) {
  state_.Load(section, columns);
  Show();
}

void TColumnsFrame::Save() { state_.Save(GetSettings()); }

void TColumnsFrame::Move(void (TColumnsListState::*move)()) {
  (state_.*move)();
  Show();
}

void TColumnsFrame::Show() {
  showing_ = true;
  // Items are recreated only when the count differs; a move keeps the count, so the existing rows
  // simply get their texts and ticks rewritten.
  if (list_->count() != state_.Count()) {
    list_->clear();
    for (int i = 0; i < state_.Count(); ++i) {
      auto* item = new QListWidgetItem(list_);
      // ItemIsUserCheckable gives each row a tick box the user can toggle.
      item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
  }
  for (int i = 0; i < state_.Count(); ++i) {
    QListWidgetItem* item = list_->item(i);
    item->setText(state_.Caption(i));
    item->setCheckState(state_.Checked(i) ? Qt::Checked : Qt::Unchecked);
  }
  list_->setCurrentRow(state_.Selected());
  top_->setEnabled(state_.TopEnabled());
  up_->setEnabled(state_.UpEnabled());
  down_->setEnabled(state_.DownEnabled());
  bottom_->setEnabled(state_.BottomEnabled());
  // Cleared only after all writes, so every signal raised during Show is ignored.
  showing_ = false;
}

TFormColumns::TFormColumns(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FormColumns"));
  ApplyInterfaceFont(this);
  setWindowTitle(GetLocalizedText(12009, QStringLiteral("Columns")));
  setMinimumSize(240, 300);
  resize(281, 304);
  frame_ = new TColumnsFrame(this);
  frame_->setObjectName(QStringLiteral("ColumnsFrame1"));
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
  layout->addWidget(frame_, 1);
  layout->addWidget(buttons);
}

bool TFormColumns::Execute(const QString& section, const std::vector<Settings::TColumn>& columns) {
  frame_->Load(section, columns);
  // Cancel returns without saving, and the state's changes are discarded with the dialog.
  if (exec() != QDialog::Accepted) return false;
  frame_->Save();
  return true;
}
