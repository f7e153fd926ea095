#pragma once

class QWidget;

// Gives a dialog of this folder the interface font at the size the settings
// give dialogs (8 to 10 points); a list gets the list size (8 to 12 points).
void ApplyCurrencyDialogFont(QWidget* dialog);
void ApplyCurrencyListFont(QWidget* list);
