/*
 * Collects, for a window, the accessibility problems a screen reader would meet. A depth-first
 * walk of the accessibility tree reports each visible node with no role, and each control role
 * whose name is empty. A second pass looks at the menus of the window's visible buttons for a name
 * and for item texts. Each finding is one line, headed by a slash-joined path that Describe
 * builds. UnnamedControls runs both passes and returns the lines with repeats removed.
 */
#include "ui/support/accessibility_walk.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace {

// How many children of a list, tree or table are looked at.
constexpr int kFirstRows = 40;

// Cells and list or tree items are included here, but Walk excuses them when they have no name.
bool IsControl(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::Cell:
    case QAccessible::ListItem:
    case QAccessible::TreeItem:
    case QAccessible::PopupMenu:
      return true;
    default:
      return false;
  }
}

bool IsList(QAccessible::Role role) {
  return role == QAccessible::List || role == QAccessible::Tree || role == QAccessible::Table;
}

// Climbs from the node to its parents, naming each step by object name, else accessible name, else
// class name, and skipping steps with none of these. It stops after the first widget that is a
// window, so the path starts at that window.
QString Describe(QAccessibleInterface* node) {
  QString path;
  for (QAccessibleInterface* at = node; at; at = at->parent()) {
    QString step = at->object() ? at->object()->objectName() : QString();
    if (step.isEmpty()) step = at->text(QAccessible::Name);
    if (step.isEmpty() && at->object())
      step = QString::fromLatin1(at->object()->metaObject()->className());
    if (step.isEmpty()) continue;
    path = path.isEmpty() ? step : step + QLatin1Char('/') + path;
    if (at->object() && at->object()->isWidgetType() &&
        static_cast<QWidget*>(at->object())->isWindow())
      break;
  }
  return path;
}

void Walk(QAccessibleInterface* node, QStringList& found, int depth) {
  // The depth limit of 40 bounds the recursion. An invisible node is skipped together with
  // everything under it.
  if (!node || !node->isValid() || depth > 40) return;
  const QAccessible::State state = node->state();
  if (state.invisible) return;
  const QAccessible::Role role = node->role();
  // A separator and an empty cell of a painted list say nothing to say.
  if (role == QAccessible::NoRole) {
    found << Describe(node) + QStringLiteral(": no role");
  } else if (IsControl(role) && node->text(QAccessible::Name).trimmed().isEmpty()) {
    // A cell or row may be empty; the list must have a name.
    const bool item =
        role == QAccessible::Cell || role == QAccessible::ListItem || role == QAccessible::TreeItem;
    // The role is written as its integer value.
    if (!item) found << Describe(node) + QStringLiteral(": %1").arg(int(role));
  }
  const int count = node->childCount();
  // Lists, trees and tables are walked through their first kFirstRows children only, so long lists
  // stay quick.
  const int limit = IsList(role) ? std::min(count, kFirstRows) : count;
  for (int i = 0; i < limit; ++i) Walk(node->child(i), found, depth + 1);
}

// The menus a person opens from the window's visible buttons: their names
// and their items' texts.
void WalkMenus(QWidget* window, QStringList& found) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (!button->isVisibleTo(window)) continue;
    QMenu* menu = nullptr;
    if (auto* tool = qobject_cast<QToolButton*>(button)) menu = tool->menu();
    if (auto* push = qobject_cast<QPushButton*>(button)) menu = push->menu();
    if (!menu) continue;
    // A menu without an object name is reported under its button's name.
    const QString where = menu->objectName().isEmpty() ? button->objectName() : menu->objectName();
    if (menu->title().isEmpty() && menu->accessibleName().isEmpty() &&
        menu->windowTitle().isEmpty())
      found << where + QStringLiteral(": menu without a name");
    for (QAction* action : menu->actions()) {
      if (action->isSeparator() || !action->isVisible()) continue;
      if (action->text().trimmed().isEmpty())
        found << where + QLatin1Char('/') + action->objectName() +
                     QStringLiteral(": item without text");
    }
  }
}

}  // namespace

QStringList UnnamedControls(QWidget* window) {
  QStringList found;
  Walk(QAccessible::queryAccessibleInterface(window), found, 0);
  WalkMenus(window, found);
  // Sibling nodes with the same names give the same path, so such lines would repeat.
  found.removeDuplicates();
  return found;
}
