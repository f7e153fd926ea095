#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "db/model/entry_lists.h"
#include "services/format_settings.h"
#include "ui/common/amount_formatter.h"
#include "ui/common/row_tree.h"

namespace dalvo {
class TDataBase;
}

namespace VTUtils {
class TImageList;
}

// The texts the loans tree shows, set whenever the page is translated.
struct TLoanTexts {
  QString debtors;
  QString credits;
  QString total;
  QString once;
  QString annual;
  QString months;
  QString administrator;

  // The texts of the interface language.
  static TLoanTexts Localized();
};

// How the loans are placed: under "Debtors" and "Credits taken" or not,
// with a "Total" row or not, and under the rows of one directory (0 none,
// 1 categories, 2 family members, 3 payee, 4 projects).
struct TLoanLayout {
  bool debtorsAndCreditors = true;
  bool total = true;
  int grouping = 1;
};

// The icons of the loans tree (LoanIcons): 0 a loan given, 1 a credit
// taken, 2 hidden, 3 read-only.
namespace LoanIcon {
inline constexpr uint32_t kGiven = 0;
inline constexpr uint32_t kTaken = 1;
inline constexpr uint32_t kHidden = 2;
inline constexpr uint32_t kReadOnly = 3;
}  // namespace LoanIcon

// The rebuild of the loans tree from the loan query's answer, without
// widgets: the group rows, the directory rows of the chosen grouping, one row
// per loan with its seventeen cells, the group sums and the "Total" row in
// the view currency, and the transactions of every loan whose row survives.
// The page runs it in place on its tree, so rows that come back keep their
// node (and the view its selection and expansion).
class LoanRowBuilder {
 public:
  // Group row keys.
  static constexpr uint64_t kDebtorsKey = 1;
  static constexpr uint64_t kCreditsKey = 2;
  static constexpr uint64_t kTotalKey = 5;
  // Group kind of directory rows.
  static constexpr int32_t kDirectoryGroupKind = 5;

  LoanRowBuilder(const dalvo::TDataBase& db, const Settings::TFormatSettings& formats);

  void SetTexts(const TLoanTexts& texts) { texts_ = texts; }
  // The separators and date format of the settings, taken anew before each
  // rebuild so that a change in the settings shows at once.
  void SetFormats(const Settings::TFormatSettings& formats) { formats_ = formats; }
  // Not owned; they must outlive the rows.
  void SetImages(const VTUtils::TImageList* loanIcons, const VTUtils::TImageList* directoryIcons);

  // Rebuilds the tree from the loans (their figures filled by the loan
  // query): one in-place refresh, sorted by the header's sort column.
  // upperSearch: the search text in upper case; a loan whose row contains
  // it nowhere is left out (empty: every loan stays).
  void Rebuild(VTUtils::VTRowTree& tree, dalvo::TLoans& loans, const TLoanLayout& layout,
               const QString& upperSearch, uint64_t viewCurrency);

  // The three group rows of the last rebuild, null when not shown.
  VTUtils::VTNode* Debtors() const { return debtors_; }
  VTUtils::VTNode* Credits() const { return credits_; }
  VTUtils::VTNode* Total() const { return total_; }

  // Of the loans whose rows survived the last rebuild: the transactions the
  // loan query linked to each (with their running progress and remainder),
  // and its remainder in its own currency.
  const std::map<uint64_t, dalvo::TTransactions>& LoanTransactions() const { return transactions_; }
  const std::map<uint64_t, double>& Remainders() const { return remainders_; }

  // The interest rate column: "7.5% Once", "7.5% Annual, 12 Months"; empty
  // for a rate of 0 or below.
  static QString InterestRateText(double rate, bool once, int32_t months, const TLoanTexts& texts,
                                  const Settings::TFormatSettings& formats);

 private:
  struct TLook {
    bool found = false;
    QString name;
    uint32_t icon = 0;
  };

  void AddGroupRows(VTUtils::VTRowTree& tree, const TLoanLayout& layout);
  void AddLoanRow(VTUtils::VTRowTree& tree, const dalvo::TLoan& loan, const TLoanLayout& layout,
                  const QString& upperSearch, uint64_t viewCurrency);
  void SetCells(VTUtils::VTRow& row, const dalvo::TLoan& loan);
  void SetTotalRow(VTUtils::VTRowTree& tree, uint64_t viewCurrency);
  const VTUtils::TAmountFormatter& Amounts(uint64_t currencyId);
  const TLook& Category(uint64_t id);
  const TLook& User(uint64_t id);

  const dalvo::TDataBase& db_;
  Settings::TFormatSettings formats_;
  TLoanTexts texts_;
  const VTUtils::TImageList* loanIcons_ = nullptr;
  const VTUtils::TImageList* directoryIcons_ = nullptr;
  VTUtils::VTNode* debtors_ = nullptr;
  VTUtils::VTNode* credits_ = nullptr;
  VTUtils::VTNode* total_ = nullptr;
  std::map<uint64_t, dalvo::TTransactions> transactions_;
  std::map<uint64_t, double> remainders_;
  // Per rebuild: formatters by currency, directory items and users by id.
  std::unordered_map<uint64_t, VTUtils::TAmountFormatter> amounts_;
  std::unordered_map<uint64_t, TLook> categories_;
  std::unordered_map<uint64_t, TLook> users_;
};
