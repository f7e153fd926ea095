#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>

// The Windows language id of a locale's language and territory, for the
// languages that have a language file; 0 for any other language.
uint16_t LanguageIdOfLocale(const QLocale& locale);

// The user's interface language as a Windows language id, or 0.
uint16_t GetUILanguage();

// The locale of a language file's language, found by the file's name
// ("Lang/Russian.txt" gives Russian): the month and day names the windows
// show follow it. English for a file of no known language.
QLocale LocaleOfLanguageFile(const QString& path);

namespace Settings {

// The language file, relative to the program folder, for a Windows language
// id: "Lang/" followed by the language's name and ".txt"; "Lang/English.txt"
// for every id without a file of its own.
QString LanguageFileForId(uint16_t languageId);

// The file name of the English texts, the fallback of every choice.
inline QString EnglishLanguageFile() { return QStringLiteral("Lang/English.txt"); }

}  // namespace Settings
