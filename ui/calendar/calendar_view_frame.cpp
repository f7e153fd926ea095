#include "ui/calendar/calendar_view_frame.h"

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
#include "ui/calendar/calendar_filters_frame.h"
#include "ui/calendar/calendar_frame.h"
#include "ui/calendar/calendar_grid.h"
#include "ui/calendar/calendar_icons.h"
#include "ui/common/category_icons.h"
#include "ui/common/page_footer.h"
#include "ui/common/print_canvas.h"
#include "ui/register/accounts_panel.h"

namespace {

constexpr int kMaxPanelWidth = 400;
constexpr int kMinPanelWidth = 180;
constexpr int kMinGridWidth = 280;

TCalendarViewFrame::TPrintDialog& PrintDialog() {
  static TCalendarViewFrame::TPrintDialog dialog;
  return dialog;
}

bool RunPrintDialog(QPrinter& printer, QWidget* parent) {
  if (PrintDialog()) return PrintDialog()(printer, parent);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

void TCalendarViewFrame::SetPrintDialog(TPrintDialog dialog) { PrintDialog() = std::move(dialog); }

TCalendarViewFrame::TCalendarViewFrame(TSession& session, QWidget* parent)
    : TPageFrame(session, parent) {
  setObjectName(QStringLiteral("CalendarViewFrame1"));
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
  btAccounts_->setIcon(Calendar::ToolIcon(Calendar::TToolImage::kPanel));
  accountsMenu_ = new QMenu(btAccounts_);
  accountsMenu_->setObjectName(QStringLiteral("AccountsMenu"));
  btAccounts_->setMenu(accountsMenu_);
  btAccounts_->setPopupMode(QToolButton::MenuButtonPopup);
  connect(btAccounts_, &QToolButton::clicked, this, &TCalendarViewFrame::AccountsClicked);
  top->addWidget(btAccounts_);
  spacer_ = new QWidget(topPanel_);
  spacer_->setObjectName(QStringLiteral("Panel1"));
  top->addWidget(spacer_);
  toolBar_ = new TCalendarFiltersFrame(topPanel_);
  top->addWidget(toolBar_, 1);
  layout->addWidget(topPanel_);

  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName(QStringLiteral("LeftSplitter"));
  splitter_->setHandleWidth(8);
  splitter_->setChildrenCollapsible(false);
  leftPanel_ = new QWidget(splitter_);
  leftPanel_->setObjectName(QStringLiteral("LeftPanel"));
  leftPanel_->setMinimumWidth(kMinPanelWidth);
  auto* left = new QVBoxLayout(leftPanel_);
  left->setContentsMargins(8, 0, 0, 8);
  accounts_ = AccountsPanel::Create(session, leftPanel_);
  left->addWidget(accounts_->Widget());
  gridPanel_ = new QWidget(splitter_);
  gridPanel_->setObjectName(QStringLiteral("GridPanel"));
  // However wide a stored accounts panel, the grid stays in view.
  gridPanel_->setMinimumWidth(kMinGridWidth);
  auto* grid = new QVBoxLayout(gridPanel_);
  grid->setContentsMargins(8, 0, 8, 8);
  calendar_ = new TCalendarFrame(session, gridPanel_);
  grid->addWidget(calendar_);
  splitter_->addWidget(leftPanel_);
  splitter_->addWidget(gridPanel_);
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

TCalendarViewFrame::~TCalendarViewFrame() = default;

void TCalendarViewFrame::Init() {
  toolBar_->Init(self_, Session().Database(), section_ + QStringLiteral("_Filters"));
  calendar_->Init(self_, section_ + QStringLiteral("_Calendar"), false);
  accounts_->Init(self_);
  Settings::CSettingsStorage& settings = GetSettings();
  leftWidth_ = settings.AccountsPanelWidth;
  panelVisible_ = settings.ReadInteger(section_, QStringLiteral("AccountsPanelVisible"), 0) == 1;
}

void TCalendarViewFrame::Activate() {
  Settings::CSettingsStorage& settings = GetSettings();
  showHidden_ = settings.ReadInteger(QStringLiteral("Accounts"),
                                     QStringLiteral("ShowHiddenAccounts"), 0) == 1;
  // A stored width is applied as it is; the splitter keeps the grid in view.
  leftWidth_ = settings.AccountsPanelWidth;
  const QList<int> sizes = splitter_->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  splitter_->setSizes({leftWidth_, std::max(0, total - leftWidth_)});
  toolBar_->Activate();
  accounts_->SetShowHidden(showHidden_);
  BuildAccountsMenu();
  PostNotice(self_, Notices::kLayout);
  calendar_->Grid().setFocus();
}

void TCalendarViewFrame::Done() {
  GetSettings().WriteInteger(section_, QStringLiteral("AccountsPanelVisible"),
                             panelVisible_ ? 1 : 0);
  accounts_->Done();
  toolBar_->Done();
  calendar_->Done();
}

void TCalendarViewFrame::Localize() {
  const QString accounts = GetLocalizedText(1005, QStringLiteral("Accounts"));
  btAccounts_->setText(accounts);
  btAccounts_->setAccessibleName(accounts);
  hiddenCaption_ = GetLocalizedText(23019, QStringLiteral("Hidden accounts"));
  allCaption_ = GetLocalizedText(18021, QStringLiteral("<all>"));
  printTitle_ = GetLocalizedText(1048, QStringLiteral("Orvella report"));
  toolBar_->Localize();
  calendar_->Localize();
  accounts_->Localize();
}

void TCalendarViewFrame::OnNotice(const TNotice& notice) {
  switch (notice.message) {
    case Notices::kLayout:
      ApplyPanelLayout();
      break;
    case Notices::kRebuild:
      RefreshData();
      break;
    case Notices::kShowFilters:
      ShowFilterPanel(notice.lParam == 1);
      break;
    default:
      break;
  }
}

void TCalendarViewFrame::RefreshData() {
  std::set<uint64_t> accounts;
  uint64_t currency = 0;
  accounts_->GetSelectedAccounts(accounts, currency);
  calendar_->SetMode(toolBar_->ShowsTransactions(), toolBar_->ShowsEvents(),
                     toolBar_->State().showBalance, toolBar_->State().showCashFlow,
                     toolBar_->GetCellHeight());
  const int group = toolBar_->State().groupMode;
  calendar_->SetGrouping(
      group == TCalendarFiltersState::kByCategory, group == TCalendarFiltersState::kByFamily,
      group == TCalendarFiltersState::kByPayee, group == TCalendarFiltersState::kByProject);
  calendar_->ApplyFilters(accounts, toolBar_->IsStatusFilterOn(), toolBar_->Begin(),
                          toolBar_->End(), currency, uint8_t(toolBar_->GetStatusFilter()),
                          toolBar_->IsEventStatusFilterOn(),
                          uint8_t(toolBar_->GetEventStatusFilter()));
  accounts_->SetBalanceDay(showHidden_, toolBar_->End());
}

void TCalendarViewFrame::ShowFilterPanel(bool show) {
  calendar_->ShowFilterPanel(show);
  PostNotice(self_, Notices::kRebuild);
}

void TCalendarViewFrame::ExecuteAction(int code) {
  calendar_->ExecuteAction(code);
  toolBar_->ExecuteAction(code);
}

void TCalendarViewFrame::Print() {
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
  calendar_->Print(painter, canvas, position, unit);
  VTUtils::PrintPageFooter(canvas, unit, GetSettings().FormatSettings);
}

// --- The accounts panel, its menu and its splitter ---

void TCalendarViewFrame::BuildAccountsMenu() {
  accountsMenu_->clear();
  QAction* all = accountsMenu_->addAction(allCaption_);
  all->setObjectName(QStringLiteral("BtAllAccounts"));
  connect(all, &QAction::triggered, this, [this] { AccountsMenuClicked(-1); });
  menuAccounts_.clear();
  Session().Database().GetAccounts(menuAccounts_, showHidden_, false, 0, 0, dalvo::ADate::Today());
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
  QAction* hidden = accountsMenu_->addAction(hiddenCaption_);
  hidden->setObjectName(QStringLiteral("BtShowHiddenAccounts"));
  hidden->setCheckable(true);
  hidden->setChecked(showHidden_);
  connect(hidden, &QAction::triggered, this, &TCalendarViewFrame::ShowHiddenAccountsClicked);
}

void TCalendarViewFrame::AccountsMenuClicked(int index) {
  if (index >= 0 && size_t(index) < menuAccounts_.size()) {
    accounts_->SelectAccount(menuAccounts_[size_t(index)].header.id);
  } else {
    accounts_->SelectAccount(0);
  }
}

void TCalendarViewFrame::ShowHiddenAccountsClicked() {
  showHidden_ = !showHidden_;
  BuildAccountsMenu();
  accounts_->SetBalanceDay(showHidden_, toolBar_->End());
  GetSettings().WriteInteger(QStringLiteral("Accounts"), QStringLiteral("ShowHiddenAccounts"),
                             showHidden_ ? 1 : 0);
}

void TCalendarViewFrame::AccountsClicked() {
  panelVisible_ = !panelVisible_;
  PostNotice(self_, Notices::kLayout);
}

void TCalendarViewFrame::ApplyPanelLayout() {
  btAccounts_->setChecked(panelVisible_);
  leftPanel_->setVisible(panelVisible_);
  if (auto* layout = gridPanel_->layout()) {
    QMargins margins = layout->contentsMargins();
    margins.setLeft(panelVisible_ ? 0 : 8);
    layout->setContentsMargins(margins);
  }
  LeftSplitterMoved();
}

int TCalendarViewFrame::SpacerWidth() const { return spacer_->width(); }

void TCalendarViewFrame::LeftSplitterMoved() {
  int width = 16;
  if (!leftPanel_->isHidden()) {
    width = std::max(
        16, splitter_->sizes().value(0) + splitter_->handleWidth() - btAccounts_->width() - 8);
  }
  spacer_->setFixedWidth(width);
}

bool TCalendarViewFrame::LeftSplitterCanResize(int newWidth) {
  if (newWidth > kMaxPanelWidth) return false;
  leftWidth_ = newWidth;
  GetSettings().AccountsPanelWidth = newWidth;
  return true;
}
