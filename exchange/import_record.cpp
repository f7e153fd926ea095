#include "exchange/import_record.h"

#include "db/entries/adate.h"
#include "db/entries/environment.h"
#include "services/process_services.h"

namespace ExportUtils {

ImportTransactionInfo::ImportTransactionInfo()
    : date(dalvo::Env().Today() + dalvo::ADate::kFloatingEpoch) {}

void ImportWarnings::Add(int line, const QString& text) {
  if (list_.size() < kMaxKept) {
    list_.push_back({line, text});
  } else {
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

QString BadDateWarning(const QString& value) {
  return GetLocalizedText(19102, QStringLiteral("The date \"%1\" cannot be read; today is taken."))
      .arg(value.left(80));
}

QString BadNumberWarning(const QString& value) {
  return GetLocalizedText(19103, QStringLiteral("The number \"%1\" cannot be read; 0 is taken."))
      .arg(value.left(80));
}

QString LargeNumberWarning(const QString& value) {
  return GetLocalizedText(19104, QStringLiteral("The number \"%1\" is too large; 0 is taken."))
      .arg(value.left(80));
}

QString CappedPathWarning(const QString& path) {
  return GetLocalizedText(19105,
                          QStringLiteral("The name \"%1\" was cut to 32 levels of 255 letters."))
      .arg(path.left(80));
}

QString TooManyRecordsError() {
  return GetLocalizedText(19106, QStringLiteral("The file holds more than 1000000 transactions."));
}

}  // namespace ExportUtils
