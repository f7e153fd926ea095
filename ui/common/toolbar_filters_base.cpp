/*
 * Builds the View and Group by bar in the constructor, then lets the derived bar add its actions
 * bar, Filters buttons, Actions button, column item and total label. Button clicks and menu
 * choices turn into notices posted to the host's target, and PostToOwner drops them while bound_
 * is false. The actions bar must exist before buttons are added to it, and LocalizeBars captions
 * only what has been made so far.
 */
#include "ui/common/toolbar_filters_base.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "services/process_services.h"
#include "ui/common/filters_toolbar_parts.h"

using namespace FiltersToolBar;

TToolBarFiltersBase::TToolBarFiltersBase(QWidget* parent) : QWidget(parent) {
  // Notices the bar posts to itself arrive here and go to the derived bar's OnNotice.
  self_ = new TNoticeReceiver(this, [this](const TNotice& notice) { OnNotice(notice); });

  viewMenu_ = new QMenu(this);
  viewMenu_->setObjectName(QStringLiteral("ViewMenu"));
  groupMenu_ = new QMenu(this);
  groupMenu_->setObjectName(QStringLiteral("GroupMenu"));

  viewBar_ = new QToolBar(this);
  viewBar_->setObjectName(QStringLiteral("ViewToolBar"));
  viewBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // InstantPopup makes a click anywhere on the button open its menu, so View and Group by have no
  // action of their own.
  view_ = AddMenuButton(viewBar_, "BtView", viewMenu_, QToolButton::InstantPopup);
  group_ = AddMenuButton(viewBar_, "BtGroup", groupMenu_, QToolButton::InstantPopup);
}

// Must run before AddFiltersButton or AddActionsButton, which add to actionsBar_ and find it null
// until then.
QToolBar* TToolBarFiltersBase::CreateActionsBar(QWidget* parent) {
  actionsBar_ = new QToolBar(parent);
  actionsBar_->setObjectName(QStringLiteral("ActionsToolBar"));
  actionsBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  return actionsBar_;
}

QToolButton* TToolBarFiltersBase::AddFiltersButton(const char* name, QMenu* menu) {
  // MenuButtonPopup splits the button, so its face can toggle the side bar while its arrow opens
  // the menu.
  QToolButton* button = AddMenuButton(actionsBar_, name, menu, QToolButton::MenuButtonPopup);
  // Remembered so that LocalizeBars captions every Filters button, however many the derived bar
  // adds.
  filterButtons_.append(button);
  return button;
}

QToolButton* TToolBarFiltersBase::AddActionsButton(const QIcon& image, bool down) {
  actionsBar_->addSeparator();
  actions_ = new QToolButton(actionsBar_);
  actions_->setObjectName(QStringLiteral("BtActions"));
  // Checkable, so the button stays down, and TellActionsShown posts that state as 1 or 0.
  actions_->setCheckable(true);
  actions_->setChecked(down);
  actions_->setIcon(image);
  actions_->setToolButtonStyle(Qt::ToolButtonIconOnly);
  actionsBar_->addWidget(actions_);
  // QAbstractButton toggles a checkable button before emitting clicked, so isChecked already holds
  // the new state.
  connect(actions_, &QToolButton::clicked, this, [this] { TellActionsShown(); });
  return actions_;
}

QAction* TToolBarFiltersBase::AddCustomizeColumnsItem(const QIcon& image) {
  // Added with no text; LocalizeBars sets it.
  customizeColumns_ = viewMenu_->addAction(image, QString());
  customizeColumns_->setObjectName(QStringLiteral("BtCustomizeColumns"));
  connect(customizeColumns_, &QAction::triggered, this, [this] { ColumnsChosen(); });
  return customizeColumns_;
}

QLabel* TToolBarFiltersBase::CreateTotalLabel(QWidget* parent) {
  total_ = new QLabel(parent);
  total_->setObjectName(QStringLiteral("LbTotalAmount"));
  // Plain text, so a total holding markup characters is shown as it is.
  total_->setTextFormat(Qt::PlainText);
  total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Ignored width keeps a long total from widening the layout; the text may be cut instead.
  total_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return total_;
}

void TToolBarFiltersBase::SetTotalText(const QString& text) {
  total_->setText(text);
  // The accessible name follows the text, so a screen reader reads the current total.
  total_->setAccessibleName(text);
}

void TToolBarFiltersBase::LocalizeBars(bool viewText) {
  const QString view = GetLocalizedText(12010, QStringLiteral("View"));
  if (viewText) {
    SetCaption(view_, view);
  } else {
    SetImageCaption(view_, view);
  }
  SetCaption(group_, GetLocalizedText(23033, QStringLiteral("Group by")));
  for (QToolButton* button : filterButtons_) {
    SetCaption(button, GetLocalizedText(59, QStringLiteral("Filters")));
  }
  // actions_ and customizeColumns_ stay null unless the derived bar added them, so both are
  // checked.
  if (actions_) SetImageCaption(actions_, GetLocalizedText(51, QStringLiteral("Actions")));
  LocalizeGroupItems(groupMenu_);
  if (customizeColumns_) {
    customizeColumns_->setText(GetLocalizedText(23005, QStringLiteral("Customize columns")));
  }
}

void TToolBarFiltersBase::ColumnsChosen() { PostToOwner(Notices::kColumns); }

void TToolBarFiltersBase::PostToOwner(uint32_t message, int64_t lParam) {
  // While unbound the notice is dropped without a trace; wParam is always 0.
  if (bound_) PostNotice(owner_, message, 0, lParam);
}

void TToolBarFiltersBase::RequestRefresh() { PostToOwner(Notices::kRebuild); }

void TToolBarFiltersBase::TellActionsShown() {
  PostToOwner(Notices::kShowActions, actions_->isChecked() ? 1 : 0);
}

void TToolBarFiltersBase::TellFiltersShown(bool shown) {
  PostToOwner(Notices::kShowFilters, shown ? 1 : 0);
}
