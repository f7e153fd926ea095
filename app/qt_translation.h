#pragma once

class QLocale;

// Qt's own texts (the menus of the edit fields, the file and colour dialogs,
// the buttons of the message boxes) in the interface language, from Qt's
// translations installed on the system; in English when none is installed
// for it. A new language replaces the previous one.
void TranslateQtTexts(const QLocale& locale);
