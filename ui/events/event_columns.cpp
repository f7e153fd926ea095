/*
 * Gives the event list's columns their localized captions and reads their saved layout: the
 * settings section is the host's section with the database id appended, and each column read gets
 * its caption, left alignment and a width held in range.
 */
#include "ui/events/event_columns.h"

#include <algorithm>

#include "services/process_services.h"
#include "services/settings_storage.h"

namespace {
constexpr int32_t kMinColumnWidth = 24;
constexpr int32_t kMaxColumnWidth = 4000;
}  // namespace

QString EventColumnTitle(int32_t column) {
  switch (column) {
    case EventColumn::kName:
      return GetLocalizedText(401, QStringLiteral("Name"));
    case EventColumn::kComment:
      return GetLocalizedText(405, QStringLiteral("Comment"));
    case EventColumn::kDate:
      return GetLocalizedText(400, QStringLiteral("Date"));
    case EventColumn::kStatus:
      return GetLocalizedText(414, QStringLiteral("Status"));
    case EventColumn::kPriority:
      return GetLocalizedText(428, QStringLiteral("Priority"));
    case EventColumn::kCategory:
      return GetLocalizedText(406, QStringLiteral("Category"));
    case EventColumn::kFamilyMember:
      return GetLocalizedText(407, QStringLiteral("Family member"));
    case EventColumn::kPayee:
      return GetLocalizedText(33107, QStringLiteral("Payee"));
    case EventColumn::kProject:
      return GetLocalizedText(427, QStringLiteral("Project"));
    case EventColumn::kTags:
      return GetLocalizedText(408, QStringLiteral("Tags"));
    case EventColumn::kFiles:
      return GetLocalizedText(2057, QStringLiteral("Files"));
    case EventColumn::kAccess:
      return GetLocalizedText(25, QStringLiteral("Access rights"));
    case EventColumn::kOwner:
      return GetLocalizedText(33, QStringLiteral("Owner"));
    default:
      // An unknown column still gets a caption, for example column 20 shows as "Column #20".
      return QStringLiteral("Column #") + QString::number(column);
  }
}

QString EventColumnSection(const QString& hostSection, uint64_t databaseId) {
  // Example: section "Events" with database id 5 gives "Events_5", so each database keeps its own
  // column layout.
  return hostSection + u'_' + QString::number(databaseId);
}

std::vector<Settings::TColumn> ReadEventColumns(const Settings::CSettingsStorage& settings,
                                                const QString& section) {
  std::vector<Settings::TColumn> columns;
  settings.ReadColumns(section, columns, EventColumn::kCount);
  for (Settings::TColumn& column : columns) {
    // Captions come from the column ids rather than the file, so they follow the current language.
    column.Caption = EventColumnTitle(int32_t(column.Column));
    // Every column is left-aligned whatever the file holds.
    column.RightAligned = false;
    // A width from a hand-edited file stays usable.
    column.Width = std::clamp(column.Width, kMinColumnWidth, kMaxColumnWidth);
  }
  return columns;
}
