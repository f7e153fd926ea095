#pragma once

// The pieces every filter tool bar above a list is made of: buttons that
// open a menu, menus of check items found by their object names, the
// grouping items, and the status filter items of the register and of the
// events list.

#include <QIcon>
#include <QString>
#include <QToolButton>
#include <functional>
#include <initializer_list>

class QAbstractButton;
class QAction;
class QActionGroup;
class QMenu;
class QToolBar;

namespace FiltersToolBar {

// The image of an item by its place in its menu.
using TImageOf = std::function<QIcon(int index)>;
// A choice of an exclusive item by its place in its menu.
using TChosen = std::function<void(int index)>;

// A button on the bar that opens the menu, its caption beside its image.
QToolButton* AddMenuButton(QToolBar* bar, const char* name, QMenu* menu,
                           QToolButton::ToolButtonPopupMode mode);
// The button's caption, tool tip and accessible name.
void SetCaption(QAbstractButton* button, const QString& text);
// The tool tip and accessible name of a button that shows only its image.
void SetImageCaption(QAbstractButton* button, const QString& text);
// A widget on a tool bar shows and hides through the bar's action for it.
void SetShownOnBar(QToolButton* button, bool shown);

// A check item, in the exclusive group when one is given; a null image
// leaves the item without one.
QAction* AddCheckItem(QMenu* menu, const char* name, QActionGroup* group = nullptr,
                      const QIcon& image = QIcon());
QAction* FindItem(const QMenu* menu, const char* name);
// A check item that keeps *field and then calls changed.
QAction* AddSwitchItem(QMenu* menu, const char* name, bool* field,
                       const std::function<void()>& changed);

struct TItemText {
  const QMenu* menu;
  const char* name;
  QString text;
};
void SetItemTexts(std::initializer_list<TItemText> texts);

// Checks the item at value's place and clears the others.
void CheckIndex(const QActionGroup* group, int value);
// The place of the checked item; current when none is checked.
int CheckedIndex(const QActionGroup* group, int current);
// Clears every item of an exclusive group (a stored value that names none).
void UncheckGroup(QActionGroup* group);

// The grouping items BtFlat, BtCategories, BtFamily, BtPayee, BtProjects in
// an exclusive group; chosen (when given) hears of a choice.
QActionGroup* AddGroupItems(QMenu* menu, const TImageOf& image, const TChosen& chosen = {});
void LocalizeGroupItems(const QMenu* menu);
// The tool bar image of a grouping (0 flat list .. 4 projects).
QIcon GroupImage(int grouping);

// Exclusive items of a status filter: the first, no filter, without an image
// and set apart by a separator (named when separatorName is given).
// The register's: BtFilterNone, BtUncleared, BtCleared, BtReconciled.
QActionGroup* AddTransactionStatusItems(QMenu* menu, const TImageOf& image,
                                        const TChosen& chosen = {},
                                        const char* separatorName = nullptr);
void LocalizeTransactionStatusItems(const QMenu* menu);
// The events list's: BtEventFilterNone, BtFailed, BtInProgress, BtCompleted.
QActionGroup* AddEventStatusItems(QMenu* menu, const TImageOf& image, const TChosen& chosen = {},
                                  const char* separatorName = nullptr);
void LocalizeEventStatusItems(const QMenu* menu);
// Any other status filter by the names of its items.
QActionGroup* AddStatusItems(QMenu* menu, std::initializer_list<const char*> names,
                             const TImageOf& image, const TChosen& chosen = {},
                             const char* separatorName = nullptr);

}  // namespace FiltersToolBar
