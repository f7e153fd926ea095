#pragma once

#include <QString>
#include <array>

// The fixed texts of the events list, in the interface language.
struct TEventTexts {
  QString tasks;
  QString events;
  QString administrator;
  QString awaitingApproval;
  std::array<QString, 5> priorities;  // 0 very low .. 4 very high
  std::array<QString, 3> statuses;    // 0 failed, 1 in progress, 2 completed

  static TEventTexts Localized();
  // The text of a stored value, limited to the list (damaged data).
  const QString& Priority(int value) const;
  const QString& Status(int value) const;
};
