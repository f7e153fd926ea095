#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace Settings {

// A small INI store: "[Section]" lines open sections, "Key=Value" lines hold
// values. Section and key names are compared without regard to case. Nothing
// is cached: every read parses the file as it is on disk, and every write
// replaces the file at once through a temporary file and a rename, so another
// program never sees half a file.
//
// Values come back exactly as they were written. A value with blanks at either
// end, or one enclosed in double quotes, is stored inside a pair of double
// quotes that reading removes again; a hand-written "Key = value" reads as
// "value".
//
// Names and values that could change the structure of the file are refused:
// line breaks and NUL anywhere, "]" in section names, "=" in keys, and keys
// that would read as a section or a comment. A refused write changes nothing.
//
// A store on an empty path keeps its lines in memory for its own lifetime.
class TIniFile {
 public:
  explicit TIniFile(QString path);

  const QString& Path() const { return path_; }

  // The value stored under the section and key; none when either is missing
  // or the file cannot be read.
  std::optional<QString> Read(QStringView section, QStringView key) const;
  // Stores the value, creating the file, the section and the key as needed.
  // False when a name or the value is refused or the file cannot be written;
  // the file is then left as it was.
  bool Write(QStringView section, QStringView key, QStringView value);

  static bool IsValidSection(QStringView section);
  static bool IsValidKey(QStringView key);
  static bool IsValidValue(QStringView value);

 private:
  std::optional<QStringList> LoadLines() const;
  bool StoreLines(const QStringList& lines);

  QString path_;
  QStringList memoryLines_;  // the content of a store without a path
};

}  // namespace Settings
