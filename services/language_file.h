#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace Localization {

// One text line of a language file.
struct TLanguageLine {
  uint32_t id = 0;
  QString text;
};

// The text of a language file's bytes: UTF-8, UTF-16 little-endian or
// UTF-16 big-endian after their byte-order marks; without a mark, UTF-8 when
// the bytes are valid UTF-8, else Windows-1252.
QString DecodeLanguageFile(const QByteArray& bytes);

// The lines of a text, separated by CR LF, LF or CR.
QStringList SplitLanguageLines(const QString& text);

// Reads one line: trimmed of characters up to code 32 at both ends; none for
// an empty line or a comment (";" first). The id is the leading run of
// decimal digits, 0 when there is none or it is not a number from 0 to
// 2147483647; then blanks, one optional "=" and blanks again; one leading and
// one trailing double quote are removed from the text. There are no escapes.
std::optional<TLanguageLine> ParseLanguageLine(QStringView line);

}  // namespace Localization
