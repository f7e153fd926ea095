#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>

// The texts the import and export dialogs show, each through the
// localisation kit. Messages that name a file, a format or a name take it as
// an argument; the dialogs show every one as plain text.
namespace ExchangeTexts {

// "Import complete", an empty line, then the rows read and the rows stored.
QString ImportComplete(size_t read, size_t imported);
// "Import failed", and when given, an empty line and why.
QString ImportFailed(const QString& why = QString());
QString NoTransactionsFound();
QString FileNotFound(const QString& path);
QString NoColumnTypes();

// Notes shown above the preview grid.
QString AccountNotFound(const QString& name);
QString DateOutOfRange(const QString& date);
// "Line 12: " before a note of a file line; the note alone for line 0.
QString NoteOfLine(int line, const QString& note);

// Typed choices the dialogs refuse.
QString BadDateFormat(const QString& format);
QString BadDecimalSeparator(const QString& separator);
QString BadDelimiter(const QString& delimiter);
QString ProfileNameTooLong(int maxLength);
QString ProfileNameRefused(const QString& name);

// Exports.
QString ExportSuccessful();  // asks whether to show the file's folder
QString CantOpenFile(const QString& path);

// What the preview's cells tell in a tool tip.
QString NewNameHint();
QString SplitHint(quint64 group);
// The note above the preview on the rows left unticked as repeats.
QString DuplicatesNote(int count);

}  // namespace ExchangeTexts
