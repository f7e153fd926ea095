#pragma once

#include <QString>
#include <QUrl>
#include <functional>

// The shell's small routines that reach outside the database: the demo
// databases, the help, the product's web pages. Every language-dependent
// choice comes from the name of the interface language file, never from the
// system's locale.

// "ru", "de", "fr", "it", "pt", "pl", "es", "tr" or "en": the first of the
// words RUSSIAN (or UKRAINIAN), GERMAN, FRENCH, ITALIAN, PORTUGUESE, POLISH,
// SPANISH, TURKISH found in the upper-cased language file path.
QString LanguageCode(const QString& languageFile);
// The code of the current language file of the settings.
QString CurrentLanguageCode();

// The demo database of the interface language in the data folder.
QString GetDemoDatabasePath();
// Copies each demo database that the data folder lacks from the "Demo"
// folder beside the program; an existing copy is never replaced.
void CopyDemoDatabases();

// The help page of the interface language ("Help/help_<code>.html" beside
// the program), or the English one when that language has none.
QString HelpFilePath();

// The web pages, https, on the main site or (for code ru) the second site.
QUrl HomePageUrl(const QString& languageCode);
QUrl UserGuideUrl(const QString& languageCode);
// The update page, naming the version, the platform of the install mode and
// the product.
QUrl UpdatePageUrl(const QString& languageCode, int installMode);
// The product's and the maker's home pages of the About box.
QUrl ProductSiteUrl();
QUrl MakerSiteUrl();

// Opens an address in the user's browser; tests replace the opener to see
// what would be opened.
using TUrlOpener = std::function<bool(const QUrl&)>;
void SetUrlOpener(TUrlOpener opener);
bool OpenUrl(const QUrl& url);
void OpenHomePage();
void OpenUserGuidePage();
void OpenUpdatePage();
