/*
 * Builds the messages of the exchange dialogs. Each function fetches one numbered text through
 * GetLocalizedText, with the English text as fallback, then fills in its arguments with
 * QString::arg or appends them. A translation has to keep each placeholder that its fallback has,
 * or the argument does not appear.
 */
#include "ui/exchange/exchange_texts.h"

#include "services/process_services.h"

namespace ExchangeTexts {

QString ImportComplete(size_t read, size_t imported) {
  // Three separate texts form the message, so only the labels are translated; the counts are
  // appended as plain digits after a space.
  return GetLocalizedText(19020, QStringLiteral("Import complete")) + QStringLiteral("\n\n") +
         GetLocalizedText(19025, QStringLiteral("Transactions:")) + u' ' + QString::number(read) +
         u'\n' + GetLocalizedText(19026, QStringLiteral("Transactions imported:")) + u' ' +
         QString::number(imported);
}

QString ImportFailed(const QString& why) {
  const QString failed = GetLocalizedText(19021, QStringLiteral("Import failed"));
  // Without a reason only the heading is returned, with no trailing blank lines.
  return why.isEmpty() ? failed : failed + QStringLiteral("\n\n") + why;
}

QString NoTransactionsFound() {
  return GetLocalizedText(19120, QStringLiteral("No transactions found in the file"));
}

QString FileNotFound(const QString& path) {
  // The path fills %1 wherever the translation places it.
  return GetLocalizedText(19121, QStringLiteral("File not found: %1")).arg(path);
}

QString NoColumnTypes() {
  return GetLocalizedText(
      19135, QStringLiteral("No column has a type yet: click a column's caption to choose one."));
}

QString AccountNotFound(const QString& name) {
  return GetLocalizedText(19124,
                          QStringLiteral("No account is named \"%1\": that side stays empty."))
      .arg(name);
}

QString DateOutOfRange(const QString& date) {
  return GetLocalizedText(19125,
                          QStringLiteral("The date %1 lies before 1900 or more than a year ahead."))
      .arg(date);
}

QString NoteOfLine(int line, const QString& note) {
  if (line <= 0) return note;
  return GetLocalizedText(19126, QStringLiteral("Line %1: %2")).arg(line).arg(note);
}

QString BadDateFormat(const QString& format) {
  return GetLocalizedText(
             19127,
             QStringLiteral("The date format \"%1\" needs a day (d), a month (m) and a year (y)."))
      .arg(format);
}

QString BadDecimalSeparator(const QString& separator) {
  return GetLocalizedText(19128, QStringLiteral("\"%1\" can't be a decimal separator."))
      .arg(separator);
}

QString BadDelimiter(const QString& delimiter) {
  return GetLocalizedText(19129, QStringLiteral("\"%1\" can't be a delimiter.")).arg(delimiter);
}

QString ProfileNameTooLong(int maxLength) {
  return GetLocalizedText(19130, QStringLiteral("A profile name has at most %1 characters."))
      .arg(maxLength);
}

QString ProfileNameRefused(const QString& name) {
  return GetLocalizedText(19131,
                          QStringLiteral("The profile \"%1\" can't be stored in the settings."))
      .arg(name);
}

QString ExportSuccessful() {
  return GetLocalizedText(18022, QStringLiteral("Export successful. Show file location?"));
}

QString CantOpenFile(const QString& path) {
  // The path is appended after a space rather than put in through %1, so it follows the text in
  // every language.
  return GetLocalizedText(18023, QStringLiteral("Can't open file:")) + u' ' + path;
}

QString NewNameHint() {
  return GetLocalizedText(19132, QStringLiteral("New: the import creates it"));
}

QString DuplicatesNote(int count) {
  // The count fills %1 in the middle of a two-sentence text.
  return GetLocalizedText(19133, QStringLiteral("Rows that repeat transactions already in the "
                                                "database: %1. They are left unticked; point at "
                                                "a row to see which transaction it repeats."))
      .arg(count);
}

QString SplitHint(quint64 group) {
  // group is the split number, the same one SplitPartIcon draws.
  return GetLocalizedText(19134, QStringLiteral("Part of split transaction %1")).arg(group);
}

}  // namespace ExchangeTexts
