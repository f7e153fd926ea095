#include "ui/register/accounts_panel.h"

#include <QListWidget>
#include <vector>

#include "app/session.h"
#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/common/amount_formatter.h"

namespace {

AccountsPanel::TFactory& Factory() {
  static AccountsPanel::TFactory factory;
  return factory;
}

// The item of "<all>" keeps id 0.
constexpr int kIdRole = Qt::UserRole;

}  // namespace

void AccountsPanel::SetFactory(TFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<IAccountsPanel> AccountsPanel::Create(TSession& session, QWidget* parent) {
  if (Factory()) {
    if (auto panel = Factory()(session, parent)) return panel;
  }
  return std::make_unique<TAccountsListPanel>(session, parent);
}

TAccountsListPanel::TAccountsListPanel(TSession& session, QWidget* parent)
    : session_(session), list_(new QListWidget(parent)), day_(dalvo::ADate::Today()) {
  list_->setObjectName(QStringLiteral("AccountsFrame1"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this] {
    if (!filling_) PostNotice(owner_, Notices::kRebuild);
  });
}

QWidget* TAccountsListPanel::Widget() { return list_; }

void TAccountsListPanel::Init(const TNoticeTarget& owner) { owner_ = owner; }

void TAccountsListPanel::Localize() {
  list_->setAccessibleName(GetLocalizedText(1005, QStringLiteral("Accounts")));
  Rebuild();
}

void TAccountsListPanel::Done() { owner_ = nullptr; }

void TAccountsListPanel::SetShowHidden(bool showHidden) {
  showHidden_ = showHidden;
  Rebuild();
  PostNotice(owner_, Notices::kRebuild);
}

void TAccountsListPanel::SetBalanceDay(bool showHidden, dalvo::ADate day) {
  day_ = day;
  showHidden_ = showHidden;
  Rebuild();
}

void TAccountsListPanel::Rebuild() {
  dalvo::TDataBase& db = session_.Database();
  const uint64_t selected =
      list_->currentItem() ? list_->currentItem()->data(kIdRole).toULongLong() : 0;
  filling_ = true;
  list_->clear();
  auto* all = new QListWidgetItem(GetLocalizedText(18021, QStringLiteral("<all>")), list_);
  all->setData(kIdRole, QVariant::fromValue<qulonglong>(0));
  std::vector<dalvo::TAccount> accounts;
  if (db.IsOpen()) db.GetAccounts(accounts, showHidden_, true, 0, 0, day_);
  int current = 0;
  for (const dalvo::TAccount& account : accounts) {
    const VTUtils::TAmountFormatter amounts(db, account.currencyId, GetSettings().FormatSettings);
    // Account names are the user's: shown as they are, never as markup.
    auto* item =
        new QListWidgetItem(QString::fromStdU16String(account.name) + QStringLiteral("  ") +
                                amounts.Format(account.balance, true),
                            list_);
    item->setData(kIdRole, QVariant::fromValue<qulonglong>(account.header.id));
    if (account.header.id == selected) current = list_->count() - 1;
  }
  list_->setCurrentRow(current);
  filling_ = false;
}

void TAccountsListPanel::GetSelectedAccounts(std::set<uint64_t>& ids, uint64_t& currencyId) {
  ids.clear();
  dalvo::TDataBase& db = session_.Database();
  currencyId = db.defaultCurrencyId;
  const QListWidgetItem* item = list_->currentItem();
  if (!item) return;
  const uint64_t id = item->data(kIdRole).toULongLong();
  if (id != 0) {
    ids.insert(id);
  } else {
    std::vector<dalvo::TAccount> accounts;
    db.GetAccounts(accounts, showHidden_, false, 0, 0, dalvo::ADate::Today());
    for (const dalvo::TAccount& account : accounts) ids.insert(account.header.id);
  }
  std::set<uint64_t> currencies;
  for (uint64_t account : ids) currencies.insert(db.GetAccountCurrency(account));
  if (currencies.size() == 1 && *currencies.begin() != 0) currencyId = *currencies.begin();
}

void TAccountsListPanel::SelectAccount(uint64_t accountId) {
  for (int row = 0; row < list_->count(); ++row) {
    if (list_->item(row)->data(kIdRole).toULongLong() == accountId) {
      list_->setCurrentRow(row);
      list_->setFocus();
      return;
    }
  }
  list_->clearSelection();
}
