// The cells of one transaction's row in the register.
#include "ui/register/register_cells.h"

#include <QStringList>
#include <cmath>

#include "db/file/database.h"
#include "services/date_text.h"
#include "ui/common/digest.h"
#include "ui/common/row_compare.h"
#include "ui/register/register_columns.h"
#include "ui/register/register_list.h"

using dalvo::ADate;
using dalvo::TTransaction;
using VTUtils::VTRow;
namespace Col = RegisterColumn;
using namespace RegisterRows;

namespace {

// Converts stored UTF-16 text into the QString that every name and text cell takes.
QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

// The text id of an entry's name.
uint64_t NameId(const dalvo::TTreeItemEntry& item) { return item.nameTextId; }
uint64_t NameId(const dalvo::TUser& user) { return user.nameTextId; }
uint64_t NameId(const dalvo::TLoan& loan) { return loan.nameId; }
uint32_t IconOf(const dalvo::TTreeItemEntry& item) { return item.iconIndex; }
uint32_t IconOf(const dalvo::TUser& user) { return user.iconIndex; }
// Loans carry no icon, so a loan's look always has icon 0.
uint32_t IconOf(const dalvo::TLoan&) { return 0; }

}  // namespace

// Texts, formats and the account set are copied as values, so a stored context still compares
// correctly after the fill's own objects change. The two icon lists are compared only by address.
TRegisterCells::TContext TRegisterCells::TContext::Of(const TFill& fill) {
  TContext context;
  context.changesOutsideTransactions = fill.database->ChangeCountOutsideTransactions();
  context.userId = fill.database->CurrentUserId();
  context.scheduledMode = fill.options->ScheduledMode;
  context.progressCellFlag = fill.options->ProgressCellFlag;
  context.texts = *fill.texts;
  context.formats = *fill.formats;
  context.transactionIcons = fill.transactionIcons;
  context.categoryIcons = fill.categoryIcons;
  context.accounts = *fill.accounts;
  context.viewCurrency = fill.viewCurrency;
  context.today = fill.today.DayNumber();
  context.searchText = fill.searchText;
  return context;
}

// Values are mixed in a fixed order, so swapping two of them, such as the source and target
// account, changes the digest. The day number goes through int64_t, so a negative day sign-extends
// into the 64-bit value.
uint64_t TRegisterCells::SourceOf(const TTransaction& t) {
  using VTUtils::MixDigest;
  uint64_t digest = VTUtils::kDigestStart;
  for (const uint64_t value : {t.header.id,
                               t.header.stamp,
                               t.header.ownerId,
                               uint64_t(t.header.hidden),
                               uint64_t(t.header.readOnly),
                               t.sourceAccountId,
                               t.targetAccountId,
                               t.parentId,
                               t.loanId,
                               t.currencyId,
                               uint64_t(int64_t(t.date.DayNumber())),
                               uint64_t(t.status),
                               uint64_t(t.customField2),
                               t.categoryId,
                               t.familyMemberId,
                               t.payeeId,
                               t.projectId,
                               t.scheduleId,
                               uint64_t(t.plannedCopy),
                               uint64_t(t.occurrenceMark)})
    digest = MixDigest(digest, value);
  for (const double value :
       {t.amountPaid, t.amountReceived, t.quantity, t.currencyAmount, t.taxOrDiscount,
        t.convertedAmount, t.progressShare, t.progressDifference})
    digest = MixDigest(digest, value);
  // The tag count goes in before the tags, so the end of the tag list is part of the digest and
  // tags cannot blend with the texts that follow.
  digest = MixDigest(digest, uint64_t(t.tagIds.size()));
  for (const uint64_t tag : t.tagIds) digest = MixDigest(digest, tag);
  for (const dalvo::TEntryText* text :
       {&t.description, &t.comment, &t.customField1, &t.customField3, &t.attachedFiles})
    digest = MixDigest(digest, text->str());
  // A zero result becomes 1; every other digest passes through unchanged.
  return digest != 0 ? digest : 1;
}

void TRegisterCells::SetBalanceCell(VTRow& row, const TTransaction& t) {
  // An uncleared transaction dated today or earlier shows no balance; a future uncleared one, and
  // one with any other status, does. Example: uncleared and dated tomorrow, t.date > today, so the
  // balance is shown.
  if (t.status != dalvo::kStatusUncleared || t.date > fill_.today)
    SetAmount(row, Col::kBalance, t.runningBalance, Amounts(fill_.viewCurrency));
}

bool TRegisterCells::UpdateBalanceCell(VTRow& row, const TTransaction& t) {
  const VTUtils::VTColumn* cell = VTUtils::CellOfTag(row, Col::kBalance);
  // Returns false without touching the row when it has no balance cell or the cell already holds
  // this balance.
  if (!cell || cell->Value == t.runningBalance) return false;
  SetBalanceCell(row, t);
  return true;
}

void TRegisterCells::SetStatusCell(VTRow& row, const VTUtils::TImageList* icons, uint8_t status) {
  // Statuses 0 to kStatusReconciled map to consecutive icons from kUnclearedIcon (status 1 takes
  // kUnclearedIcon + 1); larger values leave the cell without an icon.
  if (status <= dalvo::kStatusReconciled)
    VTUtils::SetIconCell(row, RegisterColumn::kStatus, icons, kUnclearedIcon + status);
}

const VTUtils::TAmountFormatter& TRegisterCells::Amounts(uint64_t currencyId) {
  // One formatter per currency is built on first use and reused by later rows. The map owns it, so
  // the returned reference stays valid as long as this object.
  auto& formatter = amounts_[currencyId];
  if (!formatter) {
    formatter =
        std::make_unique<VTUtils::TAmountFormatter>(*fill_.database, currencyId, *fill_.formats);
  }
  return *formatter;
}

QString TRegisterCells::FormatDate(ADate day) const {
  return Settings::FormatDateText(day.ToDateTime(), fill_.formats->ShortDateFormat, *fill_.formats);
}

void TRegisterCells::SetAmountText(VTRow& row, int32_t tag, double value, const QString& text) {
  VTUtils::SetAmountCell(row, tag, value);
  VTUtils::SetTextCell(row, tag, text);
}

void TRegisterCells::SetAmount(VTRow& row, int32_t tag, double value,
                               const VTUtils::TAmountFormatter& amounts) {
  // Formatting is skipped for a column the row does not have.
  if (VTUtils::HasCell(row, tag)) SetAmountText(row, tag, value, amounts.Format(value, false));
}

template <class T>
const TRegisterCells::TItemLook& TRegisterCells::Look(
    std::unordered_map<uint64_t, TItemLook>& cache, uint64_t id) {
  // The first lookup of an id adds a cache entry. Id 0, or an id with no stored entry of type T,
  // stays cached with found false, so later rows do not query the database again for it.
  auto [found, added] = cache.try_emplace(id);
  if (added && id != 0) {
    if (const T* entry = Visible<T>(*fill_.database, id)) {
      found->second.found = true;
      found->second.name = Text(fill_.database->TextOf(NameId(*entry)));
      found->second.icon = IconOf(*entry);
    }
  }
  return found->second;
}

bool TRegisterCells::InView(uint64_t accountId) const {
  // Id 0 never counts as in view.
  return accountId != 0 && fill_.accounts->count(accountId) != 0;
}

double TRegisterCells::RateToView(uint64_t accountId) const {
  // Rate from the account's currency into the view currency; the debit, credit and tax values are
  // multiplied by it.
  return fill_.database->GetExchangeRate(fill_.database->GetAccountCurrency(accountId),
                                         fill_.viewCurrency);
}

void TRegisterCells::Fill(VTRow& row, const TTransaction& t) {
  const TRegisterOptions& options = *fill_.options;
  row.Planned = t.plannedCopy != 0;
  row.ScheduleId = row.Planned ? t.scheduleId : 0;
  row.Period = t.date.DayNumber();
  // Scheduled mode never strikes out and grays only rows with an occurrence mark. Otherwise an
  // uncleared transaction dated today or earlier is struck out, and planned, struck-out or future
  // rows are gray. Example: an uncleared entry dated tomorrow is gray but not struck out.
  if (options.ScheduledMode) {
    row.StruckOut = false;
    row.Gray = t.occurrenceMark != 0;
  } else {
    row.StruckOut = t.status == dalvo::kStatusUncleared && t.date <= fill_.today;
    row.Gray = row.Planned || row.StruckOut || t.date > fill_.today;
  }
  SetEntryCells(row, t);
  SetLookupCells(row, t);
  SetMoneyCells(row, t);
  // The search runs last, over the cells just set. With no search text, Keep stays as it was on
  // entry.
  if (!fill_.searchText.isEmpty()) row.Keep = VTUtils::RowContainsText(row, fill_.searchText);
}

void TRegisterCells::SetEntryCells(VTRow& row, const TTransaction& t) {
  // A transfer takes the transfer icon; otherwise a source account marks an expense and its
  // absence an income.
  const uint32_t typeIcon =
      t.IsTransfer() ? kTransferIcon : (t.sourceAccountId != 0 ? kExpenseIcon : kIncomeIcon);
  VTUtils::SetNameCell(row, fill_.transactionIcons, typeIcon, QString());
  VTUtils::SetTextCell(row, Col::kName, Text(t.description));
  VTUtils::SetTextCell(row, Col::kComment, Text(t.comment));
  VTUtils::SetTextCell(row, Col::kCustom1, Text(t.customField1));
  VTUtils::SetTextCell(row, Col::kCustom3, Text(t.customField3));
  if (VTUtils::HasCell(row, Col::kDate)) {
    // Day texts are cached by day number; an empty cached string means the day is not formatted
    // yet.
    QString& day = dayTexts_[t.date.DayNumber()];
    if (day.isEmpty()) day = FormatDate(t.date);
    if (fill_.options->ScheduledMode) {
      // In scheduled mode a day number of 0 or less marks an ended schedule: the date text is
      // empty and the ended icon is shown.
      const bool hasNextDay = t.date.DayNumber() > 0;
      VTUtils::SetTextCell(row, Col::kDate, hasNextDay ? day : QString());
      VTUtils::SetIconCell(row, Col::kDate, fill_.transactionIcons,
                           hasNextDay ? kScheduleActiveIcon : kScheduleEndedIcon);
    } else {
      VTUtils::SetTextCell(row, Col::kDate, day);
      if (t.plannedCopy)
        VTUtils::SetIconCell(row, Col::kDate, fill_.transactionIcons, kPlannedIcon);
    }
    // The day number is stored as the cell's integer value alongside its text.
    VTUtils::SetIntCell(row, Col::kDate, t.date.DayNumber());
  }
  VTUtils::SetIconCell(row, Col::kCustom2, fill_.transactionIcons,
                       t.customField2 ? kCustom2SetIcon : kCustom2ClearIcon);
  SetStatusCell(row, fill_.transactionIcons, t.status);
  if (!t.attachedFiles.empty())
    VTUtils::SetIconCell(row, Col::kFiles, fill_.transactionIcons, kFilesIcon);
}

void TRegisterCells::SetLookupCells(VTRow& row, const TTransaction& t) {
  const struct {
    int32_t column;
    uint64_t id;
  } directories[] = {{Col::kCategory, t.categoryId},
                     {Col::kFamilyMember, t.familyMemberId},
                     {Col::kPayee, t.payeeId},
                     {Col::kProject, t.projectId}};
  for (const auto& directory : directories) {
    if (!VTUtils::HasCell(row, directory.column)) continue;
    const TItemLook& item = Look<dalvo::TCategory>(categories_, directory.id);
    if (item.found) {
      VTUtils::SetTextCell(row, directory.column, item.name);
      VTUtils::SetIconCell(row, directory.column, fill_.categoryIcons, item.icon);
    }
  }
  if (VTUtils::HasCell(row, Col::kTags)) {
    VTUtils::TIconList icons;
    QStringList names;
    for (uint64_t tagId : t.tagIds) {
      const TItemLook& tag = Look<dalvo::TCategory>(categories_, tagId);
      if (!tag.found) continue;
      icons.push_back(tag.icon);
      names << tag.name;
      // With exactly one tag, its name is also written as text. Tags that are not found add
      // neither icon nor name.
      if (t.tagIds.size() == 1) VTUtils::SetTextCell(row, Col::kTags, tag.name);
    }
    VTUtils::SetIconsCell(row, Col::kTags, fill_.categoryIcons, icons);
    // Several tags show their pictures alone: a screen reader hears their names.
    if (names.size() > 1) VTUtils::SetCellSpokenText(row, Col::kTags, names.join(u", "));
  }
  const bool accountColumns = VTUtils::HasCell(row, Col::kAccount) ||
                              VTUtils::HasCell(row, Col::kWithdrawAccount) ||
                              VTUtils::HasCell(row, Col::kTargetAccount);
  if (accountColumns) {
    const TItemLook& source = Look<dalvo::TAccount>(accounts_, t.sourceAccountId);
    const TItemLook& target = Look<dalvo::TAccount>(accounts_, t.targetAccountId);
    if (source.found) {
      VTUtils::SetTextCell(row, Col::kWithdrawAccount, source.name);
      VTUtils::SetIconCell(row, Col::kWithdrawAccount, fill_.categoryIcons, source.icon);
    }
    if (target.found) {
      VTUtils::SetTextCell(row, Col::kTargetAccount, target.name);
      VTUtils::SetIconCell(row, Col::kTargetAccount, fill_.categoryIcons, target.icon);
    }
    if (VTUtils::HasCell(row, Col::kAccount)) {
      // Joins the source and target names with " > ", e.g. "Cash > Bank". When the source is
      // missing its name is empty and only the target shows; when the target is missing only the
      // source shows.
      QString text = source.name;
      if (target.found) text += (text.isEmpty() ? QString() : QStringLiteral(" > ")) + target.name;
      VTUtils::SetTextCell(row, Col::kAccount, text);
    }
  }
  if (VTUtils::HasCell(row, Col::kLoan)) {
    const TItemLook& loan = Look<dalvo::TLoan>(loans_, t.loanId);
    if (loan.found) VTUtils::SetTextCell(row, Col::kLoan, loan.name);
  }
  SetAccessCells(row, t.header.ownerId, t.header.hidden != 0, t.header.readOnly != 0);
}

void TRegisterCells::SetAccessCells(VTRow& row, uint64_t ownerId, bool hidden, bool readOnly) {
  if (VTUtils::HasCell(row, Col::kOwner)) {
    const TItemLook& user = Look<dalvo::TUser>(users_, ownerId);
    if (user.found) {
      VTUtils::SetTextCell(row, Col::kOwner, user.name);
      VTUtils::SetIconCell(row, Col::kOwner, fill_.categoryIcons, user.icon);
    } else {
      // An owner with no visible user, id 0 included, shows the Administrator text.
      VTUtils::SetTextCell(row, Col::kOwner, fill_.texts->Administrator);
    }
  }
  if (VTUtils::HasCell(row, Col::kAccess)) {
    VTUtils::TIconList icons;
    if (hidden) icons.push_back(kHiddenIcon);
    if (readOnly) icons.push_back(kReadOnlyIcon);
    VTUtils::SetIconsCell(row, Col::kAccess, fill_.transactionIcons, icons);
  }
}

void TRegisterCells::SetMoneyCells(VTRow& row, const TTransaction& t) {
  const VTUtils::TAmountFormatter& view = Amounts(fill_.viewCurrency);
  const double converted = t.convertedAmount;
  // Price and quantity are set only for transactions that are neither transfers nor tied to a
  // loan.
  if (!t.IsTransfer() && t.loanId == 0) {
    const double price = t.GetPrice();
    SetAmount(row, Col::kPrice, price, view);
    if (VTUtils::HasCell(row, Col::kQuantity))
      SetAmountText(row, Col::kQuantity, t.quantity, view.FormatQuantity(t.quantity));
  }
  row.Amount = converted;
  row.Base = std::fabs(converted);
  row.Quantity = t.GetQuantity();
  // The sum fields are reset on each fill, so a row found from an earlier fill keeps no old debit,
  // credit or tax; only the columns below set them again.
  row.Debit = row.Credit = row.Tax = row.NetAmount = row.Rest = 0;
  row.KeptChildren = 0;

  SetAmount(row, Col::kAmount, converted, view);
  // A transfer's amount cell gets a sub-text with its legs: the paid amount with '-' when the
  // target account is in view, the received amount with '+' when the source is, joined by " / "
  // when both apply.
  if (t.IsTransfer() && VTUtils::HasCell(row, Col::kAmount)) {
    QString legs;
    if (InView(t.targetAccountId)) {
      legs =
          u'-' +
          Amounts(fill_.database->GetAccountCurrency(t.sourceAccountId)).Format(t.amountPaid, true);
    }
    if (InView(t.sourceAccountId)) {
      if (!legs.isEmpty()) legs += QStringLiteral(" / ");
      legs += u'+' + Amounts(fill_.database->GetAccountCurrency(t.targetAccountId))
                         .Format(t.amountReceived, true);
    }
    VTUtils::SetCellSubTexts(row, Col::kAmount, legs, QString());
  }
  SetBalanceCell(row, t);
  // A side's own text: in the transaction's currency when it was entered in
  // one, else in the account's.
  const auto sideText = [&](double accountAmount, uint64_t accountId) {
    // An amount entered in its own currency wins over the account's amount.
    if (t.currencyId != 0) return Amounts(t.currencyId).Format(t.currencyAmount, true);
    return Amounts(fill_.database->GetAccountCurrency(accountId)).Format(accountAmount, true);
  };
  // Debit and credit hold view-currency values through the account's rate, while their text stays
  // in the side's own currency. Example: 100 paid at rate 1.1 gives Debit 110, with text showing
  // 100.
  if (VTUtils::HasCell(row, Col::kDebit) && InView(t.sourceAccountId)) {
    row.Debit = t.amountPaid * RateToView(t.sourceAccountId);
    SetAmountText(row, Col::kDebit, row.Debit, sideText(t.amountPaid, t.sourceAccountId));
  }
  if (VTUtils::HasCell(row, Col::kCredit) && InView(t.targetAccountId)) {
    row.Credit = t.amountReceived * RateToView(t.targetAccountId);
    SetAmountText(row, Col::kCredit, row.Credit, sideText(t.amountReceived, t.targetAccountId));
  }
  if (VTUtils::HasCell(row, Col::kTax) || VTUtils::HasCell(row, Col::kNetAmount)) {
    // Tax uses the target account's rate, or the source's when there is no target; a transfer
    // whose target is out of view gets no tax.
    const uint64_t taxAccount = t.targetAccountId != 0 ? t.targetAccountId : t.sourceAccountId;
    row.Tax = t.IsTransfer() && !InView(t.targetAccountId)
                  ? 0.0
                  : t.taxOrDiscount * RateToView(taxAccount);
    // Rows with a target account subtract tax and others add it. Example: converted 50 and tax 5
    // give 45 with a target, 55 without.
    row.NetAmount = t.targetAccountId != 0 ? converted - row.Tax : converted + row.Tax;
    SetAmount(row, Col::kTax, row.Tax, view);
    SetAmount(row, Col::kNetAmount, row.NetAmount, view);
  }
  if (VTUtils::HasCell(row, Col::kProgress))
    VTUtils::SetProgressCell(row, Col::kProgress, t.progressShare, fill_.options->ProgressCellFlag);
  // The remainder cell shows the progress difference in the view currency whenever the column
  // exists.
  SetAmount(row, Col::kRemainder, t.progressDifference, view);
}
