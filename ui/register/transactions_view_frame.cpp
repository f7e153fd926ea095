#include "ui/register/transactions_view_frame.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/session.h"
#include "db/file/database.h"
#include "services/process_services.h"
#include "ui/common/category_icons.h"
#include "ui/common/frame_transactions_filters.h"
#include "ui/common/page_footer.h"
#include "ui/common/print_canvas.h"
#include "ui/register/accounts_panel.h"
#include "ui/register/register_icons.h"
#include "ui/register/register_tree_view.h"
#include "ui/register/transactions_frame.h"

namespace {

constexpr int kMaxAccountsPanelWidth = 400;
constexpr int kMinAccountsPanelWidth = 180;

TTransactionsViewFrame::TPrintDialog& PrintDialog() {
  static TTransactionsViewFrame::TPrintDialog dialog;
  return dialog;
}

bool RunPrintDialog(QPrinter& printer, QWidget* parent) {
  if (PrintDialog()) return PrintDialog()(printer, parent);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void TTransactionsViewFrame::SetPrintDialog(TPrintDialog dialog) {
  PrintDialog() = std::move(dialog);
}

TTransactionsViewFrame::TTransactionsViewFrame(TSession& session, QWidget* parent)
    : TPageFrame(session, parent) {
  setObjectName(QStringLiteral("TransactionsViewFrame1"));
  self_ = new TNoticeReceiver(this, [this](const TNotice& notice) { OnNotice(notice); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  topPanel_ = new QWidget(this);
  topPanel_->setObjectName(QStringLiteral("TopPanel"));
  auto* top = new QHBoxLayout(topPanel_);
  top->setContentsMargins(8, 8, 8, 6);
  top->setSpacing(0);
  btAccounts_ = new QToolButton(topPanel_);
  btAccounts_->setObjectName(QStringLiteral("BtAccounts"));
  btAccounts_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  btAccounts_->setCheckable(true);
  btAccounts_->setMinimumHeight(30);
  btAccounts_->setIcon(RegisterButtonIcon(ButtonIcon::kExpandAll));
  accountsMenu_ = new QMenu(btAccounts_);
  accountsMenu_->setObjectName(QStringLiteral("AccountsMenu"));
  btAccounts_->setMenu(accountsMenu_);
  btAccounts_->setPopupMode(QToolButton::MenuButtonPopup);
  connect(btAccounts_, &QToolButton::clicked, this, &TTransactionsViewFrame::AccountsClicked);
  top->addWidget(btAccounts_);
  spacer_ = new QWidget(topPanel_);
  spacer_->setObjectName(QStringLiteral("Panel1"));
  top->addWidget(spacer_);
  toolBar_ = new TFrameTransactionsFilters(topPanel_);
  toolBar_->setObjectName(QStringLiteral("FrameTransactionsFilters1"));
  top->addWidget(toolBar_, 1);
  layout->addWidget(topPanel_);

  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("LeftSplitter"));
  splitter_->setHandleWidth(8);
  splitter_->setChildrenCollapsible(false);
  leftPanel_ = new QWidget(splitter_);
  leftPanel_->setObjectName(QStringLiteral("LeftPanel"));
  leftPanel_->setMinimumWidth(kMinAccountsPanelWidth);
  auto* left = new QVBoxLayout(leftPanel_);
  left->setContentsMargins(13, 5, 0, 5);
  accounts_ = AccountsPanel::Create(session, leftPanel_);
  left->addWidget(accounts_->Widget());
  register_ = new TTransactionsFrame(session, splitter_);
  splitter_->addWidget(leftPanel_);
  splitter_->addWidget(register_);
  splitter_->setStretchFactor(1, 1);
  connect(splitter_, &QSplitter::splitterMoved, this, [this] {
    const int width = splitter_->sizes().value(0);
    if (!LeftSplitterCanResize(width)) {
      const int total = splitter_->sizes().value(0) + splitter_->sizes().value(1);
      splitter_->setSizes({leftWidth_, std::max(0, total - leftWidth_)});
    }
    LeftSplitterMoved();
  });
  layout->addWidget(splitter_, 1);
}

TTransactionsViewFrame::~TTransactionsViewFrame() = default;

void TTransactionsViewFrame::Init() {
  section_ = QStringLiteral("TransactionsFrame");
  toolBar_->Init(self_, Session().Database(), section_, true);
  accounts_->Init(self_);
  register_->Init(self_, section_, false, false, false);
  Settings::CSettingsStorage& settings = GetSettings();
  leftWidth_ =
      std::clamp(settings.AccountsPanelWidth, kMinAccountsPanelWidth, kMaxAccountsPanelWidth);
  accountsPanelVisible_ =
      settings.ReadInteger(section_, QStringLiteral("AccountsPanelVisible"), 1) == 1;
}

void TTransactionsViewFrame::Activate() {
  Settings::CSettingsStorage& settings = GetSettings();
  showHiddenAccounts_ = settings.ReadInteger(QStringLiteral("Accounts"),
                                             QStringLiteral("ShowHiddenAccounts"), 0) == 1;
  leftWidth_ =
      std::clamp(settings.AccountsPanelWidth, kMinAccountsPanelWidth, kMaxAccountsPanelWidth);
  const QList<int> sizes = splitter_->sizes();
  splitter_->setSizes({leftWidth_, std::max(0, sizes.value(0) + sizes.value(1) - leftWidth_)});
  toolBar_->Activate();
  accounts_->SetShowHidden(showHiddenAccounts_);
  BuildAccountsMenu();
  PostNotice(self_, Notices::kLayout);
  register_->TreeView()->setFocus();
}

void TTransactionsViewFrame::Reload() {
  std::set<uint64_t> accounts;
  uint64_t currency = 0;
  accounts_->GetSelectedAccounts(accounts, currency);
  const TTransactionsFiltersState& state = toolBar_->State();
  register_->SetViewOptions(false, state.showIncomeExpense, state.showTransfers, state.showLoans,
                            state.showTotal, toolBar_->ShowFutureTransactions());
  const int grouping = state.grouping;
  register_->SetGroupOptions(grouping == TTransactionsFiltersState::kByCategory,
                             grouping == TTransactionsFiltersState::kByFamily,
                             grouping == TTransactionsFiltersState::kByPayee,
                             grouping == TTransactionsFiltersState::kByProject,
                             grouping == TTransactionsFiltersState::kBySplit, state.groupNames);
  register_->LoadTransactions(accounts, toolBar_->IsStatusFilterOn(), toolBar_->Begin(),
                              toolBar_->End(), currency, uint8_t(toolBar_->GetStatusFilter()));
  accounts_->SetBalanceDay(showHiddenAccounts_, toolBar_->End());
}

void TTransactionsViewFrame::Done() {
  GetSettings().WriteInteger(section_, QStringLiteral("AccountsPanelVisible"),
                             accountsPanelVisible_ ? 1 : 0);
  toolBar_->SaveSettings();
  accounts_->Done();
  register_->Done();
}

void TTransactionsViewFrame::Localize() {
  const QString accounts = GetLocalizedText(1005, QStringLiteral("Accounts"));
  btAccounts_->setText(accounts);
  btAccounts_->setAccessibleName(accounts);
  hiddenAccountsText_ = GetLocalizedText(23019, QStringLiteral("Hidden accounts"));
  allAccountsText_ = GetLocalizedText(18021, QStringLiteral("<all>"));
  printTitle_ = GetLocalizedText(1048, QStringLiteral("Orvella report"));
  toolBar_->Localize();
  accounts_->Localize();
  register_->Localize();
}

void TTransactionsViewFrame::OnNotice(const TNotice& notice) {
  switch (notice.message) {
    case Notices::kLayout:
      ApplyPanelLayout();
      break;
    case Notices::kColumns:
      register_->CustomizeColumns();
      break;
    case Notices::kSelectionChanged:
      toolBar_->SetTotalText(register_->GetSelectionTotalText());
      break;
    case Notices::kRebuild:
      Reload();
      break;
    case Notices::kShowFilters:
      register_->ShowFilterPanel(notice.lParam == 1);
      PostNotice(self_, Notices::kRebuild);
      break;
    case Notices::kShowActions:
      register_->ShowButtonsPanel(notice.lParam == 1);
      break;
    default:
      break;
  }
}

void TTransactionsViewFrame::ExecuteAction(int code) {
  register_->ExecuteAction(code);
  toolBar_->ExecuteAction(code);
}

void TTransactionsViewFrame::Print() {
  QPrinter printer(QPrinter::HighResolution);
  if (!RunPrintDialog(printer, this)) return;
  printer.setDocName(printTitle_);
  QPainter painter(&printer);
  if (!painter.isActive()) return;
  QFont font = this->font();
  font.setPointSize(8);
  font.setBold(false);
  font.setItalic(false);
  VTUtils::TPainterCanvas canvas(painter, font, &printer);
  const int unit = canvas.TextHeight(QStringLiteral("T"));
  int position = unit;
  register_->Print(canvas, position, unit);
  VTUtils::PrintPageFooter(canvas, unit, GetSettings().FormatSettings);
}

// --- The accounts panel, its menu and its splitter ---

void TTransactionsViewFrame::BuildAccountsMenu() {
  accountsMenu_->clear();
  QAction* all = accountsMenu_->addAction(allAccountsText_);
  all->setObjectName(QStringLiteral("BtAllAccounts"));
  connect(all, &QAction::triggered, this, [this] { AccountsMenuClicked(-1); });
  menuAccounts_.clear();
  Session().Database().GetAccounts(menuAccounts_, showHiddenAccounts_, false, 0, 0,
                                   dalvo::ADate::Today());
  for (size_t i = 0; i < menuAccounts_.size(); ++i) {
    const dalvo::TAccount& account = menuAccounts_[i];
    // A name from the database: "&" stays a letter, not a shortcut.
    QString name = QString::fromStdU16String(account.name);
    name.replace(u'&', QStringLiteral("&&"));
    QAction* item = accountsMenu_->addAction(name);
    item->setObjectName(QStringLiteral("Account_Item") + QString::number(account.header.id));
    item->setIcon(CategoryIcon(int(account.iconIndex)));
    connect(item, &QAction::triggered, this, [this, i] { AccountsMenuClicked(int(i)); });
  }
  accountsMenu_->addSeparator()->setObjectName(QStringLiteral("AccMenu_Separator"));
  QAction* hidden = accountsMenu_->addAction(hiddenAccountsText_);
  hidden->setObjectName(QStringLiteral("BtShowHiddenAccounts"));
  hidden->setCheckable(true);
  hidden->setChecked(showHiddenAccounts_);
  connect(hidden, &QAction::triggered, this, &TTransactionsViewFrame::ShowHiddenAccountsClicked);
}

void TTransactionsViewFrame::AccountsMenuClicked(int index) {
  if (index >= 0 && size_t(index) < menuAccounts_.size()) {
    accounts_->SelectAccount(menuAccounts_[size_t(index)].header.id);
  } else {
    accounts_->SelectAccount(0);
  }
}

void TTransactionsViewFrame::ShowHiddenAccountsClicked() {
  showHiddenAccounts_ = !showHiddenAccounts_;
  BuildAccountsMenu();
  accounts_->SetBalanceDay(showHiddenAccounts_, toolBar_->End());
  GetSettings().WriteInteger(QStringLiteral("Accounts"), QStringLiteral("ShowHiddenAccounts"),
                             showHiddenAccounts_ ? 1 : 0);
}

void TTransactionsViewFrame::AccountsClicked() {
  accountsPanelVisible_ = !accountsPanelVisible_;
  PostNotice(self_, Notices::kLayout);
}

void TTransactionsViewFrame::ApplyPanelLayout() {
  btAccounts_->setChecked(accountsPanelVisible_);
  leftPanel_->setVisible(accountsPanelVisible_);
  if (auto* layout = register_->layout()) {
    QMargins margins = layout->contentsMargins();
    margins.setLeft(accountsPanelVisible_ ? 0 : 8);
    layout->setContentsMargins(margins);
  }
  LeftSplitterMoved();
}

void TTransactionsViewFrame::LeftSplitterMoved() {
  int width = 16;
  if (!leftPanel_->isHidden()) {
    width = std::max(
        16, splitter_->sizes().value(0) + splitter_->handleWidth() - btAccounts_->width() - 8);
  }
  spacer_->setFixedWidth(width);
}

bool TTransactionsViewFrame::LeftSplitterCanResize(int newWidth) {
  if (newWidth > kMaxAccountsPanelWidth) return false;
  leftWidth_ = newWidth;
  GetSettings().AccountsPanelWidth = newWidth;
  return true;
}
