/*
 * Finds an action's SVG icon in the program folder and gives a null icon when the file is absent.
 */
#include "app/action_icons.h"

#include <QFileInfo>

#include "services/install_folders.h"

QIcon ActionIcon(const QString& actionName) {
  const QString path = Settings::GetProgramFolder() + QStringLiteral("Icons/toolbar/") +
                       actionName + QStringLiteral(".svg");
  if (!QFileInfo::exists(path)) return QIcon();
  return QIcon(path);
}
