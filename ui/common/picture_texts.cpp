/*
 * Gives the localized texts for the pictures the lists share. Each function passes
 * GetLocalizedText a number and the English text for its picture.
 */
#include "ui/common/picture_texts.h"

#include "db/entries/entries.h"
#include "services/process_services.h"

namespace PictureTexts {

// Only the three status constants have a text. Any other status byte yields an empty string, so
// the caller shows nothing for it.
QString Status(uint8_t status) {
  switch (status) {
    case dalvo::kStatusUncleared:
      return GetLocalizedText(2066, QStringLiteral("Uncleared"));
    case dalvo::kStatusCleared:
      return GetLocalizedText(2050, QStringLiteral("Cleared"));
    case dalvo::kStatusReconciled:
      return GetLocalizedText(2067, QStringLiteral("Reconciled"));
    default:
      return QString();
  }
}

QString Hidden() { return GetLocalizedText(31, QStringLiteral("Hidden")); }

QString ReadOnly() { return GetLocalizedText(28, QStringLiteral("Read only")); }

QString AttachedFiles() { return GetLocalizedText(23101, QStringLiteral("Attached files")); }

QString Planned() { return GetLocalizedText(23102, QStringLiteral("Planned")); }

QString ScheduleActive() { return GetLocalizedText(17025, QStringLiteral("Active")); }

QString ScheduleStopped() { return GetLocalizedText(17026, QStringLiteral("Stopped")); }

}  // namespace PictureTexts
