/*
 * Builds the register's row icon list once from named toolbar pictures, with a spoken name for
 * each index. It also maps the register's button image numbers to toolbar images. RowIconName and
 * SpokenIconName both switch on the RegisterRows icon indexes, so TransactionIconList keeps each
 * picture at the index its constant names.
 */
#include "ui/register/register_icons.h"

#include "services/process_services.h"
#include "ui/common/image_list.h"
#include "ui/common/picture_texts.h"
#include "ui/common/toolbar_images.h"
#include "ui/register/register_list.h"

namespace {

// Used for both the list's image size and each picture, so the pictures and the list agree at 16
// by 16.
constexpr int kIconSize = 16;

// Each row icon is a named image (toolbar_images.h); index 6 is unused and
// stays blank.
const char* RowIconName(int index) {
  using namespace RegisterRows;
  // The three status icons sit at consecutive indexes from kUnclearedIcon: uncleared, cleared and
  // reconciled. Any index without a case gets an empty name.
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

// What a row icon says to a screen reader: the kind of a transaction row,
// its status, marks and attachments. The icons of group headers, which
// their texts name, say nothing.
QString SpokenIconName(uint32_t index) {
  using namespace RegisterRows;
  // Indexes with no case here, such as the loans, day, income-and-expenses and awaiting-approval
  // icons, get an empty string.
  switch (index) {
    case kExpenseIcon:
      return GetLocalizedText(14, QStringLiteral("Expense"));
    case kIncomeIcon:
      return GetLocalizedText(13, QStringLiteral("Income"));
    case kTransferIcon:
      return GetLocalizedText(15, QStringLiteral("Transfer"));
    case kDescriptionIcon:
      return GetLocalizedText(2014, QStringLiteral("Description"));
    case kSplitIcon:
      return GetLocalizedText(23009, QStringLiteral("Split"));
    case kFilesIcon:
      return PictureTexts::AttachedFiles();
    case kUnclearedIcon:
    case kUnclearedIcon + 1:
    case kUnclearedIcon + 2:
      // The offset from kUnclearedIcon is the status number; for example, kUnclearedIcon + 2 asks
      // for status 2.
      return PictureTexts::Status(uint8_t(index - kUnclearedIcon));
    case kCustom2SetIcon:
      return GetLocalizedText(23028, QStringLiteral("Checked"));
    case kCustom2ClearIcon:
      return GetLocalizedText(23029, QStringLiteral("Unchecked"));
    case kReadOnlyIcon:
      return PictureTexts::ReadOnly();
    case kHiddenIcon:
      return PictureTexts::Hidden();
    case kPlannedIcon:
      return PictureTexts::Planned();
    case kScheduleActiveIcon:
      return PictureTexts::ScheduleActive();
    case kScheduleEndedIcon:
      return PictureTexts::ScheduleStopped();
    default:
      return QString();
  }
}

}  // namespace

const VTUtils::TImageList& TransactionIconList() {
  // As a function-local static, the list is built on the first call and shared afterwards, and C++
  // runs that first construction once even across threads.
  static const VTUtils::TImageList list = [] {
    VTUtils::TImageList icons(QSize(kIconSize, kIconSize));
    // Adding in index order from 0 makes each picture's position in the list equal its
    // RegisterRows icon index.
    for (int i = 0; i < int(RegisterRows::kIconCount); ++i)
      icons.Add(ToolbarPicture(QString::fromLatin1(RowIconName(i)), kIconSize));
    icons.SetSpokenNames(SpokenIconName);
    return icons;
  }();
  return list;
}

QIcon RegisterButtonIcon(int image) {
  // Image numbers 6 and 7, like any other number without a case, give a null QIcon.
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
