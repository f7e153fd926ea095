/*
 * Base for pages with the accounts side panel. It builds the Accounts button and the panel through
 * TPageViewFrame's helpers, keeps the panel's visibility in the page's own settings section and
 * its width in the shared AccountsPanelWidth, and builds the Accounts menu from the database. Menu
 * choices reach the derived page through SelectAccount and ShowHiddenAccountsChanged.
 */
#include "ui/common/accounts_panel_host.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <algorithm>

#include "db/file/database.h"
#include "services/process_services.h"
#include "session/session.h"
#include "ui/common/category_icons.h"

namespace {

constexpr int kMaxPanelWidth = 400;
constexpr int kMinPanelWidth = 180;
// Until the panel has fitted its rows, when no width is chosen.
constexpr int kDefaultPanelWidth = 200;

}  // namespace

TAccountsPanelHost::TAccountsPanelHost(TSession& session, QWidget* parent, const QString& section,
                                       bool shownByDefault, TStoredWidth storedWidth)
    : TPageViewFrame(session, parent),
      section_(section),
      shownByDefault_(shownByDefault),
      storedWidth_(storedWidth) {}

TAccountsPanelHost::~TAccountsPanelHost() = default;

void TAccountsPanelHost::BuildAccountsButton(const QIcon& icon) {
  BuildTopRow("BtAccounts", "AccountsMenu", "Panel1", icon);
}

QVBoxLayout* TAccountsPanelHost::BuildAccountsSide(const QMargins& margins) {
  return BuildSidePanel(kMinPanelWidth, margins);
}

// A width of zero or less means none was chosen, giving 200; a stored 500 becomes 400 with
// kClamped and stays 500 with kAsStored.
int TAccountsPanelHost::StoredWidth() const {
  const int stored = GetSettings().AccountsPanelWidth;
  if (stored <= 0) return kDefaultPanelWidth;
  if (storedWidth_ == TStoredWidth::kAsStored) return stored;
  return std::clamp(stored, kMinPanelWidth, kMaxPanelWidth);
}

void TAccountsPanelHost::InitAccountsPanel() {
  SetLeftWidth(StoredWidth());
  // Visibility is stored as 1 or 0; a missing key falls back to shownByDefault_.
  SetPanelVisible(GetSettings().ReadInteger(section_, QStringLiteral("AccountsPanelVisible"),
                                            shownByDefault_ ? 1 : 0) == 1);
}

void TAccountsPanelHost::ReadAccountsSettings() {
  showHidden_ = GetSettings().ReadInteger(QStringLiteral("Accounts"),
                                          QStringLiteral("ShowHiddenAccounts"), 0) == 1;
  ApplyLeftWidth(StoredWidth());
}

void TAccountsPanelHost::StoreAccountsPanel() const {
  GetSettings().WriteInteger(section_, QStringLiteral("AccountsPanelVisible"),
                             PanelVisible() ? 1 : 0);
}

void TAccountsPanelHost::LocalizeAccountsMenu() {
  LocalizeTopRow(GetLocalizedText(1005, QStringLiteral("Accounts")));
  hiddenCaption_ = GetLocalizedText(23019, QStringLiteral("Hidden accounts"));
  allCaption_ = GetLocalizedText(18021, QStringLiteral("<all>"));
}

void TAccountsPanelHost::FitAccountsPanel(const std::function<int()>& rowsWidth) {
  // A positive stored width means the person chose one; fitting never overrides it, and rowsWidth
  // is not even called.
  if (GetSettings().AccountsPanelWidth > 0) return;
  const int width = rowsWidth();
  if (width <= 0) return;
  const QMargins margins = LeftPanel()->layout()->contentsMargins();
  // Adds the panel layout's side margins before clamping; for example, rows needing 150 pixels
  // with 4-pixel margins give 158, which is raised to 180.
  ApplyLeftWidth(
      std::clamp(width + margins.left() + margins.right(), kMinPanelWidth, kMaxPanelWidth));
}

// Writes the shared setting, so every page that reads AccountsPanelWidth picks up the new width.
void TAccountsPanelHost::StoreLeftWidth(int width) { GetSettings().AccountsPanelWidth = width; }

void TAccountsPanelHost::BuildAccountsMenu() {
  QMenu* menu = PanelMenu();
  // The menu is rebuilt from scratch each time, including when hidden accounts are toggled.
  menu->clear();
  QAction* all = menu->addAction(allCaption_);
  all->setObjectName(QStringLiteral("BtAllAccounts"));
  connect(all, &QAction::triggered, this, [this] { AccountsMenuClicked(-1); });
  // menuAccounts_ is refilled together with the menu, so the indexes captured by the item lambdas
  // always point into the current list.
  menuAccounts_.clear();
  Session().Database().GetAccounts(menuAccounts_, showHidden_, false, 0, 0, dalvo::ADate::Today());
  for (size_t i = 0; i < menuAccounts_.size(); ++i) {
    const dalvo::TAccount& account = menuAccounts_[i];
    // A name from the database: "&" stays a letter, not a shortcut.
    QString name = QString::fromStdU16String(account.name);
    name.replace(u'&', QStringLiteral("&&"));
    QAction* item = menu->addAction(name);
    item->setObjectName(QStringLiteral("Account_Item") + QString::number(account.header.id));
    item->setIcon(CategoryIcon(int(account.iconIndex)));
    // The lambda captures the list index, not the id; AccountsMenuClicked looks up the id when the
    // item is clicked.
    connect(item, &QAction::triggered, this, [this, i] { AccountsMenuClicked(int(i)); });
  }
  menu->addSeparator()->setObjectName(QStringLiteral("AccMenu_Separator"));
  QAction* hidden = menu->addAction(hiddenCaption_);
  hidden->setObjectName(QStringLiteral("BtShowHiddenAccounts"));
  hidden->setCheckable(true);
  hidden->setChecked(showHidden_);
  connect(hidden, &QAction::triggered, this, &TAccountsPanelHost::ShowHiddenAccountsClicked);
}

void TAccountsPanelHost::AccountsMenuClicked(int index) {
  // The "all accounts" item's -1, and any index outside the list, select account 0.
  if (index >= 0 && size_t(index) < menuAccounts_.size()) {
    SelectAccount(menuAccounts_[size_t(index)].header.id);
  } else {
    SelectAccount(0);
  }
}

void TAccountsPanelHost::ShowHiddenAccountsClicked() {
  // Toggles first, then rebuilds the menu so its check mark and account list follow, tells the
  // page, and finally stores the choice.
  showHidden_ = !showHidden_;
  BuildAccountsMenu();
  ShowHiddenAccountsChanged();
  GetSettings().WriteInteger(QStringLiteral("Accounts"), QStringLiteral("ShowHiddenAccounts"),
                             showHidden_ ? 1 : 0);
}
