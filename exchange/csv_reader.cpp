/*
 * Cuts decoded text into rows of cells. ReadCsv decodes the bytes with ReadImportText and then
 * runs CsvScanner over the text. CsvScanner::Run walks the text once with a single cursor, calling
 * Cell for each cell and SkipBreak between rows. It tracks file lines for rowLines and warnings.
 * Exceeding the row or cell limit refuses the whole file, while an unclosed quote, an overlong
 * quoted cell or an over-wide row only adds a warning.
 */
#include "exchange/csv_reader.h"

#include "exchange/import_messages.h"
#include "services/process_services.h"

namespace ExportUtils {

namespace {

QString UnclosedQuoteWarning() {
  return GetLocalizedText(19110, QStringLiteral("A quoted cell is not closed."));
}

QString LongCellWarning() {
  return GetLocalizedText(19111, QStringLiteral("A quoted cell spans more than 1000 lines."));
}

QString WideRowWarning() {
  return GetLocalizedText(19112, QStringLiteral("The row has more than 1024 cells."));
}

QString TooManyCellsError() {
  return GetLocalizedText(19113, QStringLiteral("The file holds more than 20000000 cells."));
}

// A lone CR, a lone LF and CR LF each end a line.
bool IsBreak(QChar c) { return c == u'\r' || c == u'\n'; }

class CsvScanner {
 public:
  CsvScanner(QStringView text, QChar delimiter, CsvTable& table)
      : text_(text), delimiter_(delimiter), table_(table) {}

  // False when the file is refused.
  bool Run();

 private:
  // Reads one cell from position_, leaving it on the delimiter, a line
  // break or the end.
  QString Cell();
  // Moves past one line break (CR LF counts as one).
  void SkipBreak() {
    // Requires position_ on a break character. CR LF is consumed as one break, so line_ counts
    // file lines the same way for every line-ending style.
    if (text_[position_] == u'\r' && position_ + 1 < text_.size() &&
        text_[position_ + 1] == u'\n') {
      ++position_;
    }
    ++position_;
    ++line_;
  }

  QStringView text_;
  QChar delimiter_;
  CsvTable& table_;
  qsizetype position_ = 0;
  int line_ = 1;
  // Counts cells across all rows against kMaxCsvCells. Cells left out of over-wide rows are not
  // counted.
  size_t cells_ = 0;
};

QString CsvScanner::Cell() {
  const qsizetype size = text_.size();
  qsizetype quote = position_;
  while (quote < size && text_[quote] == u' ' && text_[quote] != delimiter_) ++quote;
  // A quote delimiter leaves nothing to quote with.
  const bool opens = quote < size && text_[quote] == u'"' && delimiter_ != u'"';
  // Quoted only when something other than a line break follows the quote. For example, a;" at the
  // end of a line gives an empty second cell.
  const bool quoted = opens && quote + 1 < size && !IsBreak(text_[quote + 1]);
  QString cell;
  if (quoted) {
    position_ = quote + 1;
    int breaks = 0;
    for (;;) {
      // End of text inside quotes: warns and keeps what was read.
      if (position_ >= size) {
        table_.warnings.Add(line_, UnclosedQuoteWarning());
        return cell;
      }
      const QChar c = text_[position_];
      if (c == u'"') {
        // A doubled quote stands for one: "say ""hi""" gives say "hi".
        if (position_ + 1 < size && text_[position_ + 1] == u'"') {
          cell += u'"';
          position_ += 2;
          continue;
        }
        // After the closing quote, the code falls through to the unquoted read below, so "ab"cd
        // gives abcd.
        ++position_;
        break;
      }
      if (IsBreak(c)) {
        // Once kMaxCsvCellLines breaks have been taken, the next break ends the cell. position_
        // stays on that break, so Run ends the row there and the rest of the text starts a new
        // row.
        if (breaks == kMaxCsvCellLines) {
          table_.warnings.Add(line_, LongCellWarning());
          return cell;
        }
        ++breaks;
        const qsizetype from = position_;
        SkipBreak();
        // The break is kept verbatim, so CR LF stays two characters.
        cell += text_.sliced(from, position_ - from);
        continue;
      }
      // Plain text up to the next quote or line break goes in as one piece.
      qsizetype end = position_ + 1;
      while (end < size && text_[end] != u'"' && !IsBreak(text_[end])) ++end;
      cell += text_.sliced(position_, end - position_);
      position_ = end;
    }
  } else if (opens) {
    // A quote that ends its line: the cell is empty.
    position_ = quote + 1;
    return cell;
  }
  const qsizetype start = position_;
  while (position_ < size && text_[position_] != delimiter_ && !IsBreak(text_[position_])) {
    ++position_;
  }
  cell += text_.sliced(start, position_ - start);
  return cell;
}

bool CsvScanner::Run() {
  const qsizetype size = text_.size();
  while (position_ < size) {
    // Blank lines yield no row, but line_ still advances.
    if (IsBreak(text_[position_])) {
      SkipBreak();
      continue;
    }
    if (table_.rows.size() >= kMaxImportRecords) {
      table_.error = TooManyRecordsError();
      return false;
    }
    // Recorded before reading because a quoted cell can move line_ forward.
    const int firstLine = line_;
    QStringList row;
    bool wide = false;
    for (;;) {
      QString cell = Cell();
      // Cells past kMaxCsvColumns are still read, so the cursor moves past them, but they are
      // neither stored nor counted.
      if (row.size() < kMaxCsvColumns) {
        if (++cells_ > kMaxCsvCells) {
          table_.error = TooManyCellsError();
          return false;
        }
        row.append(std::move(cell));
      } else {
        wide = true;
      }
      // A delimiter at the very end of the text still yields one more, empty, cell.
      if (position_ < size && text_[position_] == delimiter_) {
        ++position_;
        continue;
      }
      break;
    }
    if (wide) table_.warnings.Add(firstLine, WideRowWarning());
    if (row.size() > table_.columnCount) table_.columnCount = static_cast<int>(row.size());
    table_.rows.push_back(std::move(row));
    table_.rowLines.push_back(firstLine);
    if (position_ < size) SkipBreak();
  }
  return true;
}

}  // namespace

CsvTable ReadCsv(QByteArrayView bytes, QChar delimiter, int encoding) {
  CsvTable table;
  const ImportText text = ReadImportText(bytes, encoding);
  if (!text.Ok()) {
    table.error = text.problem;
    return table;
  }
  CsvScanner scanner(text.text, delimiter, table);
  if (!scanner.Run()) {
    // On refusal, partial rows are dropped so callers get none. The error set by the scanner and
    // any warnings stay.
    table.rows.clear();
    table.rowLines.clear();
    table.columnCount = 0;
    return table;
  }
  table.ok = true;
  return table;
}

}  // namespace ExportUtils
