#include "exchange/qif_reader.h"

#include <QSet>
#include <cmath>

#include "exchange/import_values.h"
#include "services/format_settings.h"
#include "services/process_services.h"

namespace ExportUtils {

namespace {

enum class TSection { kTransactions, kInvestments, kAccounts, kCategories, kIgnored };

TSection SectionOf(QStringView header) {
  const QString upper = header.toString().toUpper();
  if (upper == u"TYPE:BANK" || upper == u"TYPE:CASH" || upper == u"TYPE:CCARD" ||
      upper == u"TYPE:OTH A" || upper == u"TYPE:OTH L") {
    return TSection::kTransactions;
  }
  if (upper == u"TYPE:INVST") return TSection::kInvestments;
  if (upper == u"ACCOUNT") return TSection::kAccounts;
  if (upper == u"TYPE:CAT") return TSection::kCategories;
  return TSection::kIgnored;
}

uint8_t StatusOf(QStringView value) {
  if (value.compare(u"R", Qt::CaseInsensitive) == 0 ||
      value.compare(u"X", Qt::CaseInsensitive) == 0) {
    return 2;
  }
  if (value == u"*" || value.compare(u"C", Qt::CaseInsensitive) == 0) return 1;
  return 0;  // also a bare "C", which marks an uncleared transaction
}

// The account of "[Savings]" or "[Savings]/Class": the text up to the last
// closing bracket, or to the end when there is none.
QString BracketText(QStringView value) {
  const qsizetype close = value.lastIndexOf(u']');
  return (close < 0 ? value.sliced(1) : value.sliced(1, close - 1)).toString();
}

// A date as the file writes it; "1/ 2'04" puts the years from 2000 behind an
// apostrophe.
double QifDate(QStringView value, const QString& format, int line, ImportWarnings& warnings) {
  QString text = value.toString();
  const qsizetype apostrophe = text.indexOf(u'\'');
  if (apostrophe >= 0) {
    const QString separator = Settings::DateSeparatorOf(format, u'/');
    const QStringView year = TrimImportText(QStringView(text).sliced(apostrophe + 1));
    bool twoDigits = !year.isEmpty() && year.size() <= 2;
    for (QChar c : year) twoDigits = twoDigits && c >= u'0' && c <= u'9';
    text = text.left(apostrophe) + separator +
           (twoDigits ? QString::number(2000 + year.toInt()) : text.mid(apostrophe + 1));
  }
  if (std::optional<double> date = ReadImportDate(text, format)) return *date;
  warnings.Add(line, BadDateWarning(value.toString()));
  return ImportToday();
}

QString KeptLastRecordWarning() {
  return GetLocalizedText(19108,
                          QStringLiteral("The last transaction had no closing ^; it was kept."));
}

class QifParser {
 public:
  QifParser(const QifReadOptions& options, QifReadResult& result)
      : options_(options), result_(result) {
    ClearRecord();
  }

  // False when the file holds too many records.
  bool Line(QStringView raw, int line);
  bool Finish(int lastLine);

 private:
  struct TRecord {
    double date = 0.0;
    double amount = 0.0;
    QString memo;
    QString payee;
    QString checkNumber;
    uint8_t status = 1;
    QString transferAccount;
    QString categoryPath;
    int line = 0;
    bool begun = false;
  };
  struct TSplit {
    bool inSplit = false;
    double amount = 0.0;
    QString memo;
    QString account;
    QString category;
    bool seenS = false, seenE = false, seenDollar = false, seenPercent = false;
    int line = 0;
  };

  void ClearRecord() {
    record_ = TRecord();
    record_.date = ImportToday();
    split_ = TSplit();
  }
  void ClearPart() {
    const bool inSplit = split_.inSplit;
    split_ = TSplit();
    split_.inSplit = inSplit;
  }
  bool TransactionLine(QChar code, QStringView value, int line, bool investments);
  bool SplitLine(QChar code, int line);
  bool AppendPlain();
  bool AppendPart();
  bool EndRecord();
  bool Append(ImportTransactionInfo&& info);

  const QifReadOptions& options_;
  QifReadResult& result_;
  TSection section_ = TSection::kTransactions;
  TRecord record_;
  TSplit split_;
  uint64_t groupCounter_ = 0;
  QString pendingCategory_;
  QSet<QString> knownCategories_;  // upper case
};

bool QifParser::Line(QStringView raw, int line) {
  const QStringView trimmed = TrimImportText(raw);
  if (trimmed.isEmpty()) return true;
  const QChar code = trimmed[0];
  const QStringView value = trimmed.sliced(1);
  if (code == u'!') {
    section_ = SectionOf(value);
    return true;
  }
  switch (section_) {
    case TSection::kAccounts:
    case TSection::kIgnored:
      return true;
    case TSection::kCategories:
      if (code == u'N') {
        pendingCategory_ = TrimImportText(value).toString();
      } else if (code == u'^') {
        if (!pendingCategory_.isEmpty() && !knownCategories_.contains(pendingCategory_.toUpper())) {
          if (static_cast<size_t>(result_.categories.size()) >= kMaxImportRecords) return false;
          knownCategories_.insert(pendingCategory_.toUpper());
          result_.categories.append(pendingCategory_);
        }
        pendingCategory_.clear();
      }
      return true;
    case TSection::kTransactions:
      return TransactionLine(code, value, line, false);
    case TSection::kInvestments:
      return TransactionLine(code, value, line, true);
  }
  return true;
}

bool QifParser::TransactionLine(QChar code, QStringView value, int line, bool investments) {
  if (code == u'^') {
    if (!record_.begun) record_.line = line;  // a record of nothing but its end
    return EndRecord();
  }
  // A bare "C" marks an uncleared transaction; other empty values change nothing.
  if (value.isEmpty() && code != u'C') return true;
  // Investment records share only these codes with the others; their "N",
  // "$" and the rest mean actions, securities and prices.
  static const QString investmentCodes = QStringLiteral("DTPMCL");
  if (investments && !investmentCodes.contains(code)) return true;
  static const QString knownCodes = QStringLiteral("DTPMNCLSE$%");
  if (!knownCodes.contains(code)) return true;
  if (!record_.begun) {
    record_.begun = true;
    record_.line = line;
  }
  const QChar decimal = options_.decimalSeparator;
  switch (code.unicode()) {
    case u'D':
      record_.date = QifDate(value, options_.dateFormat, line, result_.warnings);
      break;
    case u'T':
      record_.amount = ImportNumber(value, decimal, line, result_.warnings);
      break;
    case u'P':
      if (value.toString().toUpper() == u"OPENING BALANCE") {
        record_.memo = QString::fromUtf16(kOpeningBalanceMark);
      } else {
        record_.payee = value.toString();
      }
      break;
    case u'M':
      record_.memo = value.toString();
      break;
    case u'N':
      record_.checkNumber = value.toString();
      break;
    case u'C':
      record_.status = StatusOf(value);
      break;
    case u'L':
      if (value.startsWith(u'[')) {
        if (record_.memo != QStringView(kOpeningBalanceMark)) {
          record_.transferAccount = BracketText(value);
        }
      } else {
        record_.categoryPath = value.toString();
      }
      break;
    case u'S':
      if (!SplitLine(code, line)) return false;
      if (value.startsWith(u'[')) {
        split_.account = BracketText(value);
      } else {
        split_.category = value.toString();
      }
      break;
    case u'E':
      if (!SplitLine(code, line)) return false;
      split_.memo = value.toString();
      break;
    case u'$':
      if (!SplitLine(code, line)) return false;
      split_.amount = ImportNumber(value, decimal, line, result_.warnings);
      break;
    case u'%': {
      if (!SplitLine(code, line)) return false;
      const double share = ImportNumber(value, decimal, line, result_.warnings);
      split_.amount = share * record_.amount * 0.01;
      if (std::fabs(split_.amount) > kMaxImportAmount) {
        result_.warnings.Add(line, LargeNumberWarning(value.toString()));
        split_.amount = 0.0;
      }
      break;
    }
    default:
      break;
  }
  return true;
}

// A part is complete when its letter comes again, or when a category or memo
// line follows its amount: parts without a category line keep their order.
bool QifParser::SplitLine(QChar code, int line) {
  if (!split_.inSplit) {
    split_.inSplit = true;
    ++groupCounter_;
  }
  const bool amountSeen = split_.seenDollar || split_.seenPercent;
  bool complete = false;
  switch (code.unicode()) {
    case u'S':
      complete = split_.seenS || amountSeen;
      break;
    case u'E':
      complete = split_.seenE || amountSeen;
      break;
    case u'$':
      complete = split_.seenDollar;
      break;
    default:
      complete = split_.seenPercent;
      break;
  }
  if (complete) {
    if (!AppendPart()) return false;
    ClearPart();
  }
  if (!split_.seenS && !split_.seenE && !split_.seenDollar && !split_.seenPercent) {
    split_.line = line;
  }
  switch (code.unicode()) {
    case u'S':
      split_.seenS = true;
      break;
    case u'E':
      split_.seenE = true;
      break;
    case u'$':
      split_.seenDollar = true;
      break;
    default:
      split_.seenPercent = true;
      break;
  }
  return true;
}

bool QifParser::Append(ImportTransactionInfo&& info) {
  if (result_.records.size() >= kMaxImportRecords) return false;
  result_.records.push_back(std::move(info));
  return true;
}

bool QifParser::AppendPlain() {
  ImportTransactionInfo info;
  info.groupNumber = 0;
  info.kind = record_.transferAccount.isEmpty() ? KindOfAmount(record_.amount) : 2;
  info.amount = record_.amount;
  info.account = record_.transferAccount;
  info.description = record_.memo;
  info.categoryPath = record_.categoryPath;
  info.date = record_.date;
  info.payee = record_.payee;
  info.checkNumber = record_.checkNumber;
  info.status = record_.status;
  info.line = record_.line;
  return Append(std::move(info));
}

bool QifParser::AppendPart() {
  ImportTransactionInfo info;
  info.groupNumber = groupCounter_;
  info.kind = split_.account.isEmpty() ? KindOfAmount(split_.amount) : 2;
  info.amount = split_.amount;
  info.account = split_.account;
  info.description = split_.memo;
  info.comment = record_.memo;
  info.categoryPath = split_.category;
  info.date = record_.date;
  info.payee = record_.payee;
  info.checkNumber = record_.checkNumber;
  info.status = record_.status;
  info.line = split_.line != 0 ? split_.line : record_.line;
  return Append(std::move(info));
}

bool QifParser::EndRecord() {
  const bool appended = split_.inSplit ? AppendPart() : AppendPlain();
  ClearRecord();
  return appended;
}

bool QifParser::Finish(int lastLine) {
  if (!record_.begun) return true;
  result_.warnings.Add(lastLine, KeptLastRecordWarning());
  return EndRecord();
}

}  // namespace

QifReadResult ReadQif(QByteArrayView bytes, const QifReadOptions& options) {
  QifReadResult result;
  const QString text = DecodeImportText(bytes, options.encoding);
  QifParser parser(options, result);
  LineCursor lines(text);
  QStringView line;
  bool fits = true;
  while (fits && lines.Next(line)) fits = parser.Line(line, lines.LineNumber());
  if (fits) fits = parser.Finish(lines.LineNumber());
  if (!fits) {
    result.records.clear();
    result.categories.clear();
    result.error = TooManyRecordsError();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace ExportUtils
