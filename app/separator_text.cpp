/*
 * Maps separator characters to the texts the settings dialog shows and back, naming three kinds of
 * space by localized names.
 */
#include "app/separator_text.h"

#include <array>

#include "services/process_services.h"

namespace {

struct TNamedSpace {
  QString character;
  QString name;
};

const QString kSpace = QStringLiteral(" ");
const QString kNoBreakSpace = QStringLiteral("\u00A0");
// The thousands separator of some locales, French among them.
const QString kNarrowNoBreakSpace = QStringLiteral("\u202F");

// Built on each call, so the names follow the current interface language.
std::array<TNamedSpace, 3> NamedSpaces() {
  return {
      {{kSpace, GetLocalizedText(12021, QStringLiteral("Space"))},
       {kNoBreakSpace, GetLocalizedText(12022, QStringLiteral("No-break space"))},
       {kNarrowNoBreakSpace, GetLocalizedText(12023, QStringLiteral("Narrow no-break space"))}}};
}

}  // namespace

QString TSeparatorText::Shown(const QString& separator) {
  for (const TNamedSpace& space : NamedSpaces())
    if (space.character == separator) return space.name;
  return separator;
}

std::optional<QString> TSeparatorText::Parse(const QString& text) {
  if (text.isEmpty()) return QString();
  for (const TNamedSpace& space : NamedSpaces())
    if (text.compare(space.name, Qt::CaseInsensitive) == 0) return space.character;
  // A letter or a digit would make amounts unreadable; a surrogate is half
  // a character.
  if (text.size() != 1 || text[0].isLetterOrNumber() || text[0].isSurrogate()) return std::nullopt;
  // For example ";" is returned as is, while "ab", "x" or "5" give nothing; a typed plain space
  // passes too.
  return text;
}

QStringList TSeparatorText::DecimalChoices() { return {QStringLiteral("."), QStringLiteral(",")}; }

QStringList TSeparatorText::ThousandChoices() {
  // The narrow no-break space is not offered here, though Shown and Parse handle it; the two
  // spaces show by name.
  return {QStringLiteral(","), QStringLiteral("'"), Shown(kSpace), Shown(kNoBreakSpace)};
}
