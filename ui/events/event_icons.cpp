/*
 * Builds the events list's and editor's image lists and icons from named toolbar images. Each list
 * is created once at first use in a function-local static and returned by reference. Name
 * functions map indexes to image names, and the row list also gets spoken names for screen
 * readers.
 */
#include "ui/events/event_icons.h"

#include <QPixmap>
#include <iterator>

#include "services/process_services.h"
#include "ui/common/image_list.h"
#include "ui/common/picture_texts.h"
#include "ui/common/toolbar_images.h"

namespace {

// Every image list and IconOf icon here is this many pixels square.
constexpr int kIconSize = 16;

using TNameOf = const char* (*)(uint32_t);

// Maps a row-icon index to its toolbar image name; every index not listed, including
// kScheduleStopped, falls to the default.
const char* RowName(uint32_t index) {
  switch (index) {
    case EventIcon::kTask:
      return "Task";
    case EventIcon::kEvent:
      return "Event";
    case EventIcon::kFiles:
      return "AttachedFiles";
    case EventIcon::kReadOnly:
      return "ReadOnly";
    case EventIcon::kHidden:
      return "Hidden";
    case EventIcon::kPlanned:
      return "Planned";
    case EventIcon::kDay:
      return "Day";
    case EventIcon::kAwaitingApproval:
      return "AwaitingApproval";
    case EventIcon::kScheduleActive:
      return "ScheduleActive";
    default:
      return "ScheduleEnded";
  }
}

// What a row icon says to a screen reader: the kind of an entry, its marks
// and attachments. The day and awaiting-approval groups' icons, which their
// texts name, say nothing.
QString SpokenRowName(uint32_t index) {
  switch (index) {
    case EventIcon::kTask:
      return GetLocalizedText(34015, QStringLiteral("Task"));
    case EventIcon::kEvent:
      return GetLocalizedText(34014, QStringLiteral("Event"));
    case EventIcon::kFiles:
      return PictureTexts::AttachedFiles();
    case EventIcon::kReadOnly:
      return PictureTexts::ReadOnly();
    case EventIcon::kHidden:
      return PictureTexts::Hidden();
    case EventIcon::kPlanned:
      return PictureTexts::Planned();
    case EventIcon::kScheduleActive:
      return PictureTexts::ScheduleActive();
    case EventIcon::kScheduleStopped:
      return PictureTexts::ScheduleStopped();
    default:
      return QString();
  }
}

// Fills a list with count images, asking name for each index from 0 to count - 1 in order, so list
// index i shows name(i).
VTUtils::TImageList MakeList(int count, TNameOf name) {
  VTUtils::TImageList icons(QSize(kIconSize, kIconSize));
  for (int i = 0; i < count; ++i)
    icons.Add(ToolbarPicture(QString::fromLatin1(name(uint32_t(i))), kIconSize));
  return icons;
}

// The same images as the filter and action bars' priorities and statuses.
const char* PriorityName(uint32_t index) {
  static const char* const names[] = {"PriorityVeryLow", "PriorityLow", "PriorityMedium",
                                      "PriorityHigh", "PriorityVeryHigh"};
  // The modulo keeps any index inside the five names, e.g. 7 gives "PriorityLow".
  return names[index % 5];
}

const char* StatusName(uint32_t index) {
  static const char* const names[] = {"Failed", "InProgress", "Completed"};
  // Indexes above 2 show the completed image.
  return names[index > 2 ? 2 : index];
}

}  // namespace

const VTUtils::TImageList& EventIconList() {
  // The lambda runs once, so the spoken names are attached before any caller sees the list.
  static const VTUtils::TImageList list = [] {
    VTUtils::TImageList icons = MakeList(EventIcon::kCount, RowName);
    icons.SetSpokenNames(SpokenRowName);
    return icons;
  }();
  return list;
}

const VTUtils::TImageList& PriorityIconList() {
  static const VTUtils::TImageList list = MakeList(5, PriorityName);
  return list;
}

const VTUtils::TImageList& StatusIconList() {
  static const VTUtils::TImageList list = MakeList(3, StatusName);
  return list;
}

QIcon EventButtonIcon(int button) {
  static const char* const names[] = {
      "Add",         "Copy",  "Edit", "Delete",           "Close",    "ApplyNow",      "ExpandAll",
      "CollapseAll", "Event", "Task", "AdvancedSettings", "Category", "AttachedFiles", "Schedule"};
  // Numbers outside the names table give an empty icon rather than reading past it.
  if (button < 0 || button >= int(std::size(names))) return QIcon();
  return ToolbarImage(QString::fromLatin1(names[button]));
}

QIcon IconOf(const VTUtils::TImageList& list, uint32_t index) {
  const QImage& image = list.Image(index);
  // An index with no image gives a null QIcon.
  if (image.isNull()) return {};
  return QIcon(QPixmap::fromImage(image));
}
