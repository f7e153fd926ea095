/*
 * Describes the register's columns by number: how many a register knows, each column's title and
 * alignment, the settings section for one host and database, and the stored column list ready for
 * the header. ReadRegisterColumns takes the columns from the settings reader and then adjusts
 * them. It sets Progress and Remainder visibility from their own keys and hides Balance in
 * scheduled mode. It then overwrites alignment and caption from IsRightAlignedColumn and
 * RegisterColumnTitle, so those two never come from storage.
 */
#include "ui/register/register_columns.h"

#include "db/model/dalvo_db.h"
#include "services/process_services.h"
#include "services/settings_storage.h"

// Progress and Remainder are the last two numbers, so the count cuts the list off at the end.
// Remainder counts only together with Progress: (false, true) gives 28, (true, false) gives 29 and
// (true, true) gives 30.
int KnownColumnCount(bool progressColumn, bool remainderColumn) {
  if (!progressColumn) return RegisterColumn::kBasicCount;
  return remainderColumn ? RegisterColumn::kWithRemainderCount : RegisterColumn::kWithProgressCount;
}

namespace {

// Slots 0, 1 and 2 serve kCustom1, kCustom2 and kCustom3, and the database returns each name as a
// UTF-16 string.
QString CustomFieldName(const dalvo::TDalvoDB* db, size_t slot) {
  return db ? QString::fromStdU16String(db->GetCustomFieldName(slot)) : QString();
}

}  // namespace

QString RegisterColumnTitle(int32_t column, const dalvo::TDalvoDB* db) {
  using namespace RegisterColumn;
  switch (column) {
    case kName:
      return GetLocalizedText(2014, QStringLiteral("Name"));
    case kComment:
      return GetLocalizedText(405, QStringLiteral("Comment"));
    case kDate:
      return GetLocalizedText(400, QStringLiteral("Date"));
    case kAmount:
      return GetLocalizedText(403, QStringLiteral("Amount"));
    case kCategory:
      return GetLocalizedText(406, QStringLiteral("Category"));
    case kFamilyMember:
      return GetLocalizedText(407, QStringLiteral("Family member"));
    case kPayee:
      return GetLocalizedText(33107, QStringLiteral("Payee"));
    case kProject:
      return GetLocalizedText(427, QStringLiteral("Project"));
    case kTags:
      return GetLocalizedText(408, QStringLiteral("Tags"));
    case kAccount:
      return GetLocalizedText(409, QStringLiteral("Account"));
    case kWithdrawAccount:
      return GetLocalizedText(423, QStringLiteral("Withdraw account"));
    case kTargetAccount:
      return GetLocalizedText(424, QStringLiteral("Target account"));
    case kDebit:
      return GetLocalizedText(421, QStringLiteral("Debit"));
    case kCredit:
      return GetLocalizedText(422, QStringLiteral("Credit"));
    case kPrice:
      return GetLocalizedText(404, QStringLiteral("Price"));
    case kQuantity:
      return GetLocalizedText(402, QStringLiteral("Quantity"));
    case kBalance:
      return GetLocalizedText(5002, QStringLiteral("Balance"));
    case kTax:
      return GetLocalizedText(425, QStringLiteral("Tax/Discount"));
    case kNetAmount:
      return GetLocalizedText(426, QStringLiteral("Amount (wo tax/discount)"));
    case kCustom1:
      return CustomFieldName(db, 0);
    case kCustom2:
      return CustomFieldName(db, 1);
    case kCustom3:
      return CustomFieldName(db, 2);
    case kStatus:
      return GetLocalizedText(414, QStringLiteral("Status"));
    case kShare:
      return GetLocalizedText(410, QStringLiteral("%"));
    case kLoan:
      return GetLocalizedText(415, QStringLiteral("Loan"));
    case kFiles:
      return GetLocalizedText(2057, QStringLiteral("Files"));
    case kAccess:
      return GetLocalizedText(25, QStringLiteral("Access rights"));
    case kOwner:
      return GetLocalizedText(33, QStringLiteral("Owner"));
    case kProgress:
      return GetLocalizedText(420, QStringLiteral("Progress"));
    case kRemainder:
      return GetLocalizedText(2056, QStringLiteral("Remainder"));
    default:
      // Any number outside 0 to 29 lands here; for example, 31 gives "Column #31".
      return QStringLiteral("Column #") + QString::number(column);
  }
}

// The amount-like columns are right-aligned, and so are the share and remainder columns. Every
// other number, unknown ones included, is left-aligned.
bool IsRightAlignedColumn(int32_t column) {
  using namespace RegisterColumn;
  switch (column) {
    case kAmount:
    case kDebit:
    case kCredit:
    case kPrice:
    case kQuantity:
    case kBalance:
    case kTax:
    case kNetAmount:
    case kShare:
    case kRemainder:
      return true;
    default:
      return false;
  }
}

QString ColumnSettingsSection(const QString& hostSection, uint64_t databaseId) {
  // A host section "Register" with database id 42 yields "Register_42", so each database keeps its
  // own column layout.
  return hostSection + u'_' + QString::number(databaseId);
}

std::vector<Settings::TColumn> ReadRegisterColumns(const Settings::CSettingsStorage& settings,
                                                   const QString& section, int knownColumns,
                                                   bool scheduledMode, const dalvo::TDalvoDB* db) {
  std::vector<Settings::TColumn> columns;
  // The reader fills entries for the first knownColumns numbers. The loop below only adjusts the
  // entries it returned.
  settings.ReadColumns(section, columns, knownColumns);
  for (Settings::TColumn& column : columns) {
    const auto number = static_cast<int32_t>(column.Column);
    if (number == RegisterColumn::kProgress || number == RegisterColumn::kRemainder) {
      // Shown unless switched off: the shared reader hides them by default.
      column.Visible =
          settings.ReadInteger(section, QStringLiteral("ShowColumns_") + QString::number(number),
                               1) == 1;
    }
    // This runs after the Progress and Remainder override and touches a different column, so a
    // stored Balance visibility never shows through in scheduled mode.
    if (scheduledMode && number == RegisterColumn::kBalance) column.Visible = false;
    column.RightAligned = IsRightAlignedColumn(number);
    // Captions are recomputed on every read, so a renamed custom field in db shows up without any
    // change to the stored settings.
    column.Caption = RegisterColumnTitle(number, db);
  }
  return columns;
}
