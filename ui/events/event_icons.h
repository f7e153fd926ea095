#pragma once

// The images of the events list and the event editor: the row icons
// (EventIcons), one per priority and one per task status, and the images of
// the buttons and menu items, all named images of toolbar_images.h.

#include <QIcon>
#include <cstdint>

namespace VTUtils {
class TImageList;
}

// Indexes into EventIconList().
namespace EventIcon {
enum : uint32_t {
  kTask = 0,
  kEvent = 1,
  kFiles = 2,
  kReadOnly = 3,
  kHidden = 4,
  kPlanned = 5,
  kDay = 6,
  kAwaitingApproval = 7,
  kScheduleActive = 8,
  kScheduleStopped = 9,
  kCount = 10,
};
}  // namespace EventIcon

// The process-wide row icons (16 x 16), drawn once.
const VTUtils::TImageList& EventIconList();
// One icon per priority, 0 very low to 4 very high.
const VTUtils::TImageList& PriorityIconList();
// One icon per task status, 0 failed, 1 in progress, 2 completed.
const VTUtils::TImageList& StatusIconList();

// The images of the buttons, menu items and the editor's tool bar.
namespace EventButton {
enum : int {
  kAdd = 0,
  kCopy,
  kEdit,
  kDelete,
  kClose,
  kApplyNow,
  kExpandAll,
  kCollapseAll,
  kEvent,
  kTask,
  kAdvanced,
  kCategories,
  kFiles,
  kSchedule,
};
}  // namespace EventButton
QIcon EventButtonIcon(int button);
// A 16-pixel icon of an image list entry, for combo boxes and menus.
QIcon IconOf(const VTUtils::TImageList& list, uint32_t index);
