/*
 * Derives a language code from the settings' language file and uses it to pick the demo database,
 * the help page and the web addresses, which OpenUrl passes to a replaceable opener or to the
 * desktop's browser. Addresses are built by Address as https plus host plus a path that starts
 * with a slash.
 */
#include "app/shell_utils.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/product.h"
#include "services/install_folders.h"
#include "services/process_services.h"

QString LanguageCode(const QString& languageFile) {
  const QString upper = languageFile.toUpper();
  struct TWord {
    const char* word;
    const char* code;
  };
  // Checked in this order and the first word found wins; for example "/lang/German.lng"
  // upper-cases to contain GERMAN and gives "de", and Ukrainian files share "ru".
  static constexpr TWord kWords[] = {{"RUSSIAN", "ru"}, {"UKRAINIAN", "ru"}, {"GERMAN", "de"},
                                     {"FRENCH", "fr"},  {"ITALIAN", "it"},   {"PORTUGUESE", "pt"},
                                     {"POLISH", "pl"},  {"SPANISH", "es"},   {"TURKISH", "tr"}};
  for (const TWord& word : kWords) {
    if (upper.contains(QLatin1String(word.word))) return QString::fromLatin1(word.code);
  }
  // Any path with none of the words, including an empty one, gives English.
  return QStringLiteral("en");
}

QString CurrentLanguageCode() { return LanguageCode(GetSettings().GetLanguageFile()); }

namespace {

QString DemoName(const QString& code) {
  // Only "ru" has its own demo; every other code gets the English one.
  return code == u"ru" ? QStringLiteral("demo_russian.ovd") : QStringLiteral("demo_english.ovd");
}

}  // namespace

QString GetDemoDatabasePath() {
  return Settings::GetDataFolder() + DemoName(CurrentLanguageCode());
}

void CopyDemoDatabases() {
  const QString source = Settings::GetExecutableFolder() + QStringLiteral("Demo/");
  const QString target = Settings::GetDataFolder();
  for (const char* name : {"demo_english.ovd", "demo_russian.ovd"}) {
    const QString file = QString::fromLatin1(name);
    // A demo already in the data folder is skipped; a new copy is then made readable and writable
    // by its owner, whatever permissions the source had, and a failed copy is passed over
    // silently.
    if (QFileInfo::exists(target + file)) continue;
    // QFile::copy never replaces an existing file.
    if (QFile::copy(source + file, target + file))
      QFile::setPermissions(target + file, QFile::ReadOwner | QFile::WriteOwner);
  }
}

QString HelpFilePath() {
  const QString folder = Settings::GetExecutableFolder() + QStringLiteral("Help/");
  const QString own =
      folder + QStringLiteral("help_") + CurrentLanguageCode() + QStringLiteral(".html");
  if (QFileInfo::exists(own)) return own;
  // The English page is returned without checking that it exists.
  return folder + QStringLiteral("help_en.html");
}

namespace {

QUrl Address(const QString& host, const QString& pathAndQuery) {
  return QUrl(QStringLiteral("https://") + host + pathAndQuery);
}

}  // namespace

QUrl HomePageUrl(const QString& code) {
  if (code == u"ru") return Address(Product::SecondSite(), QStringLiteral("/?utm_nooverride=1"));
  if (code == u"en") return Address(Product::MainSite(), QStringLiteral("/?utm_nooverride=1"));
  // For other codes the code becomes a path segment: "de" gives "/de/index.html?utm_nooverride=1"
  // on the main site.
  return Address(Product::MainSite(),
                 QLatin1Char('/') + code + QStringLiteral("/index.html?utm_nooverride=1"));
}

QUrl UserGuideUrl(const QString& code) {
  if (code == u"ru")
    return Address(Product::SecondSite(), QStringLiteral("/contacts.html?utm_nooverride=1"));
  if (code == u"en")
    return Address(Product::MainSite(), QStringLiteral("/contacts.html?utm_nooverride=1"));
  return Address(Product::MainSite(),
                 QLatin1Char('/') + code + QStringLiteral("/contacts.html?utm_nooverride=1"));
}

QUrl UpdatePageUrl(const QString& code, int installMode) {
  QString query = QStringLiteral("/update.php?version=") + Product::Version();
  static constexpr const char* kPlatforms[] = {"desktop", "u3", "paf", "usb"};
  // A mode outside 0..3 leaves the platform out; mode 2, for example, adds "&platform=paf".
  if (installMode >= 0 && installMode <= 3)
    query += QStringLiteral("&platform=") + QString::fromLatin1(kPlatforms[installMode]);
  query += QStringLiteral("&product=orvella&utm_nooverride=1");
  return Address(code == u"ru" ? Product::SecondSite() : Product::MainSite(), query);
}

QUrl ProductSiteUrl() { return HomePageUrl(QStringLiteral("en")); }

QUrl MakerSiteUrl() { return Address(Product::MakerSite(), QStringLiteral("/?utm_nooverride=1")); }

namespace {

TUrlOpener& Opener() {
  static TUrlOpener opener;
  return opener;
}

}  // namespace

void SetUrlOpener(TUrlOpener opener) { Opener() = std::move(opener); }

bool OpenUrl(const QUrl& url) {
  // An empty opener, as set by SetUrlOpener with an empty function, falls back to the desktop's
  // browser.
  if (Opener()) return Opener()(url);
  return QDesktopServices::openUrl(url);
}

void OpenHomePage() { OpenUrl(HomePageUrl(CurrentLanguageCode())); }

void OpenUserGuidePage() { OpenUrl(UserGuideUrl(CurrentLanguageCode())); }

void OpenUpdatePage() {
  OpenUrl(UpdatePageUrl(CurrentLanguageCode(), static_cast<int>(GetInstallMode())));
}
