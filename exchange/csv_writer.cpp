/*
 * Writes transactions as CSV lines. BuildCsvLines emits a header of the chosen captions, then one
 * line per transaction, asking CsvFields::Field for each column code. Text columns get a leading
 * "'" when NeedsCsvTextMark asks for it, and every field then goes through QuoteCsvField.
 * CsvFields fixes the number of amount decimals once, from the currency, for the whole export.
 * WriteCsvFile hands the finished lines to SaveExportFile.
 */
#include "exchange/csv_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "db/file/amount_text.h"
#include "db/file/database.h"
#include "exchange/csv_columns.h"
#include "services/lenient_parsing.h"
#include "services/process_services.h"

namespace ExportUtils {

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A number with up to `significant` digits, written out in full (never in
// exponent form), without trailing zeros.
QString PlainNumber(double value, int significant, QChar decimal) {
  // NaN or infinity gives an empty field.
  if (!std::isfinite(value)) return QString();
  std::array<char, 64> buffer{};
  // Scientific format with precision significant-1 yields exactly `significant` significant
  // digits. For example, -12.5 with 4 gives "-1.250e+01".
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, significant - 1);
  if (error != std::errc()) return QString();
  const std::string text(buffer.data(), end);
  const size_t e = text.find('e');
  const bool negative = text[0] == '-';
  std::string digits;
  // Keeps only the mantissa digits, dropping the sign and point: "-1.250e+01" gives "1250" with
  // exponent 1.
  for (char c : text.substr(0, e)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const int exponent = std::stoi(text.substr(e + 1));
  // digits stand for d.ddd... times ten to the exponent.
  std::string whole, fraction;
  // point is the count of digits before the decimal point. For "1250" with exponent 1, point is 2,
  // giving whole "12" and fraction "50", trimmed to "5", so the result is -12.5. For 5.000e-02,
  // point is -1, giving "0" and fraction "05000", so the result is 0.05. A large exponent pads
  // whole with zeros.
  const int point = exponent + 1;
  if (point <= 0) {
    whole = "0";
    fraction = std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (point >= static_cast<int>(digits.size())) {
    whole = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
  } else {
    whole = digits.substr(0, static_cast<size_t>(point));
    fraction = digits.substr(static_cast<size_t>(point));
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  QString out = QString::fromLatin1(whole);
  if (!fraction.empty()) out += decimal + QString::fromLatin1(fraction);
  // Negative zero yields "0" rather than "-0": its digits trim to "0", so no sign is added.
  if (negative && out != u"0") out.prepend(u'-');
  return out;
}

// Only these columns may receive the leading "'" mark in BuildCsvLines.
bool IsTextColumn(int code) {
  switch (code) {
    case kCsvName:
    case kCsvComment:
    case kCsvCategory:
    case kCsvFamilyMember:
    case kCsvPayee:
    case kCsvProject:
    case kCsvTags:
    case kCsvAccount:
    case kCsvWithdrawAccount:
    case kCsvTargetAccount:
    case kCsvCustomField1:
    case kCsvCustomField3:
      return true;
    default:
      return false;
  }
}

class CsvFields {
 public:
  CsvFields(const dalvo::TDataBase& db, const CsvWriteOptions& options)
      : db_(db), options_(options) {
    // Exactly one exported account uses its currency. No accounts or several use the database's
    // default currency.
    const uint64_t currencyId = options.accountIds.size() == 1
                                    ? db.GetAccountCurrency(*options.accountIds.begin())
                                    : db.defaultCurrencyId;
    const auto* currency =
        dynamic_cast<const dalvo::TCurrency*>(db.GetEntry(currencyId, dalvo::kTableGeneral));
    // Falls back to 2 decimals when the id does not resolve to a TCurrency.
    decimals_ = currency ? currency->decimalPlaces : 2;
  }

  QString Field(int code, const dalvo::TTransaction& t) const;

 private:
  QString Amount(double amount) const {
    return FromU16(
        dalvo::FormatNumberText(amount, decimals_, options_.decimalSeparator.unicode(), 0));
  }
  QString Path(uint64_t id) const {
    return id != 0 ? FromU16(db_.GetCategoryPath(id, u":")) : QString();
  }
  QString Name(uint64_t id) const { return id != 0 ? FromU16(db_.GetAccountName(id)) : QString(); }
  // True for a transfer whose target account is not in accountIds.
  bool TargetOutside(const dalvo::TTransaction& t) const {
    return t.IsTransfer() && options_.accountIds.count(t.targetAccountId) == 0;
  }

  const dalvo::TDataBase& db_;
  // Held by reference, so the options must outlive this object. In BuildCsvLines both live for the
  // whole call.
  const CsvWriteOptions& options_;
  int decimals_ = 2;
};

QString CsvFields::Field(int code, const dalvo::TTransaction& t) const {
  switch (code) {
    case kCsvName:
      return FromU16(t.description);
    case kCsvComment:
      return FromU16(t.comment);
    case kCsvDate:
      return FormatDateWithFormat(t.date.ToDateTime(), options_.dateFormat);
    case kCsvAmount:
      return Amount(t.convertedAmount);
    case kCsvCategory:
      return Path(t.categoryId);
    case kCsvFamilyMember:
      return Path(t.familyMemberId);
    case kCsvPayee:
      return Path(t.payeeId);
    case kCsvProject:
      return Path(t.projectId);
    case kCsvTags: {
      QStringList tags;
      for (uint64_t tag : t.tagIds) tags.append(Path(tag));
      // Several tags are joined by LF, so QuoteCsvField will put such a field between quotes.
      return tags.join(u'\n');
    }
    case kCsvAccount: {
      // Written as source:target, or one name alone without a colon. This is the form
      // CsvRowBuilder::Accounts splits at ':' on import.
      QString accounts = t.sourceAccountId != 0 ? Name(t.sourceAccountId) : QString();
      if (t.targetAccountId != 0) {
        if (!accounts.isEmpty()) accounts += u':';
        accounts += Name(t.targetAccountId);
      }
      return accounts;
    }
    case kCsvWithdrawAccount:
      return Name(t.sourceAccountId);
    case kCsvTargetAccount:
      return Name(t.targetAccountId);
    case kCsvDebit:
      // Debit and credit are empty on the side that has no account.
      return t.sourceAccountId != 0 ? Amount(t.amountPaid) : QString();
    case kCsvCredit:
      return t.targetAccountId != 0 ? Amount(t.amountReceived) : QString();
    case kCsvPrice:
      return Amount(t.GetPrice());
    case kCsvQuantity:
      return PlainNumber(t.GetQuantity(), 15, options_.decimalSeparator);
    case kCsvBalance:
      return Amount(t.runningBalance);
    case kCsvTax:
      // A transfer to an account outside the export is written with tax 0.
      return Amount(TargetOutside(t) ? 0.0 : t.taxOrDiscount);
    case kCsvAmountWithoutTax:
      // Example: convertedAmount 100 and tax 10 give 110 when there is no target account and 90
      // otherwise.
      if (TargetOutside(t)) return Amount(t.convertedAmount);
      return Amount(t.targetAccountId == 0 ? t.convertedAmount + t.taxOrDiscount
                                           : t.convertedAmount - t.taxOrDiscount);
    case kCsvCustomField1:
      return FromU16(t.customField1);
    case kCsvCustomField2:
      return t.customField2 != 0 ? QStringLiteral("+") : QString();
    case kCsvCustomField3:
      return FromU16(t.customField3);
    case kCsvStatus:
      // Reconciled is written "R", cleared "C", and any other status as an empty field.
      if (t.status == dalvo::kStatusReconciled) return QStringLiteral("R");
      if (t.status == dalvo::kStatusCleared) return QStringLiteral("C");
      return QString();
    default:
      return QString();
  }
}

}  // namespace

QString CsvExportColumnCaption(int code, const dalvo::TDalvoDB& db) {
  // Balance is checked before the range test, so it gets its own caption whatever its code.
  if (code == kCsvBalance) return GetLocalizedText(5002, QStringLiteral("Balance"));
  if (code < 0 || code >= kCsvColumnCount)
    return QStringLiteral("Column #") + QString::number(code);
  return CsvImportColumnCaption(code, db);
}

QString QuoteCsvField(QStringView text, QChar delimiter) {
  QString field = text.toString();
  // Quotes are doubled first, then the whole field is wrapped: 12" pizza becomes "12"" pizza".
  field.replace(u'"', QStringLiteral("\"\""));
  if (field.contains(delimiter) || field.contains(u'"') || field.contains(u'\n') ||
      field.contains(u'\r')) {
    field = u'"' + field + u'"';
  }
  return field;
}

QStringList BuildCsvLines(const dalvo::TDataBase& db, const dalvo::TTransactions& transactions,
                          const CsvWriteOptions& options) {
  QStringList lines;
  const QChar delimiter = options.delimiter;
  QString header;
  for (size_t i = 0; i < options.columns.size(); ++i) {
    if (i > 0) header += delimiter;
    // Captions are quoted like data fields.
    header += QuoteCsvField(options.columns[i].Caption, delimiter);
  }
  lines.append(header);
  const CsvFields fields(db, options);
  for (const dalvo::TTransaction& t : transactions) {
    QString line;
    for (size_t i = 0; i < options.columns.size(); ++i) {
      const int code = static_cast<int>(options.columns[i].Column);
      QString field = fields.Field(code, t);
      // The mark is added before quoting, so it lands inside the quotes.
      if (IsTextColumn(code) && NeedsCsvTextMark(field)) field.prepend(u'\'');
      if (i > 0) line += delimiter;
      line += QuoteCsvField(field, delimiter);
    }
    lines.append(line);
  }
  return lines;
}

ExportResult WriteCsvFile(const QString& path, int encoding, const dalvo::TDataBase& db,
                          const dalvo::TTransactions& transactions,
                          const CsvWriteOptions& options) {
  return SaveExportFile(path, BuildCsvLines(db, transactions, options), encoding);
}

}  // namespace ExportUtils
