#pragma once

#include <QIcon>

// The small images of the bars and pickers, by role. Each comes from the
// desktop's icon theme when it has one of that meaning, else it is drawn: a
// rounded tile in the role's colour with a short glyph.
enum class TBarIcon {
  Account,
  Category,
  Family,
  Payee,
  Project,
  Tag,
  FavoriteChecked,
  FavoriteUnchecked,
  Uncleared,
  Cleared,
  Reconciled,
  PriorityVeryLow,
  PriorityLow,
  PriorityMedium,
  PriorityHigh,
  PriorityVeryHigh,
  Failed,
  InProgress,
  Completed,
  Search,
  Clear,
  Previous,
  Next,
  Day,
  Week,
  Month,
  Quarter,
  Year,
  Custom,
  View,
  Columns,
  Filters,
  Actions,
  FlatList,
  Split,
  Rename,
  Access,
  ReadOnly,
  ReadWrite,
  Visible,
  Hidden,
  Owner,
  Top,
  Up,
  Down,
  Bottom,
  Show,
  Hide,
};

QIcon BarIcon(TBarIcon role);
