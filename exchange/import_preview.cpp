/*
 * Backs the import preview grid with its own copy of the import rows. The constructor takes the
 * first and last day of the rows. DetectDuplicates reads the stored transactions of that span
 * once, grouped by day, and matches each sound row to the first unused stored transaction it
 * Repeats. It records each match in duplicateOf_, which DuplicateOf and DuplicateReason read
 * afterwards. Marks live in each row's importFlag: DetectDuplicates and the mark methods write it,
 * and Marks copies it out. The grid methods only read.
 */
#include "exchange/import_preview.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "db/file/database.h"
#include "services/process_services.h"

namespace ExportUtils {

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr double kAmountTolerance = 0.0001;

bool SameAmount(double a, double b) { return std::fabs(a - b) <= kAmountTolerance; }

bool ClassifiedAlike(const dalvo::TTransaction& row, const dalvo::TTransaction& stored) {
  // A name the row leaves at 0 agrees with any stored one. A row with category 0 matches a stored
  // category 7; a row with category 5 does not.
  auto same = [](uint64_t rowId, uint64_t storedId) { return rowId == 0 || rowId == storedId; };
  return same(row.categoryId, stored.categoryId) &&
         same(row.familyMemberId, stored.familyMemberId) && same(row.payeeId, stored.payeeId) &&
         same(row.projectId, stored.projectId);
}

// Both account ids must be equal, 0 included. An amount is compared only on a side that has an
// account, so an expense row ignores amountReceived.
bool Repeats(const dalvo::TTransaction& row, const dalvo::TTransaction& stored) {
  return row.sourceAccountId == stored.sourceAccountId &&
         row.targetAccountId == stored.targetAccountId &&
         (row.sourceAccountId == 0 || SameAmount(row.amountPaid, stored.amountPaid)) &&
         (row.targetAccountId == 0 || SameAmount(row.amountReceived, stored.amountReceived)) &&
         ClassifiedAlike(row, stored);
}

}  // namespace

ImportPreviewModel::ImportPreviewModel(const dalvo::TDataBase& db, std::vector<ImportRow> rows)
    : db_(db), rows_(std::move(rows)) {
  // Seeding both days from the first row gives min and max a starting point; with no rows, both
  // days stay today.
  firstDay_ = lastDay_ = rows_.empty() ? dalvo::ADate::Today() : rows_.front().transaction.date;
  for (const ImportRow& row : rows_) {
    firstDay_ = std::min(firstDay_, row.transaction.date);
    lastDay_ = std::max(lastDay_, row.transaction.date);
  }
}

void ImportPreviewModel::SetMarked(int row, bool marked) {
  // Has no bounds check: row must be a valid index.
  rows_[static_cast<size_t>(row)].transaction.importFlag = marked ? 1 : 0;
}

void ImportPreviewModel::SelectAll() {
  for (ImportRow& row : rows_) row.transaction.importFlag = 1;
}

void ImportPreviewModel::ClearAll() {
  for (ImportRow& row : rows_) row.transaction.importFlag = 0;
}

std::vector<uint8_t> ImportPreviewModel::Marks() const {
  std::vector<uint8_t> marks;
  marks.reserve(rows_.size());
  for (const ImportRow& row : rows_) marks.push_back(row.transaction.importFlag);
  return marks;
}

int ImportPreviewModel::DetectDuplicates() {
  // Dates far from today would only make a query enter or plan schedules
  // for centuries; no stored transaction of interest lies there.
  const dalvo::ADate earliest(static_cast<int16_t>(1900), 0, 1);
  // A row dated outside earliest..latest finds no day in byDay, so it is never a repeat and gets
  // marked when sound.
  const dalvo::ADate latest(dalvo::ADate::Today().DayNumber() + 366);
  const dalvo::ADate first = std::max(firstDay_, earliest);
  const dalvo::ADate last = std::min(lastDay_, latest);

  // The stored transactions of the range by day, each day's in id order,
  // read straight from the table: nothing is entered or planned meanwhile.
  struct TCandidate {
    const dalvo::TTransaction* stored;
    bool used;
  };
  std::unordered_map<int32_t, std::vector<TCandidate>> byDay;
  // When every row lies outside the window, first exceeds last, the table is not read, and no row
  // is a repeat.
  if (first <= last) {
    for (const auto& [id, entry] : db_.EntryTable(dalvo::kTableTransactions)) {
      (void)id;
      if (entry->header.typeCode != dalvo::kTypeTransaction) continue;
      const auto* stored = static_cast<const dalvo::TTransaction*>(entry.get());
      if (stored->date < first || stored->date > last) continue;
      // Transactions hidden from the current user never become candidates, so no row is unmarked
      // because of one the user cannot see.
      if (db_.IsHiddenFromCurrentUser(*stored)) continue;
      byDay[stored->date.DayNumber()].push_back({stored, false});
    }
  }

  int duplicates = 0;
  // Reset on each call and sized to the rows, so a row skipped below keeps 0.
  duplicateOf_.assign(rows_.size(), 0);
  for (size_t i = 0; i < rows_.size(); ++i) {
    ImportRow& row = rows_[i];
    bool duplicate = false;
    // A row that Sound rejects is unmarked and skipped without a look at the stored transactions.
    if (!row.Sound()) {
      row.transaction.importFlag = 0;
      continue;
    }
    // Rows with names still to be created are never compared, so they end up marked when sound.
    if (!row.HasNewNames()) {
      auto day = byDay.find(row.transaction.date.DayNumber());
      if (day != byDay.end()) {
        for (TCandidate& candidate : day->second) {
          // used makes each stored transaction answer for one row only. Two equal rows against one
          // stored transaction leave the first unmarked and the second marked.
          if (candidate.used || !Repeats(row.transaction, *candidate.stored)) continue;
          candidate.used = true;
          duplicate = true;
          duplicateOf_[i] = candidate.stored->header.id;
          break;
        }
      }
    }
    // Every sound row's mark is overwritten here, so marks set before the call are lost.
    row.transaction.importFlag = duplicate ? 0 : 1;
    if (duplicate) ++duplicates;
  }
  return duplicates;
}

uint64_t ImportPreviewModel::DuplicateOf(int row) const {
  const size_t index = static_cast<size_t>(row);
  // An index out of range, or a call before DetectDuplicates ran, gives 0.
  return index < duplicateOf_.size() ? duplicateOf_[index] : 0;
}

QString ImportPreviewModel::DuplicateReason(int row) const {
  // dynamic_cast turns a null or an entry of another type into null, which yields an empty reason.
  const auto* stored = dynamic_cast<const dalvo::TTransaction*>(
      db_.GetEntry(DuplicateOf(row), dalvo::kTableTransactions));
  if (stored == nullptr) return QString();
  QStringList parts{GetSettings().FormatDate(stored->date.ToDateTime())};
  // The paid amount is passed negated here, while CellText passes it as stored; the received
  // amount goes in unchanged in both.
  if (stored->sourceAccountId != 0) {
    parts << FromU16(db_.GetAccountName(stored->sourceAccountId)) + u' ' +
                 FromU16(
                     db_.FormatAccountAmount(-stored->amountPaid, stored->sourceAccountId, true));
  }
  if (stored->targetAccountId != 0) {
    parts << FromU16(db_.GetAccountName(stored->targetAccountId)) + u' ' +
                 FromU16(db_.FormatAccountAmount(stored->amountReceived, stored->targetAccountId,
                                                 true));
  }
  const QString description = FromU16(db_.TextOf(stored->descriptionId));
  if (!description.isEmpty()) {
    // The description is wrapped in quotes through a localized text of its own.
    parts << GetLocalizedText(19170, QStringLiteral("\"%1\"")).arg(description);
  }
  return GetLocalizedText(19153, QStringLiteral("Already in the database: %1"))
      .arg(parts.join(QStringLiteral(", ")));
}

QString ImportPreviewModel::Caption(int column) const {
  // Custom fields take the database's names for slots 0 to 2. kColumnMark and unknown columns fall
  // to the empty default.
  auto customField = [this](size_t slot) { return FromU16(db_.GetCustomFieldName(slot)); };
  switch (column) {
    case kColumnDescription:
      return GetLocalizedText(2014, QStringLiteral("Description"));
    case kColumnDate:
      return GetLocalizedText(400, QStringLiteral("Date"));
    case kColumnSourceAccount:
      return GetLocalizedText(423, QStringLiteral("Withdraw account"));
    case kColumnAmountOut:
    case kColumnAmountIn:
      return GetLocalizedText(403, QStringLiteral("Amount"));
    case kColumnTargetAccount:
      return GetLocalizedText(424, QStringLiteral("Target account"));
    case kColumnComment:
      return GetLocalizedText(405, QStringLiteral("Notes"));
    case kColumnCategory:
      return GetLocalizedText(406, QStringLiteral("Category"));
    case kColumnFamilyMember:
      return GetLocalizedText(407, QStringLiteral("Family member"));
    case kColumnPayee:
      return GetLocalizedText(419, QStringLiteral("Payee"));
    case kColumnProject:
      return GetLocalizedText(427, QStringLiteral("Project"));
    case kColumnCustomField1:
      return customField(0);
    case kColumnCustomField2:
      return customField(1);
    case kColumnCustomField3:
      return customField(2);
    case kColumnStatus:
      return GetLocalizedText(414, QStringLiteral("Cleared"));
    default:
      return QString();
  }
}

QString ImportPreviewModel::CellText(int rowIndex, int column) const {
  const ImportRow& row = Row(rowIndex);
  const dalvo::TTransaction& t = row.transaction;
  // A pending name wins over the id; an id of 0 without a pending name shows as empty.
  auto name = [this](uint64_t id, const std::optional<PendingName>& pending) {
    if (pending) return pending->Name();
    return id != 0 ? FromU16(db_.GetCategoryName(id)) : QString();
  };
  switch (column) {
    case kColumnDescription:
      return FromU16(t.description);
    case kColumnDate:
      return GetSettings().FormatDate(t.date.ToDateTime());
    case kColumnSourceAccount:
      return FromU16(db_.GetAccountName(t.sourceAccountId));
    case kColumnAmountOut:
      // A side without an account shows no amount, whatever amountPaid holds.
      if (t.sourceAccountId == 0) return QString();
      return FromU16(db_.FormatAccountAmount(t.amountPaid, t.sourceAccountId, true));
    case kColumnTargetAccount:
      return FromU16(db_.GetAccountName(t.targetAccountId));
    case kColumnAmountIn:
      if (t.targetAccountId == 0) return QString();
      return FromU16(db_.FormatAccountAmount(t.amountReceived, t.targetAccountId, true));
    case kColumnComment:
      return FromU16(t.comment);
    case kColumnCategory:
      return name(t.categoryId, row.category);
    case kColumnFamilyMember:
      return name(t.familyMemberId, row.familyMember);
    case kColumnPayee:
      return name(t.payeeId, row.payee);
    case kColumnProject:
      return name(t.projectId, row.project);
    case kColumnCustomField1:
      return FromU16(t.customField1);
    case kColumnCustomField2:
      return t.customField2 != 0 ? QStringLiteral("X") : QString();
    case kColumnCustomField3:
      return FromU16(t.customField3);
    case kColumnStatus:
      return t.status != dalvo::kStatusCleared ? QStringLiteral("X") : QString();
    default:
      return QString();
  }
}

bool ImportPreviewModel::IsNewName(int rowIndex, int column) const {
  const ImportRow& row = Row(rowIndex);
  switch (column) {
    case kColumnCategory:
      return row.category.has_value();
    case kColumnFamilyMember:
      return row.familyMember.has_value();
    case kColumnPayee:
      return row.payee.has_value();
    case kColumnProject:
      return row.project.has_value();
    default:
      return false;
  }
}

// Calls CellText row by row until one cell is non-empty, so an empty column costs one formatting
// per row.
bool ImportPreviewModel::IsColumnShown(int column) const {
  if (column == kColumnMark || column == kColumnAmountOut || column == kColumnAmountIn) {
    return true;
  }
  for (int row = 0; row < RowCount(); ++row) {
    if (!CellText(row, column).isEmpty()) return true;
  }
  return false;
}

ImportPreviewModel::TRowKind ImportPreviewModel::Kind(int row) const {
  const dalvo::TTransaction& t = Row(row).transaction;
  // Both accounts make a transfer; otherwise the one account that is set decides, and none gives
  // kKindNone.
  if (t.sourceAccountId != 0 && t.targetAccountId != 0) return kKindTransfer;
  if (t.sourceAccountId != 0) return kKindExpense;
  if (t.targetAccountId != 0) return kKindIncome;
  return kKindNone;
}

}  // namespace ExportUtils
