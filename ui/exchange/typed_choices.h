#pragma once

#include <QChar>
#include <QString>

// What the import and export dialogs accept in their editable fields: a date
// format, a decimal separator and a delimiter. Each check gives the value to
// use, or a message for the user (plain text) and no value.
namespace TypedChoices {

inline constexpr int kMaxDateFormatLength = 64;

struct TCharChoice {
  QChar value;
  QString problem;  // empty when the value is usable
  bool Ok() const { return problem.isEmpty(); }
};

// A date format needs the letters d, m and y (in any case: m is the month),
// at most kMaxDateFormatLength characters and no control characters. Empty
// when usable, else the message.
QString DateFormatProblem(const QString& format);

// The first character of the field, "." when it is empty. Digits, signs,
// blanks, letters and control characters are refused.
TCharChoice DecimalSeparator(const QString& text);

// "TAB" (exactly) is the tab character; an empty field gives the fallback;
// otherwise the first character. A quote, a letter, a digit and control
// characters other than the tab are refused: they would cut cells apart
// inside values or quotes.
TCharChoice Delimiter(const QString& text, QChar fallback = u';');

}  // namespace TypedChoices
