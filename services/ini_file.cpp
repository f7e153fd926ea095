#include "services/ini_file.h"

#include "services/text_lines.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace Settings {

namespace {

enum class LineKind { Other, Section, Value };

struct ParsedLine {
  LineKind kind = LineKind::Other;
  QStringView name;  // section or key, trimmed
  QStringView raw;   // everything after the first "=" of a value line
};

ParsedLine ParseLine(QStringView line) {
  QStringView text = line.trimmed();
  if (text.isEmpty() || text.front() == u';') return {};
  if (text.front() == u'[') {
    QStringView inner = text.mid(1);
    qsizetype close = inner.indexOf(u']');
    if (close >= 0) inner = inner.left(close);
    return {LineKind::Section, inner.trimmed(), {}};
  }
  qsizetype equals = line.indexOf(u'=');
  if (equals < 0) return {};
  QStringView key = line.left(equals).trimmed();
  if (key.isEmpty()) return {};
  return {LineKind::Value, key, line.mid(equals + 1)};
}

bool SameName(QStringView a, QStringView b) {
  return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool NeedsQuotes(QStringView value) {
  if (value.isEmpty()) return false;
  if (value.front().isSpace() || value.back().isSpace()) return true;
  return value.size() >= 2 && value.front() == u'"' && value.back() == u'"';
}

QString DecodeValue(QStringView raw) {
  QStringView value = raw.trimmed();
  if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"') {
    value = value.mid(1, value.size() - 2);
  }
  return value.toString();
}

QString ValueLine(QStringView key, QStringView value) {
  QString line = key.trimmed().toString();
  line += u'=';
  if (NeedsQuotes(value)) {
    line += u'"';
    line += value;
    line += u'"';
  } else {
    line += value;
  }
  return line;
}

bool HasLineBreakOrNul(QStringView text) {
  for (QChar c : text) {
    if (c == u'\r' || c == u'\n' || c == QChar(0)) return true;
  }
  return false;
}

// A write stores the file as UTF-8, which cannot hold an unpaired surrogate:
// such a unit of a UTF-16 file reads as U+FFFD, as invalid UTF-8 does, so a
// value reads the same before and after another key is written.
QString WithoutUnpairedSurrogates(QString text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ++i;
    } else if (text[i].isSurrogate()) {
      text[i] = QChar::ReplacementCharacter;
    }
  }
  return text;
}

QString DecodeFileBytes(const QByteArray& bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    // Only the file's own mark goes; a further U+FEFF is part of the text.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(bytes.mid(3));
  }
  if (bytes.startsWith("\xFF\xFE")) {
    QStringDecoder decoder(QStringConverter::Utf16LE);
    return WithoutUnpairedSurrogates(decoder(bytes.mid(2)));
  }
  if (bytes.startsWith("\xFE\xFF")) {
    QStringDecoder decoder(QStringConverter::Utf16BE);
    return WithoutUnpairedSurrogates(decoder(bytes.mid(2)));
  }
  return QString::fromUtf8(bytes);
}

}  // namespace

TIniFile::TIniFile(QString path) : path_(std::move(path)) {}

bool TIniFile::IsValidSection(QStringView section) {
  return !section.trimmed().isEmpty() && !HasLineBreakOrNul(section) && !section.contains(u']');
}

bool TIniFile::IsValidKey(QStringView key) {
  QStringView name = key.trimmed();
  return !name.isEmpty() && !HasLineBreakOrNul(key) && !key.contains(u'=') &&
         name.front() != u'[' && name.front() != u';';
}

bool TIniFile::IsValidValue(QStringView value) { return !HasLineBreakOrNul(value); }

std::optional<QString> TIniFile::Read(QStringView section, QStringView key) const {
  std::optional<QStringList> lines = LoadLines();
  if (!lines) return std::nullopt;
  bool inSection = false;
  for (const QString& line : *lines) {
    ParsedLine parsed = ParseLine(line);
    if (parsed.kind == LineKind::Section) {
      // The first section of that name is the one that counts, as for keys.
      if (inSection) return std::nullopt;
      inSection = SameName(parsed.name, section);
    } else if (inSection && parsed.kind == LineKind::Value && SameName(parsed.name, key)) {
      return DecodeValue(parsed.raw);
    }
  }
  return std::nullopt;
}

bool TIniFile::Write(QStringView section, QStringView key, QStringView value) {
  if (!IsValidSection(section) || !IsValidKey(key) || !IsValidValue(value)) return false;
  std::optional<QStringList> loaded = LoadLines();
  if (!loaded) return false;  // never overwrite a file that could not be read
  QStringList lines = std::move(*loaded);

  qsizetype sectionLine = -1;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    ParsedLine parsed = ParseLine(lines[i]);
    if (parsed.kind == LineKind::Section && SameName(parsed.name, section)) {
      sectionLine = i;
      break;
    }
  }

  if (sectionLine < 0) {
    lines.append(u'[' + section.trimmed().toString() + u']');
    lines.append(ValueLine(key, value));
    return StoreLines(lines);
  }

  qsizetype insertAt = sectionLine + 1;
  for (qsizetype i = sectionLine + 1; i < lines.size(); ++i) {
    ParsedLine parsed = ParseLine(lines[i]);
    if (parsed.kind == LineKind::Section) break;
    if (parsed.kind == LineKind::Value && SameName(parsed.name, key)) {
      // The key keeps the spelling it was first written with.
      QString replacement = ValueLine(parsed.name, value);
      if (replacement == lines[i]) return true;
      lines[i] = replacement;
      return StoreLines(lines);
    }
    if (!lines[i].trimmed().isEmpty()) insertAt = i + 1;
  }
  lines.insert(insertAt, ValueLine(key, value));
  return StoreLines(lines);
}

std::optional<QStringList> TIniFile::LoadLines() const {
  if (path_.isEmpty()) return memoryLines_;
  QFile file(path_);
  if (!file.exists()) return QStringList();
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return SplitTextLines(DecodeFileBytes(file.readAll()));
}

bool TIniFile::StoreLines(const QStringList& lines) {
  if (path_.isEmpty()) {
    memoryLines_ = lines;
    return true;
  }
  QByteArray bytes;
  // A first line that itself begins with U+FEFF would lose it to the
  // byte-order-mark test of the next read: a mark in front keeps it.
  if (!lines.isEmpty() && lines.front().startsWith(QChar(0xFEFF))) bytes = "\xEF\xBB\xBF";
  for (const QString& line : lines) {
    bytes += line.toUtf8();
    bytes += '\n';
  }
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace Settings
