#pragma once

class QWidget;

// Gives a window or dialog the interface font at the size the settings give
// dialogs (8 to 10 points), and the locale of the interface language, in
// which Qt's own calendars and date edits name months and days.
void ApplyInterfaceFont(QWidget* window);
// Gives a list, grid or list box the list font size of the settings (8 to 12
// points).
void ApplyListFont(QWidget* list);
