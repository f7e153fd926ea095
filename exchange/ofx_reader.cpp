#include "exchange/ofx_reader.h"

#include "exchange/import_values.h"
#include "services/process_services.h"

namespace ExportUtils {

namespace {

// The tags the reader acts on, without their "<"; a piece is the text from
// one "<" to the next.
constexpr char16_t kListStart[] = u"BANKTRANLIST>";
constexpr char16_t kListEnd[] = u"/BANKTRANLIST>";
constexpr char16_t kTransactionStart[] = u"STMTTRN>";
constexpr char16_t kTransactionEnd[] = u"/STMTTRN>";
constexpr char16_t kDatePosted[] = u"DTPOSTED>";
constexpr char16_t kDateUser[] = u"DTUSER>";
constexpr char16_t kAmount[] = u"TRNAMT>";
constexpr char16_t kName[] = u"NAME>";
constexpr char16_t kMemo[] = u"MEMO>";
constexpr char16_t kTransactionId[] = u"FITID>";
constexpr char16_t kCheckNumber[] = u"CHECKNUM>";

QString SecondStatementWarning() {
  return GetLocalizedText(19109, QStringLiteral("A second statement was left out."));
}

// Whether the piece opens with the tag; the value follows it, trimmed.
bool Tagged(QStringView piece, QStringView tag, QStringView& value) {
  if (!piece.startsWith(tag)) return false;
  value = TrimImportText(piece.sliced(tag.size()));
  return true;
}

class OfxParser {
 public:
  OfxParser(const OfxReadOptions& options, OfxReadResult& result)
      : options_(options), result_(result) {}

  // False when the reading is over: the list ended, or too many records.
  bool Piece(QStringView piece, int line);
  bool TooMany() const { return tooMany_; }

 private:
  const OfxReadOptions& options_;
  OfxReadResult& result_;
  ImportTransactionInfo current_;
  bool inList_ = false;
  bool ended_ = false;
  bool tooMany_ = false;
};

bool OfxParser::Piece(QStringView piece, int line) {
  QStringView value;
  if (ended_) {
    // Only looked at to tell the user that a further statement was skipped.
    if (!piece.startsWith(kListStart)) return true;
    result_.warnings.Add(line, SecondStatementWarning());
    return false;
  }
  if (piece.startsWith(kListStart)) {
    inList_ = true;
  } else if (piece.startsWith(kListEnd)) {
    ended_ = true;
  } else if (!inList_) {
    return true;
  } else if (piece.startsWith(kTransactionStart)) {
    current_ = ImportTransactionInfo();
    current_.line = line;
  } else if (piece.startsWith(kTransactionEnd)) {
    if (result_.records.size() >= kMaxImportRecords) {
      tooMany_ = true;
      return false;
    }
    if (current_.line == 0) current_.line = line;  // an end without a start
    result_.records.push_back(current_);
  } else if (Tagged(piece, kDatePosted, value) || Tagged(piece, kDateUser, value)) {
    if (std::optional<double> date = ParseOfxDate(value)) {
      current_.date = *date;
    } else {
      result_.warnings.Add(line, BadDateWarning(value.toString()));
      current_.date = ImportToday();
    }
  } else if (Tagged(piece, kAmount, value)) {
    current_.amount = ImportNumber(value, options_.decimalSeparator, line, result_.warnings);
    current_.kind = KindOfAmount(current_.amount);
  } else if (Tagged(piece, kName, value)) {
    current_.description = DecodeOfxEntities(value);
  } else if (Tagged(piece, kMemo, value)) {
    current_.comment = DecodeOfxEntities(value);
  } else if (Tagged(piece, kTransactionId, value)) {
    current_.transactionId = DecodeOfxEntities(value);
  } else if (Tagged(piece, kCheckNumber, value)) {
    current_.checkNumber = DecodeOfxEntities(value);
  }
  return true;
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
  const QString text = DecodeImportText(bytes, options.encoding);
  OfxParser parser(options, result);
  LineCursor lines(text);
  QStringView raw;
  bool reading = true;
  while (reading && lines.Next(raw)) {
    // Cuts the line into pieces at every "<", moving along it once.
    const QStringView line = TrimImportText(raw);
    qsizetype start = line.startsWith(u'<') ? 1 : 0;
    while (reading && start <= line.size() && !line.isEmpty()) {
      const qsizetype next = line.indexOf(u'<', start);
      const qsizetype end = next < 0 ? line.size() : next;
      reading = parser.Piece(line.sliced(start, end - start), lines.LineNumber());
      if (next < 0) break;
      start = next + 1;
    }
  }
  if (parser.TooMany()) {
    result.records.clear();
    result.error = TooManyRecordsError();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace ExportUtils
