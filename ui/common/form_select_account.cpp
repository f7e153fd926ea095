/*
 * Lists the database's accounts in a multi-selection list and reports which ones are chosen. Start
 * fetches the accounts into accounts_ and adds one row per account in the same order, so row i
 * stands for accounts_[i]; SelectedIds maps selected rows back through that index, and SelectMany
 * joins the two around a modal run. The delegate reads accounts_ through a pointer, so the vector
 * must stay filled while the list is shown.
 */
#include "ui/common/form_select_account.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "db/model/dalvo_db.h"
#include "services/process_services.h"
#include "ui/common/account_item.h"
#include "ui/common/interface_font.h"

TFormSelectAccount::TFormSelectAccount(QWidget* owner, dalvo::TDalvoDB& database)
    : QDialog(owner), database_(database) {
  setObjectName(QStringLiteral("FormSelectAccount"));
  ApplyInterfaceFont(this);
  setWindowTitle(GetLocalizedText(21021, QStringLiteral("Select accounts...")));
  setMinimumSize(217, 275);
  resize(257, 337);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("LBAccounts"));
  list_->setAccessibleName(windowTitle());
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The delegate gets the address of accounts_, which Start refills in place.
  list_->setItemDelegate(new TAccountItemDelegate(&accounts_, list_));
  list_->setUniformItemSizes(true);
  ApplyListFont(list_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok =
      buttons->addButton(GetLocalizedText(1, QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("BtOK"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(GetLocalizedText(2, QStringLiteral("Cancel")),
                                           QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("BtCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addWidget(buttons);
}

bool TFormSelectAccount::Start(const std::set<uint64_t>& accountIds) {
  accounts_.clear();
  // Accounts are fetched as of today, after the old contents are cleared, so rows and vector stay
  // in step.
  database_.GetAccounts(accounts_, false, false, 0, 0, dalvo::ADate::Today());
  list_->clear();
  for (const dalvo::TAccount& account : accounts_) {
    auto* item = new QListWidgetItem(QString::fromStdU16String(account.name), list_);
    // Selection comes only from the given set; ids in the set that have no row are not shown and
    // are lost on OK.
    item->setSelected(accountIds.count(account.header.id) > 0);
  }
  return !accounts_.empty();
}

std::set<uint64_t> TFormSelectAccount::SelectedIds() const {
  std::set<uint64_t> ids;
  for (int i = 0; i < list_->count(); ++i) {
    // Relies on rows matching accounts_ index for index; the returned set holds the ids in
    // ascending order.
    if (list_->item(i)->isSelected()) ids.insert(accounts_[static_cast<size_t>(i)].header.id);
  }
  return ids;
}

bool TFormSelectAccount::SelectMany(std::set<uint64_t>& accountIds) {
  // With no accounts the dialog never opens and the caller's set is untouched.
  if (!Start(accountIds)) return false;
  if (exec() != QDialog::Accepted) return false;
  accountIds = SelectedIds();
  return true;
}
