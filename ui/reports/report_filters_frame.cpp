/*
 * Builds the report page's tool bar: view, group, chart and graph-by menu buttons, the period bar,
 * and the filter and legend buttons. Every menu choice is a checkable action bound to a
 * TReportFilterState item. A click goes to the state, ShowState copies the state's ticks, enabled
 * and visible flags and button images back onto the actions, and the owner is asked to rebuild.
 * Filter and legend toggles and period changes arrive as notices to the frame's own receiver, and
 * OnNotice turns them into notices to the owner. Init, Activate and Done bind, refresh and release
 * the database and owner, and LayOutActions drops and restores the button captions as the width
 * changes.
 */
#include "ui/reports/report_filters_frame.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QToolBar>
#include <QToolButton>

#include "db/model/dalvo_db.h"
#include "services/process_services.h"
#include "ui/common/date_frame.h"
#include "ui/reports/report_icons.h"

namespace {

using S = TReportFilterState;

struct TItemName {
  S::TItem item;
  const char* name;
};
// Object names of the item actions, one entry per TItem; the constructor stores each action in
// items_ by its item.
constexpr TItemName kItemNames[] = {
    {S::kSummary, "BtSummary"},
    {S::kTrend, "BtTrend"},
    {S::kIncome, "BtIncome"},
    {S::kExpense, "BtExpense"},
    {S::kCashFlow, "BtCashFlow"},
    {S::kTransfers, "BtTransfers"},
    {S::kLoans, "BtLoans"},
    {S::kIncomeExpense, "BtIncomeExpense"},
    {S::kCategories, "BtCategories"},
    {S::kFamily, "BtFamily"},
    {S::kPayee, "BtPayee"},
    {S::kProjects, "BtProjects"},
    {S::kPie, "BtPie"},
    {S::kBarSummary, "BtBarSummary"},
    {S::kLine, "BtLine"},
    {S::kBar, "BtBar"},
    {S::kArea, "BtArea"},
    {S::kShowLegend, "BtShowLegend"},
    {S::kShowValues, "BtShowValues"},
    {S::kDay, "BtDay"},
    {S::kWeek, "BtWeek"},
    {S::kMonth, "BtMonth"},
    {S::kQuarter, "BtQuarter"},
    {S::kYear, "BtYear"},
};

// Makes a drop-down tool button for one menu, captioned beside its icon.
QToolButton* MenuButton(QWidget* parent, const char* name, QMenu* menu) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setMenu(menu);
  // A click on the body opens the menu below the button, as the arrow does.
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setAutoRaise(true);
  return button;
}

// The caption also serves as the tooltip and accessible name, for the button and for its menu.
void SetCaption(QToolButton* button, const QString& text) {
  button->setText(text);
  button->setToolTip(text);
  button->setAccessibleName(text);
  if (button->menu()) button->menu()->setAccessibleName(text);
}

}  // namespace

TReportFiltersFrame::TReportFiltersFrame(QWidget* parent)
    : QWidget(parent), state_(std::make_unique<TReportFilterState>(GetSettings())) {
  setObjectName(QStringLiteral("ReportFiltersFrame1"));
  // Notices posted to self_ come back through OnNotice, so the toggles and the period bar run
  // through one handler.
  self_ = new TNoticeReceiver(this, [this](const TNotice& n) { OnNotice(n); });

  viewMenu_ = new QMenu(this);
  viewMenu_->setObjectName(QStringLiteral("ViewMenu"));
  groupMenu_ = new QMenu(this);
  groupMenu_->setObjectName(QStringLiteral("GroupMenu"));
  chartMenu_ = new QMenu(this);
  chartMenu_->setObjectName(QStringLiteral("ChartMenu"));
  graphByMenu_ = new QMenu(this);
  graphByMenu_->setObjectName(QStringLiteral("GraphByMenu"));
  legendMenu_ = new QMenu(this);
  legendMenu_->setObjectName(QStringLiteral("LegendMenu"));

  // Every action must exist before the add calls below, which look actions up in items_ by item.
  for (const TItemName& entry : kItemNames) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(entry.name));
    action->setCheckable(true);
    action->setIcon(ReportItemIcon(entry.item));
    const S::TItem item = entry.item;
    // The state decides the ticks: a click on a ticked radio item keeps it.
    connect(action, &QAction::triggered, this, [this, item] { ChoiceClicked(item); });
    items_[entry.item] = action;
  }
  // Adds the given items from the shared action table to a menu, in the order listed.
  auto add = [](QMenu* menu, std::initializer_list<S::TItem> items, QAction* const* all) {
    for (S::TItem item : items) menu->addAction(all[item]);
  };
  add(viewMenu_, {S::kSummary, S::kTrend}, items_.data());
  viewMenu_->addSeparator();
  add(viewMenu_, {S::kIncome, S::kExpense, S::kCashFlow}, items_.data());
  viewMenu_->addSeparator();
  add(viewMenu_, {S::kTransfers, S::kLoans}, items_.data());
  viewMenu_->addSeparator();
  // Customize columns is a plain action: it only posts the columns notice to the owner and changes
  // no state.
  btCustomizeColumns_ = viewMenu_->addAction(QString());
  btCustomizeColumns_->setObjectName(QStringLiteral("BtCustomizeColumns"));
  connect(btCustomizeColumns_, &QAction::triggered, this,
          [this] { NotifyOwner(Notices::kColumns); });
  add(groupMenu_, {S::kIncomeExpense, S::kCategories, S::kFamily, S::kPayee, S::kProjects},
      items_.data());
  add(chartMenu_, {S::kPie, S::kBarSummary}, items_.data());
  chartMenu_->addSeparator();
  add(chartMenu_, {S::kLine, S::kBar, S::kArea}, items_.data());
  chartMenu_->addSeparator();
  add(chartMenu_, {S::kShowLegend, S::kShowValues}, items_.data());
  add(graphByMenu_, {S::kDay, S::kWeek, S::kMonth, S::kQuarter, S::kYear}, items_.data());

  // The legend menu actions post straight to the owner without the bound check; select all and
  // clear all differ only in lParam, 1 or 0.
  btLevelUp_ = legendMenu_->addAction(QString());
  btLevelUp_->setObjectName(QStringLiteral("BtLevelUp"));
  connect(btLevelUp_, &QAction::triggered, this,
          [this] { NotifyOwner(ReportNotices::kLevelUp, 0, false); });
  btSelectAll_ = legendMenu_->addAction(QString());
  btSelectAll_->setObjectName(QStringLiteral("BtSelectAll"));
  connect(btSelectAll_, &QAction::triggered, this,
          [this] { NotifyOwner(ReportNotices::kAllLegendItems, 1, false); });
  btClearAll_ = legendMenu_->addAction(QString());
  btClearAll_->setObjectName(QStringLiteral("BtClearAll"));
  connect(btClearAll_, &QAction::triggered, this,
          [this] { NotifyOwner(ReportNotices::kAllLegendItems, 0, false); });

  viewToolBar_ = new QToolBar(this);
  viewToolBar_->setObjectName(QStringLiteral("ViewToolBar"));
  viewToolBar_->setIconSize(QSize(24, 24));
  btView_ = MenuButton(viewToolBar_, "BtView", viewMenu_);
  // The view button starts with the summary image until ShowState sets the stored one.
  btView_->setIcon(ReportItemIcon(S::kSummary));
  btGroup_ = MenuButton(viewToolBar_, "BtGroup", groupMenu_);
  btChart_ = MenuButton(viewToolBar_, "BtChart", chartMenu_);
  btGraphBy_ = MenuButton(viewToolBar_, "BtGraphBy", graphByMenu_);
  for (QToolButton* button : {btView_, btGroup_, btChart_, btGraphBy_})
    viewToolBar_->addWidget(button);

  dateFrame_ = new TDateFrame(this);
  dateFrame_->setObjectName(QStringLiteral("DateFrame1"));

  actionsPanel_ = new QWidget(this);
  actionsPanel_->setObjectName(QStringLiteral("ActionsPanel"));
  actionsToolBar_ = new QToolBar(actionsPanel_);
  actionsToolBar_->setObjectName(QStringLiteral("ActionsToolBar"));
  actionsToolBar_->setIconSize(QSize(24, 24));
  actionsToolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  btFilters_ = new QToolButton(actionsToolBar_);
  btFilters_->setObjectName(QStringLiteral("BtFilters"));
  btFilters_->setCheckable(true);
  btFilters_->setAutoRaise(true);
  btFilters_->setIcon(ReportFiltersIcon());
  btFilters_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The filter button goes through a self notice, so the button and ExecuteAction's code 7 share
  // the toggling in OnNotice.
  connect(btFilters_, &QToolButton::clicked, this,
          [this] { PostNotice(self_, ReportNotices::kToggleFilters); });
  btLegend_ = new QToolButton(actionsToolBar_);
  btLegend_->setObjectName(QStringLiteral("BtLegend"));
  btLegend_->setCheckable(true);
  btLegend_->setChecked(true);
  btLegend_->setAutoRaise(true);
  btLegend_->setIcon(ReportLegendIcon());
  btLegend_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  btLegend_->setMenu(legendMenu_);
  // Split button: the body toggles the legend and the arrow opens the legend menu.
  btLegend_->setPopupMode(QToolButton::MenuButtonPopup);
  connect(btLegend_, &QToolButton::clicked, this,
          [this] { PostNotice(self_, ReportNotices::kToggleLegend); });
  actionsToolBar_->addWidget(btFilters_);
  actionsToolBar_->addSeparator();
  actionsToolBar_->addWidget(btLegend_);
  auto* actionsLayout = new QHBoxLayout(actionsPanel_);
  actionsLayout->setContentsMargins(0, 0, 0, 0);
  // The stretch before the tool bar pushes the actions to the panel's right edge.
  actionsLayout->addStretch(1);
  actionsLayout->addWidget(actionsToolBar_);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // The view menus sit on the left, then the period bar and the actions panel share the spare
  // width equally, 24 pixels apart.
  layout->addWidget(viewToolBar_);
  layout->addSpacing(24);
  layout->addWidget(dateFrame_, 1);
  layout->addSpacing(24);
  layout->addWidget(actionsPanel_, 1);
  // Gives every button its caption before it is first shown; Init repeats this.
  Localize();
}

TReportFiltersFrame::~TReportFiltersFrame() = default;

void TReportFiltersFrame::Init(const TNoticeTarget& owner, dalvo::TDalvoDB& database,
                               const QString& section) {
  // A second Init is ignored until Done resets initialised_.
  if (initialised_) return;
  // The period bar reports to the tool bar, which stores the shared period
  // before it asks its page to rebuild.
  dateFrame_->Init(self_, database, true);
  owner_ = owner;
  database_ = &database;
  Localize();
  // Load ticks the stored choices and writes them back; ShowState then puts them on the actions.
  state_->Load(section);
  ShowState();
  initialised_ = true;
}

void TReportFiltersFrame::Activate() {
  if (!initialised_) return;
  // Takes the shared period from the database, where OnNotice stores each change.
  dateFrame_->SetDateRange(database_->periodFirstDay, database_->periodLastDay);
  LayOutActions();
}

void TReportFiltersFrame::Done() {
  if (!initialised_) return;
  // The switches are stored only here; the radio choices were written as they changed.
  state_->Store();
  dateFrame_->Done();
  // Released so that Init can bind again.
  owner_.clear();
  database_ = nullptr;
  initialised_ = false;
}

void TReportFiltersFrame::Localize() {
  SetCaption(btView_, GetLocalizedText(12010, QStringLiteral("View")));
  SetCaption(btGroup_, GetLocalizedText(23033, QStringLiteral("Group by")));
  SetCaption(btChart_, GetLocalizedText(21020, QStringLiteral("Chart")));
  SetCaption(btGraphBy_, GetLocalizedText(21018, QStringLiteral("Graph by")));
  // Indexed by TItem, so the texts must follow the enum order; the two bar items share one text.
  const QString texts[S::kItemCount] = {
      GetLocalizedText(21010, QStringLiteral("Overview")),
      GetLocalizedText(21009, QStringLiteral("Trend")),
      GetLocalizedText(1038, QStringLiteral("Income")),
      GetLocalizedText(1039, QStringLiteral("Expenses")),
      GetLocalizedText(21029, QStringLiteral("Cash flow")),
      GetLocalizedText(1090, QStringLiteral("Transfers")),
      GetLocalizedText(1102, QStringLiteral("Loans")),
      GetLocalizedText(23003, QStringLiteral("Income and expenses")),
      GetLocalizedText(1007, QStringLiteral("Categories")),
      GetLocalizedText(7005, QStringLiteral("Family members")),
      GetLocalizedText(33004, QStringLiteral("Payee")),
      GetLocalizedText(57, QStringLiteral("Projects")),
      GetLocalizedText(21022, QStringLiteral("Pie")),
      GetLocalizedText(21026, QStringLiteral("Bar")),
      GetLocalizedText(21025, QStringLiteral("Line")),
      GetLocalizedText(21026, QStringLiteral("Bar")),
      GetLocalizedText(21027, QStringLiteral("Area")),
      GetLocalizedText(21028, QStringLiteral("Legend")),
      GetLocalizedText(21016, QStringLiteral("Value labels")),
      GetLocalizedText(21012, QStringLiteral("Day")),
      GetLocalizedText(21011, QStringLiteral("Week")),
      GetLocalizedText(21013, QStringLiteral("Month")),
      GetLocalizedText(21014, QStringLiteral("Quarter")),
      GetLocalizedText(21015, QStringLiteral("Year")),
  };
  for (int i = 0; i < S::kItemCount; ++i) items_[i]->setText(texts[i]);
  btCustomizeColumns_->setText(GetLocalizedText(23005, QStringLiteral("Customize columns")));
  SetCaption(btFilters_, GetLocalizedText(59, QStringLiteral("Filters")));
  SetCaption(btLegend_, GetLocalizedText(21028, QStringLiteral("Legend")));
  btSelectAll_->setText(GetLocalizedText(25008, QStringLiteral("Select all")));
  btClearAll_->setText(GetLocalizedText(25009, QStringLiteral("Clear all")));
  btLevelUp_->setText(GetLocalizedText(56, QStringLiteral("Level up")));
  dateFrame_->Localize();
  // New captions change the width the actions need.
  LayOutActions();
}

void TReportFiltersFrame::ExecuteAction(int code) {
  dateFrame_->ExecuteAction(code);
  // Code 7 also toggles the filters, through the same self notice as the button.
  if (code == 7) PostNotice(self_, ReportNotices::kToggleFilters);
}

void TReportFiltersFrame::ChoiceClicked(S::TItem item) {
  // Click may leave the ticks as they were (a disabled item or an already ticked radio item), but
  // the owner is still asked to rebuild.
  state_->Click(item);
  ShowState();
  NotifyOwner(Notices::kRebuild);
}

void TReportFiltersFrame::NotifyOwner(uint32_t message, int64_t lParam, bool onlyBound) {
  // With onlyBound set, nothing is posted while the frame is not initialised.
  if (onlyBound && !initialised_) return;
  PostNotice(owner_, message, 0, lParam);
}

void TReportFiltersFrame::OnNotice(const TNotice& notice) {
  switch (notice.message) {
    case ReportNotices::kToggleLegend:
      // The check is set from the flag, so the button shows the notice's state and not its own
      // click toggle.
      legendShown_ = !legendShown_;
      btLegend_->setChecked(legendShown_);
      // The owner gets the new shown flag as lParam, 1 or 0.
      NotifyOwner(Notices::kShowActions, legendShown_ ? 1 : 0, false);
      break;
    case ReportNotices::kToggleFilters:
      filtersShown_ = !filtersShown_;
      btFilters_->setChecked(filtersShown_);
      NotifyOwner(Notices::kShowFilters, filtersShown_ ? 1 : 0, false);
      break;
    // Comes from the period bar, which Init pointed at self_.
    case Notices::kRebuild:
      // The period changed: every page shown later starts with it.
      if (database_ != nullptr) {
        database_->periodFirstDay = dateFrame_->Begin();
        database_->periodLastDay = dateFrame_->End();
      }
      NotifyOwner(Notices::kRebuild);
      break;
    default:
      break;
  }
}

void TReportFiltersFrame::ShowState() {
  for (int i = 0; i < S::kItemCount; ++i) {
    const auto item = static_cast<S::TItem>(i);
    // Enabled and visible are set every time, so a cash-flow choice at once disables the view
    // items, and a view change swaps which chart group is shown.
    items_[i]->setChecked(state_->IsTicked(item));
    items_[i]->setEnabled(state_->IsEnabled(item));
    items_[i]->setVisible(state_->IsVisible(item));
  }
  // The view image follows the summary tick; any other state shows the trend image.
  btView_->setIcon(ReportItemIcon(state_->IsSummary() ? S::kSummary : S::kTrend));
  btChart_->setIcon(ReportItemIcon(state_->ChartImage()));
  btGroup_->setIcon(ReportItemIcon(state_->GroupImage()));
  btGraphBy_->setIcon(ReportItemIcon(state_->GraphByImage()));
  btGraphBy_->setEnabled(state_->GraphByEnabled());
}

void TReportFiltersFrame::LayOutActions() {
  // The actions lose their captions when the panel is too narrow for them,
  // and take them back once there is room again.
  const int available = actionsPanel_->width();
  // The captioned width is measured only while captions are shown, since icon-only buttons report
  // a smaller size hint.
  if (actionsToolBar_->toolButtonStyle() != Qt::ToolButtonIconOnly) {
    captionedWidth_ = actionsToolBar_->sizeHint().width();
    // A width of 0, before the panel is laid out, never strips the captions.
    if (available > 0 && available < captionedWidth_) {
      for (QToolButton* button : {btFilters_, btLegend_})
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
      actionsToolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
  } else if (captionedWidth_ < available - 10) {
    for (QToolButton* button : {btFilters_, btLegend_})
      button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    actionsToolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
}

void TReportFiltersFrame::resizeEvent(QResizeEvent* event) {
  // Each resize checks again whether the captions fit.
  QWidget::resizeEvent(event);
  LayOutActions();
}
