/*
 * Turns a list of loans into rows of a VTRowTree. It adds optional Debtors, Credits taken and
 * Total group rows, optional directory rows when a grouping is chosen, and one entry row per loan
 * with text, money, progress, date, directory, tag, access and owner cells. Rebuild clears the
 * per-pass caches, adds rows in the tree's first callback, then sums groups and fills Total in the
 * second. Currency formatters, category and user names are looked up once per rebuild. Repayments
 * and remainders are collected only for the loan rows that are kept.
 */
#include "ui/loans/loan_row_builder.h"

#include <QStringList>
#include <cmath>
#include <vector>

#include "db/file/database.h"
#include "services/date_text.h"
#include "services/float_text.h"
#include "services/process_services.h"
#include "ui/common/category_rows.h"
#include "ui/common/group_totals.h"
#include "ui/common/row_compare.h"
#include "ui/loans/loan_columns.h"
#include "ui/loans/loan_totals.h"

using dalvo::TLoan;
using VTUtils::VTNode;
using VTUtils::VTRow;
namespace Col = LoanColumn;

namespace {

QString Text(const std::u16string& text) { return QString::fromStdU16String(text); }

// Returns the entry only when its stored type code matches T's, so an id that belongs to another
// entry type yields null. The dynamic_cast also yields null if the object is not a T.
template <class T>
const T* Visible(const dalvo::TDataBase& db, uint64_t id) {
  const dalvo::TBaseEntry* entry = db.GetEntry(id, T::kTableIndex);
  if (!entry || entry->header.typeCode != T::kTypeCode) return nullptr;
  return dynamic_cast<const T*>(entry);
}

}  // namespace

TLoanTexts TLoanTexts::Localized() {
  TLoanTexts texts;
  texts.debtors = GetLocalizedText(33001, QStringLiteral("Debtors"));
  texts.credits = GetLocalizedText(33000, QStringLiteral("Credits taken"));
  texts.total = GetLocalizedText(23007, QStringLiteral("Total"));
  texts.once = GetLocalizedText(33009, QStringLiteral("Once"));
  texts.annual = GetLocalizedText(33010, QStringLiteral("Annual"));
  texts.months = GetLocalizedText(33012, QStringLiteral("Months"));
  texts.administrator = GetLocalizedText(26, QStringLiteral("Administrator"));
  return texts;
}

LoanRowBuilder::LoanRowBuilder(const dalvo::TDataBase& db, const Settings::TFormatSettings& formats)
    : db_(db), formats_(formats), texts_(TLoanTexts::Localized()) {}

void LoanRowBuilder::SetImages(const VTUtils::TImageList* loanIcons,
                               const VTUtils::TImageList* directoryIcons) {
  loanIcons_ = loanIcons;
  directoryIcons_ = directoryIcons;
}

QString LoanRowBuilder::InterestRateText(double rate, bool once, int32_t months,
                                         const TLoanTexts& texts,
                                         const Settings::TFormatSettings& formats) {
  // Rates that are zero, negative or NaN give empty text, because !(rate > 0.0) is also true for
  // NaN. If T is the rate text, the result is "T% " plus Once, or "T% " plus Annual, ", ", the
  // month count, a space and Months.
  if (!(rate > 0.0)) return QString();
  QString text =
      Settings::FloatToText(rate, Settings::ffGeneral, 10, 10, formats) + QStringLiteral("% ");
  if (once) return text + texts.once;
  return text + texts.annual + QStringLiteral(", ") + QString::number(months) + QLatin1Char(' ') +
         texts.months;
}

void LoanRowBuilder::Rebuild(VTUtils::VTRowTree& tree, dalvo::TLoans& loans,
                             const TLoanLayout& layout, const QString& upperSearch,
                             uint64_t viewCurrency) {
  // The caches are emptied so that names, formats and repayment lists from a previous pass cannot
  // show up in this one.
  amounts_.clear();
  categories_.clear();
  users_.clear();
  transactions_.clear();
  remainders_.clear();
  // The group rows are added before any loan, because AddLoanRow attaches loans under the debtors_
  // and credits_ pointers that AddGroupRows sets.
  tree.Refresh(
      [&] {
        AddGroupRows(tree, layout);
        for (const TLoan& loan : loans) AddLoanRow(tree, loan, layout, upperSearch, viewCurrency);
      },
      [&] {
        // Group sums are taken in the view currency after all rows exist. SetTotalRow then reads
        // the top-level results.
        VTUtils::SumLoanGroups(tree.Root(), &Amounts(viewCurrency));
        SetTotalRow(tree, viewCurrency);
      });
}

void LoanRowBuilder::AddGroupRows(VTUtils::VTRowTree& tree, const TLoanLayout& layout) {
  // When a switch is off, its pointer stays null, and both AddLoanRow and SetTotalRow depend on
  // that.
  debtors_ = credits_ = total_ = nullptr;
  // A group row left without loans keeps no sums of an earlier rebuild.
  const auto group = [&](uint64_t key, int32_t kind, const VTUtils::TImageList* images,
                         uint32_t icon, const QString& text) {
    VTNode& node = tree.FindOrAddRow(tree.Root(), key, VTUtils::rkGroup);
    VTRow& row = node.Row;
    row.GroupKind = kind;
    row.ProgressFlag = false;
    row.Amount = row.Base = row.Rest = 0;
    VTUtils::SetNameCell(row, images, icon, text);
    return &node;
  };
  if (layout.debtorsAndCreditors) {
    credits_ =
        group(kCreditsKey, VTUtils::gkSecondFixed, loanIcons_, LoanIcon::kTaken, texts_.credits);
    debtors_ =
        group(kDebtorsKey, VTUtils::gkFirstFixed, loanIcons_, LoanIcon::kGiven, texts_.debtors);
  }
  if (layout.total) {
    total_ = &tree.FindOrAddRow(tree.Root(), kTotalKey, VTUtils::rkGroup);
    VTRow& row = total_->Row;
    row.GroupKind = VTUtils::gkTotal;
    row.Amount = row.Base = row.Rest = 0;
    VTUtils::SetNameCell(row, nullptr, 0, texts_.total);
    // SetNameCell appends the icon; the Total row shows none.
    if (!row.Cells.empty()) row.Cells.front().Icons.clear();
  }
}

void LoanRowBuilder::AddLoanRow(VTUtils::VTRowTree& tree, const TLoan& loan,
                                const TLoanLayout& layout, const QString& upperSearch,
                                uint64_t viewCurrency) {
  const bool borrowed = loan.borrowed != 0;
  VTNode* parent = &tree.Root();
  // A loan's parent is the root, or the Credits group if it is borrowed, or the Debtors group if
  // it is not.
  if (layout.debtorsAndCreditors) parent = borrowed ? credits_ : debtors_;
  // Index 0 is a placeholder so that grouping 1 to 4 selects category, family member, payee or
  // project. For example, grouping 3 files the loan under its payee's directory row, while
  // grouping 0 or any value above 4 keeps the parent.
  const uint64_t directoryIds[] = {0, loan.categoryId, loan.familyMemberId, loan.payeeId,
                                   loan.projectId};
  if (layout.grouping >= 1 && layout.grouping <= 4) {
    parent = &VTUtils::AddCategoryRow(tree, *parent, db_, directoryIds[layout.grouping],
                                      directoryIcons_, kDirectoryGroupKind);
  }
  // The row is found by loan id, so a loan that is already in the tree reuses its row.
  VTRow& row = tree.FindOrAddRow(*parent, loan.header.id, VTUtils::rkEntry).Row;
  row.GroupKind = VTUtils::gkIncomeAndExpenses;
  // The loan-kind icon goes on the name cell only when there are no Debtors and Credits groups to
  // show the kind.
  if (!layout.debtorsAndCreditors)
    VTUtils::SetNameCell(row, loanIcons_, borrowed ? LoanIcon::kTaken : LoanIcon::kGiven,
                         QString());
  SetCells(row, loan);
  // The row's sums are converted to the view currency for the group totals, while the cells show
  // the loan's own currency. For example, paid 200 at rate 1.5 gives Amount 300.
  const double rate = db_.GetExchangeRate(loan.currencyId, viewCurrency);
  row.Amount = loan.amountPaid * rate;
  row.Base = loan.amountToRepay * rate;
  row.Rest = loan.remainder * rate;
  // Keep is recomputed only when there is search text; otherwise it is left as it is.
  if (!upperSearch.isEmpty()) row.Keep = VTUtils::RowContainsText(row, upperSearch);
  // A row that is not kept gets no repayment list or remainder.
  if (!row.Keep) return;
  dalvo::TTransactions& list = transactions_[loan.header.id];
  list.clear();
  for (const auto& payment : loan.repayments) list.push_back(*payment);
  remainders_[loan.header.id] = loan.remainder;
}

void LoanRowBuilder::SetCells(VTRow& row, const TLoan& loan) {
  const bool borrowed = loan.borrowed != 0;
  // The money cells are formatted in the loan's own currency.
  const VTUtils::TAmountFormatter& amounts = Amounts(loan.currencyId);
  VTUtils::SetTextCell(row, Col::kName, Text(loan.name));
  VTUtils::SetTextCell(row, Col::kComment, Text(loan.comment));
  const struct {
    int32_t column;
    double value;
  } figures[] = {{Col::kRepayment, loan.amountToRepay},
                 {Col::kPaid, loan.amountPaid},
                 {Col::kRemainder, loan.remainder},
                 {Col::kAmount, loan.amount}};
  for (const auto& figure : figures) {
    VTUtils::SetAmountCell(row, figure.column, figure.value);
    // Each money cell gets both a numeric value and the signed, formatted text.
    VTUtils::SetTextCell(row, figure.column, amounts.FormatSigned(figure.value));
  }
  VTUtils::SetProgressCell(row, Col::kProgress,
                           LoanTotals::Progress(loan.amountPaid, loan.amountToRepay), borrowed);
  const struct {
    int32_t column;
    dalvo::ADate day;
  } days[] = {{Col::kDueDate, loan.repaymentDate}, {Col::kDate, loan.date}};
  for (const auto& day : days) {
    // Columns the row has no cell for are skipped.
    if (!VTUtils::HasCell(row, day.column)) continue;
    VTUtils::SetTextCell(row, day.column,
                         FormatDateText(day.day.ToDateTime(), formats_.ShortDateFormat, formats_));
    // Besides the text, the date cell keeps its day number as an integer value.
    VTUtils::SetIntCell(row, day.column, day.day.DayNumber());
  }
  VTUtils::SetAmountCell(row, Col::kInterestRate, loan.interestRate);
  VTUtils::SetTextCell(
      row, Col::kInterestRate,
      InterestRateText(loan.interestRate, loan.interestOnce != 0, loan.months, texts_, formats_));
  const struct {
    int32_t column;
    uint64_t id;
  } directories[] = {{Col::kCategory, loan.categoryId},
                     {Col::kFamilyMember, loan.familyMemberId},
                     {Col::kPayee, loan.payeeId},
                     {Col::kProject, loan.projectId}};
  for (const auto& directory : directories) {
    if (!VTUtils::HasCell(row, directory.column)) continue;
    // A directory id that is not found leaves the cell unchanged. This includes 0 and ids of the
    // wrong entry type.
    const TLook& item = Category(directory.id);
    if (!item.found) continue;
    VTUtils::SetTextCell(row, directory.column, item.name);
    VTUtils::SetIconCell(row, directory.column, directoryIcons_, item.icon);
  }
  if (VTUtils::HasCell(row, Col::kTags)) {
    std::vector<uint32_t> icons;
    QStringList names;
    for (uint64_t tagId : loan.tagIds) {
      const TLook& tag = Category(tagId);
      if (!tag.found) continue;
      icons.push_back(tag.icon);
      names << tag.name;
      // Text is set only when the loan has exactly one tag id; several tags get icons only.
      if (loan.tagIds.size() == 1) VTUtils::SetTextCell(row, Col::kTags, tag.name);
    }
    VTUtils::SetIconsCell(row, Col::kTags, directoryIcons_, icons);
    // Several tags show their pictures alone: a screen reader hears their names.
    if (names.size() > 1) VTUtils::SetCellSpokenText(row, Col::kTags, names.join(u", "));
  }
  if (VTUtils::HasCell(row, Col::kAccess)) {
    std::vector<uint32_t> icons;
    // The access icons come from the loan icon list, not from the directory icons.
    if (loan.header.hidden) icons.push_back(LoanIcon::kHidden);
    if (loan.header.readOnly) icons.push_back(LoanIcon::kReadOnly);
    VTUtils::SetIconsCell(row, Col::kAccess, loanIcons_, icons);
  }
  if (VTUtils::HasCell(row, Col::kOwner)) {
    const TLook& user = User(loan.header.ownerId);
    if (user.found) {
      VTUtils::SetTextCell(row, Col::kOwner, user.name);
      VTUtils::SetIconCell(row, Col::kOwner, directoryIcons_, user.icon);
    } else {
      VTUtils::SetTextCell(row, Col::kOwner, texts_.administrator);
    }
  }
}

void LoanRowBuilder::SetTotalRow(VTUtils::VTRowTree& tree, uint64_t viewCurrency) {
  if (!total_) return;
  // Only Repayment amount, Paid and Remainder are totalled; the Total row's Amount column stays
  // empty.
  const LoanTotals totals = LoanTotals::OfTopLevel(tree.Root());
  const VTUtils::TAmountFormatter& amounts = Amounts(viewCurrency);
  const struct {
    int32_t column;
    double value;
  } figures[] = {{Col::kRepayment, totals.repayment},
                 {Col::kPaid, totals.paid},
                 {Col::kRemainder, totals.remainder}};
  VTRow& row = total_->Row;
  for (const auto& figure : figures) {
    VTUtils::SetAmountCell(row, figure.column, figure.value);
    VTUtils::SetTextCell(row, figure.column, amounts.FormatSigned(figure.value));
  }
}

const VTUtils::TAmountFormatter& LoanRowBuilder::Amounts(uint64_t currencyId) {
  auto found = amounts_.find(currencyId);
  // Creates one formatter per currency on first use and returns the cached one after that.
  if (found == amounts_.end())
    found =
        amounts_.emplace(currencyId, VTUtils::TAmountFormatter(db_, currencyId, formats_)).first;
  return found->second;
}

const LoanRowBuilder::TLook& LoanRowBuilder::Category(uint64_t id) {
  // try_emplace caches a default TLook on the first lookup, so misses and id 0 are remembered too,
  // and later calls skip the database.
  auto [found, added] = categories_.try_emplace(id);
  if (added && id != 0) {
    if (const auto* item = Visible<dalvo::TCategory>(db_, id)) {
      found->second = {true, Text(db_.TextOf(item->nameTextId)), item->iconIndex};
    }
  }
  return found->second;
}

const LoanRowBuilder::TLook& LoanRowBuilder::User(uint64_t id) {
  // Same caching as Category, but users are looked up in the user table.
  auto [found, added] = users_.try_emplace(id);
  if (added && id != 0) {
    if (const auto* user = Visible<dalvo::TUser>(db_, id)) {
      found->second = {true, Text(db_.TextOf(user->nameTextId)), user->iconIndex};
    }
  }
  return found->second;
}
