/*
 * Applies the settings' fonts: windows get the interface family, when one is set, its size and the
 * interface locale; lists get only the list size.
 */
#include "ui/common/interface_font.h"

#include <QFont>
#include <QWidget>

#include "services/install_folders.h"
#include "services/process_services.h"

void ApplyInterfaceFont(QWidget* window) {
  QFont font = window->font();
  const QString family = Settings::GetInterfaceFontName();
  if (!family.isEmpty()) font.setFamily(family);
  font.setPointSize(GetSettings().GetFontSize());
  window->setFont(font);
  window->setLocale(InterfaceLocale());
}

void ApplyListFont(QWidget* list) {
  QFont font = list->font();
  font.setPointSize(GetSettings().FontSize);
  list->setFont(font);
}
