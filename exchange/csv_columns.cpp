#include "exchange/csv_columns.h"

#include <algorithm>
#include <cmath>

#include "db/model/dalvo_db.h"
#include "exchange/import_text.h"
#include "exchange/import_values.h"
#include "services/process_services.h"

namespace ExportUtils {

const std::array<int, 23> kCsvTypeMenuOrder = {kCsvNone,
                                               kCsvName,
                                               kCsvComment,
                                               kCsvDate,
                                               kCsvAmount,
                                               kCsvDebit,
                                               kCsvCredit,
                                               kCsvPrice,
                                               kCsvQuantity,
                                               kCsvAccount,
                                               kCsvWithdrawAccount,
                                               kCsvTargetAccount,
                                               kCsvCategory,
                                               kCsvFamilyMember,
                                               kCsvPayee,
                                               kCsvProject,
                                               kCsvTags,
                                               kCsvTax,
                                               kCsvAmountWithoutTax,
                                               kCsvStatus,
                                               kCsvCustomField1,
                                               kCsvCustomField2,
                                               kCsvCustomField3};

QString CsvImportColumnCaption(int type, const dalvo::TDalvoDB& db) {
  auto customField = [&db](size_t slot) {
    const std::u16string name = db.GetCustomFieldName(slot);
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
  };
  switch (type) {
    case kCsvNone:
      return GetLocalizedText(19022, QStringLiteral("<none>"));
    case kCsvName:
      return GetLocalizedText(401, QStringLiteral("Name"));
    case kCsvComment:
      return GetLocalizedText(405, QStringLiteral("Comment"));
    case kCsvDate:
      return GetLocalizedText(400, QStringLiteral("Date"));
    case kCsvAmount:
      return GetLocalizedText(403, QStringLiteral("Amount"));
    case kCsvCategory:
      return GetLocalizedText(406, QStringLiteral("Category"));
    case kCsvFamilyMember:
      return GetLocalizedText(407, QStringLiteral("Family member"));
    case kCsvPayee:
      return GetLocalizedText(33107, QStringLiteral("Payee"));
    case kCsvProject:
      return GetLocalizedText(427, QStringLiteral("Project"));
    case kCsvTags:
      return GetLocalizedText(408, QStringLiteral("Tags"));
    case kCsvAccount:
      return GetLocalizedText(409, QStringLiteral("Account"));
    case kCsvWithdrawAccount:
      return GetLocalizedText(423, QStringLiteral("Withdraw account"));
    case kCsvTargetAccount:
      return GetLocalizedText(424, QStringLiteral("Target account"));
    case kCsvDebit:
      return GetLocalizedText(421, QStringLiteral("Debit"));
    case kCsvCredit:
      return GetLocalizedText(422, QStringLiteral("Credit"));
    case kCsvPrice:
      return GetLocalizedText(404, QStringLiteral("Price"));
    case kCsvQuantity:
      return GetLocalizedText(402, QStringLiteral("Quantity"));
    case kCsvTax:
      return GetLocalizedText(425, QStringLiteral("Tax/Discount"));
    case kCsvAmountWithoutTax:
      return GetLocalizedText(426, QStringLiteral("Amount (wo tax/discount)"));
    case kCsvStatus:
      return GetLocalizedText(414, QStringLiteral("Status"));
    case kCsvCustomField1:
      return customField(0);
    case kCsvCustomField2:
      return customField(1);
    case kCsvCustomField3:
      return customField(2);
    default:
      return QStringLiteral("Column #") + QString::number(type);
  }
}

bool NeedsCsvTextMark(QStringView text) {
  if (text.isEmpty()) return false;
  switch (text[0].unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
    case u'\n':
    case u'\'':
      return true;
    default:
      return false;
  }
}

QStringView WithoutCsvTextMark(QStringView cell) {
  if (cell.size() >= 2 && cell[0] == u'\'' && NeedsCsvTextMark(cell.sliced(1))) {
    return cell.sliced(1);
  }
  return cell;
}

namespace {

// The lines of a tags cell; an empty line between two breaks is a tag too.
QStringList TagLines(QStringView cell) {
  QStringList tags;
  LineCursor lines(cell);
  QStringView line;
  while (lines.Next(line)) tags.append(line.toString());
  return tags;
}

void ApplyCell(int type, QStringView cell, const QString& dateFormat, QChar decimal, int line,
               ImportTransactionInfo& record, ImportWarnings& warnings) {
  auto text = [cell] { return WithoutCsvTextMark(cell).toString(); };
  auto number = [&] { return ImportNumber(cell, decimal, line, warnings); };
  switch (type) {
    case kCsvName:
      record.description = text();
      break;
    case kCsvComment:
      record.comment = text();
      break;
    case kCsvDate:
      record.date = ImportDate(cell, dateFormat, line, warnings);
      break;
    case kCsvAmount:
      record.amount = number();
      record.amountGiven = true;
      break;
    case kCsvCategory:
      record.categoryPath = text();
      break;
    case kCsvFamilyMember:
      record.familyMember = text();
      break;
    case kCsvPayee:
      record.payee = text();
      break;
    case kCsvProject:
      record.project = text();
      break;
    case kCsvTags:
      record.tags += TagLines(WithoutCsvTextMark(cell));
      break;
    case kCsvAccount:
      record.account = text();
      break;
    case kCsvWithdrawAccount:
      record.withdrawAccount = text();
      break;
    case kCsvTargetAccount:
      record.targetAccount = text();
      break;
    case kCsvDebit:
      record.debit = number();
      record.debitGiven = true;
      break;
    case kCsvCredit:
      record.credit = number();
      record.creditGiven = true;
      break;
    case kCsvPrice:
      record.price = std::abs(number());
      record.priceGiven = true;
      break;
    case kCsvQuantity:
      record.quantity = std::abs(number());
      record.quantityGiven = true;
      break;
    case kCsvTax:
      record.tax = number();
      record.taxGiven = true;
      break;
    case kCsvAmountWithoutTax:
      record.amountWithoutTax = number();
      record.amountWithoutTaxGiven = true;
      break;
    case kCsvCustomField1:
      record.customField1 = text();
      break;
    case kCsvCustomField2:
      record.customField2 = !cell.isEmpty();
      break;
    case kCsvCustomField3:
      record.customField3 = text();
      break;
    case kCsvStatus:
      record.status = cell.isEmpty() ? 0 : cell.compare(u"R", Qt::CaseInsensitive) == 0 ? 2 : 1;
      break;
    default:
      break;
  }
}

}  // namespace

bool CsvRowsToImportInfo(const CsvTable& table, const std::vector<int>& columnTypes,
                         unsigned firstRow, const QString& dateFormat, QChar decimalSeparator,
                         std::vector<ImportTransactionInfo>& records, ImportWarnings& warnings) {
  if (columnTypes.empty() || table.rows.empty()) return false;
  records.clear();
  for (size_t r = 0; r < table.rows.size(); ++r) {
    if (r + 1 < firstRow) continue;
    const QStringList& row = table.rows[r];
    const int line = r < table.rowLines.size() ? table.rowLines[r] : 0;
    ImportTransactionInfo& record = records.emplace_back();
    record.line = line;
    const size_t cells = std::min(static_cast<size_t>(row.size()), columnTypes.size());
    for (size_t c = 0; c < cells; ++c) {
      const int type = columnTypes[c];
      const QStringView cell = TrimImportText(row[static_cast<qsizetype>(c)]);
      if (cell.isEmpty() && type != kCsvCustomField2 && type != kCsvStatus) continue;
      ApplyCell(type, cell, dateFormat, decimalSeparator, line, record, warnings);
    }
  }
  return true;
}

}  // namespace ExportUtils
