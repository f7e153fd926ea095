/*
 * Sets a widget's point size from the settings: a dialog gets the application font at
 * GetFontSize(), and a list keeps its own font at FontSize.
 */
#include "ui/currencies/dialog_font.h"

#include <QApplication>
#include <QWidget>

#include "services/process_services.h"

void ApplyCurrencyDialogFont(QWidget* dialog) {
  QFont font = QApplication::font();
  font.setPointSize(GetSettings().GetFontSize());
  dialog->setFont(font);
}

void ApplyCurrencyListFont(QWidget* list) {
  QFont font = list->font();
  font.setPointSize(GetSettings().FontSize);
  list->setFont(font);
}
