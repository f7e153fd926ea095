/*
 * Checks what is typed into the exchange dialogs' editable fields. Each function returns either a
 * usable value with an empty problem, or a user message that quotes at most the start of the text
 * and no value.
 */
#include "ui/exchange/typed_choices.h"

#include "ui/exchange/exchange_texts.h"

namespace TypedChoices {

QString DateFormatProblem(const QString& format) {
  bool day = false, month = false, year = false, control = false;
  for (QChar c : format) {
    const QChar lower = c.toLower();
    day = day || lower == u'd';
    month = month || lower == u'm';
    year = year || lower == u'y';
    // A null character counts as a control character as well, so one anywhere in the text refuses
    // the format even when d, m and y are all present.
    control = control || c.category() == QChar::Other_Control || c.isNull();
  }
  // Example: "dd.mm.yyyy" passes, and "dd.yyyy" fails for lack of m. A long text is quoted only up
  // to kMaxDateFormatLength characters in the message.
  if (!day || !month || !year || control || format.size() > kMaxDateFormatLength) {
    return ExchangeTexts::BadDateFormat(format.left(kMaxDateFormatLength));
  }
  return QString();
}

TCharChoice DecimalSeparator(const QString& text) {
  if (text.isEmpty()) return {u'.', QString()};
  const QChar c = text.front();
  if (c.isLetterOrNumber() || c.isSpace() || c == u'-' || c == u'+' ||
      c.category() == QChar::Other_Control || c.isNull()) {
    return {QChar(), ExchangeTexts::BadDecimalSeparator(text.left(1))};
  }
  return {c, QString()};
}

TCharChoice Delimiter(const QString& text, QChar fallback) {
  if (text == QStringLiteral("TAB")) return {u'\t', QString()};
  if (text.isEmpty()) return {fallback, QString()};
  const QChar c = text.front();
  // The tab is let through here, so a tab character typed into the field is accepted just like the
  // word TAB.
  const bool control = c != u'\t' && (c.category() == QChar::Other_Control || c.isNull());
  if (c == u'"' || c.isLetterOrNumber() || control || c == u'\r' || c == u'\n') {
    return {QChar(), ExchangeTexts::BadDelimiter(text.left(1))};
  }
  return {c, QString()};
}

}  // namespace TypedChoices
