/*
 * Splits text at each CR, LF or CR LF pair, so "a\r\nb\n" gives "a" and "b", "a\n\nb" keeps an
 * empty middle line, and an empty text gives no lines.
 */
#include "services/text_lines.h"

QStringList SplitTextLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.append(text.mid(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.append(text.mid(start));
  return lines;
}
