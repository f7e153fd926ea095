/*
 * Converts parsed CSV rows into import records by the column type chosen for each column, and
 * supplies the captions and menu order for those types. CsvRowsToImportInfo drives a
 * CsvRecordBuilder row by row. The builder reads each typed cell into the record, notes unreadable
 * or missing dates and amounts, and flags rows that look cut short. Warnings are gathered locally
 * and reach the caller only when the file is accepted. CsvNumberCheck walks the same rows so the
 * decimal separator can be judged before conversion.
 */
#include "exchange/csv_columns.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "db/model/dalvo_db.h"
#include "exchange/import_messages.h"
#include "exchange/import_text.h"
#include "exchange/import_values.h"
#include "services/process_services.h"

namespace ExportUtils {

// kCsvBalance is left out because it is never read on import, so the 23 entries are kCsvNone plus
// the 22 readable types.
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
  // The slot is 0 to 2 for the three custom field types; the caption is whatever name the database
  // holds for that slot.
  auto customField = [&db](size_t slot) {
    const std::u16string name = db.GetCustomFieldName(slot);
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
  };
  switch (type) {
    case kCsvNone:
      return GetLocalizedText(19022, QStringLiteral("<none>"));
    case kCsvName:
      return GetLocalizedText(2014, QStringLiteral("Name"));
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

// Only the first character decides. An empty text needs no mark.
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
  // The mark is removed only when the rest would itself need one. So "'=A1" gives "=A1", but
  // "'abc" and a lone "'" stay as they are. "''x" gives "'x", because the rest begins with "'".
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

bool IsAmountColumn(int type) {
  return type == kCsvAmount || type == kCsvDebit || type == kCsvCredit ||
         type == kCsvAmountWithoutTax;
}

bool IsNumberColumn(int type) {
  return IsAmountColumn(type) || type == kCsvPrice || type == kCsvQuantity || type == kCsvTax;
}

// Turns the rows into records, one row at a time.
class CsvRecordBuilder {
 public:
  // The builder keeps references to the table, the types, the date format and the warnings, so it
  // must not outlive them. dates_ is built from the same format so that DateNote can report on it.
  CsvRecordBuilder(const CsvTable& table, const std::vector<int>& types, unsigned firstRow,
                   const QString& dateFormat, QChar decimal, ImportWarnings& warnings)
      : table_(table),
        types_(types),
        firstRow_(firstRow),
        dateFormat_(dateFormat),
        decimal_(decimal),
        warnings_(warnings),
        dates_(dateFormat) {
    // These flags cover every typed column, not just those a given row reaches. A short row can
    // therefore still be told that its date or amount is missing.
    for (int type : types) {
      dateTyped_ = dateTyped_ || type == kCsvDate;
      amountTyped_ = amountTyped_ || IsAmountColumn(type);
    }
  }

  // The record of a row; none for a row whose typed cells are all empty.
  std::optional<ImportTransactionInfo> Row(size_t r);
  // Rows whose date and amount were read.
  size_t Readable() const { return readable_; }
  QString DateNote() const { return dates_.Warning(); }

 private:
  // What the cells of a row did.
  struct TCells {
    // Seen means a non-empty cell of that kind was applied. Read means it also parsed.
    bool dateSeen = false, dateRead = false;
    bool amountSeen = false, amountRead = false;
  };
  void Apply(int type, QStringView cell, int line, ImportTransactionInfo& record, TCells& cells);
  void CheckLength(size_t r, ImportTransactionInfo& record);

  const CsvTable& table_;
  const std::vector<int>& types_;
  unsigned firstRow_;
  const QString& dateFormat_;
  QChar decimal_;
  ImportWarnings& warnings_;
  DateOrderCheck dates_;
  bool dateTyped_ = false;
  bool amountTyped_ = false;
  size_t readable_ = 0;
};

void CsvRecordBuilder::Apply(int type, QStringView cell, int line, ImportTransactionInfo& record,
                             TCells& cells) {
  // Text columns drop the spreadsheet mark. Number, date and status cells are read from the cell
  // as given.
  auto text = [cell] { return WithoutCsvTextMark(cell).toString(); };
  QString problem;
  std::optional<double> number;
  if (IsNumberColumn(type)) {
    // A number that fails to parse notes a problem and then counts as 0. Its Given flag is still
    // set below, so the column counts as supplied.
    number = ImportNumber(cell, decimal_, problem);
    if (!number) NoteProblem(record, warnings_, line, problem);
    if (IsAmountColumn(type)) {
      cells.amountSeen = true;
      // One readable amount cell is enough; a later unreadable amount cell does not undo it.
      cells.amountRead = cells.amountRead || number.has_value();
    }
  }
  const double value = number.value_or(0.0);
  switch (type) {
    case kCsvName:
      record.description = text();
      break;
    case kCsvComment:
      record.comment = text();
      break;
    case kCsvDate: {
      cells.dateSeen = true;
      const std::optional<double> date = ImportDate(cell, dateFormat_, problem);
      // Every date cell is recorded, readable or not, so the date-format note can weigh all of
      // them.
      dates_.Add(cell, date.has_value());
      if (date) {
        record.date = *date;
        cells.dateRead = true;
      } else {
        NoteProblem(record, warnings_, line, problem);
      }
      break;
    }
    case kCsvAmount:
      record.amount = value;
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
      // Appending lets several tag columns add to one record's tags.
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
      record.debit = value;
      record.debitGiven = true;
      break;
    case kCsvCredit:
      record.credit = value;
      record.creditGiven = true;
      break;
    case kCsvPrice:
      // Price and quantity keep only the magnitude, so "-3" is read as 3.
      record.price = std::abs(value);
      record.priceGiven = true;
      break;
    case kCsvQuantity:
      record.quantity = std::abs(value);
      record.quantityGiven = true;
      break;
    case kCsvTax:
      record.tax = value;
      record.taxGiven = true;
      break;
    case kCsvAmountWithoutTax:
      record.amountWithoutTax = value;
      record.amountWithoutTaxGiven = true;
      break;
    case kCsvCustomField1:
      record.customField1 = text();
      break;
    case kCsvCustomField2:
      // Any non-empty cell means yes. Row also passes empty cells here, so an empty cell sets no.
      record.customField2 = !cell.isEmpty();
      break;
    case kCsvCustomField3:
      record.customField3 = text();
      break;
    case kCsvStatus:
      // "R" or "r" gives 2, any other text gives 1, and an empty cell gives 0. Empty cells are
      // passed in for this column too.
      record.status = cell.isEmpty() ? 0 : cell.compare(u"R", Qt::CaseInsensitive) == 0 ? 2 : 1;
      break;
    default:
      break;
  }
}

// A row shorter than the header with a typed column past its end, or a last
// row shorter than the header (or, without one, than most rows before it),
// may have lost its end.
void CsvRecordBuilder::CheckLength(size_t r, ImportTransactionInfo& record) {
  const qsizetype cells = table_.rows[r].size();
  // firstRow is 1-based and the header is the row before it, so firstRow 3 makes rows[1] the
  // header. firstRow 0 or 1 means there is no header.
  const bool header = firstRow_ >= 2 && firstRow_ - 2 < table_.rows.size();
  if (header) {
    const qsizetype expected = table_.rows[firstRow_ - 2].size();
    // Only the first typed column past the row's end adds a warning, and the check then stops.
    // Untyped gaps are skipped.
    for (qsizetype c = cells; c < expected && static_cast<size_t>(c) < types_.size(); ++c) {
      if (types_[static_cast<size_t>(c)] == kCsvNone) continue;
      NoteProblem(record, warnings_, record.line,
                  ShortRowWarning(static_cast<int>(cells), static_cast<int>(expected)));
      return;
    }
  }
  // Only the last row is compared here. A one-row table (r == 0) has nothing before it to compare
  // with.
  if (r == 0 || r + 1 != table_.rows.size()) return;
  qsizetype expected = 0;
  if (header) {
    expected = table_.rows[firstRow_ - 2].size();
  } else {
    // The most usual length of the rows before it; on a tie the shorter.
    std::map<qsizetype, size_t> lengths;
    for (size_t before = 0; before < r; ++before) ++lengths[table_.rows[before].size()];
    size_t most = 0;
    // The map iterates lengths in ascending order and only a strictly larger count replaces the
    // pick. So the counts {3: 2, 5: 2} give 3.
    for (const auto& [length, count] : lengths) {
      if (count > most) {
        most = count;
        expected = length;
      }
    }
  }
  // With a header this catches a last row that is missing only untyped columns; a missing typed
  // column has already returned above.
  if (cells < expected) {
    NoteProblem(record, warnings_, record.line,
                ShortRowWarning(static_cast<int>(cells), static_cast<int>(expected)));
  }
}

std::optional<ImportTransactionInfo> CsvRecordBuilder::Row(size_t r) {
  const QStringList& row = table_.rows[r];
  // Cells beyond the typed columns are ignored, and so are typed columns beyond the row's end.
  const size_t cells = std::min(static_cast<size_t>(row.size()), types_.size());
  bool content = false;
  for (size_t c = 0; c < cells && !content; ++c) {
    content = types_[c] != kCsvNone && !TrimImportText(row[static_cast<qsizetype>(c)]).isEmpty();
  }
  if (!content) return std::nullopt;

  ImportTransactionInfo record;
  record.line = r < table_.rowLines.size() ? table_.rowLines[r] : 0;
  TCells seen;
  for (size_t c = 0; c < cells; ++c) {
    const int type = types_[c];
    const QStringView cell = TrimImportText(row[static_cast<qsizetype>(c)]);
    // Empty cells set nothing, except custom field 2 and status. Those two still get their
    // empty-cell values.
    if (cell.isEmpty() && type != kCsvCustomField2 && type != kCsvStatus) continue;
    Apply(type, cell, record.line, record, seen);
  }
  if (dateTyped_ && !seen.dateSeen) {
    NoteProblem(record, warnings_, record.line, MissingDateWarning());
  }
  if (amountTyped_ && !seen.amountSeen) {
    NoteProblem(record, warnings_, record.line, MissingAmountWarning());
  }
  CheckLength(r, record);
  // Only a row with both a parsed date and a parsed amount counts toward deciding whether the file
  // is a statement.
  if (seen.dateRead && seen.amountRead) ++readable_;
  return record;
}

}  // namespace

DecimalSeparatorCheck CsvNumberCheck(const CsvTable& table, const std::vector<int>& columnTypes,
                                     unsigned firstRow, QChar decimalSeparator) {
  DecimalSeparatorCheck check(decimalSeparator);
  // This starts at the same row as CsvRowsToImportInfo, which skips rows while r + 1 < firstRow.
  for (size_t r = firstRow > 1 ? firstRow - 1 : 0; r < table.rows.size(); ++r) {
    const QStringList& row = table.rows[r];
    const size_t cells = std::min(static_cast<size_t>(row.size()), columnTypes.size());
    for (size_t c = 0; c < cells; ++c) {
      if (!IsNumberColumn(columnTypes[c])) continue;
      const QStringView cell = TrimImportText(row[static_cast<qsizetype>(c)]);
      if (!cell.isEmpty()) check.Add(cell);
    }
  }
  return check;
}

bool CsvRowsToImportInfo(const CsvTable& table, const std::vector<int>& columnTypes,
                         unsigned firstRow, const QString& dateFormat, QChar decimalSeparator,
                         std::vector<ImportTransactionInfo>& records, ImportWarnings& warnings,
                         QString* error) {
  if (error) error->clear();
  // Returning here leaves records and warnings untouched, and error stays cleared.
  if (columnTypes.empty() || table.rows.empty()) return false;
  records.clear();
  // Warnings go to a local list, so a file rejected below adds none to the caller's list.
  ImportWarnings found;
  CsvRecordBuilder builder(table, columnTypes, firstRow, dateFormat, decimalSeparator, found);
  for (size_t r = 0; r < table.rows.size(); ++r) {
    if (r + 1 < firstRow) continue;
    if (std::optional<ImportTransactionInfo> record = builder.Row(r)) {
      records.push_back(std::move(*record));
    }
  }
  // A file whose rows are all blank gives no records and still returns true. Only records that
  // exist but contain no readable date and amount pair lead to rejection.
  if (!records.empty() && builder.Readable() == 0) {
    records.clear();
    if (error) *error = NoCsvStatementError();
    return false;
  }
  const QString dates = builder.DateNote();
  if (!dates.isEmpty()) found.Add(0, dates);
  warnings.Append(found);
  return true;
}

}  // namespace ExportUtils
