#pragma once

#include <QString>

// The texts of the warnings and refusals that the readers and the import
// give, each through the localisation kit. Values from the file are cut to 80
// characters; the dialogs show every text as plain text.
namespace ExportUtils {

// --- Values and records that cannot be imported as they stand ---
QString BadDateWarning(const QString& value);
QString BadNumberWarning(const QString& value);
QString LargeNumberWarning(const QString& value);
QString MissingDateWarning();
QString MissingAmountWarning();
// The file ends inside the record.
QString CutRecordWarning();
// A row of a CSV file with fewer cells than the header row or than the rows
// before it.
QString ShortRowWarning(int cells, int expected);
QString CappedPathWarning(const QString& path);

// --- Notes on the file as a whole ---
// Records of an investment section of a QIF file left out.
QString InvestmentRecordsWarning(int count);
// An OFX statement whose list of transactions is not closed.
QString CutStatementWarning();
// Dates that the chosen format cannot read; swapped is the format in which
// they all read, empty when there is none.
QString DateOrderWarning(int unreadable, int dates, const QString& format, const QString& swapped);
// Asks whether to read the file's numbers with the other decimal separator:
// unreadable of its numbers (the first being example) do not read with the
// chosen one, all of them read with the other.
QString OtherDecimalSeparatorQuestion(int unreadable, int numbers, QChar chosen,
                                      const QString& example, QChar other);
// A status of an OFX response that warns but lets the statement through.
QString BankStatusWarning(const QString& code, const QString& message);

// --- Why a file is refused ---
QString TooManyRecordsError();
QString EmptyFileError();
// NUL characters or runs of characters that no text holds, from that line.
QString NotTextError(int line);
QString NotQifError();
// A line before any header that is no field of a transaction.
QString NotQifLineError(int line, const QString& text);
QString NotOfxError();
// An OFX response whose status is an error: nothing of it is imported.
QString BankErrorStatusError(const QString& code, const QString& message);
// A CSV file in which no row has a date and an amount that can be read in
// the columns chosen.
QString NoCsvStatementError();

}  // namespace ExportUtils
