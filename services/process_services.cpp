/*
 * Holds the two process-wide services. The settings storage sits in a plain unique_ptr used on the
 * user-interface thread. The localisation kit sits in an atomic shared_ptr, so readers on any
 * thread get a whole kit. Every creation or release of either calls NameDatesInInterfaceLanguage,
 * which keeps the settings' month and day names in step with the kit.
 */
#include "services/process_services.h"

#include <atomic>

#include "services/logger.h"

namespace {

std::unique_ptr<Settings::CSettingsStorage> settingsStorage;
std::atomic<std::shared_ptr<const Localization::CLocalizationKit>> localizationKit;

// Dates written with month or day names show those of the interface
// language.
void NameDatesInInterfaceLanguage() {
  if (settingsStorage) settingsStorage->FormatSettings.SetNames(InterfaceLocale());
}

}  // namespace

void InitSettings(const QString& iniPath) {
  // The old storage is destroyed before the new one is built, so the two never exist at the same
  // time.
  settingsStorage.reset();
  settingsStorage = std::make_unique<Settings::CSettingsStorage>(iniPath);
  NameDatesInInterfaceLanguage();
}

Settings::CSettingsStorage& GetSettings() {
  if (!settingsStorage) {
    settingsStorage = std::make_unique<Settings::CSettingsStorage>(QString());
    NameDatesInInterfaceLanguage();
    LogError(u"Settings not initialized!");
  }
  return *settingsStorage;
}

bool HasSettings() { return settingsStorage != nullptr; }

void FreeSettings() { settingsStorage.reset(); }

void InitLocalization(const QString& languageFilePath) {
  // The empty path drops the previous kit without saving its missing texts.
  FreeLocalization(QString());
  localizationKit.store(std::make_shared<const Localization::CLocalizationKit>(languageFilePath));
  NameDatesInInterfaceLanguage();
}

void FreeLocalization(const QString& missingTextsPath) {
  // exchange hands the kit to exactly one caller, and a reader still holding it keeps it alive
  // until that reader is done.
  std::shared_ptr<const Localization::CLocalizationKit> kit = localizationKit.exchange(nullptr);
  if (kit && !missingTextsPath.isEmpty()) kit->SaveMissingTexts(missingTextsPath);
  NameDatesInInterfaceLanguage();
}

std::shared_ptr<const Localization::CLocalizationKit> GetLocalizationKit() {
  return localizationKit.load();
}

QString GetLocalizedText(uint32_t textId, const QString& english) {
  std::shared_ptr<const Localization::CLocalizationKit> kit = localizationKit.load();
  return kit ? kit->GetText(textId, english) : english;
}

QLocale InterfaceLocale() {
  std::shared_ptr<const Localization::CLocalizationKit> kit = localizationKit.load();
  return kit ? kit->Locale() : QLocale(QLocale::English, QLocale::UnitedStates);
}
