#include "ui/register/register_icons.h"

#include "ui/common/image_list.h"
#include "ui/common/toolbar_images.h"
#include "ui/register/register_list.h"

namespace {

constexpr int kIconSize = 16;

// Each row icon is a named image (toolbar_images.h); index 6 is unused and
// stays blank.
const char* RowIconName(int index) {
  using namespace RegisterRows;
  switch (index) {
    case kExpenseIcon:
      return "TransactionExpense";
    case kIncomeIcon:
      return "TransactionIncome";
    case kTransferIcon:
      return "TransactionTransfer";
    case kLoansIcon:
      return "Loan";
    case kDescriptionIcon:
      return "Description";
    case kSplitIcon:
      return "Split";
    case kFilesIcon:
      return "AttachedFiles";
    case kIncomeAndExpensesIcon:
      return "AnyCategory";
    case kUnclearedIcon:
      return "Uncleared";
    case kUnclearedIcon + 1:
      return "Cleared";
    case kUnclearedIcon + 2:
      return "Reconciled";
    case kCustom2SetIcon:
      return "FavoriteChecked";
    case kCustom2ClearIcon:
      return "FavoriteUnchecked";
    case kReadOnlyIcon:
      return "ReadOnly";
    case kHiddenIcon:
      return "Hidden";
    case kPlannedIcon:
      return "Planned";
    case kDayIcon:
      return "Day";
    case kAwaitingApprovalIcon:
      return "AwaitingApproval";
    case kScheduleActiveIcon:
      return "ScheduleActive";
    case kScheduleEndedIcon:
      return "ScheduleEnded";
    default:
      return "";
  }
}

}  // namespace

const VTUtils::TImageList& TransactionIconList() {
  static const VTUtils::TImageList list = [] {
    VTUtils::TImageList icons(QSize(kIconSize, kIconSize));
    for (int i = 0; i < int(RegisterRows::kIconCount); ++i)
      icons.Add(ToolbarPicture(QString::fromLatin1(RowIconName(i)), kIconSize));
    return icons;
  }();
  return list;
}

QIcon RegisterButtonIcon(int image) {
  switch (image) {
    case ButtonIcon::kAdd:
      return ToolbarImage(QStringLiteral("Add"));
    case ButtonIcon::kAddSplit:
      return ToolbarImage(QStringLiteral("AddSplit"));
    case ButtonIcon::kCopy:
      return ToolbarImage(QStringLiteral("Copy"));
    case ButtonIcon::kEdit:
      return ToolbarImage(QStringLiteral("Edit"));
    case ButtonIcon::kDelete:
      return ToolbarImage(QStringLiteral("Delete"));
    case ButtonIcon::kClose:
      return ToolbarImage(QStringLiteral("Close"));
    case ButtonIcon::kExpandAll:
      return ToolbarImage(QStringLiteral("ExpandAll"));
    case ButtonIcon::kCollapseAll:
      return ToolbarImage(QStringLiteral("CollapseAll"));
    case ButtonIcon::kApplyNow:
      return ToolbarImage(QStringLiteral("ApplyNow"));
    default:
      return QIcon();
  }
}
