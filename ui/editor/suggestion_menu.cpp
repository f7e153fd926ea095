/*
 * Turns a search answer into menu line descriptions, numbering every suggestion from 0 as its tag
 * and object name and keeping each number's suggestion id. Headers become disabled lines, and a
 * header whose text is "-" becomes a separator. Only non-header items count towards the limit.
 */
#include "ui/editor/suggestion_menu.h"

namespace {

// Any kind other than these three gets kNone, so its line has no handler.
TSuggestionMenuLine::TAction ActionOf(int32_t kind) {
  switch (kind) {
    case TSuggestionMenuItem::kEntry:
      return TSuggestionMenuLine::kFill;
    case TSuggestionMenuItem::kDirectory:
      return TSuggestionMenuLine::kDirectory;
    case TSuggestionMenuItem::kDescription:
      return TSuggestionMenuLine::kDescription;
    default:
      return TSuggestionMenuLine::kNone;
  }
}

}  // namespace

TSuggestionMenu TSuggestionMenu::Build(const TSuggestions& suggestions, bool showAll) {
  TSuggestionMenu menu;
  int selectable = 0;
  int number = 0;
  for (const TSuggestionMenuItem& suggestion : suggestions) {
    // The check runs before each item, so it sees the seventeenth selectable item or any header
    // after the sixteenth. For example, with 20 selectable items and showAll false, items 0–15 are
    // kept and a "..." line takes the place of the rest.
    if (selectable == kShownWithoutAll && !showAll) {
      TSuggestionMenuLine more;
      more.objectName = QStringLiteral("QExpence_More");
      more.caption = QStringLiteral("...");
      // The "..." line keeps the default tag of -1 and gets no id entry.
      more.action = TSuggestionMenuLine::kShowAll;
      menu.lines.push_back(std::move(more));
      break;
    }
    if (!suggestion.IsHeader) ++selectable;
    TSuggestionMenuLine line;
    line.objectName = QStringLiteral("QExpence_") + QString::number(number);
    line.caption = suggestion.Text;
    line.tag = number;
    line.image = suggestion.ImageIndex;
    line.enabled = !suggestion.IsHeader;
    line.separator = suggestion.IsHeader && suggestion.Text == QStringLiteral("-");
    line.action = suggestion.IsHeader ? TSuggestionMenuLine::kNone : ActionOf(suggestion.Kind);
    menu.lines.push_back(std::move(line));
    // Headers get an id entry as well, because the number is taken from every suggestion, not only
    // from selectable ones.
    menu.ids[number] = suggestion.Id;
    ++number;
  }
  return menu;
}
