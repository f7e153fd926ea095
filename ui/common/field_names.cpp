/*
 * Gives a field its screen-reader name and, when the field is an editable combo box, gives its
 * inner text field the same name.
 */
#include "ui/common/field_names.h"

#include <QComboBox>
#include <QLineEdit>

void SetFieldName(QWidget* field, const QString& name) {
  field->setAccessibleName(name);
  if (auto* box = qobject_cast<QComboBox*>(field); box && box->lineEdit())
    box->lineEdit()->setAccessibleName(name);
}
