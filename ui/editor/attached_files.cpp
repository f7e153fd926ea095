/*
 * Converts between the attached-file list text and full paths. Split and Resolve read the entries,
 * and StoredForm and Join write them. Both directions work against the TPlaces that PlacesFor
 * builds from the open database's path and the running program's path. CheckOpen decides whether a
 * resolved file may be opened at once.
 */
#include "ui/editor/attached_files.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace AttachedFiles {

namespace {

// Stored backslashes become "/", so Folder, Resolve and StoredForm, which work with "/", handle
// paths written on Windows.
QString WithSlashes(QString path) { return path.replace(QLatin1Char('\\'), QLatin1Char('/')); }

}  // namespace

TPlaces PlacesFor(const QString& databasePath) {
  TPlaces places;
  places.databaseFolder = Folder(WithSlashes(databasePath));
  places.programPath = QCoreApplication::applicationFilePath();
  return places;
}

QStringList Split(const QString& text) {
  QStringList entries;
  QString entry;
  for (QChar c : text) {
    // Repeated or trailing ";" add no empty entry. Example: "a;;b;" gives "a" and "b".
    if (c == QLatin1Char(';')) {
      if (!entry.isEmpty()) entries << entry;
      entry.clear();
    } else {
      entry += c;
    }
  }
  if (!entry.isEmpty()) entries << entry;
  return entries;
}

QString Resolve(const QString& stored, const TPlaces& places) {
  const QString path = WithSlashes(stored);
  // The leading mark is dropped. Example: ".docs/x.pdf" with folder "/data/" resolves to
  // "/data/docs/x.pdf".
  if (path.startsWith(QLatin1Char('.'))) return places.databaseFolder + path.mid(1);
  if (path.startsWith(QLatin1Char(':'))) return places.programPath.left(1) + path.mid(1);
  return path;
}

QString StoredForm(const QString& fullPath, const TPlaces& places) {
  // Tried first, so a file below the database folder stays folder-relative even when it is also on
  // the program's drive.
  if (!places.databaseFolder.isEmpty() && fullPath.startsWith(places.databaseFolder))
    return QLatin1Char('.') + fullPath.mid(places.databaseFolder.size());
  // Only the first character is compared: any path starting like the program path is kept as ":"
  // plus the rest.
  if (!fullPath.isEmpty() && !places.programPath.isEmpty() &&
      fullPath.at(0) == places.programPath.at(0))
    return QLatin1Char(':') + fullPath.mid(1);
  return fullPath;
}

QString Join(const QStringList& fullPaths, const TPlaces& places) {
  QString text;
  for (const QString& path : fullPaths) {
    // Every kept entry, the last one included, ends with ";".
    if (path.isEmpty()) continue;
    text += StoredForm(path, places) + QLatin1Char(';');
  }
  return text;
}

bool CanBeStored(const QString& path) { return !path.contains(QLatin1Char(';')); }

QString FileName(const QString& fullPath) {
  // With no "/", lastIndexOf gives -1, so FileName returns the whole text and Folder an empty one.
  return fullPath.mid(fullPath.lastIndexOf(QLatin1Char('/')) + 1);
}

QString Folder(const QString& fullPath) {
  return fullPath.left(fullPath.lastIndexOf(QLatin1Char('/')) + 1);
}

TOpenCheck CheckOpen(const QString& fullPath) {
  const QFileInfo info(fullPath);
  if (fullPath.isEmpty() || !info.exists() || !info.isFile()) return kMissing;
  // Executables and files ending in ".desktop" (letter case ignored) are opened only after the
  // user agrees.
  if (info.isExecutable() ||
      info.suffix().compare(QStringLiteral("desktop"), Qt::CaseInsensitive) == 0)
    return kAskFirst;
  return kOpen;
}

}  // namespace AttachedFiles
