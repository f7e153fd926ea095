#pragma once

#include <QString>
#include <QStringList>

// The attached-file list text: the one text in which a transaction, a split
// part or an event keeps its attached files. Each entry is a path followed
// by ";" (a last entry without it is read too; empty entries are skipped).
// A path has one of three forms:
//
//   ".rest"  folder-relative: the database folder followed by rest, for a
//            file in or below the folder of the open database file;
//   ":rest"  drive-relative: the first character of the program's own path
//            followed by rest, for a file on the program's drive;
//   anything else, the full path.
//
// The database folder is the open file's path up to and including its last
// "/" (empty when no file is open). Comparisons are exact, letter case
// included. Stored "\" separators (files written on Windows) read as "/".
// A path holding ";" cannot be kept in the text; the editors refuse it.
namespace AttachedFiles {

struct TPlaces {
  QString databaseFolder;  // "" when no database file is open
  QString programPath;     // the running program's full path
};

// The places of the running program with the database file at path.
TPlaces PlacesFor(const QString& databasePath);

// The entries of a list text, as stored.
QStringList Split(const QString& text);
// An entry's full path.
QString Resolve(const QString& stored, const TPlaces& places);
// A full path as the text keeps it.
QString StoredForm(const QString& fullPath, const TPlaces& places);
// The list text of full paths, in their order (empty paths are skipped).
QString Join(const QStringList& fullPaths, const TPlaces& places);

// Whether a path can be kept in the text.
bool CanBeStored(const QString& path);

// The file name after the last "/", and the folder up to and including it.
QString FileName(const QString& fullPath);
QString Folder(const QString& fullPath);

// What opening an attached file takes: it must be an existing regular file;
// a program or a launcher is opened only after the user agreed.
enum TOpenCheck { kOpen, kAskFirst, kMissing };
TOpenCheck CheckOpen(const QString& fullPath);

}  // namespace AttachedFiles
