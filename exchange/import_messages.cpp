/*
 * Builds the texts of the import's warnings and refusals. Each one passes a number and an English
 * text to GetLocalizedText and fills the placeholders with arg. Values taken from the file go
 * through Quoted first, while counts, line numbers and the chosen format go in unchanged.
 */
#include "exchange/import_messages.h"

#include "services/process_services.h"

namespace ExportUtils {

namespace {

// A value of the file as a message shows it: on one line, cut to 80
// characters.
QString Quoted(const QString& value) {
  // left counts UTF-16 units, so the cut falls at 80 units; a shorter value is kept whole.
  QString shown = value.left(80);
  for (QChar& c : shown) {
    // C0 control characters and DEL become spaces, so a value holding a tab or a line break stays
    // on one line: "a", line break, "b" shows as "a b".
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = u' ';
  }
  return shown;
}

}  // namespace

QString BadDateWarning(const QString& value) {
  return GetLocalizedText(
             19102,
             QStringLiteral("The date \"%1\" cannot be read: the transaction is left unticked."))
      .arg(Quoted(value));
}

QString BadNumberWarning(const QString& value) {
  return GetLocalizedText(
             19103,
             QStringLiteral("The number \"%1\" cannot be read: the transaction is left unticked."))
      .arg(Quoted(value));
}

QString LargeNumberWarning(const QString& value) {
  return GetLocalizedText(
             19104,
             QStringLiteral("The number \"%1\" is too large: the transaction is left unticked."))
      .arg(Quoted(value));
}

QString MissingDateWarning() {
  return GetLocalizedText(19140,
                          QStringLiteral("The transaction has no date: it is left unticked."));
}

QString MissingAmountWarning() {
  return GetLocalizedText(19141,
                          QStringLiteral("The transaction has no amount: it is left unticked."));
}

QString CutRecordWarning() {
  return GetLocalizedText(19108, QStringLiteral("The file ends inside this transaction (it may be "
                                                "cut short): the transaction is left unticked."));
}

// Plain integers carry no "%", so chaining two arg calls cannot fill a placeholder twice.
QString ShortRowWarning(int cells, int expected) {
  return GetLocalizedText(19142, QStringLiteral("The row has %1 cells where %2 are expected (it "
                                                "may be cut short): it is left unticked."))
      .arg(cells)
      .arg(expected);
}

// The limits 32 and 255 are written into the text itself, so they do not follow kMaxPathLevels or
// kMaxPathLevelLength if those change.
QString CappedPathWarning(const QString& path) {
  return GetLocalizedText(19105,
                          QStringLiteral("The name \"%1\" was cut to 32 levels of 255 letters."))
      .arg(Quoted(path));
}

QString InvestmentRecordsWarning(int count) {
  return GetLocalizedText(19143,
                          QStringLiteral("Transactions of an investment account left out (shares "
                                         "bought or sold, dividends, interest): %1. This program "
                                         "keeps no securities."))
      .arg(count);
}

QString CutStatementWarning() {
  return GetLocalizedText(
      19144,
      QStringLiteral("The statement ends without its closing tags: the file may be cut short."));
}

// An empty swapped chooses the text without a suggested format. Otherwise the text names swapped
// as the format in which every date reads.
QString DateOrderWarning(int unreadable, int dates, const QString& format, const QString& swapped) {
  if (swapped.isEmpty()) {
    return GetLocalizedText(19145, QStringLiteral("%1 of the file's %2 dates cannot be read in the "
                                                  "date format \"%3\": choose the format the "
                                                  "file writes its dates in."))
        .arg(unreadable)
        .arg(dates)
        .arg(format);
  }
  // The last arg takes format and swapped together and fills %3 and %4 in one pass. A "%4" inside
  // format is therefore not replaced by swapped, as a chained call would do.
  return GetLocalizedText(19146, QStringLiteral("%1 of the file's %2 dates cannot be read in the "
                                                "date format \"%3\", but all of them read in "
                                                "\"%4\": choose that format and press OK again."))
      .arg(unreadable)
      .arg(dates)
      .arg(format, swapped);
}

// Every value goes into one multi-argument arg, which takes strings, hence QString::number; both
// %5 receive other. With chosen ",", other ".", and 3 unreadable of 40, the text reads ": 3 of 40.
// Every amount of the file reads with ".". Read the amounts with "."?".
QString OtherDecimalSeparatorQuestion(int unreadable, int numbers, QChar chosen,
                                      const QString& example, QChar other) {
  return GetLocalizedText(19154, QStringLiteral("Amounts that cannot be read with the decimal "
                                                "separator \"%1\" (such as \"%2\"): %3 of %4. "
                                                "Every amount of the file reads with \"%5\". "
                                                "Read the amounts with \"%5\"?"))
      .arg(QString(chosen), Quoted(example), QString::number(unreadable), QString::number(numbers),
           QString(other));
}

// The code and the message both come from the file, so both are quoted and filled in one pass; a
// "%2" inside the code stays as it is.
QString BankStatusWarning(const QString& code, const QString& message) {
  return GetLocalizedText(19147, QStringLiteral("The bank's answer carries the status %1: %2"))
      .arg(Quoted(code), Quoted(message));
}

// The count 1000000 appears in the text only.
QString TooManyRecordsError() {
  return GetLocalizedText(19106, QStringLiteral("The file holds more than 1000000 transactions."));
}

QString EmptyFileError() { return GetLocalizedText(19148, QStringLiteral("The file is empty.")); }

QString NotTextError(int line) {
  return GetLocalizedText(19149, QStringLiteral("The file holds no readable text (NUL characters "
                                                "or characters that no text holds, from line "
                                                "%1): it is no statement, or it is written in "
                                                "another encoding than the one chosen."))
      .arg(line);
}

QString NotQifError() {
  return GetLocalizedText(19122, QStringLiteral("The file is not a QIF file."));
}

// The offending line's text is quoted, so a long value is cut and a value with line breaks stays
// on one line.
QString NotQifLineError(int line, const QString& text) {
  return GetLocalizedText(19150, QStringLiteral("The file is not a QIF file: line %1 (\"%2\") is "
                                                "neither a header nor a field of a transaction."))
      .arg(line)
      .arg(Quoted(text));
}

QString NotOfxError() {
  return GetLocalizedText(19123, QStringLiteral("The file is not an OFX statement."));
}

// Uses the same one-pass quoting of code and message as BankStatusWarning.
QString BankErrorStatusError(const QString& code, const QString& message) {
  return GetLocalizedText(19151, QStringLiteral("The bank answered with an error instead of a "
                                                "statement (code %1): %2"))
      .arg(Quoted(code), Quoted(message));
}

// Takes no values: the text names the column types the user has to set.
QString NoCsvStatementError() {
  return GetLocalizedText(
      19152, QStringLiteral("No row holds a date and an amount that can be read in the columns "
                            "chosen. Give the columns their types (Date, and Amount or Debit and "
                            "Credit), and check the delimiter and the date format."));
}

}  // namespace ExportUtils
