#pragma once

// The register's columns: their numbers (the header columns' tags, the cells'
// tags and the suffix of the column settings keys), titles and alignment, and
// how the column settings of one host and one database are read.

#include <QString>
#include <cstdint>
#include <vector>

#include "services/settings_column.h"

namespace Settings {
class CSettingsStorage;
}

namespace dalvo {
class TDalvoDB;
}

namespace RegisterColumn {
enum : int32_t {
  kName = 0,
  kComment = 1,
  kDate = 2,
  kAmount = 3,
  kCategory = 4,
  kFamilyMember = 5,
  kPayee = 6,
  kProject = 7,
  kTags = 8,
  kAccount = 9,
  kWithdrawAccount = 10,
  kTargetAccount = 11,
  kDebit = 12,
  kCredit = 13,
  kPrice = 14,
  kQuantity = 15,
  kBalance = 16,
  kTax = 17,
  kNetAmount = 18,
  kCustom1 = 19,
  kCustom2 = 20,
  kCustom3 = 21,
  kStatus = 22,
  kShare = 23,
  kLoan = 24,
  kFiles = 25,
  kAccess = 26,
  kOwner = 27,
  kProgress = 28,
  kRemainder = 29,
};

// Columns every register knows; with the Progress column, and with the
// Remainder column as well.
constexpr int kBasicCount = 28;
constexpr int kWithProgressCount = 29;
constexpr int kWithRemainderCount = 30;
}  // namespace RegisterColumn

// How many columns a register knows: 30 with both the Progress and the
// Remainder columns, 29 with Progress alone, else 28.
int KnownColumnCount(bool progressColumn, bool remainderColumn);

// The title of a column: its localised name; the custom field columns take
// the names of the open database's custom fields (empty without a name, or
// without a database); any other number "Column #" and the number.
QString RegisterColumnTitle(int32_t column, const dalvo::TDalvoDB* db);

bool IsRightAlignedColumn(int32_t column);

// The section of the column settings of a host's register in one database:
// the host's section, "_" and the database id in decimal.
QString ColumnSettingsSection(const QString& hostSection, uint64_t databaseId);

// The column settings of the known columns in display order, as the header is
// built from them: alignment from the column numbers, Progress and Remainder
// shown unless their keys say otherwise, the Balance column hidden in
// scheduled mode, each with its title as caption.
std::vector<Settings::TColumn> ReadRegisterColumns(const Settings::CSettingsStorage& settings,
                                                   const QString& section, int knownColumns,
                                                   bool scheduledMode, const dalvo::TDalvoDB* db);
