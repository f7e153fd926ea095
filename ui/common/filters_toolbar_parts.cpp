/*
 * Builds the pieces of filter tool bars: menu buttons, check items found again by their object
 * names, and exclusive item groups that report a choice by its place. Items are created with no
 * text, and the Localize functions fill it in afterwards through FindItem, so the names an Add
 * function uses and those of its Localize function must match exactly. CheckIndex and CheckedIndex
 * count places in the group's action order, which is the order the names were added in. The status
 * filters differ from the grouping items only in setting their first item apart.
 */
#include "ui/common/filters_toolbar_parts.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolBar>

#include "services/process_services.h"
#include "ui/common/bar_icons.h"

namespace FiltersToolBar {

// The button goes in as a widget, so the bar makes a QAction for it; showing or hiding it later
// must go through that action (SetShownOnBar).
QToolButton* AddMenuButton(QToolBar* bar, const char* name, QMenu* menu,
                           QToolButton::ToolButtonPopupMode mode) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  button->setMenu(menu);
  button->setPopupMode(mode);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->addWidget(button);
  return button;
}

// Sets the visible text, then reuses SetImageCaption so a captioned button and an image-only one
// get the same tool tip and accessible name.
void SetCaption(QAbstractButton* button, const QString& text) {
  button->setText(text);
  SetImageCaption(button, text);
}

void SetImageCaption(QAbstractButton* button, const QString& text) {
  button->setToolTip(text);
  button->setAccessibleName(text);
  // A screen reader names the button's popup menu as the button.
  if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->menu())
    tool->menu()->setAccessibleName(text);
}

// Inside a QToolBar, setVisible on the widget itself does not work, so the bar's action for it is
// found by matching widgetForAction and toggled; a button with no bar parent is toggled directly.
void SetShownOnBar(QToolButton* button, bool shown) {
  auto* bar = qobject_cast<QToolBar*>(button->parentWidget());
  if (!bar) {
    button->setVisible(shown);
    return;
  }
  for (QAction* action : bar->actions()) {
    if (bar->widgetForAction(action) == button) action->setVisible(shown);
  }
}

// The item starts with empty text, which SetItemTexts fills in later; joining the group makes it
// exclusive with the group's other items.
QAction* AddCheckItem(QMenu* menu, const char* name, QActionGroup* group, const QIcon& image) {
  QAction* action = menu->addAction(image, QString());
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  if (group) action->setActionGroup(group);
  return action;
}

// findChild searches the menu's children recursively and gives null when no item has the name, so
// names should be unique under one menu.
QAction* FindItem(const QMenu* menu, const char* name) {
  return menu->findChild<QAction*>(QString::fromLatin1(name));
}

QAction* AddSwitchItem(QMenu* menu, const char* name, bool* field,
                       const std::function<void()>& changed) {
  QAction* action = AddCheckItem(menu, name);
  // The menu is the connection's context, so the lambda is dropped with the menu; field must stay
  // valid while the menu lives. It is written before changed runs, so changed sees the new value.
  QObject::connect(action, &QAction::triggered, menu, [field, changed](bool checked) {
    *field = checked;
    changed();
  });
  return action;
}

void SetItemTexts(std::initializer_list<TItemText> texts) {
  // FindItem's result is used directly, so every name must already exist in its menu: run this
  // only after the matching Add function.
  for (const TItemText& t : texts) FindItem(t.menu, t.name)->setText(t.text);
}

// Example: value 2 in a four-item group checks the third item and clears the others; a value
// outside 0..3, such as -1, checks none.
void CheckIndex(const QActionGroup* group, int value) {
  const QList<QAction*> items = group->actions();
  for (int i = 0; i < items.size(); ++i) items[i]->setChecked(value == i);
}

// Every item is looked at, so if several were checked the last one's place wins; with none
// checked, as after UncheckGroup, current comes back as given.
int CheckedIndex(const QActionGroup* group, int current) {
  const QList<QAction*> items = group->actions();
  for (int i = 0; i < items.size(); ++i) {
    if (items[i]->isChecked()) current = i;
  }
  return current;
}

// Under Exclusive exactly one action is meant to be checked, so the group is relaxed to
// ExclusiveOptional while clearing and set back afterwards.
void UncheckGroup(QActionGroup* group) {
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (QAction* action : group->actions()) action->setChecked(false);
  group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

namespace {

// Exclusive check items; the first may stand apart (no image, a separator
// after it) as the choice of no filter.
QActionGroup* AddExclusiveItems(QMenu* menu, std::initializer_list<const char*> names,
                                const TImageOf& image, const TChosen& chosen, bool noneApart,
                                const char* separatorName = nullptr) {
  // The group is a child of the menu and is destroyed with it.
  auto* group = new QActionGroup(menu);
  int index = 0;
  for (const char* name : names) {
    // Only place 0 can be the apart item, and image is never asked for it; the other places get
    // image(index).
    const bool none = noneApart && index == 0;
    QAction* action = AddCheckItem(menu, name, group, none ? QIcon() : image(index));
    if (chosen) {
      // index is captured by value, so each item reports its own place (the third name reports 2).
      // triggered is not emitted by setChecked, so CheckIndex and UncheckGroup never call chosen.
      QObject::connect(action, &QAction::triggered, menu, [chosen, index] { chosen(index); });
    }
    if (none) {
      QAction* separator = menu->addSeparator();
      if (separatorName) separator->setObjectName(QString::fromLatin1(separatorName));
    }
    ++index;
  }
  return group;
}

}  // namespace

// Places follow the names: 0 flat list, 1 categories, 2 family, 3 payee, 4 projects, the same
// numbering GroupImage switches on. No item is set apart.
QActionGroup* AddGroupItems(QMenu* menu, const TImageOf& image, const TChosen& chosen) {
  return AddExclusiveItems(menu, {"BtFlat", "BtCategories", "BtFamily", "BtPayee", "BtProjects"},
                           image, chosen, false);
}

void LocalizeGroupItems(const QMenu* menu) {
  SetItemTexts({
      {menu, "BtFlat", GetLocalizedText(2030, QStringLiteral("<none>"))},
      {menu, "BtCategories", GetLocalizedText(1007, QStringLiteral("Categories"))},
      {menu, "BtFamily", GetLocalizedText(7005, QStringLiteral("Family members"))},
      {menu, "BtPayee", GetLocalizedText(33004, QStringLiteral("Payee"))},
      {menu, "BtProjects", GetLocalizedText(57, QStringLiteral("Projects"))},
  });
}

// Any grouping outside 1..4, including 0 and negative values, gets the flat list image.
QIcon GroupImage(int grouping) {
  switch (grouping) {
    case 1:
      return BarIcon(TBarIcon::Category);
    case 2:
      return BarIcon(TBarIcon::Family);
    case 3:
      return BarIcon(TBarIcon::Payee);
    case 4:
      return BarIcon(TBarIcon::Project);
    default:
      return BarIcon(TBarIcon::FlatList);
  }
}

QActionGroup* AddStatusItems(QMenu* menu, std::initializer_list<const char*> names,
                             const TImageOf& image, const TChosen& chosen,
                             const char* separatorName) {
  // noneApart is true, so place 0 is the no-filter item with no image and a separator after it.
  return AddExclusiveItems(menu, names, image, chosen, true, separatorName);
}

QActionGroup* AddTransactionStatusItems(QMenu* menu, const TImageOf& image, const TChosen& chosen,
                                        const char* separatorName) {
  // Places: 0 no filter, 1 uncleared, 2 cleared, 3 reconciled.
  return AddStatusItems(menu, {"BtFilterNone", "BtUncleared", "BtCleared", "BtReconciled"}, image,
                        chosen, separatorName);
}

void LocalizeTransactionStatusItems(const QMenu* menu) {
  SetItemTexts({
      {menu, "BtFilterNone", GetLocalizedText(2030, QStringLiteral("<none>"))},
      {menu, "BtUncleared", GetLocalizedText(2066, QStringLiteral("Uncleared"))},
      {menu, "BtCleared", GetLocalizedText(2050, QStringLiteral("Cleared"))},
      {menu, "BtReconciled", GetLocalizedText(2067, QStringLiteral("Reconciled"))},
  });
}

QActionGroup* AddEventStatusItems(QMenu* menu, const TImageOf& image, const TChosen& chosen,
                                  const char* separatorName) {
  // Places: 0 no filter, 1 failed, 2 in progress, 3 completed.
  return AddStatusItems(menu, {"BtEventFilterNone", "BtFailed", "BtInProgress", "BtCompleted"},
                        image, chosen, separatorName);
}

void LocalizeEventStatusItems(const QMenu* menu) {
  SetItemTexts({
      {menu, "BtEventFilterNone", GetLocalizedText(2030, QStringLiteral("<none>"))},
      {menu, "BtFailed", GetLocalizedText(34006, QStringLiteral("Failed"))},
      {menu, "BtInProgress", GetLocalizedText(34007, QStringLiteral("In progress"))},
      {menu, "BtCompleted", GetLocalizedText(34005, QStringLiteral("Completed"))},
  });
}

}  // namespace FiltersToolBar
