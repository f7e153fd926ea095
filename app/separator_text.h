#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The texts of the settings dialog's separator boxes. A space of any kind
// shows by its name in the interface language, so the field never looks
// blank and a screen reader has a word to read; any other character shows
// as itself. The setting itself stays that one character.
class TSeparatorText {
 public:
  // The text shown for a separator of one character (or none: empty).
  static QString Shown(const QString& separator);
  // The separator a shown or typed text stands for: the character a space's
  // name (in any case) names, or the one character typed, which may not be a
  // letter or a digit; empty for an empty text; nothing for any other text.
  static std::optional<QString> Parse(const QString& text);
  // The choices of the two lists, as shown.
  static QStringList DecimalChoices();
  static QStringList ThousandChoices();
};
