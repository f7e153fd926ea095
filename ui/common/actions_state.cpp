/*
 * Implements the batch-edit side bar's state. Menu choices mark an item by its tag or set a
 * collected value, and each returns the action code the host applies; for the categories menu,
 * that code follows the marked categorize mode. Mark ignores tags outside a menu, so each mark
 * stays on a valid item or at its starting value.
 */
#include "ui/common/actions_state.h"

#include <algorithm>

namespace {

// count is the number of items in the menu; Mark(priority, 4, 5) sets 4, while Mark(priority, 5,
// 5) leaves priority as it was.
void Mark(int& mark, int tag, int count) {
  if (tag >= 0 && tag < count) mark = tag;
}

}  // namespace

void TActionsState::MarkCategorize(int tag) { Mark(categorizeMode, tag, 5); }

void TActionsState::MarkRename(int tag) { Mark(renameMode, tag, 4); }

void TActionsState::MarkAccess(int tag) { Mark(accessMode, tag, 3); }

int TActionsState::ChooseFavorites(int tag) {
  Mark(favorites, tag, 2);
  return kFavorite;
}

int TActionsState::ChooseTransactionStatus(int tag) {
  Mark(transactionStatus, tag, 3);
  return kTransactionStatus;
}

int TActionsState::ChoosePriority(int tag) {
  Mark(priority, tag, 5);
  return kPriority;
}

int TActionsState::ChooseEventStatus(int tag) {
  Mark(eventStatus, tag, 3);
  return kEventStatus;
}

int TActionsState::CategorizeCode() const {
  switch (categorizeMode) {
    case kModeCategory:
      return kCategory;
    case kModeFamily:
      return kFamily;
    case kModePayee:
      return kPayee;
    case kModeProject:
      return kProject;
    case kModeTags:
      return kTags;
    default:
      return 0;
  }
}

// Category mode answers the host's own CategoryRoot; the other modes answer fixed directory ids.
uint64_t TActionsState::CategorizeDirectory() const {
  switch (categorizeMode) {
    case kModeCategory:
      return CategoryRoot;
    case kModeFamily:
      return 6;
    case kModePayee:
      return 7;
    case kModeProject:
      return 11;
    case kModeTags:
      return 5;
    default:
      return 0;
  }
}

// Clears only the marked mode's value; with no mode marked, nothing changes and 0 is returned.
int TActionsState::ClearCategorizeValue() {
  switch (categorizeMode) {
    case kModeCategory:
      CategoryId = 0;
      break;
    case kModeFamily:
      FamilyId = 0;
      break;
    case kModePayee:
      PayeeId = 0;
      break;
    case kModeProject:
      ProjectId = 0;
      break;
    case kModeTags:
      TagIds.clear();
      break;
    default:
      break;
  }
  return CategorizeCode();
}

int TActionsState::ChooseCategorizeValue(uint64_t id) {
  switch (categorizeMode) {
    case kModeCategory:
      CategoryId = id;
      break;
    case kModeFamily:
      FamilyId = id;
      break;
    case kModePayee:
      PayeeId = id;
      break;
    case kModeProject:
      ProjectId = id;
      break;
    case kModeTags:
      // In tags mode the whole list is replaced by the single chosen id.
      TagIds = {id};
      break;
    default:
      break;
  }
  return CategorizeCode();
}

// Matches on the directory, not on the marked mode; a directory not listed here leaves every value
// as it was, and the returned code still comes from the marked mode.
int TActionsState::TakePickedEntry(uint64_t directory, uint64_t id) {
  if (directory == CategoryRoot) {
    CategoryId = id;
  } else if (directory == 6) {
    FamilyId = id;
  } else if (directory == 7) {
    PayeeId = id;
  } else if (directory == 11) {
    ProjectId = id;
  }
  return CategorizeCode();
}

int TActionsState::RenameCode() const {
  switch (renameMode) {
    case kRenameName:
      return kRenameDescription;
    case kRenameCommentMode:
      return kRenameComment;
    case kRenameCustom1Mode:
      return kRenameCustom1;
    case kRenameCustom2Mode:
      return kRenameCustom2;
    default:
      return 0;
  }
}

// Any other tag leaves ReadOnly unchanged but still returns kReadOnly.
int TActionsState::ChooseReadOnly(int tag) {
  if (tag == 1) ReadOnly = true;
  if (tag == 2) ReadOnly = false;
  return kReadOnly;
}

int TActionsState::ChooseHidden(int tag) {
  if (tag == 1) Hidden = true;
  if (tag == 2) Hidden = false;
  return kVisibility;
}

int TActionsState::ChooseOwner(uint64_t userId, bool userExists, bool administratorLoggedIn) {
  // Returning 0 means the host sends nothing, and OwnerId keeps its value.
  if (!administratorLoggedIn || !userExists) return 0;
  OwnerId = userId;
  return kOwner;
}

int TActionsState::CategorizeImage() const {
  // Indexed by the mode; for example, tags mode (4) shows image 3.
  static const int kImages[] = {0, 1, 2, 23, 3};
  return categorizeMode >= 0 && categorizeMode < 5 ? kImages[categorizeMode] : 0;
}

int TActionsState::AccessImage() const {
  // For example, the owner mode (2) gives image 12.
  return accessMode >= 0 && accessMode < 3 ? 10 + accessMode : 10;
}

QString TActionsState::CutCaption(const QString& caption, int maxLength) {
  // For example, "Custom field" with maxLength 8 becomes "Custom..."; with maxLength below 2 only
  // "..." remains.
  if (caption.size() <= maxLength) return caption;
  return caption.left(std::max(0, maxLength - 2)) + QStringLiteral("...");
}

int TActionsState::MaxLength(const QStringList& texts) {
  qsizetype longest = 0;
  // Lengths are counted in QString code units; an empty list gives 0.
  for (const QString& text : texts) longest = std::max(longest, text.size());
  return static_cast<int>(longest);
}
