#pragma once

#include <QIcon>
#include <QImage>

// The calendar's pictures: the eleven 16-pixel row and mark icons
// (Calendar::TIcon) and the three 24-pixel icons of the Today page's summary
// box, drawn in code, and the tool bar images of the Calendar and Today tool
// bars, the named images of toolbar_images.h.
namespace Calendar {

// A row or mark icon by its index (0..10); a null image outside.
const QImage& TransactionIcon(int index);

// The pictures of the Calendar and Today tool bars and their menus, by what
// they show; each tool bar maps its own image numbers onto them.
enum class TToolImage {
  kPanel,
  kList,
  kCategories,
  kFamily,
  kPayee,
  kCellHeight,
  kView,
  kProjects,
  kFilter,
  kUncleared,
  kCleared,
  kReconciled,
  kFailed,
  kInProgress,
  kCompleted,
  kColumns,
  kAscending,
  kDescending,
  kActions,
};
QIcon ToolIcon(TToolImage image);

// The summary box's icons: 0 overall balance, 1 loans, 2 total.
const QImage& SummaryIcon(int index);

}  // namespace Calendar
