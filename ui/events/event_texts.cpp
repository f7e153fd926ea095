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
  t.months = {GetLocalizedText(100, QStringLiteral("January")),
              GetLocalizedText(101, QStringLiteral("February")),
              GetLocalizedText(102, QStringLiteral("March")),
              GetLocalizedText(103, QStringLiteral("April")),
              GetLocalizedText(104, QStringLiteral("May")),
              GetLocalizedText(105, QStringLiteral("June")),
              GetLocalizedText(106, QStringLiteral("July")),
              GetLocalizedText(107, QStringLiteral("August")),
              GetLocalizedText(108, QStringLiteral("September")),
              GetLocalizedText(109, QStringLiteral("October")),
              GetLocalizedText(110, QStringLiteral("November")),
              GetLocalizedText(111, QStringLiteral("December"))};
  return t;
}

const QString& TEventTexts::Priority(int value) const {
  return priorities[size_t(std::clamp(value, 0, 4))];
}

const QString& TEventTexts::Status(int value) const {
  return statuses[size_t(std::clamp(value, 0, 2))];
}
