/*
 * Builds the localised names afresh on each call, each looked up by its text number with an
 * English fallback, at the index of the value it names.
 */
#include "ui/common/task_texts.h"

#include "services/process_services.h"

std::array<QString, 5> TaskPriorityTexts() {
  return {GetLocalizedText(34008, QStringLiteral("Very low")),
          GetLocalizedText(34009, QStringLiteral("Low")),
          GetLocalizedText(34010, QStringLiteral("Medium")),
          GetLocalizedText(34011, QStringLiteral("High")),
          GetLocalizedText(34012, QStringLiteral("Very high"))};
}

std::array<QString, 3> TaskStatusTexts() {
  // The status texts follow the order of the status values, not of their text numbers.
  return {GetLocalizedText(34006, QStringLiteral("Failed")),
          GetLocalizedText(34007, QStringLiteral("In progress")),
          GetLocalizedText(34005, QStringLiteral("Completed"))};
}
