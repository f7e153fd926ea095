/*
 * Reads QIF text line by line into transaction records: ReadQif checks the text's shape, feeds
 * each line to QifParser in order and then calls Finish once. The "!" headers set the section; in
 * bank sections record_ gathers a record's fields and split_ those of the current split part until
 * "^" appends them. Category sections fill the category list, and investment records are only
 * counted. Every append meets one limit, and when it is hit ReadQif drops all results and reports
 * too many records.
 */
#include "exchange/qif_reader.h"

#include <QSet>
#include <cmath>

#include "exchange/import_messages.h"
#include "exchange/import_values.h"
#include "services/format_settings.h"

namespace ExportUtils {

namespace {

enum class TSection { kTransactions, kInvestments, kAccounts, kCategories, kIgnored };

// Compared in any case; any header not listed, such as "!Type:Memorized", falls to kIgnored, whose
// lines are skipped.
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
  // Letters match in any case: "x" gives 2 like "R", and "c" gives 1; any other value, such as
  // "?", gives 0.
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
  // The value begins with "[", which sliced(1) skips: "[Savings]/Class" has its last "]" at 8,
  // giving the 7 characters "Savings"; "[Savings" without one gives "Savings" as well.
  const qsizetype close = value.lastIndexOf(u']');
  return (close < 0 ? value.sliced(1) : value.sliced(1, close - 1)).toString();
}

// The field codes of QIF records: those of bank, investment, account,
// category, class and memorised records.
bool IsQifCode(QChar code) {
  static const QString kCodes = QStringLiteral("DTUPMNCLSE$%AFXKYIQORBGV^1234567");
  return kCodes.contains(code);
}

// Why a text is no QIF file; empty when it looks like one. A QIF file begins
// with a header ("!Type:Bank"); one without a header begins with the fields
// of a transaction, up to its closing "^".
QString ShapeProblem(QStringView text) {
  // Lines are checked up to the first one starting with "!" or "^": each before it must start with
  // a field code, else that line is named; a text that never reaches such a line, an empty one
  // included, is refused.
  LineCursor lines(text);
  QStringView raw;
  while (lines.Next(raw)) {
    const QStringView line = TrimImportText(raw);
    if (line.isEmpty()) continue;
    if (line[0] == u'!' || line[0] == u'^') return QString();
    if (!IsQifCode(line[0])) return NotQifLineError(lines.LineNumber(), line.toString());
  }
  return NotQifError();
}

// A date as the file writes it, made readable: "1/ 2'04" puts the years from
// 2000 behind an apostrophe.
QString QifDateText(QStringView value, const QString& format) {
  QString text = value.toString();
  // Only the first apostrophe counts: for "1/ 2'04" the trimmed year "04" has two digits, giving
  // "1/ 2/2004" with the format's separator; any other year, such as "2004", is kept after the
  // separator as written.
  const qsizetype apostrophe = text.indexOf(u'\'');
  if (apostrophe >= 0) {
    const QString separator = Settings::DateSeparatorOf(format, u'/');
    const QStringView year = TrimImportText(QStringView(text).sliced(apostrophe + 1));
    bool twoDigits = !year.isEmpty() && year.size() <= 2;
    for (QChar c : year) twoDigits = twoDigits && c >= u'0' && c <= u'9';
    text = text.left(apostrophe) + separator +
           (twoDigits ? QString::number(2000 + year.toInt()) : text.mid(apostrophe + 1));
  }
  return text;
}

// One pass over the lines: Line for each line in order, then Finish once. Both return false only
// when a record or category limit is reached.
class QifParser {
 public:
  QifParser(const QifReadOptions& options, QifReadResult& result)
      : options_(options), result_(result), dates_(options.dateFormat) {
    // Before any "D" line, a record's date is today.
    ClearRecord();
  }

  // False when the file holds too many records.
  bool Line(QStringView raw, int line);
  bool Finish();

 private:
  // What a value of the record or of a part said: read, missing, or why it
  // cannot be read.
  struct TValue {
    // False when the line never came, so a missing value is told apart from an unreadable one.
    bool seen = false;
    QString problem;
  };
  struct TRecord {
    double date = 0.0;
    double amount = 0.0;
    QString memo;
    QString payee;
    QString checkNumber;
    // A record without a "C" line has status 1, as "C*" would give.
    uint8_t status = 1;
    QString transferAccount;
    QString categoryPath;
    TValue dateValue;
    TValue amountValue;
    int line = 0;
    bool begun = false;
    size_t firstRecord = 0;  // the first of the records it appends
    // Keeps a split record without a date to one warning, though each of its parts gets the
    // problem.
    bool noDateTold = false;
  };
  struct TSplit {
    bool inSplit = false;
    double amount = 0.0;
    QString memo;
    QString account;
    QString category;
    TValue amountValue;
    // Which of the S, E, $ and % lines the current part has had; SplitLine ends the part on a
    // repeat.
    bool seenS = false, seenE = false, seenDollar = false, seenPercent = false;
    int line = 0;
  };

  void ClearRecord() {
    record_ = TRecord();
    record_.date = ImportToday();
    split_ = TSplit();
  }
  // Keeps inSplit, so the record stays a split record after a part is appended; only ClearRecord
  // resets it.
  void ClearPart() {
    const bool inSplit = split_.inSplit;
    split_ = TSplit();
    split_.inSplit = inSplit;
  }
  void Header(QStringView value, int line);
  bool TransactionLine(QChar code, QStringView value, int line);
  void InvestmentLine(QChar code, QStringView value);
  std::optional<double> Number(QStringView value, int line, TValue& read);
  bool SplitLine(QChar code, int line);
  bool AppendPlain();
  bool AppendPart();
  void DateProblems(ImportTransactionInfo& info);
  bool EndRecord();
  // Ends a record that has no "^": kept, with a problem.
  bool EndCutRecord();
  bool Append(ImportTransactionInfo&& info);

  const QifReadOptions& options_;
  QifReadResult& result_;
  TSection section_ = TSection::kTransactions;
  TRecord record_;
  TSplit split_;
  // Raised once per split record; all its parts carry the value.
  uint64_t groupCounter_ = 0;
  QString pendingCategory_;
  QSet<QString> knownCategories_;  // upper case
  DateOrderCheck dates_;
  // Records of investment sections, which are left out.
  int investmentLine_ = 0;  // the first investment header
  int investmentRecords_ = 0;
  // Set by an investment line with a value, cleared when that record is counted.
  bool investmentBegun_ = false;
};

// Entering an investment section notes the first such header's line for the final warning; leaving
// one counts a record begun there without its "^".
void QifParser::Header(QStringView value, int line) {
  const TSection section = SectionOf(value);
  if (section == TSection::kInvestments && section_ != TSection::kInvestments) {
    if (investmentLine_ == 0) investmentLine_ = line;
  }
  if (section_ == TSection::kInvestments && section != TSection::kInvestments && investmentBegun_) {
    ++investmentRecords_;
    investmentBegun_ = false;
  }
  section_ = section;
}

bool QifParser::Line(QStringView raw, int line) {
  const QStringView trimmed = TrimImportText(raw);
  if (trimmed.isEmpty()) return true;
  const QChar code = trimmed[0];
  const QStringView value = trimmed.sliced(1);
  if (code == u'!') {
    // A bank record that an investment section cuts off is kept as cut.
    if (SectionOf(value) == TSection::kInvestments && record_.begun && !EndCutRecord()) {
      return false;
    }
    Header(value, line);
    return true;
  }
  switch (section_) {
    case TSection::kAccounts:
    case TSection::kIgnored:
      return true;
    case TSection::kCategories:
      // A category's name is its "N" line; at "^" it is added once per name regardless of case, so
      // "Food" then "FOOD" keeps "Food". Other codes are ignored.
      if (code == u'N') {
        pendingCategory_ = TrimImportText(value).toString();
      } else if (code == u'^') {
        if (!pendingCategory_.isEmpty() && !knownCategories_.contains(pendingCategory_.toUpper())) {
          // Too many categories fails the read like too many records.
          if (static_cast<size_t>(result_.categories.size()) >= kMaxImportRecords) return false;
          knownCategories_.insert(pendingCategory_.toUpper());
          result_.categories.append(pendingCategory_);
        }
        pendingCategory_.clear();
      }
      return true;
    case TSection::kTransactions:
      return TransactionLine(code, value, line);
    case TSection::kInvestments:
      InvestmentLine(code, value);
      return true;
  }
  return true;
}

// Investment records are counted, never read: their amounts are prices of
// securities, not money of the account.
void QifParser::InvestmentLine(QChar code, QStringView value) {
  if (code == u'^') {
    if (investmentBegun_) ++investmentRecords_;
    investmentBegun_ = false;
  } else if (!value.isEmpty()) {
    investmentBegun_ = true;
  }
}

// Each amount is tallied for the decimal-separator check, readable or not; clearing problem lets a
// later good line undo an earlier failure, and a failure is warned here once.
std::optional<double> QifParser::Number(QStringView value, int line, TValue& read) {
  read.seen = true;
  read.problem.clear();
  result_.amounts.Add(value);
  std::optional<double> number = ImportNumber(value, options_.decimalSeparator, read.problem);
  if (!number) result_.warnings.Add(line, read.problem);
  return number;
}

bool QifParser::TransactionLine(QChar code, QStringView value, int line) {
  if (code == u'^') {
    // A record of nothing but its end adds nothing.
    if (!record_.begun) return true;
    return EndRecord();
  }
  // A bare "C" marks an uncleared transaction; other empty values change nothing.
  if (value.isEmpty() && code != u'C') return true;
  // Other codes, such as "U", are ignored and begin no record.
  static const QString knownCodes = QStringLiteral("DTPMNCLSE$%");
  if (!knownCodes.contains(code)) return true;
  // The first known field line opens the record; firstRecord is where its appended records will
  // start, which EndCutRecord needs.
  if (!record_.begun) {
    record_.begun = true;
    record_.line = line;
    record_.firstRecord = result_.records.size();
  }
  switch (code.unicode()) {
    case u'D': {
      // dates_ sees the text after the apostrophe rewrite, as it was parsed; an unreadable date
      // still gets today, so the record keeps a day.
      const QString text = QifDateText(value, options_.dateFormat);
      record_.dateValue.seen = true;
      record_.dateValue.problem.clear();
      const std::optional<double> date =
          ImportDate(text, options_.dateFormat, record_.dateValue.problem);
      dates_.Add(text, date.has_value());
      if (date) {
        record_.date = *date;
      } else {
        result_.warnings.Add(line, record_.dateValue.problem);
        record_.date = ImportToday();
      }
      break;
    }
    case u'T':
      // An unreadable amount becomes 0, its problem kept in amountValue.
      record_.amount = Number(value, line, record_.amountValue).value_or(0.0);
      break;
    case u'P':
      // An "Opening Balance" payee, in any case, is not kept as payee: the mark goes into memo,
      // which AppendPlain makes the description and AppendPart the comment.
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
        // In an opening-balance record a bracketed account is dropped, so the record is no
        // transfer; this holds only when the "P" line came before the "L" line.
        if (record_.memo != QStringView(kOpeningBalanceMark)) {
          record_.transferAccount = BracketText(value);
        }
      } else {
        record_.categoryPath = value.toString();
      }
      break;
    // SplitLine runs first, so a line that starts a new part appends the previous one before the
    // new part is filled.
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
      split_.amount = Number(value, line, split_.amountValue).value_or(0.0);
      break;
    // A share is a percentage of the record's total read so far: 25 of -200 gives -50; before a
    // "T" line the total is 0.
    case u'%': {
      if (!SplitLine(code, line)) return false;
      const std::optional<double> share = Number(value, line, split_.amountValue);
      split_.amount = share.value_or(0.0) * record_.amount * 0.01;
      // A share whose result passes kMaxImportAmount is refused like too large a number and set to
      // 0.
      if (share && std::fabs(split_.amount) > kMaxImportAmount) {
        split_.amountValue.problem = LargeNumberWarning(value.toString());
        result_.warnings.Add(line, split_.amountValue.problem);
        split_.amount = 0.0;
      } else if (share && !record_.amountValue.problem.isEmpty()) {
        // A share of a total that could not be read.
        split_.amountValue.problem = record_.amountValue.problem;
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
    // The first part line of a record makes it a split record with a new group number.
    ++groupCounter_;
  }
  const bool amountSeen = split_.seenDollar || split_.seenPercent;
  bool complete = false;
  switch (code.unicode()) {
    case u'S':
      // For S Food, $10, S Rent, $20 the second S finds seenS and appends Food 10; for $10, S Food
      // the S line instead appends a part of 10 without a category.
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
    // A part's line is that of its first line.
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

// The one limit on records; a false return goes back through every caller to ReadQif.
bool QifParser::Append(ImportTransactionInfo&& info) {
  if (result_.records.size() >= kMaxImportRecords) return false;
  result_.records.push_back(std::move(info));
  return true;
}

// A record without a "D" line is told once, on its first line.
void QifParser::DateProblems(ImportTransactionInfo& info) {
  if (!record_.dateValue.seen) {
    info.AddProblem(MissingDateWarning());
    if (!record_.noDateTold) result_.warnings.Add(record_.line, MissingDateWarning());
    record_.noDateTold = true;
  } else if (!record_.dateValue.problem.isEmpty()) {
    info.AddProblem(record_.dateValue.problem);
  }
}

bool QifParser::AppendPlain() {
  ImportTransactionInfo info;
  info.groupNumber = 0;
  // With no transfer account the kind follows the amount (KindOfAmount); a transfer is kind 2.
  info.kind = record_.transferAccount.isEmpty() ? KindOfAmount(record_.amount) : 2;
  info.amount = record_.amount;
  info.account = record_.transferAccount;
  // The memo is a plain record's description but a split part's comment.
  info.description = record_.memo;
  info.categoryPath = record_.categoryPath;
  info.date = record_.date;
  info.payee = record_.payee;
  info.checkNumber = record_.checkNumber;
  info.status = record_.status;
  info.line = record_.line;
  DateProblems(info);
  // A missing amount goes to NoteProblem with the warnings and the line; an unreadable one was
  // already warned by Number, so only the problem is added.
  if (!record_.amountValue.seen) {
    NoteProblem(info, result_.warnings, record_.line, MissingAmountWarning());
  } else if (!record_.amountValue.problem.isEmpty()) {
    info.AddProblem(record_.amountValue.problem);
  }
  return Append(std::move(info));
}

bool QifParser::AppendPart() {
  ImportTransactionInfo info;
  // A part takes amount, account, memo and category from split_, the rest from its record.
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
  // Falls back to the record's line when split_.line is 0.
  info.line = split_.line != 0 ? split_.line : record_.line;
  DateProblems(info);
  if (!split_.amountValue.seen) {
    NoteProblem(info, result_.warnings, info.line, MissingAmountWarning());
  } else if (!split_.amountValue.problem.isEmpty()) {
    info.AddProblem(split_.amountValue.problem);
  }
  return Append(std::move(info));
}

bool QifParser::EndRecord() {
  // A split record appends only its last open part here; SplitLine appended the earlier ones. The
  // record is cleared even when the append fails.
  const bool appended = split_.inSplit ? AppendPart() : AppendPlain();
  ClearRecord();
  return appended;
}

bool QifParser::EndCutRecord() {
  // Saved first because EndRecord clears record_; every record appended since the record began,
  // each split part included, gets the cut problem, while the warning is given once.
  const size_t first = record_.firstRecord;
  const int line = record_.line;
  if (!EndRecord()) return false;
  result_.warnings.Add(line, CutRecordWarning());
  for (size_t i = first; i < result_.records.size(); ++i) {
    result_.records[i].AddProblem(CutRecordWarning());
  }
  return true;
}

bool QifParser::Finish() {
  // An investment record without a final "^" is counted here; all skipped investment records share
  // one warning at the first investment header.
  if (investmentBegun_) ++investmentRecords_;
  if (investmentRecords_ > 0) {
    result_.warnings.Add(investmentLine_, InvestmentRecordsWarning(investmentRecords_));
  }
  if (record_.begun && !EndCutRecord()) return false;
  const QString dates = dates_.Warning();
  if (!dates.isEmpty()) result_.warnings.Add(0, dates);
  return true;
}

}  // namespace

QifReadResult ReadQif(QByteArrayView bytes, const QifReadOptions& options) {
  QifReadResult result;
  // Set before reading, so the check holds the chosen separator even when the text is refused.
  result.amounts = DecimalSeparatorCheck(options.decimalSeparator);
  const ImportText text = ReadImportText(bytes, options.encoding);
  // A text that cannot be decoded is refused with its decoding problem, else with ShapeProblem's,
  // which is empty for QIF-shaped text.
  result.error = text.Ok() ? ShapeProblem(text.text) : text.problem;
  if (!result.error.isEmpty()) return result;
  QifParser parser(options, result);
  LineCursor lines(text.text);
  QStringView line;
  bool fits = true;
  while (fits && lines.Next(line)) fits = parser.Line(line, lines.LineNumber());
  if (fits) fits = parser.Finish();
  // On a limit every partial result is dropped, so the caller gets only the error.
  if (!fits) {
    result.records.clear();
    result.categories.clear();
    result.warnings = ImportWarnings();
    result.amounts = DecimalSeparatorCheck(options.decimalSeparator);
    result.error = TooManyRecordsError();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace ExportUtils
