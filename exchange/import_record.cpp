/*
 * Keeps each record's problem text and a bounded list of import warnings. NoteProblem writes one
 * reason into both, and All closes the kept warnings with a count of those past the cap.
 */
#include "exchange/import_record.h"

#include "db/entries/adate.h"
#include "db/entries/environment.h"
#include "services/process_services.h"

namespace ExportUtils {

ImportTransactionInfo::ImportTransactionInfo()
    : date(dalvo::Env().Today() + dalvo::ADate::kFloatingEpoch) {}

void ImportTransactionInfo::AddProblem(const QString& reason) {
  // A reason that is already one of the lines is not added again, so noting the same problem twice
  // leaves a single line.
  if (problem.split(u'\n').contains(reason)) return;
  if (!problem.isEmpty()) problem += u'\n';
  problem += reason;
}

void ImportWarnings::Add(int line, const QString& text) {
  if (list_.size() < kMaxKept) {
    list_.push_back({line, text});
  } else {
    // Past the cap, only the count grows.
    ++dropped_;
  }
}

void ImportWarnings::Append(const ImportWarnings& other) {
  for (const ImportWarning& warning : other.list_) Add(warning.line, warning.text);
  dropped_ += other.dropped_;
}

std::vector<ImportWarning> ImportWarnings::All() const {
  std::vector<ImportWarning> all = list_;
  if (dropped_ > 0) {
    all.push_back({0, GetLocalizedText(19101, QStringLiteral("%1 further warnings were left out."))
                          .arg(dropped_)});
  }
  return all;
}

void NoteProblem(ImportTransactionInfo& record, ImportWarnings& warnings, int line,
                 const QString& reason) {
  warnings.Add(line, reason);
  record.AddProblem(reason);
}

}  // namespace ExportUtils
