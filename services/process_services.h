#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>
#include <memory>

#include "services/localization_kit.h"
#include "services/settings_storage.h"

// The process-wide settings storage and localisation kit. This module owns
// both; the main window only decides when they are created and released.
// The settings accessors belong to the user-interface thread;
// GetLocalizedText may be called from any thread.

// Creates the process-wide settings storage on the settings file.
void InitSettings(const QString& iniPath);
// The process-wide settings storage. Asked before InitSettings, it creates
// one on an empty path (kept in memory) and logs "Settings not initialized!".
Settings::CSettingsStorage& GetSettings();
// Whether a settings storage exists, without creating one.
bool HasSettings();
// Deletes the settings storage.
void FreeSettings();

// Replaces the localisation kit by one loaded from the language file.
void InitLocalization(const QString& languageFilePath);
// Releases the kit; with a path, its missing texts are saved there first.
void FreeLocalization(const QString& missingTextsPath);
// The kit in use, or null. The kit never changes; a new language replaces it
// whole, so a holder of this pointer keeps a consistent kit.
std::shared_ptr<const Localization::CLocalizationKit> GetLocalizationKit();

// The text of a text id in the interface language, or the English text while
// the language lacks it or no kit is loaded.
QString GetLocalizedText(uint32_t textId, const QString& english);

// The locale of the interface language: that of the kit's language file,
// English while no kit is loaded. The month and day names of the settings'
// formats follow it whenever the kit or the settings storage is replaced;
// the separators and the date format stay those of the settings.
QLocale InterfaceLocale();
