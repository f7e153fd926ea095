/*
 * Gives each tool bar overflow button under root (found by the object name Qt gives it) and its
 * menu one localised name as accessible name and tool tip.
 */
#include "ui/common/toolbar_extension.h"

#include <QMenu>
#include <QToolButton>

#include "services/process_services.h"

void NameToolBarExtensions(QWidget* root) {
  if (!root) return;
  const QString text = GetLocalizedText(64003, QStringLiteral("More tools"));
  for (QToolButton* button :
       root->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"))) {
    button->setAccessibleName(text);
    button->setToolTip(text);
    if (button->menu()) button->menu()->setAccessibleName(text);
  }
}
