#include "exchange/ofx_reader.h"

#include <algorithm>

#include "exchange/import_messages.h"
#include "exchange/import_values.h"
#include "services/process_services.h"

namespace ExportUtils {

namespace {

QString SecondStatementWarning() {
  return GetLocalizedText(19109, QStringLiteral("A second statement was left out."));
}

bool IsBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// One tag of the file with the value that follows it.
struct TPiece {
  QStringView tag;  // between "<" and ">"; empty when the ">" is missing
  QString value;    // decoded and trimmed
  int line = 0;     // of the "<"
};

// Cuts a text into tags and their values. A value runs from its tag's ">"
// to the next "<" or the end of its line, so text on lines of its own is
// passed over; a CDATA section in a value belongs to it whole.
class OfxScanner {
 public:
  explicit OfxScanner(QStringView text) : text_(text) {}

  // The next piece; false after the last.
  bool Next(TPiece& piece);
  int Line() const { return line_; }

 private:
  static constexpr QStringView kCdataStart = u"<![CDATA[";
  static constexpr QStringView kCdataEnd = u"]]>";

  // Moves to a position, counting the line breaks passed (CR LF is one).
  void MoveTo(qsizetype to) {
    for (; position_ < to; ++position_) {
      const QChar c = text_[position_];
      if (c == u'\n' ||
          (c == u'\r' && (position_ + 1 >= text_.size() || text_[position_ + 1] != u'\n'))) {
        ++line_;
      }
    }
  }
  bool AtCdata() const { return text_.sliced(position_).startsWith(kCdataStart); }
  // The content of the CDATA section at the position; moves past its end
  // (to the end of the text when it is not closed).
  QStringView Cdata() {
    const qsizetype start = position_ + kCdataStart.size();
    const qsizetype end = text_.indexOf(kCdataEnd, start);
    const QStringView content = text_.sliced(start, (end < 0 ? text_.size() : end) - start);
    MoveTo(end < 0 ? text_.size() : end + kCdataEnd.size());
    return content;
  }

  QStringView text_;
  qsizetype position_ = 0;
  int line_ = 1;
};

bool OfxScanner::Next(TPiece& piece) {
  const qsizetype size = text_.size();
  for (;;) {
    const qsizetype open = text_.indexOf(u'<', position_);
    if (open < 0) {
      MoveTo(size);
      return false;
    }
    MoveTo(open);
    if (!AtCdata()) break;
    Cdata();  // a CDATA section outside a value belongs to nothing
  }
  piece.line = line_;
  qsizetype end = position_ + 1;
  while (end < size && text_[end] != u'>' && text_[end] != u'<' && !IsBreak(text_[end])) ++end;
  const bool closed = end < size && text_[end] == u'>';
  piece.tag = closed ? text_.sliced(position_ + 1, end - position_ - 1) : QStringView();
  MoveTo(closed ? end + 1 : end);

  QString value;
  while (position_ < size) {
    if (text_[position_] == u'<') {
      if (!AtCdata()) break;
      value += Cdata();
      continue;
    }
    qsizetype stop = position_;
    while (stop < size && text_[stop] != u'<' && !IsBreak(text_[stop])) ++stop;
    value += DecodeOfxEntities(text_.sliced(position_, stop - position_));
    MoveTo(stop);
    if (stop < size && IsBreak(text_[stop])) break;
  }
  piece.value = TrimImportText(value).toString();
  return true;
}

// What an OFX answer's <STATUS> aggregate said.
struct TStatus {
  QString code;
  QString severity;
  QString message;
  int line = 0;
};

class OfxParser {
 public:
  OfxParser(const OfxReadOptions& options, OfxReadResult& result)
      : options_(options), result_(result) {}

  // False when the reading is over: a second statement, or too many records.
  bool Piece(const TPiece& piece);
  // At the end of the text, whose last line is given.
  void Finish(int lastLine);
  bool TooMany() const { return tooMany_; }
  // Why the answer is refused: the bank's error; empty when it is not.
  const QString& Error() const { return error_; }

 private:
  // False when the piece belongs to no status: the open one has ended.
  bool StatusPiece(const TPiece& piece);
  void StatusEnd();
  void TransactionPiece(const TPiece& piece);
  // Appends the open transaction; cut when its end tag never came.
  void Close(bool cut);
  bool Append(const ImportTransactionInfo& record);

  const OfxReadOptions& options_;
  OfxReadResult& result_;
  ImportTransactionInfo current_;
  bool open_ = false;    // a <STMTTRN> without its end tag yet
  bool closed_ = false;  // a transaction was appended
  int elements_ = 0;     // in the open transaction
  bool dateSeen_ = false;
  QString dateProblem_;
  bool amountSeen_ = false;
  QString amountProblem_;
  bool inList_ = false;
  bool ended_ = false;
  bool tooMany_ = false;
  bool inStatus_ = false;
  TStatus status_;
  QString error_;
};

bool OfxParser::Piece(const TPiece& piece) {
  if (ended_) {
    // Only looked at to tell the user that a further statement was skipped.
    if (piece.tag != u"BANKTRANLIST") return true;
    result_.warnings.Add(piece.line, SecondStatementWarning());
    return false;
  }
  if (inStatus_ && StatusPiece(piece)) return true;
  if (piece.tag == u"STATUS") {
    inStatus_ = true;
    status_ = TStatus();
    status_.line = piece.line;
  } else if (piece.tag == u"BANKTRANLIST") {
    inList_ = true;
  } else if (!inList_) {
    return true;
  } else if (piece.tag == u"/BANKTRANLIST") {
    if (open_) Close(true);
    ended_ = true;
  } else {
    TransactionPiece(piece);
  }
  return !tooMany_;
}

bool OfxParser::StatusPiece(const TPiece& piece) {
  const QStringView tag = piece.tag;
  if (tag == u"CODE") {
    status_.code = piece.value;
  } else if (tag == u"SEVERITY") {
    status_.severity = piece.value;
  } else if (tag == u"MESSAGE") {
    status_.message = piece.value;
  } else if (tag == u"/STATUS") {
    StatusEnd();
  } else if (tag != u"/CODE" && tag != u"/SEVERITY" && tag != u"/MESSAGE") {
    // A status left open ends where other elements begin.
    StatusEnd();
    return false;
  }
  return true;
}

// A code other than 0 is an error unless the severity says it only warns.
void OfxParser::StatusEnd() {
  inStatus_ = false;
  if (status_.code.isEmpty() || status_.code == u"0") return;
  const QString severity = status_.severity.toUpper();
  if (severity == u"WARN" || severity == u"INFO") {
    result_.warnings.Add(status_.line, BankStatusWarning(status_.code, status_.message));
  } else if (error_.isEmpty()) {
    error_ = BankErrorStatusError(status_.code, status_.message);
  }
}

void OfxParser::TransactionPiece(const TPiece& piece) {
  const QStringView tag = piece.tag;
  if (tag == u"STMTTRN") {
    if (open_) Close(true);
    current_ = ImportTransactionInfo();
    current_.line = piece.line;
    open_ = true;
    elements_ = 0;
    dateSeen_ = amountSeen_ = false;
    dateProblem_.clear();
    amountProblem_.clear();
    return;
  }
  if (tag == u"/STMTTRN") {
    if (open_) {
      Close(false);
    } else if (closed_) {
      // An end without a start appends the transaction before it again.
      Append(current_);
    }
    return;
  }
  if (!open_ || tag.isEmpty() || tag.startsWith(u'/') || tag.startsWith(u'?') ||
      tag.startsWith(u'!')) {
    return;
  }
  ++elements_;
  if (tag == u"DTPOSTED" || tag == u"DTUSER") {
    dateSeen_ = true;
    if (std::optional<double> date = ParseOfxDate(piece.value)) {
      current_.date = *date;
      dateProblem_.clear();
    } else {
      dateProblem_ = BadDateWarning(piece.value);
      result_.warnings.Add(piece.line, dateProblem_);
      current_.date = ImportToday();
    }
  } else if (tag == u"TRNAMT") {
    amountSeen_ = true;
    amountProblem_.clear();
    result_.amounts.Add(piece.value);
    const std::optional<double> amount =
        ImportNumber(piece.value, options_.decimalSeparator, amountProblem_);
    if (!amount) result_.warnings.Add(piece.line, amountProblem_);
    current_.amount = amount.value_or(0.0);
    current_.kind = KindOfAmount(current_.amount);
  } else if (tag == u"NAME") {
    current_.description = piece.value;
  } else if (tag == u"MEMO") {
    current_.comment = piece.value;
  } else if (tag == u"FITID") {
    current_.transactionId = piece.value;
  } else if (tag == u"CHECKNUM") {
    current_.checkNumber = piece.value;
  }
}

void OfxParser::Close(bool cut) {
  open_ = false;
  // A transaction of no element at all adds nothing.
  if (elements_ == 0) return;
  const int line = current_.line;
  if (!dateSeen_) {
    NoteProblem(current_, result_.warnings, line, MissingDateWarning());
  } else if (!dateProblem_.isEmpty()) {
    current_.AddProblem(dateProblem_);
  }
  if (!amountSeen_) {
    NoteProblem(current_, result_.warnings, line, MissingAmountWarning());
  } else if (!amountProblem_.isEmpty()) {
    current_.AddProblem(amountProblem_);
  }
  if (cut) NoteProblem(current_, result_.warnings, line, CutRecordWarning());
  closed_ = Append(current_);
}

bool OfxParser::Append(const ImportTransactionInfo& record) {
  if (result_.records.size() >= kMaxImportRecords) {
    tooMany_ = true;
    return false;
  }
  result_.records.push_back(record);
  return true;
}

void OfxParser::Finish(int lastLine) {
  if (inStatus_) StatusEnd();
  if (ended_ || !inList_) return;
  if (open_) Close(true);
  result_.warnings.Add(lastLine, CutStatementWarning());
}

// The numeric value of "#38" or "#x26", or 0.
char32_t NumericEntity(QStringView name) {
  if (name.size() < 2 || name[0] != u'#') return 0;
  const bool hex = name[1] == u'x' || name[1] == u'X';
  const QStringView digits = name.sliced(hex ? 2 : 1);
  if (digits.isEmpty() || digits.size() > 8) return 0;
  bool ok = false;
  const uint value = digits.toUInt(&ok, hex ? 16 : 10);
  if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value < 0xE000)) return 0;
  return static_cast<char32_t>(value);
}

bool LooksLikeOfx(QStringView text) {
  return text.contains(u"<OFX", Qt::CaseInsensitive) ||
         text.contains(u"OFXHEADER", Qt::CaseInsensitive);
}

}  // namespace

std::optional<double> ParseOfxDate(QStringView value) {
  const QString text = value.left(4).toString() + u'.' + value.mid(4, 2).toString() + u'.' +
                       value.mid(6, 2).toString();
  return ReadImportDate(text, QStringLiteral("yyyy.MM.dd"));
}

QString DecodeOfxEntities(QStringView value) {
  if (!value.contains(u'&')) return value.toString();
  QString text;
  text.reserve(value.size());
  qsizetype i = 0;
  while (i < value.size()) {
    const QChar c = value[i];
    const qsizetype semicolon = c == u'&' ? value.indexOf(u';', i + 1) : -1;
    // Entity names are short; a far semicolon belongs to other text.
    if (semicolon < 0 || semicolon - i > 10) {
      text += c;
      ++i;
      continue;
    }
    const QStringView name = value.sliced(i + 1, semicolon - i - 1);
    if (name == u"amp") {
      text += u'&';
    } else if (name == u"lt") {
      text += u'<';
    } else if (name == u"gt") {
      text += u'>';
    } else if (name == u"quot") {
      text += u'"';
    } else if (name == u"apos") {
      text += u'\'';
    } else if (char32_t code = NumericEntity(name)) {
      text += QString::fromUcs4(&code, 1);
    } else {
      text += c;
      ++i;
      continue;
    }
    i = semicolon + 1;
  }
  return text;
}

OfxReadResult ReadOfx(QByteArrayView bytes, const OfxReadOptions& options) {
  OfxReadResult result;
  result.amounts = DecimalSeparatorCheck(options.decimalSeparator);
  const ImportText text = ReadImportText(bytes, options.encoding);
  if (!text.Ok()) {
    result.error = text.problem;
    return result;
  }
  if (!LooksLikeOfx(text.text)) {
    result.error = NotOfxError();
    return result;
  }
  OfxParser parser(options, result);
  OfxScanner scanner(text.text);
  TPiece piece;
  bool reading = true;
  while (reading && scanner.Next(piece)) reading = parser.Piece(piece);
  if (!parser.TooMany()) {
    // A break at the very end starts no line of its own.
    const bool broken = text.text.endsWith(u'\n') || text.text.endsWith(u'\r');
    parser.Finish(std::max(1, scanner.Line() - (broken ? 1 : 0)));
  }
  if (parser.TooMany() || !parser.Error().isEmpty()) {
    result.records.clear();
    result.warnings = ImportWarnings();
    result.amounts = DecimalSeparatorCheck(options.decimalSeparator);
    result.error = parser.TooMany() ? TooManyRecordsError() : parser.Error();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace ExportUtils
