/*
 * Turns a bar-icon role into its name in the image mapping and fetches the icon under that name
 * through ToolbarImage.
 */
#include "ui/common/bar_icons.h"

#include "ui/common/toolbar_images.h"

namespace {

// The image's name in the mapping file.
const char* NameOf(TBarIcon role) {
  // Each case returns the enumerator's own spelling, so a new role needs both a case here and a
  // mapping entry of that name. The switch has no default, so a compiler that warns on unhandled
  // enumerators can flag a role that was left out.
  switch (role) {
    case TBarIcon::Account:
      return "Account";
    case TBarIcon::Category:
      return "Category";
    case TBarIcon::Family:
      return "Family";
    case TBarIcon::Payee:
      return "Payee";
    case TBarIcon::Project:
      return "Project";
    case TBarIcon::Tag:
      return "Tag";
    case TBarIcon::FavoriteChecked:
      return "FavoriteChecked";
    case TBarIcon::FavoriteUnchecked:
      return "FavoriteUnchecked";
    case TBarIcon::Uncleared:
      return "Uncleared";
    case TBarIcon::Cleared:
      return "Cleared";
    case TBarIcon::Reconciled:
      return "Reconciled";
    case TBarIcon::PriorityVeryLow:
      return "PriorityVeryLow";
    case TBarIcon::PriorityLow:
      return "PriorityLow";
    case TBarIcon::PriorityMedium:
      return "PriorityMedium";
    case TBarIcon::PriorityHigh:
      return "PriorityHigh";
    case TBarIcon::PriorityVeryHigh:
      return "PriorityVeryHigh";
    case TBarIcon::Failed:
      return "Failed";
    case TBarIcon::InProgress:
      return "InProgress";
    case TBarIcon::Completed:
      return "Completed";
    case TBarIcon::Search:
      return "Search";
    case TBarIcon::Clear:
      return "Clear";
    case TBarIcon::Previous:
      return "Previous";
    case TBarIcon::Next:
      return "Next";
    case TBarIcon::Day:
      return "Day";
    case TBarIcon::Week:
      return "Week";
    case TBarIcon::Month:
      return "Month";
    case TBarIcon::Quarter:
      return "Quarter";
    case TBarIcon::Year:
      return "Year";
    case TBarIcon::Custom:
      return "Custom";
    case TBarIcon::View:
      return "View";
    case TBarIcon::Columns:
      return "Columns";
    case TBarIcon::Filters:
      return "Filters";
    case TBarIcon::Actions:
      return "Actions";
    case TBarIcon::FlatList:
      return "FlatList";
    case TBarIcon::Split:
      return "Split";
    case TBarIcon::Rename:
      return "Rename";
    case TBarIcon::Access:
      return "Access";
    case TBarIcon::ReadOnly:
      return "ReadOnly";
    case TBarIcon::ReadWrite:
      return "ReadWrite";
    case TBarIcon::Visible:
      return "Visible";
    case TBarIcon::Hidden:
      return "Hidden";
    case TBarIcon::Owner:
      return "Owner";
    // Names are matched by value, not by position, so reordering the enum leaves every mapping
    // name unchanged.
    case TBarIcon::Top:
      return "Top";
    case TBarIcon::Up:
      return "Up";
    case TBarIcon::Down:
      return "Down";
    case TBarIcon::Bottom:
      return "Bottom";
    case TBarIcon::Show:
      return "Show";
    case TBarIcon::Hide:
      return "Hide";
  }
  // Reached only by a value outside the enumerators, such as an integer cast to TBarIcon.
  return "";
}

}  // namespace

// fromLatin1 is enough here because every name is plain ASCII.
QIcon BarIcon(TBarIcon role) { return ToolbarImage(QString::fromLatin1(NameOf(role))); }
