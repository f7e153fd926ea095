/*
 * Guesses, from a file's first lines, the delimiter that cuts its rows and the column types a
 * header row names. GuessCsvDelimiter takes up to kGuessLines non-blank lines through LineCursor
 * and counts each line's cells with CellsOf for every candidate delimiter. It keeps the candidate
 * whose most common cell count is shared by most lines. CsvColumnTypesOfHeader matches cells
 * against the usual captions plus the import's own captions, with both sides normalised by
 * CaptionKey.
 */
#include "exchange/csv_guess.h"

#include <QHash>
#include <QString>
#include <algorithm>
#include <map>

#include "exchange/csv_columns.h"
#include "exchange/import_text.h"

namespace ExportUtils {

namespace {

// Blank lines are skipped and do not count toward this limit.
constexpr int kGuessLines = 20;

// The cells a line has at the delimiter, quoted cells counting as one.
int CellsOf(QStringView line, QChar delimiter) {
  // Starts at 1 because n delimiters give n+1 cells. For example, a;"b;c";d at ';' gives 3, since
  // the middle ';' is inside quotes. A doubled quote toggles twice, so it leaves the state
  // unchanged.
  int cells = 1;
  bool quoted = false;
  for (QChar c : line) {
    if (c == u'"') {
      quoted = !quoted;
    } else if (c == delimiter && !quoted) {
      ++cells;
    }
  }
  return cells;
}

// Usual captions of bank and program files for the column types, in upper
// case; the import's own captions are added to them.
const QHash<QString, int>& UsualCaptions() {
  // Built once on the first call and shared by every later call. QHash::insert replaces an
  // existing key, so a word listed twice keeps the later type.
  static const QHash<QString, int> captions = [] {
    QHash<QString, int> words;
    auto add = [&words](int type, std::initializer_list<const char*> list) {
      for (const char* word : list) words.insert(QString::fromLatin1(word), type);
    };
    add(kCsvDate, {"DATE", "TRANSACTION DATE", "POSTING DATE", "POSTED DATE", "BOOKING DATE",
                   "VALUE DATE", "DAY"});
    add(kCsvName, {"DESCRIPTION", "NAME", "DETAILS", "TRANSACTION", "TEXT", "NARRATIVE"});
    add(kCsvComment, {"MEMO", "NOTES", "NOTE", "COMMENT", "COMMENTS"});
    add(kCsvAmount, {"AMOUNT", "SUM", "VALUE"});
    add(kCsvDebit, {"DEBIT", "WITHDRAWAL", "WITHDRAWALS", "MONEY OUT", "PAID OUT", "OUTFLOW"});
    add(kCsvCredit, {"CREDIT", "DEPOSIT", "DEPOSITS", "MONEY IN", "PAID IN", "INFLOW"});
    add(kCsvPayee, {"PAYEE", "MERCHANT", "COUNTERPARTY", "BENEFICIARY"});
    add(kCsvCategory, {"CATEGORY"});
    add(kCsvTags, {"TAGS", "TAG"});
    add(kCsvAccount, {"ACCOUNT"});
    add(kCsvStatus, {"STATUS", "CLEARED"});
    add(kCsvQuantity, {"QUANTITY", "QTY"});
    add(kCsvPrice, {"PRICE"});
    return words;
  }();
  return captions;
}

// Normalises a caption, so " Memo :" gives "MEMO": trim, drop one trailing colon, trim again, then
// upper-case so matching ignores case.
QString CaptionKey(QStringView cell) {
  QStringView text = TrimImportText(cell);
  if (text.endsWith(u':')) text.chop(1);
  return TrimImportText(text).toString().toUpper();
}

}  // namespace

std::optional<QChar> GuessCsvDelimiter(QStringView text) {
  static const QChar kCandidates[] = {u';', u',', u'\t', u'|'};
  std::vector<QStringView> lines;
  LineCursor cursor(text);
  QStringView line;
  while (static_cast<int>(lines.size()) < kGuessLines && cursor.Next(line)) {
    if (!TrimImportText(line).isEmpty()) lines.push_back(line);
  }
  std::optional<QChar> best;
  int bestLines = 0, bestCells = 0;
  for (QChar delimiter : kCandidates) {
    // The most usual number of cells and how many lines have it.
    std::map<int, int> counts;
    // Maps each cell count to the number of lines that have it.
    for (QStringView each : lines) ++counts[CellsOf(each, delimiter)];
    int cells = 0, alike = 0;
    for (const auto& [number, lineCount] : counts) {
      // On a tie in line count, the larger cell count wins.
      if (lineCount > alike || (lineCount == alike && number > cells)) {
        cells = number;
        alike = lineCount;
      }
    }
    // Rejects a delimiter that never cuts (a mode of 1 cell) or whose mode covers at most half the
    // lines. With 10 lines, 5 alike is rejected and 6 is accepted. With no lines, cells stays 0,
    // so the result is empty.
    if (cells < 2 || alike * 2 <= static_cast<int>(lines.size())) continue;
    // An exact tie keeps the earlier candidate, because the comparisons are strict.
    if (alike > bestLines || (alike == bestLines && cells > bestCells)) {
      best = delimiter;
      bestLines = alike;
      bestCells = cells;
    }
  }
  return best;
}

std::vector<int> CsvColumnTypesOfHeader(const QStringList& cells, const dalvo::TDalvoDB& db) {
  // The import's own captions are inserted after the usual words, so they replace a usual word
  // with the same key.
  QHash<QString, int> captions = UsualCaptions();
  for (int type : kCsvTypeMenuOrder) {
    if (type == kCsvNone) continue;
    const QString caption = CaptionKey(CsvImportColumnCaption(type, db));
    if (!caption.isEmpty()) captions.insert(caption, type);
  }
  std::vector<int> types;
  // Indexed by type, so each type goes to the first cell naming it. Later cells with the same
  // caption stay kCsvNone.
  std::vector<bool> taken(kCsvColumnCount, false);
  int named = 0;
  for (const QString& cell : cells) {
    const auto found = captions.constFind(CaptionKey(cell));
    int type = kCsvNone;
    if (found != captions.cend() && !taken[static_cast<size_t>(found.value())]) {
      type = found.value();
      taken[static_cast<size_t>(type)] = true;
      ++named;
    }
    types.push_back(type);
  }
  // Example: "Date;Foo;Bar" names only one type, so the vector is emptied.
  if (named < 2) types.clear();
  return types;
}

}  // namespace ExportUtils
