/*
 * Maps between locales, Windows language ids and language file names through two tables.
 * LanguageIdOfLocale and GetUILanguage turn a locale into an id through kLocaleIds;
 * LanguageFileForId turns an id into a file path through kLanguageFiles. LocaleOfLanguageFile goes
 * back from a file name to a locale by running every kLocaleIds id through LanguageFileForId and
 * comparing names. Ids that kLanguageFiles does not list, such as those of both English rows, all
 * lead to the English file.
 */
#include "services/language_choice.h"

#include <QFileInfo>
#include <initializer_list>

namespace {

struct LanguageFile {
  const char16_t* name;
  // Every id whose texts are in this file; LanguageFileForId takes the first row holding an id, so
  // an id listed in two rows only ever reaches the first file.
  std::initializer_list<uint16_t> ids;
};

const LanguageFile kLanguageFiles[] = {
    {u"Albanian", {1052}},
    {u"Arabic",
     {1025, 2049, 3073, 4097, 5121, 6145, 7169, 8193, 9217, 10241, 11265, 12289, 13313, 14337,
      15361, 16385}},
    {u"Azeri", {1068, 2092}},
    {u"Bulgarian", {1026}},
    {u"Chinese (simplified)", {1028, 2052, 3076, 4100, 5124}},
    {u"Croatian", {1050}},
    {u"Czech", {1029}},
    {u"Danish", {1030}},
    {u"Dutch", {1043, 2067}},
    {u"Estonian", {1061}},
    {u"French", {1036, 2060, 3084, 4108, 5132, 6156}},
    {u"Georgian", {1079}},
    {u"German", {1031, 2055, 3079, 4103, 5127}},
    {u"Hebrew", {1037}},
    {u"Hungarian", {1038}},
    {u"Icelandic", {1039}},
    {u"Indonesian", {1057}},
    {u"Italian", {1040, 2064}},
    {u"Latvian", {1062}},
    {u"Lithuanian", {1063}},
    {u"Polish", {1045}},
    {u"Portuguese (Brazil)", {1046, 2070}},
    {u"Romanian", {1048}},
    {u"Russian", {1049}},
    {u"Serbian", {2074, 3098}},
    {u"Slovak", {1051}},
    {u"Slovenian", {1060}},
    {u"Spanish (Argentina)", {11274}},
    {u"Spanish (Castilian)",
     {1034, 3082, 4106, 5130, 6154, 7178, 10250, 13322, 14346, 15370, 16394, 17418, 18442, 19466,
      20490}},
    {u"Spanish (Colombia)", {9226}},
    {u"Spanish (Ecuador)", {12298}},
    {u"Spanish (Mexico)", {2058}},
    {u"Spanish (Venezuela)", {8202}},
    {u"Swedish", {1053, 2077}},
    {u"Tamil", {1097}},
    {u"Thai", {1054}},
    {u"Turkish", {1055}},
    {u"Ukrainian", {1058}},
    {u"Vietnamese", {1066}},
};

struct LocaleId {
  QLocale::Language language;
  QLocale::Territory territory;  // AnyTerritory: every territory not listed
  uint16_t id;
};

// Rows are searched in order and the first match wins, so each territory row of a language must
// come before that language's AnyTerritory row, or it would never be chosen.
const LocaleId kLocaleIds[] = {
    {QLocale::Albanian, QLocale::AnyTerritory, 1052},
    {QLocale::Arabic, QLocale::AnyTerritory, 1025},
    {QLocale::Azerbaijani, QLocale::AnyTerritory, 1068},
    {QLocale::Bulgarian, QLocale::AnyTerritory, 1026},
    {QLocale::Chinese, QLocale::Taiwan, 1028},
    {QLocale::Chinese, QLocale::AnyTerritory, 2052},
    {QLocale::Croatian, QLocale::AnyTerritory, 1050},
    {QLocale::Czech, QLocale::AnyTerritory, 1029},
    {QLocale::Danish, QLocale::AnyTerritory, 1030},
    {QLocale::Dutch, QLocale::Belgium, 2067},
    {QLocale::Dutch, QLocale::AnyTerritory, 1043},
    {QLocale::English, QLocale::UnitedKingdom, 2057},
    {QLocale::English, QLocale::AnyTerritory, 1033},
    {QLocale::Estonian, QLocale::AnyTerritory, 1061},
    {QLocale::French, QLocale::Belgium, 2060},
    {QLocale::French, QLocale::Canada, 3084},
    {QLocale::French, QLocale::Switzerland, 4108},
    {QLocale::French, QLocale::AnyTerritory, 1036},
    {QLocale::Georgian, QLocale::AnyTerritory, 1079},
    {QLocale::German, QLocale::Switzerland, 2055},
    {QLocale::German, QLocale::Austria, 3079},
    {QLocale::German, QLocale::AnyTerritory, 1031},
    {QLocale::Hebrew, QLocale::AnyTerritory, 1037},
    {QLocale::Hungarian, QLocale::AnyTerritory, 1038},
    {QLocale::Icelandic, QLocale::AnyTerritory, 1039},
    {QLocale::Indonesian, QLocale::AnyTerritory, 1057},
    {QLocale::Italian, QLocale::Switzerland, 2064},
    {QLocale::Italian, QLocale::AnyTerritory, 1040},
    {QLocale::Latvian, QLocale::AnyTerritory, 1062},
    {QLocale::Lithuanian, QLocale::AnyTerritory, 1063},
    {QLocale::Polish, QLocale::AnyTerritory, 1045},
    {QLocale::Portuguese, QLocale::Portugal, 2070},
    {QLocale::Portuguese, QLocale::AnyTerritory, 1046},
    {QLocale::Romanian, QLocale::AnyTerritory, 1048},
    {QLocale::Russian, QLocale::AnyTerritory, 1049},
    {QLocale::Serbian, QLocale::AnyTerritory, 2074},
    {QLocale::Slovak, QLocale::AnyTerritory, 1051},
    {QLocale::Slovenian, QLocale::AnyTerritory, 1060},
    {QLocale::Spanish, QLocale::Argentina, 11274},
    {QLocale::Spanish, QLocale::Colombia, 9226},
    {QLocale::Spanish, QLocale::Ecuador, 12298},
    {QLocale::Spanish, QLocale::Mexico, 2058},
    {QLocale::Spanish, QLocale::Venezuela, 8202},
    {QLocale::Spanish, QLocale::AnyTerritory, 3082},
    {QLocale::Swedish, QLocale::AnyTerritory, 1053},
    {QLocale::Tamil, QLocale::AnyTerritory, 1097},
    {QLocale::Thai, QLocale::AnyTerritory, 1054},
    {QLocale::Turkish, QLocale::AnyTerritory, 1055},
    {QLocale::Ukrainian, QLocale::AnyTerritory, 1058},
    {QLocale::Vietnamese, QLocale::AnyTerritory, 1066},
};

}  // namespace

uint16_t LanguageIdOfLocale(const QLocale& locale) {
  for (const LocaleId& entry : kLocaleIds) {
    if (entry.language != locale.language()) continue;
    // Traced: Spanish in Mexico passes the Argentina, Colombia and Ecuador rows, whose territories
    // differ, and stops at the Mexico row, whose id kLanguageFiles lists under "Spanish (Mexico)";
    // Spanish in Chile reaches the AnyTerritory row, listed under "Spanish (Castilian)".
    if (entry.territory == QLocale::AnyTerritory || entry.territory == locale.territory()) {
      return entry.id;
    }
  }
  return 0;
}

uint16_t GetUILanguage() {
  const QStringList languages = QLocale::system().uiLanguages();
  // Only the first of the user's interface languages counts, and the system locale stands in when
  // the list is empty. A name QLocale cannot parse gives the C locale, whose language has no row,
  // so the result is 0.
  return LanguageIdOfLocale(languages.isEmpty() ? QLocale::system() : QLocale(languages.front()));
}

QLocale LocaleOfLanguageFile(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const LocaleId* found = nullptr;
  for (const LocaleId& entry : kLocaleIds) {
    // Several rows can share one file, so each row is run through LanguageFileForId and only the
    // file names are compared, without regard to case.
    const QString file = QFileInfo(Settings::LanguageFileForId(entry.id)).fileName();
    if (file.compare(name, Qt::CaseInsensitive) != 0) continue;
    // A language's own territory wins over the variants listed before it.
    if (found == nullptr || entry.territory == QLocale::AnyTerritory) found = &entry;
    // Traced for "Portuguese (Brazil).txt": the Portugal row matches first and is kept, then the
    // AnyTerritory row replaces it and ends the search, so the locale is Portuguese for any
    // territory. "English.txt" likewise ends on English for any territory.
    if (entry.territory == QLocale::AnyTerritory) break;
  }
  if (found == nullptr) return QLocale(QLocale::English, QLocale::UnitedStates);
  return QLocale(found->language, found->territory);
}

namespace Settings {

QString LanguageFileForId(uint16_t languageId) {
  for (const LanguageFile& file : kLanguageFiles) {
    for (uint16_t id : file.ids) {
      if (id == languageId) {
        return QStringLiteral("Lang/") + QString::fromUtf16(file.name) + QStringLiteral(".txt");
      }
    }
  }
  // Id 0 and every unlisted id end here.
  return EnglishLanguageFile();
}

}  // namespace Settings
