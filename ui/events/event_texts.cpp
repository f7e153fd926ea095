/*
 * Builds the events list's fixed texts from localized strings with English fallbacks, and maps
 * stored numbers to them.
 */
#include "ui/events/event_texts.h"

#include <algorithm>

#include "services/process_services.h"
#include "ui/common/task_texts.h"

TEventTexts TEventTexts::Localized() {
  TEventTexts t;
  t.awaitingApproval = GetLocalizedText(32001, QStringLiteral("Awaiting approval"));
  t.administrator = GetLocalizedText(26, QStringLiteral("Administrator"));
  t.priorities = TaskPriorityTexts();
  t.statuses = TaskStatusTexts();
  t.tasks = GetLocalizedText(34013, QStringLiteral("Tasks"));
  t.events = GetLocalizedText(58, QStringLiteral("Events"));
  return t;
}

const QString& TEventTexts::Priority(int value) const {
  // Out-of-range values clamp to the ends: 7 gives priorities[4] and -1 gives priorities[0].
  return priorities[size_t(std::clamp(value, 0, 4))];
}

const QString& TEventTexts::Status(int value) const {
  return statuses[size_t(std::clamp(value, 0, 2))];
}
