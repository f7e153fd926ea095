/*
 * Builds and finally stores the rows of one import. Builders fill the rows and resolve names
 * through LookUp and LookUpTag without creating anything, and keep names that are not yet in the
 * database as PendingName. SetMarks copies the preview's choices into each row's import flag.
 * Execute then creates the pending names and stores the marked rows. The account list is read from
 * the database once and cached for the rest of the run.
 */
#include "exchange/import_run.h"

#include <algorithm>
#include <map>
#include <utility>

#include "db/file/database.h"
#include "exchange/import_messages.h"

namespace ExportUtils {

ImportRun::ImportRun(dalvo::TDataBase& db) : db_(db), lookups_(db) {}

void ImportRun::SetMarks(const std::vector<uint8_t>& marks) {
  // Rows past the end of marks, and marks past the end of the rows, are left as they are.
  for (size_t i = 0; i < rows_.size() && i < marks.size(); ++i) {
    rows_[i].transaction.importFlag = marks[i] != 0 ? 1 : 0;
  }
}

uint64_t ImportRun::LookUp(uint64_t parentId, const QString& path, int line,
                           std::optional<PendingName>& pending) {
  pending.reset();
  bool capped = false;
  QStringList levels = DirectoryPathLevels(path, u':', &capped);
  if (capped) warnings_.Add(line, CappedPathWarning(path));
  if (levels.isEmpty()) return 0;
  const DirectoryResolver::Found found = lookups_.Walk(parentId, levels, false);
  // Walk with false only looks up. When some level is missing, the whole path is kept so that
  // Execute can create every missing level under parentId.
  if (found.complete) return found.id;
  pending = PendingName{parentId, std::move(levels)};
  return 0;
}

void ImportRun::LookUpTag(const QString& path, int line, ImportRow& row) {
  std::optional<PendingName> pending;
  const uint64_t id = LookUp(dalvo::TCategory::kRootTags, path, line, pending);
  if (id != 0) {
    row.transaction.AddTag(id);
  } else if (pending) {
    // Names are told apart without regard to case, as the lookup does.
    auto same = [&pending](const PendingName& tag) {
      if (tag.levels.size() != pending->levels.size()) return false;
      for (qsizetype i = 0; i < tag.levels.size(); ++i) {
        if (tag.levels[i].toUpper() != pending->levels[i].toUpper()) return false;
      }
      return true;
    };
    // A second path that differs only in case, such as "TRIP:rome" after "Trip:Rome", adds no
    // second pending tag to the row.
    if (std::none_of(row.tags.begin(), row.tags.end(), same)) {
      row.tags.push_back(std::move(*pending));
    }
  }
}

uint64_t ImportRun::FindAccountByName(const QString& name) {
  if (name.isEmpty()) return 0;
  // Filled on the first call with a non-empty name and reused for the rest of the run.
  if (!accounts_) {
    accounts_.emplace();
    std::vector<dalvo::TAccount> accounts;
    db_.GetAccounts(accounts, false, false, 0, 0, dalvo::ADate::Today());
    for (const dalvo::TAccount& account : accounts) {
      const QString upper =
          QString::fromUtf16(account.name.data(), static_cast<qsizetype>(account.name.size()))
              .toUpper();
      accounts_->emplace_back(upper, account.header.id);
    }
  }
  const QString upper = name.toUpper();
  for (const auto& [accountName, id] : *accounts_) {
    if (accountName == upper) return id;
  }
  return 0;
}

ImportRun::Counts ImportRun::Execute() {
  Counts counts;
  counts.read = rows_.size();
  db_.NewUndoStep(dalvo::kUndoImport);
  // The database may have changed since the rows were built (a merging save
  // brings in what another copy of the program stored), so names are looked
  // up afresh.
  DirectoryResolver resolver(db_);
  for (const QString& name : categoryList_) {
    resolver.Walk(dalvo::TCategory::kRootIncomeAndExpense, DirectoryPathLevels(name, u':'), true);
  }
  auto create = [&resolver](const std::optional<PendingName>& pending, uint64_t& id) {
    if (pending) id = resolver.Walk(pending->parentId, pending->levels, true).id;
  };

  // Plain rows in row order, then each split's parts by group number.
  std::vector<dalvo::TTransaction> plain;
  // Ordered by group number, so splits are saved in ascending group order whatever order their
  // parts came in.
  std::map<uint64_t, std::vector<dalvo::TTransaction>> splits;
  for (ImportRow& row : rows_) {
    if (!row.Marked()) continue;
    // Works on a copy, so rows_ keep their pending names and marks.
    dalvo::TTransaction transaction = row.transaction;
    create(row.category, transaction.categoryId);
    create(row.familyMember, transaction.familyMemberId);
    create(row.payee, transaction.payeeId);
    create(row.project, transaction.projectId);
    for (const PendingName& tag : row.tags) {
      if (uint64_t id = resolver.Walk(tag.parentId, tag.levels, true).id) transaction.AddTag(id);
    }
    // The preview mark is not stored with the transaction.
    transaction.importFlag = 0;
    if (transaction.parentId == 0) {
      plain.push_back(std::move(transaction));
    } else {
      splits[transaction.parentId].push_back(std::move(transaction));
    }
  }
  for (const dalvo::TTransaction& transaction : plain) {
    if (db_.AddTransactionCopy(transaction) != 0) ++counts.imported;
  }
  for (auto& [group, parts] : splits) {
    (void)group;
    dalvo::TSplit split;
    // Parts keep their file order, and the last part's date and status stand for the whole split.
    split.date = parts.back().date;
    split.status = parts.back().status;
    const size_t partCount = parts.size();
    split.parts = std::move(parts);
    // A saved split counts all of its parts, and a split that SaveSplit refuses counts none.
    if (db_.SaveSplit(split)) counts.imported += partCount;
  }
  return counts;
}

void SetTargetText(dalvo::TTransaction& transaction, int target, const QString& value) {
  switch (target) {
    case kTargetCustomField1:
      transaction.customField1 = value.toStdU16String();
      break;
    case kTargetCustomField3:
      transaction.customField3 = value.toStdU16String();
      break;
    case kTargetDescription:
      transaction.description = value.toStdU16String();
      break;
    case kTargetComment:
      transaction.comment = value.toStdU16String();
      break;
    default:
      break;
  }
}

}  // namespace ExportUtils
