/*
 * Builds the Budget page's tool bar on top of TPageToolBarBase and keeps its own state in budget_.
 * The View menu has an exclusive pair of actions, budgets or savings targets, and a "Show all"
 * switch. Three buttons step the period back, to the current period and forward. A kind choice
 * sets budget_.viewMode and then runs ChoiceMade, which re-derives the mode from the checked
 * action, stores it and updates the View button. Each period step changes budget_ and then posts
 * kPeriodStep to the owner.
 */
#include "ui/budgets/frame_budget_filters.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "services/process_services.h"
#include "services/settings_storage.h"
#include "ui/budgets/budget_texts.h"
#include "ui/common/bar_icons.h"

namespace {

// Creates an auto-raised icon button at least 30 by 30, named from a Latin-1 literal.
QToolButton* StepButton(QWidget* parent, const char* name, const QIcon& icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(icon);
  button->setMinimumSize(30, 30);
  button->setAutoRaise(true);
  return button;
}

// The period's name between the arrows is at least this wide, like the
// period bars of the other pages.
constexpr int kPeriodMinimumWidth = 160;

// The tooltip and the accessible name get the same text, so a screen reader reads what the mouse
// hover shows.
void SetHint(QToolButton* button, const QString& text) {
  button->setToolTip(text);
  button->setAccessibleName(text);
}

}  // namespace

TFrameBudgetFilters::TFrameBudgetFilters(QWidget* parent)
    : TPageToolBarBase(QStringLiteral("BudgetFilters"), QStringLiteral("GroupMode"), parent) {
  setObjectName(QStringLiteral("FrameBudgetFilters1"));
  auto* kinds = new QActionGroup(this);
  budgets_ = ViewMenu()->addAction(Image(20), QString());
  budgets_->setObjectName(QStringLiteral("BtBudget"));
  savings_ = ViewMenu()->addAction(Image(6), QString());
  savings_->setObjectName(QStringLiteral("BtSavings"));
  for (QAction* action : {budgets_, savings_}) {
    action->setCheckable(true);
    action->setActionGroup(kinds);
  }
  // Both actions are in the exclusive group kinds, so triggering one unchecks the other before
  // ChoiceMade reads budgets_->isChecked().
  connect(budgets_, &QAction::triggered, this, [this] {
    budget_.viewMode = BudgetToolbarState::kBudgets;
    ChoiceMade();
  });
  connect(savings_, &QAction::triggered, this, [this] {
    budget_.viewMode = BudgetToolbarState::kSavings;
    ChoiceMade();
  });
  ViewMenu()->addSeparator()->setObjectName(QStringLiteral("N1"));
  showAll_ = ViewMenu()->addAction(QString());
  showAll_->setObjectName(QStringLiteral("BtShowAll"));
  showAll_->setCheckable(true);
  // Show all is stored at once and only asks for a refresh; it bypasses ChoiceMade, so the View
  // button and the "ViewMode" setting stay untouched.
  connect(showAll_, &QAction::triggered, this, [this](bool checked) {
    budget_.showAll = checked;
    GetSettings().WriteInteger(Section(), QStringLiteral("ShowAllBudgets"), checked ? 1 : 0);
    RequestRefresh();
  });
  AddCustomizeColumnsItem();

  prev_ = StepButton(this, "BtPrev", BarIcon(TBarIcon::Previous));
  // Between the arrows the shown period in words, as the period bars of the
  // other pages show theirs; a click comes back to the current period.
  today_ = new QToolButton(this);
  today_->setObjectName(QStringLiteral("BtToday"));
  today_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  today_->setFixedHeight(30);
  today_->setMinimumWidth(kPeriodMinimumWidth);
  next_ = StepButton(this, "BtNext", BarIcon(TBarIcon::Next));
  connect(prev_, &QToolButton::clicked, this, &TFrameBudgetFilters::StepBack);
  connect(today_, &QToolButton::clicked, this, &TFrameBudgetFilters::StepToToday);
  connect(next_, &QToolButton::clicked, this, &TFrameBudgetFilters::StepForward);
  MiddleLayout()->addWidget(prev_);
  MiddleLayout()->addWidget(today_);
  MiddleLayout()->addWidget(next_);

  // viewImage_ still holds its initial 20 here; UpdateViewButton replaces it with
  // budget_.ViewImage() later.
  ViewButton()->setIcon(Image(viewImage_));
  ShowOwnChoices();
  // next_ is set by now, so LocalizeOwn gets past its guard and gives every action and button its
  // text.
  LocalizeOwn();
}

void TFrameBudgetFilters::StepBack() {
  budget_.StepBack();
  PeriodChanged();
}

void TFrameBudgetFilters::StepToToday() {
  budget_.StepToToday();
  PeriodChanged();
}

void TFrameBudgetFilters::StepForward() {
  budget_.StepForward();
  PeriodChanged();
}

void TFrameBudgetFilters::SetPeriodText(const QString& text) {
  today_->setText(text);
  today_->setAccessibleName(text);
}

QString TFrameBudgetFilters::PeriodText() const { return today_->text(); }

// The page answers kPeriodStep with Refresh(true), which re-lays the loaded budgets for the new
// offset without a new query.
void TFrameBudgetFilters::PeriodChanged() { PostNotice(Owner(), BudgetNotices::kPeriodStep); }

void TFrameBudgetFilters::ChoiceMade() {
  // The View button and the stored "ViewMode" are brought up to date before the base class handles
  // the choice.
  UpdateViewButton();
  TPageToolBarBase::ChoiceMade();
}

void TFrameBudgetFilters::ReadOwnSettings() {
  // The checkmarks are synced after reading, because the actions otherwise keep the state they had
  // before the settings were loaded.
  budget_.Read(Section());
  ShowOwnChoices();
}

void TFrameBudgetFilters::SaveOwnSettings() {
  // Only the filter panel's switch is written here; the kind and Show all are stored the moment
  // they change.
  GetSettings().WriteInteger(Section(), QStringLiteral("FilterEnabled"),
                             State().filterPanel ? 1 : 0);
}

void TFrameBudgetFilters::LocalizeOwn() {
  // next_ is the last control the constructor creates, so a non-null next_ means all the others
  // exist.
  if (next_ == nullptr) return;  // still being built
  budgets_->setText(GetLocalizedText(1081, QStringLiteral("Budget")));
  savings_->setText(GetLocalizedText(26508, QStringLiteral("Savings")));
  showAll_->setText(GetLocalizedText(34002, QStringLiteral("Show all")));
  SetHint(prev_, GetLocalizedText(21905, QStringLiteral("Previous period")));
  today_->setToolTip(GetLocalizedText(64000, QStringLiteral("Current period")));
  // The caption is built from an empty common period text and the offset only while the button is
  // blank; after that the page sets it on every rebuild.
  if (today_->text().isEmpty()) SetPeriodText(BudgetPeriodCaption(QString(), PeriodOffset()));
  SetHint(next_, GetLocalizedText(21906, QStringLiteral("Next period")));
  ShowViewCaption();
}

void TFrameBudgetFilters::OnActivate() { UpdateViewButton(); }

void TFrameBudgetFilters::ExecuteOwnAction(int code) {
  // Codes 5 and 6 step back and forward; no code steps to the current period, and any other code
  // is ignored.
  if (code == 5) StepBack();
  if (code == 6) StepForward();
}

void TFrameBudgetFilters::UpdateViewButton() {
  // The mode is taken from the checked action rather than from viewMode, so both stay in agreement
  // whatever path led here.
  budget_.viewMode =
      budgets_->isChecked() ? BudgetToolbarState::kBudgets : BudgetToolbarState::kSavings;
  GetSettings().WriteInteger(Section(), QStringLiteral("ViewMode"), budget_.viewMode);
  viewImage_ = budget_.ViewImage();
  ViewButton()->setIcon(Image(viewImage_));
  ShowViewCaption();
}

void TFrameBudgetFilters::ShowViewCaption() {
  const QString caption = budget_.BudgetsChosen()
                              ? GetLocalizedText(1081, QStringLiteral("Budget"))
                              : GetLocalizedText(26508, QStringLiteral("Savings"));
  ViewButton()->setText(caption);
  ViewButton()->setAccessibleName(caption);
}

void TFrameBudgetFilters::ShowOwnChoices() {
  // The two kind actions are always set as opposites, and one of them always ends up checked.
  budgets_->setChecked(budget_.BudgetsChosen());
  savings_->setChecked(!budget_.BudgetsChosen());
  showAll_->setChecked(budget_.showAll);
}
