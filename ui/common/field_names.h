#pragma once

class QString;
class QWidget;

// Gives a field the name a screen reader reads for it (its label's text);
// an editable box's own text field gets the same name, as that is where the
// typing, and the screen reader's attention, goes.
void SetFieldName(QWidget* field, const QString& name);
