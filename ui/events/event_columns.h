#pragma once

// The columns of the events list: their numbers (the header columns' tags,
// the cells' tags and the suffix of the column settings keys), titles, and how
// the column settings of one host and one database are read.

#include <QString>
#include <cstdint>
#include <vector>

#include "services/settings_column.h"

namespace Settings {
class CSettingsStorage;
}

namespace EventColumn {
enum : int32_t {
  kName = 0,
  kComment = 1,
  kDate = 2,
  kStatus = 3,
  kPriority = 4,
  kCategory = 5,
  kFamilyMember = 6,
  kPayee = 7,
  kProject = 8,
  kTags = 9,
  kFiles = 10,
  kAccess = 11,
  kOwner = 12,
  kCount = 13,
};
}  // namespace EventColumn

// The localised title of a column; any other number "Column #" and the
// number, untranslated.
QString EventColumnTitle(int32_t column);

// The section of the column settings of a host's events list in one
// database: the host's section, "_" and the database id in decimal.
QString EventColumnSection(const QString& hostSection, uint64_t databaseId);

// The 13 column settings in display order, each with its title. A fresh
// section shows Name, Date, Status, Priority, Category, Family member, Payee
// and Project; Name 150 pixels wide, the others 110.
std::vector<Settings::TColumn> ReadEventColumns(const Settings::CSettingsStorage& settings,
                                                const QString& section);
